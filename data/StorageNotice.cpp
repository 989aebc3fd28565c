#include "data/StorageNotice.h"

#include "data/DBUtil.h"

namespace storage {
namespace {

Notice gLaunch = Notice::None;
std::string gDetail;
bool gTold[4] = {false, false, false, false};
// The database's failure counts at the launch: only failures after it are the game's.
int gReadsBefore = 0;
int gWritesBefore = 0;

bool told(Notice n) {
    return gTold[static_cast<int>(n)];
}

} // namespace

const char* noticeText(Notice notice) {
    switch (notice) {
    case Notice::DatabaseMovedAside:
        return "存档文件无法使用，已另存备份，游戏将从头开始。";
    case Notice::CannotSave:
        return "无法保存进度，请检查存储空间。";
    case Notice::CannotRead:
        return "无法读取存档，请重新启动游戏。";
    case Notice::None:
        break;
    }
    return "";
}

void setLaunchNotice(Notice notice, const std::string& detail) {
    gLaunch = notice;
    gDetail = detail;
}

Notice launchNotice() {
    return gLaunch;
}

const std::string& launchDetail() {
    return gDetail;
}

bool readFailed() {
    return gLaunch == Notice::CannotRead || DBUtil::getInstance()->failedReads() > gReadsBefore;
}

bool writeFailed() {
    return gLaunch == Notice::CannotSave || DBUtil::getInstance()->failedWrites() > gWritesBefore;
}

Notice pendingNotice() {
    // Unreadable first: it says more than a failed save; a moved database next, as it explains why
    // the slots are empty.
    if (readFailed() && !told(Notice::CannotRead)) return Notice::CannotRead;
    if (gLaunch == Notice::DatabaseMovedAside && !told(Notice::DatabaseMovedAside))
        return Notice::DatabaseMovedAside;
    if (writeFailed() && !told(Notice::CannotSave)) return Notice::CannotSave;
    return Notice::None;
}

void markTold(Notice notice) {
    gTold[static_cast<int>(notice)] = true;
}

void resetNotices() {
    gLaunch = Notice::None;
    gDetail.clear();
    for (bool& t : gTold)
        t = false;
    gReadsBefore = DBUtil::getInstance()->failedReads();
    gWritesBefore = DBUtil::getInstance()->failedWrites();
}

} // namespace storage
