#include "data/DBTransaction.h"

#include "data/DBUtil.h"

namespace {
constexpr int kFailed = 1; // SQLite's generic error: what rolls a level back
} // namespace

DBTransaction::DBTransaction() {
    DBUtil* db = DBUtil::getInstance();
    began_ = db->beginTransaction() == 0;
    open_ = true;
    generation_ = db->connectionGeneration();
}

DBTransaction::~DBTransaction() {
    if (open_) (void)end(false);
}

bool DBTransaction::end(bool ok) {
    if (!open_) return false;
    open_ = false;
    DBUtil* db = DBUtil::getInstance();
    // Leaving the game closed the connection under us, which already rolled this level back.
    if (db->connectionGeneration() != generation_) return false;
    int rc = db->comitTransaction(ok ? 0 : kFailed);
    return began_ && ok && rc == 0;
}
