/*
 * Works out which storage warning the player still has to see. The launch finding and the settings
 * failure are stored here, while database failures are noticed by comparing DBUtil's counts with
 * the baselines taken in resetNotices(). pendingNotice() weighs these against what markTold() has
 * ticked off. resetNotices() has to run before setLaunchNotice(), because it clears the finding.
 */
#include "data/StorageNotice.h"

#include <sqlite3.h>

#include "data/DBUtil.h"

namespace storage {
namespace {

Notice gLaunch = Notice::None;
std::string gDetail;
// Indexed by the value of Notice, so a new kind of notice needs one more element.
bool gTold[5] = {false, false, false, false, false};
bool gSettingsNotSaved = false;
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
    case Notice::SettingsNotSaved:
        return "设置无法保存，请检查存储空间。";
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
    // With a baseline of 2, the third failed read makes this true. Telling the player does not
    // change the answer.
    return gLaunch == Notice::CannotRead || DBUtil::getInstance()->failedReads() > gReadsBefore;
}

bool writeFailed() {
    return gLaunch == Notice::CannotSave || DBUtil::getInstance()->failedWrites() > gWritesBefore;
}

// Asking does not mark anything: the same notice comes back until markTold(). If reads and writes
// both failed, CannotRead comes first and CannotSave once that was told.
Notice pendingNotice() {
    // Unreadable first: it says more than a failed save; a moved database next, as it explains why
    // the slots are empty.
    if (readFailed() && !told(Notice::CannotRead)) return Notice::CannotRead;
    if (gLaunch == Notice::DatabaseMovedAside && !told(Notice::DatabaseMovedAside))
        return Notice::DatabaseMovedAside;
    if (writeFailed() && !told(Notice::CannotSave)) return Notice::CannotSave;
    if (gSettingsNotSaved && !told(Notice::SettingsNotSaved)) return Notice::SettingsNotSaved;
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
    gSettingsNotSaved = false;
    // DBUtil keeps its counts, so the present ones become the new zero.
    gReadsBefore = DBUtil::getInstance()->failedReads();
    gWritesBefore = DBUtil::getInstance()->failedWrites();
}

void noteSettingsNotSaved() {
    gSettingsNotSaved = true;
}

const char* reasonText(int code) {
    // SQLite keeps the primary code in the low byte of an extended one: 266, a failed read,
    // becomes 10, SQLITE_IOERR.
    switch (code & 0xFF) {
    case SQLITE_OK:
        return "存档不完整";
    case SQLITE_FULL:
        return "存储空间不足";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return "存档无法写入";
    case SQLITE_IOERR:
        return "读写存档时出错";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "存档文件已损坏";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "存档正被占用";
    default:
        return "数据库出错";
    }
}

std::string loadFailedLine(const std::string& reason) {
    return "读档失败：" + reason;
}

// The caller has to note both counts before the load begins. If either has changed since, the
// reason comes from the latest failure alone, even when there were several.
std::string failureSince(int reads, int writes, const char* otherwise) {
    DBUtil* db = DBUtil::getInstance();
    if (db->failedReads() == reads && db->failedWrites() == writes) return otherwise;
    return reasonText(db->lastFailure().code);
}

} // namespace storage
