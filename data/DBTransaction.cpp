#include "data/DBTransaction.h"

#include "data/DBUtil.h"

namespace {
constexpr int kGaveUp = 1; // what finish reports for a scope that never began
} // namespace

DBTransaction::DBTransaction() {
    DBUtil* db = DBUtil::getInstance();
    began_ = db->beginTransaction() == 0;
    open_ = true;
    generation_ = db->connectionGeneration();
}

DBTransaction::~DBTransaction() {
    if (open_) (void)finish(kGaveUp);
}

int DBTransaction::finish(int result) {
    if (!open_) return kGaveUp;
    open_ = false;
    DBUtil* db = DBUtil::getInstance();
    // Leaving the game closed the connection under us, which already rolled this level back.
    if (db->connectionGeneration() != generation_) return kGaveUp;
    int rc = db->comitTransaction(result);
    if (!began_) return kGaveUp;
    return result != 0 ? result : rc;
}
