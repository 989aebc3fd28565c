/*
 * Keeps the process's Java VM in one shared pointer and reaches static Java methods through it. A
 * lookup takes the calling thread's environment, attaching the thread if needed, then fills a
 * StaticMethod that a later call uses directly. Since a JNI environment and its local references
 * belong to one thread, finding, calling and destroying a StaticMethod must all happen on the same
 * thread. Exceptions are cleared before a lookup, after a failed one and after a call.
 */
#include "engine/platform/Jni.h"

#include <atomic>
#include <string>

#include "engine/base/Log.h"

namespace qe {
namespace jni {
namespace {

constexpr const char* kTag = "jni";

std::atomic<JavaVM*> gVm{nullptr};

// A thread we attached must be detached before it ends: the VM waits for attached threads
// when it shuts down, and Android aborts the process when one exits still attached.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        // If the VM was cleared or replaced before this thread ends, the stored pointer may name a
        // destroyed VM, so the detach is skipped.
        if (vm && vm == gVm.load()) vm->DetachCurrentThread();
    }
};
// Its vm stays null on threads that were already attached, so those are never detached from here.
thread_local Attachment tAttachment;

// The pending exception as text ("java.lang.Foo: message"), cleared; empty when there is none.
std::string takePendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::string();
    jthrowable thrown = env->ExceptionOccurred();
    // Clearing comes before the description because JNI allows very few calls while an exception
    // is pending. The local reference taken above keeps the throwable alive.
    env->ExceptionClear();
    std::string text = "an unknown exception";
    if (!thrown) return text;
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = type ? env->GetMethodID(type, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString may throw or return null; the fallback text then stands.
        if (!env->ExceptionCheck() && described) {
            if (const char* chars = env->GetStringUTFChars(described, nullptr)) {
                text = chars;
                env->ReleaseStringUTFChars(described, chars);
            }
        }
        if (described) env->DeleteLocalRef(described);
    }
    // Describing the exception may itself have failed; that must not leak out either.
    env->ExceptionClear();
    if (type) env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return text;
}

} // namespace

StaticMethod::~StaticMethod() {
    if (env && classRef) env->DeleteLocalRef(classRef);
}

void setJavaVM(JavaVM* vm) {
    gVm.store(vm);
}

JavaVM* getJavaVM() {
    return gVm.load();
}

JNIEnv* getEnv() {
    JavaVM* vm = gVm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; other codes, such as an unsupported JNI
    // version, end here.
    if (rc != JNI_EDETACHED) {
        QE_LOG(kTag, "the Java VM refused an environment (error %d)", static_cast<int>(rc));
        return nullptr;
    }
#if defined(__ANDROID__)
    // Android's jni.h declares this parameter as JNIEnv**, desktop Java's as void**, hence the two
    // forms.
    rc = vm->AttachCurrentThread(&env, nullptr);
#else
    rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (rc != JNI_OK || !env) {
        QE_LOG(kTag, "cannot attach this thread to the Java VM (error %d)", static_cast<int>(rc));
        return nullptr;
    }
    // Arms the detach at thread exit. Later calls on this thread find it attached and return
    // early.
    tAttachment.vm = vm;
    return env;
}

bool findStaticMethod(StaticMethod& out, const char* classPath, const char* name, const char* signature) {
    if (!classPath || !name || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    // An exception left by other code must go first, since FindClass may not be called with one
    // pending.
    clearPendingException(env, "an earlier Java call");

    jclass classRef = env->FindClass(classPath);
    if (!classRef) {
        std::string why = takePendingException(env);
        QE_LOG(kTag, "cannot find class %s: %s", classPath, why.c_str());
        return false;
    }
    // Looking the method up also runs the class's static initialiser, which may throw too.
    jmethodID method = env->GetStaticMethodID(classRef, name, signature);
    if (!method || env->ExceptionCheck()) {
        std::string why = takePendingException(env);
        QE_LOG(kTag, "cannot find static method %s.%s%s: %s", classPath, name, signature, why.c_str());
        env->DeleteLocalRef(classRef);
        return false;
    }

    // Reached only when both lookups worked, so a failure leaves the old contents usable. A reused
    // value gives up its earlier class reference here, which would otherwise stay in the local
    // reference table.
    if (out.env && out.classRef) out.env->DeleteLocalRef(out.classRef);
    out.env = env;
    out.classRef = classRef;
    out.method = method;
    out.label = std::string(classPath) + "." + name;
    return true;
}

void callStaticVoid(const StaticMethod& method) {
    // A value that no lookup has filled makes the call do nothing.
    if (!method.env || !method.classRef || !method.method) return;
    method.env->CallStaticVoidMethod(method.classRef, method.method);
    clearPendingException(method.env, method.label.c_str());
}

bool clearPendingException(JNIEnv* env, const char* what) {
    if (!env || !env->ExceptionCheck()) return false;
    std::string why = takePendingException(env);
    QE_LOG(kTag, "%s threw %s", what ? what : "a Java call", why.c_str());
    return true;
}

} // namespace jni
} // namespace qe
