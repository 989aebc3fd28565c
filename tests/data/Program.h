// Runs another program and collects what it printed, for the tests of the tools and of the
// database file seen from outside.
#pragma once

#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct ProgramResult {
    int exitCode = -1;  // -1 when it did not exit by itself (or never ran)
    std::string output; // stdout and stderr together
};

// Reads the parent's end of a child's pipe until the child closes it, then waits for the child
// and gives its wait status.
inline int readAllAndWait(int fd, pid_t pid, std::string& out) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(n));
    ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Runs the program without a shell, so no argument needs shell quoting.
inline ProgramResult runProgram(const std::vector<std::string>& args) {
    ProgramResult result;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return result;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    int status = readAllAndWait(pipeFds[0], pid, result.output);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
