// A scope that makes several database writes all-or-nothing.
//
// It begins a level in its constructor (a transaction, or a savepoint inside one) and rolls it back
// in its destructor unless end() ended it first. Writes made meanwhile keep their own savepoints,
// so a failing write rolls back alone and the scope decides about the whole.
#pragma once

class DBTransaction {
public:
    DBTransaction();
    ~DBTransaction();
    DBTransaction(const DBTransaction&) = delete;
    DBTransaction& operator=(const DBTransaction&) = delete;

    // False when the level could not begin; the caller should then write nothing.
    bool began() const { return began_; }
    // Commits when `ok`, else rolls back. True only when the work is now committed (or, nested,
    // released into the level around it).
    [[nodiscard]] bool end(bool ok);

private:
    bool began_ = false;
    bool open_ = false;
    unsigned generation_ = 0;
};
