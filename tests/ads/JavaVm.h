// A real Java VM for the ad bridge's tests, and the child processes the VM cases run in.
//
// A process can start only one Java VM, and the cases want different class paths, so each
// case that needs one runs in a fresh child process of its own: gtest's death-test machinery
// re-runs the test binary for it, and the child's verdict comes back as its exit status.
#pragma once

#include <jni.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace qmtest {

// Starts this process's Java VM with `classPath` and, unless told not to, hands it to the
// engine. None when the VM cannot start. JNI misuse is checked by the VM itself and reported.
JNIEnv* startJavaVm(const std::string& classPath, bool handToEngine = true);

// Runs `body` in a child process; the test fails when any check in the body failed, when the
// child crashed, or when a VM complained about our use of JNI. Also for cases that need a
// fresh process for another reason (state that lives once per process).
void inFreshProcess(const std::function<void()>& body);

// A static int field of a loaded class; -1 when it cannot be read.
int staticInt(JNIEnv* env, const char* classPath, const char* field);
void setStaticBool(JNIEnv* env, const char* classPath, const char* field, bool value);

// Java threads the VM knows of right now, natively attached ones included.
int javaThreadCount(JNIEnv* env);

// Every log line written while it lives, as "tag: message".
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> lines() const;
    // The lines so far, which are then forgotten.
    std::vector<std::string> take();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace qmtest
