#include "data/DatabaseInstall.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "BuildSettings.h"
#include "data/FileOption.h"
#include "data/Schema.h"
#include "engine/base/Log.h"

namespace install {
namespace {

constexpr const char* kTag = "install";
constexpr int kCopyAttempts = 3;
// A lock held by another connection is waited for about this long before SQLite answers
// SQLITE_BUSY, which inspect turns into Unreachable.
constexpr int kBusyTimeoutMs = 1000;

// SQLite finds a rollback journal by this exact name, so a renamed database keeps its journal only
// if both are renamed to match.
std::string journalOf(const std::string& path) {
    return path + "-journal";
}

// Errors that say nothing about the file itself: trying again later may work.
bool outsideTheFile(int err) {
    // A permission error is not in the list, so inspect counts a file that refuses to open for
    // that reason as Broken.
    return err == EMFILE || err == ENFILE || err == ENOMEM || err == EAGAIN || err == EINTR;
}

// Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database. The
// caller closes the connection it gets; on null there is nothing to close and `why` holds the
// reason.
sqlite3* openKeyed(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a connection, which holds the message and has to be
        // closed. The text is copied first because it dies with the connection.
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    rc = sqlite3_key(db, QM_DB_PASSPHRASE, QM_DB_PASSPHRASE_LEN);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

int collectName(void* context, int columns, char** values, char**) {
    if (columns > 0 && values[0]) static_cast<std::set<std::string>*>(context)->insert(values[0]);
    return 0;
}

// Keeps the first row only: quick_check gives the single row "ok" or a row for each problem found.
// The string passed as context must start out empty, and returning 0 lets the query run on.
int firstText(void* context, int columns, char** values, char**) {
    auto* out = static_cast<std::string*>(context);
    if (out->empty() && columns > 0) *out = values[0] ? values[0] : "";
    return 0;
}

// The name an unusable database is kept under: the time, and a number if that is taken.
std::string asideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".unusable-" + stamp;
    std::string name = base;
    struct stat info;
    // Tries base, base-2, base-3 and so on until lstat finds nothing there. rename would silently
    // replace a file already kept under that name.
    for (int n = 2; ::lstat(name.c_str(), &info) == 0; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// A file that was never there counts as removed. On false, errno still tells the reason, which the
// callers print.
bool removeIfThere(const std::string& path) {
    return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

// ---- a journal beside the database ---------------------------------------------------------

constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr size_t kSaltBytes = 16; // the codec's salt opens the file, unencrypted
// A journal is last written right before the pages it guards: one last written longer ago than
// this before the database was can only be left from another time.
constexpr long long kJournalSlackNs = 60LL * 1000 * 1000 * 1000;

unsigned be32(const unsigned char* p) {
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

long long mtimeNs(const struct stat& info) {
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

// The page size the game's codec gives a database, asked of one in memory (the file itself must
// not be opened before its journal is judged: opening plays it).
int codecPageSize() {
    sqlite3* db = nullptr;
    int size = 0;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK &&
        sqlite3_key(db, QM_DB_PASSPHRASE, QM_DB_PASSPHRASE_LEN) == SQLITE_OK) {
        std::string text;
        sqlite3_exec(db, "PRAGMA cipher_page_size", firstText, &text, nullptr);
        size = std::atoi(text.c_str());
    }
    sqlite3_close(db);
    return size;
}

bool readAt(int fd, off_t at, void* into, size_t bytes) {
    return ::pread(fd, into, bytes, at) == static_cast<ssize_t>(bytes);
}

// Why the hot journal beside the database is not its own, or empty when it may be: what SQLite
// would play back, checked against the database without opening it.
std::string foreignJournal(const std::string& database, const std::string& journal) {
    struct stat dbInfo, jInfo;
    if (::stat(database.c_str(), &dbInfo) != 0 || ::stat(journal.c_str(), &jInfo) != 0) return "";
    int fd = ::open(journal.c_str(), O_RDONLY);
    if (fd < 0) return "";
    unsigned char header[28];
    std::string why;
    // Not a journal SQLite would play (no header, a header never finished): left to SQLite.
    if (!readAt(fd, 0, header, sizeof header) || std::memcmp(header, kJournalMagic, 8) != 0) {
        ::close(fd);
        return "";
    }
    const unsigned origPages = be32(header + 16), sector = be32(header + 20), pageSize = be32(header + 24);
    const int expected = codecPageSize();
    const long long dbPages = expected > 0 ? dbInfo.st_size / expected : 0;
    unsigned char salt[kSaltBytes] = {};
    int dbFd = ::open(database.c_str(), O_RDONLY);
    bool haveSalt = dbFd >= 0 && readAt(dbFd, 0, salt, sizeof salt);
    if (dbFd >= 0) ::close(dbFd);

    if (expected > 0 && pageSize != static_cast<unsigned>(expected)) {
        why = "its pages are " + std::to_string(pageSize) + " bytes, the database's " +
              std::to_string(expected);
    } else if (static_cast<long long>(origPages) > dbPages) {
        why = "it was made for a database of " + std::to_string(origPages) + " pages, this one has " +
              std::to_string(dbPages);
    }
    // The records, segment by segment, as a rollback would read them.
    long long records = 0;
    int segments = 0;
    const bool sane = sector >= 512 && sector <= 65536 && (sector & (sector - 1)) == 0 && pageSize >= 512 &&
                      pageSize <= 65536;
    std::vector<unsigned char> page(sane ? pageSize : 0);
    for (off_t at = 0; why.empty() && sane && at + 28 <= jInfo.st_size;) {
        unsigned char h[28];
        if (!readAt(fd, at, h, sizeof h) || std::memcmp(h, kJournalMagic, 8) != 0) break;
        unsigned n = be32(h + 8);
        off_t first = at + sector;
        if (n == 0xFFFFFFFFu) n = static_cast<unsigned>((jInfo.st_size - first) / (pageSize + 8));
        ++segments;
        off_t r = first;
        for (unsigned i = 0; i < n && why.empty(); ++i, r += pageSize + 8) {
            unsigned char number[4];
            if (!readAt(fd, r, number, 4) || !readAt(fd, r + 4, page.data(), pageSize)) break;
            const unsigned pgno = be32(number);
            ++records;
            if (pgno > origPages) {
                why = "it holds page " + std::to_string(pgno) + " of a database of " +
                      std::to_string(origPages);
            } else if (pgno == 1 && haveSalt && std::memcmp(page.data(), salt, kSaltBytes) != 0) {
                why = "its first page is of another database (another salt)";
            }
        }
        // The next segment starts at the next sector after this one's records.
        at = ((r + sector - 1) / sector) * sector;
        if (n == 0) break;
    }
    ::close(fd);
    if (!why.empty() || records == 0) return why;
    const long long jm = mtimeNs(jInfo), dm = mtimeNs(dbInfo);
    if (jm + kJournalSlackNs < dm) return "it is older than the database";
    // One segment is synced once, right before the database is written: a journal newer than
    // every write of the database reached none of it, and playing it could only bring in pages of
    // another.
    if (segments == 1 && jm > dm) return "it is newer than the database's last write";
    return "";
}

} // namespace

std::string keepForeignJournalAside(const std::string& database) {
    const std::string journal = journalOf(database);
    const std::string why = foreignJournal(database, journal);
    if (why.empty()) return "";
    const std::string aside = asideName(journal);
    if (std::rename(journal.c_str(), aside.c_str()) != 0) {
        QE_LOG(kTag, "%s is not one %s can be rolled back with (%s), and cannot be moved aside: %s",
               journal.c_str(), database.c_str(), why.c_str(), std::strerror(errno));
        return "";
    }
    QE_LOG(kTag, "%s is not one %s can be rolled back with (%s): kept as %s, the database as it is",
           journal.c_str(), database.c_str(), why.c_str(), aside.c_str());
    return aside;
}

// lstat looks at a link itself, so a link to nothing exists here, while inspect follows it and
// reports Missing.
bool databaseExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

namespace {

// Rewriting the header's version needs the file and its journal beside it, as every save does;
// the rollback leaves the file byte for byte as it was.
bool probeWrite(sqlite3* db, std::string& why) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, "begin immediate; PRAGMA user_version = 1;", nullptr, nullptr, &message);
    // The reason is taken before the rollback, since the next call on the connection replaces its
    // error text.
    if (rc != SQLITE_OK) why = message ? message : sqlite3_errmsg(db);
    sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// The check, and on a usable file the write probe on the same connection (keying costs a key
// derivation each time, the slowest part of a launch).
Check inspect(const std::string& path, bool* writable, std::string* writeWhy, sqlite3** keep = nullptr) {
    Check c;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        int err = errno;
        c.state = err == ENOENT ? State::Missing : State::Unreachable;
        c.why = std::strerror(err);
        return c;
    }
    if (!S_ISREG(info.st_mode)) {
        c.state = State::Broken;
        c.why = "not a plain file";
        return c;
    }
    if (info.st_size == 0) {
        c.state = State::Empty;
        c.why = "the file is empty";
        return c;
    }
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        int err = errno;
        c.state = outsideTheFile(err) ? State::Unreachable : State::Broken;
        c.why = std::string("cannot open it: ") + std::strerror(err);
        return c;
    }
    ::close(fd);

    std::string why;
    sqlite3* db = openKeyed(path, why);
    if (!db) {
        c.state = State::Broken;
        c.why = why;
        return c;
    }
    // Every page read and checked (a file cut short fails here), then the tables the game needs.
    std::string verdict;
    char* message = nullptr;
    int rc = sqlite3_exec(db, "PRAGMA quick_check", firstText, &verdict, &message);
    std::set<std::string> tables;
    if (rc == SQLITE_OK && verdict == "ok") {
        sqlite3_free(message);
        message = nullptr;
        rc = sqlite3_exec(db, "select name from sqlite_master where type = 'table'", collectName, &tables,
                          &message);
    }
    if (rc != SQLITE_OK) {
        c.state = rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? State::Unreachable : State::Broken;
        c.why = message ? message : sqlite3_errmsg(db);
    } else if (verdict != "ok") {
        c.state = State::Broken;
        c.why = "damaged: " + verdict;
    } else {
        c.state = State::Usable;
        for (const schema::Table& table : schema::tables()) {
            if (!tables.count(table.name)) {
                c.state = State::Broken;
                c.why = std::string("it has no table ") + table.name;
                break;
            }
        }
    }
    sqlite3_free(message);
    if (writable && c.state == State::Usable) *writable = probeWrite(db, *writeWhy);
    if (keep && c.state == State::Usable)
        *keep = db;
    else
        sqlite3_close(db);
    return c;
}

} // namespace

Check checkDatabase(const std::string& path) {
    return inspect(path, nullptr, nullptr);
}

void Result::Close::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

Result ensureDatabase(const std::string& source, const std::string& destination) {
    Result r;
    // Before anything opens the database: opening it plays the journal beside it.
    r.journalMovedTo = keepForeignJournalAside(destination);
    std::string writeWhy;
    sqlite3* kept = nullptr;
    Check found = inspect(destination, &r.writable, &writeWhy, &kept);
    r.connection.reset(kept);
    switch (found.state) {
    case State::Usable:
        break;
    case State::Unreachable:
        // Nothing is known to be wrong with the file; the next launch looks again.
        r.why = found.why;
        QE_LOG(kTag, "%s cannot be opened now (%s); it is left as it is", destination.c_str(),
               found.why.c_str());
        return r;
    case State::Missing:
        break;
    case State::Empty:
        QE_LOG(kTag, "%s is empty (an install that did not finish); installing it again",
               destination.c_str());
        if (!removeIfThere(destination)) {
            r.why = std::string("cannot remove the empty file: ") + std::strerror(errno);
            QE_LOG(kTag, "%s: %s", destination.c_str(), r.why.c_str());
            return r;
        }
        break;
    case State::Broken: {
        std::string aside = asideName(destination);
        if (std::rename(destination.c_str(), aside.c_str()) != 0) {
            r.why = found.why + "; cannot keep it aside: " + std::strerror(errno);
            QE_LOG(kTag, "%s cannot be used (%s); it is left as it is", destination.c_str(), r.why.c_str());
            return r;
        }
        // A journal beside it belongs to it.
        std::rename(journalOf(destination).c_str(), journalOf(aside).c_str());
        r.movedTo = aside;
        r.why = found.why;
        QE_LOG(kTag, "%s cannot be used (%s); kept as %s, a fresh one is installed", destination.c_str(),
               found.why.c_str(), aside.c_str());
        break;
    }
    }

    if (found.state != State::Usable) {
        // A journal left by an older file would be replayed into the new one and corrupt it.
        if (!removeIfThere(journalOf(destination)))
            QE_LOG(kTag, "cannot remove the stale %s: %s", journalOf(destination).c_str(),
                   std::strerror(errno));
        Check copied;
        for (int attempt = 1; attempt <= kCopyAttempts; ++attempt) {
            FileOption::copyData(source, destination);
            kept = nullptr;
            copied = inspect(destination, &r.writable, &writeWhy, &kept);
            r.connection.reset(kept);
            if (copied.state == State::Usable) break;
            QE_LOG(kTag, "the installed %s cannot be used (%s), attempt %d of %d", destination.c_str(),
                   copied.why.c_str(), attempt, kCopyAttempts);
            removeIfThere(destination);
            removeIfThere(journalOf(destination));
        }
        if (copied.state != State::Usable) {
            r.why = copied.why;
            return r;
        }
        r.installed = true;
    }
    r.usable = true;
    if (!r.writable) {
        QE_LOG(kTag, "%s cannot be written (%s); progress will not be saved", destination.c_str(),
               writeWhy.c_str());
        if (r.why.empty()) r.why = writeWhy;
    }
    return r;
}

} // namespace install
