// The engine's JNI support: the process's Java VM, and finding and calling static Java methods.
//
// The Android entry point hands the VM over when the library is loaded. A desktop build has no
// VM unless a test starts one; without a VM every lookup fails quietly, so callers simply take
// their "no Java side" path.
//
// NOTE: nothing here throws, and no Java exception is ever left pending on return: the next
// JNI call on a thread with a pending exception is undefined and usually kills the process.
#pragma once

#include <jni.h>

#include <string>

namespace qe {
namespace jni {

// A static method found on a class, with the environment of the thread that found it. The
// class is a local reference owned by this value and freed with it: the game's main loop never
// returns to Java, so local references would otherwise pile up until the VM aborts.
struct StaticMethod {
    JNIEnv* env = nullptr;
    jclass classRef = nullptr;
    jmethodID method = nullptr;
    std::string label; // "com/example/Name.method", for the log

    StaticMethod() = default;
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;
    ~StaticMethod();
};

// The VM every later lookup goes through; none (the default) turns the Java side off.
// Whoever sets a VM clears it again before destroying that VM.
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's environment. A thread that is not yet known to the VM is attached on
// first use and detached again when it ends. None without a VM or when attaching fails.
JNIEnv* getEnv();

// Finds the static method `name` with `signature` on the class at `classPath`
// ("com/example/Name"). False without a VM, or when the class or the method is missing (one
// log line saying which); `out` is then left unchanged.
[[nodiscard]] bool findStaticMethod(StaticMethod& out, const char* classPath, const char* name,
                                    const char* signature);

// Calls a method of signature "()V" found by findStaticMethod. An exception thrown on the
// Java side is logged and cleared; the game never hears of it.
void callStaticVoid(const StaticMethod& method);

// Logs (under `what`) and clears the pending exception of `env`; true when there was one.
bool clearPendingException(JNIEnv* env, const char* what);

} // namespace jni
} // namespace qe
