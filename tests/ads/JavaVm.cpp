#include "ads/JavaVm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/base/Log.h"
#include "engine/platform/Jni.h"

namespace qmtest {
namespace {

// What the VM's JNI checker writes when we misuse JNI: calls with an exception pending or
// unchecked ("... in native method"), and local references piling up ("JNI local refs").
class NoJniComplaint : public testing::MatcherInterface<const std::string&> {
public:
    bool MatchAndExplain(const std::string& output, testing::MatchResultListener*) const override {
        for (const char* complaint : {"in native method", "JNI local refs"})
            if (output.find(complaint) != std::string::npos) return false;
        return true;
    }
    void DescribeTo(std::ostream* os) const override { *os << "has no complaint of the JNI checker"; }
};

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// The VM frees little of what it allocates before the process ends; only its own leaks are
// forgiven, ours are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}
#endif

JNIEnv* startJavaVm(const std::string& classPath, bool handToEngine) {
    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::string checkOption = "-Xcheck:jni";
    JavaVMOption options[2];
    options[0].optionString = classPathOption.data();
    options[0].extraInfo = nullptr;
    options[1].optionString = checkOption.data();
    options[1].extraInfo = nullptr;
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    if (handToEngine) qe::jni::setJavaVM(vm);
    return env;
}

// The child's side of inFreshProcess: run, report, and leave without any exit-time clean-up.
[[noreturn]] void finishChild(const std::function<void()>& body) {
    // The VM's JNI checker writes to stdout; only stderr comes back to the parent.
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    body();
#if defined(__SANITIZE_ADDRESS__)
    // _exit skips the exit-time leak check, so look now.
    if (__lsan_do_recoverable_leak_check() != 0) ADD_FAILURE() << "memory leaked, see above";
#endif
    // Name the failed checks in what the parent shows.
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const testing::TestPartResult& part = result->GetTestPartResult(i);
        if (part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(),
                         part.message());
    }
    std::fflush(nullptr);
    // No orderly shutdown: the VM cannot be destroyed from every state a case leaves it in.
    _exit(testing::Test::HasFailure() ? 1 : 0);
}

void inFreshProcess(const std::function<void()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(finishChild(body), testing::ExitedWithCode(0),
                testing::Matcher<const std::string&>(new NoJniComplaint));
}

int staticInt(JNIEnv* env, const char* classPath, const char* field) {
    jclass type = env->FindClass(classPath);
    if (!type) {
        env->ExceptionClear();
        return -1;
    }
    int value = -1;
    if (jfieldID id = env->GetStaticFieldID(type, field, "I")) {
        value = env->GetStaticIntField(type, id);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(type);
    return value;
}

void setStaticBool(JNIEnv* env, const char* classPath, const char* field, bool value) {
    jclass type = env->FindClass(classPath);
    ASSERT_NE(type, nullptr) << classPath;
    jfieldID id = env->GetStaticFieldID(type, field, "Z");
    ASSERT_NE(id, nullptr) << field;
    env->SetStaticBooleanField(type, id, value ? JNI_TRUE : JNI_FALSE);
    env->DeleteLocalRef(type);
}

int javaThreadCount(JNIEnv* env) {
    jclass thread = env->FindClass("java/lang/Thread");
    jmethodID count = env->GetStaticMethodID(thread, "activeCount", "()I");
    int n = env->CallStaticIntMethod(thread, count);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        n = -1;
    }
    env->DeleteLocalRef(thread);
    return n;
}

LogCapture::LogCapture() {
    qe::setLogSink([this](const std::string& tag, const std::string& message) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(tag + ": " + message);
    });
}

LogCapture::~LogCapture() {
    qe::setLogSink(nullptr);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(lines_);
    return taken;
}

} // namespace qmtest
