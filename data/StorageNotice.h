// What the player must be told about the saved game, once: that the save file could not be
// used and was kept aside, that progress cannot be saved, or that it cannot be read.
//
// The launch records what the install found; every later failure of the database is seen
// through DBUtil::lastFailure(). A screen asks pendingNotice() when it can show a line, shows
// noticeText() of it and calls markTold(), so each kind is told once per run. A scene that reads
// story state should also test readFailed(): a failed read is not an unset flag, and the story
// must not go on as if it had been reset.
#pragma once

#include <string>

namespace storage {

enum class Notice {
    None,
    DatabaseMovedAside, // the saved database could not be used; it was kept under another name
    CannotSave,         // writes fail (a read-only folder, a full device): progress is not kept
    CannotRead,         // the database cannot be read (wrong key, corrupt, unreadable)
    SettingsNotSaved,   // a save committed, but the settings file could not be written after it
};

// The line shown for the notice ("" for None).
const char* noticeText(Notice notice);

// Set by the launch for what it found (None clears it).
void setLaunchNotice(Notice notice, const std::string& detail);
Notice launchNotice();
// Why, for the log and the tests (the moved file's name, SQLite's text).
const std::string& launchDetail();

// The most serious notice the player has not been told yet, from the launch or from the
// database's failures since; None when everything was told or nothing failed.
Notice pendingNotice();
void markTold(Notice notice);

// True when a read of the database failed since launch, or the launch found it unreadable.
bool readFailed();
// True when a write failed since launch, or the launch found that nothing can be saved.
bool writeFailed();

// A save committed but the settings could not be written after it: told once, as the others.
void noteSettingsNotSaved();

// Why a statement failed, in the player's words, from SQLite's result code (0: the save itself
// was incomplete).
const char* reasonText(int code);
// The line of a load that did not happen: "读档失败" and why.
std::string loadFailedLine(const std::string& reason);
// What the load lost to, from the database's failures since `reads` and `writes` failed reads
// and writes were counted; `otherwise` when the database reported nothing.
std::string failureSince(int reads, int writes, const char* otherwise);

// Back to a fresh launch (for tests, and for the launch itself).
void resetNotices();

} // namespace storage
