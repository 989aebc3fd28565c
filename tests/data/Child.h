// Runs a piece of a test in a child process, as an ordinary user when the tests run as root (a
// file without read rights or a read-only folder means nothing to root), and hands back what it
// reported.
#pragma once

#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        report.text.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    report.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return report;
}
