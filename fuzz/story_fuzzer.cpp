// The story-source reader the database builder and the content lint share.
#include "FuzzSupport.h"
#include "tools/story/StorySource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    story::StorySource source;
    std::string text(reinterpret_cast<const char*>(data), size);
    bool ok = source.addText(text, "fuzz.story");
    // A reading that failed must say where.
    if (!ok && source.problems().empty()) __builtin_trap();
    for (const story::Block& block : source.blocks()) {
        (void)story::identityOf(block);
        (void)block.number("resource_row");
    }
    return 0;
}
