// Puts the game database in the writable folder and makes sure it can be used, without ever
// overwriting one that is there.
//
// Only a file that does not exist is a first run. A file that exists but cannot be used (not a
// database, the wrong key, cut short, tables missing, unreadable) is kept under a name with the
// time in it and a fresh copy is installed; an empty file (an install that failed before) is
// simply replaced. A file that cannot be looked at for a reason outside it (too many open files,
// locked by another connection) is left alone. Every copy is checked the way the game will open
// it and retried from the asset when it is not usable.
#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace install {

enum class State {
    Usable,
    Missing,
    Empty,       // zero bytes: an install that never finished
    Broken,      // there, but not a database the game can use; kept aside before reinstalling
    Unreachable, // cannot be looked at now for a reason outside the file; left as it is
};

struct Check {
    State state = State::Missing;
    std::string why; // for the log, when not usable
};

// Opens the file with the game's key (never creating it) and checks its pages and its tables.
Check checkDatabase(const std::string& path);
// False only when the path is known not to exist (not for a path that cannot be looked at).
bool databaseExists(const std::string& path);

struct Result {
    bool usable = false;        // the database is in place and reads
    bool writable = false;      // and takes writes
    bool installed = false;     // a fresh copy was put in place by this call
    std::string movedTo;        // where an unusable database was kept, or empty
    std::string journalMovedTo; // where a journal that was not the database's own was kept, or empty
    std::string why;            // what was wrong, for the log
    // The connection that checked the usable database, open and keyed: the game keeps it, as
    // its key took the one derivation of the launch; closed with the result if nobody takes it.
    struct Close {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Close> connection;
};

// A hot journal beside the database that does not belong to it (pages of another size or salt,
// made for another database, older than the database, or newer than any of its writes) is moved
// aside, logged, and its name returned; the database's own is left for SQLite to roll back. Empty
// when nothing was moved.
std::string keepForeignJournalAside(const std::string& database);

// Makes `destination` a usable database, installing `source` where there is none (see above).
Result ensureDatabase(const std::string& source, const std::string& destination);

} // namespace install
