// A new game's story: the live flags and items put back to the story as it was installed.
//
// The shipped database (the one the install copies into the writable folder) holds the story's
// first state; a new game copies its progress tables over the live ones, whatever a previous game
// or a loaded slot left there. The save slots and their snapshots are not touched.
#pragma once

#include <string>

namespace storyreset {

// Why a reset did not happen, for the log and the player.
enum class Outcome {
    Done,
    ShippedUnreadable, // the installed story cannot be read (missing, wrong key, damaged)
    WriteFailed,       // the live database refused the writes (read-only, full); nothing changed
};

// Replaces the live `itemstatus` and `daoju` by the rows of the database at `shippedPath`, with
// the tables' own keys and indexes, and forgets the newest save, in one transaction: all or nothing.
Outcome resetToShipped(const std::string& shippedPath);

} // namespace storyreset
