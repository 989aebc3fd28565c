// The scratch folder every room's tests use: it goes away whole, and what it links to stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "TempFolder.h"

namespace fs = std::filesystem;

TEST(TempFolder, RemovesEvenReadOnlyFoldersButLeavesLinkedFilesAlone) {
    TempFolder outside("qm_outside_");
    ASSERT_FALSE(outside.path().empty());
    const std::string target = outside.file("built.png");
    std::ofstream(target) << "a built asset";
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);

    std::string path;
    {
        // The inner scope ends the folder's life before the checks, so they see what its
        // destructor left.
        TempFolder folder;
        ASSERT_FALSE(folder.path().empty());
        path = folder.path();
        fs::create_directories(folder.file("assets/images"));
        fs::create_symlink(target, folder.file("assets/images/built.png"));
        // Without write permission the link inside could not be removed, so the destructor must
        // add it first. Added through the link as well, it would turn the target's 0644 into 0744,
        // which the last check would show.
        ASSERT_EQ(::chmod(folder.file("assets/images").c_str(), 0555), 0);
    }

    EXPECT_FALSE(fs::exists(path)) << "a read-only folder inside is removed too";
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0) << "the linked file is still there";
    EXPECT_EQ(st.st_mode & 07777, 0644u) << "its mode is as it was";
}
