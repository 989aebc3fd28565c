/*
 * Looks up a lock by number or by command, and picks the line a typed code leads to.
 */
#include "rules/CodeLocks.h"

namespace rules {

const CodeLock* lockById(int id) {
    for (const CodeLock& lock : kCodeLocks)
        if (lock.id == id) return &lock;
    return nullptr;
}

const CodeLock* lockOpenedBy(const std::string& state) {
    for (const CodeLock& lock : kCodeLocks)
        if (state == lock.state) return &lock;
    return nullptr;
}

// Compared as text, so leading zeros count: "191" does not open "0191".
const char* lineAfterCode(const CodeLock& lock, const std::string& code) {
    return code == lock.answer ? lock.rightLine : lock.wrongLine;
}

} // namespace rules
