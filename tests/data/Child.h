// Runs a piece of a test in a child process, as an ordinary user when the tests run as root (a
// file without read rights or a read-only folder means nothing to root), and hands back what it
// reported.
#pragma once

#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "Program.h"

struct ChildReport {
    bool exited = false; // false when it crashed
    std::string text;
};

// The child runs `work` and reports the text it returns. Never carry a database connection
// across the fork: close it first.
inline ChildReport runAsUser(const std::function<std::string()>& work) {
    ChildReport report;
    int fds[2];
    if (::pipe(fds) != 0) return report;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::string text = work();
        ssize_t w = ::write(fds[1], text.data(), text.size());
        ::_exit(w == static_cast<ssize_t>(text.size()) ? 0 : 4);
    }
    ::close(fds[1]);
    int status = readAllAndWait(fds[0], pid, report.text);
    report.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return report;
}
