/*
 * Checks the five ad operations from the C++ call through JNI to a static Java method, judging
 * them by log lines, Java-side call counters and pending exceptions. One table of operations
 * drives most cases, and its order also fixes the order of the counters. The first test needs a
 * process without a VM, so each case that starts one does it inside a child process, where a VM
 * with the class path under test comes up before the first operation is called. A LogCapture made
 * just before a call keeps that call's lines apart from earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "ads/JavaVm.h"
#include "ads/MOGOAd.h"
#include "engine/platform/Jni.h"

using qmtest::LogCapture;
using Lines = std::vector<std::string>;

namespace {

// Ties a C++ entry point to the Java method it should reach. The Java name also builds the
// expected log lines and the counter's field name, so it must match the bridge exactly.
struct Operation {
    const char* name;
    void (*call)();
    const char* javaMethod;
    bool announced; // all but the banner say so before they call
};

// The order matters: counters are compared by position, with showInterstitial at index 2 and close
// at index 3. A new row in the middle shifts the literal indexes and the expected vector used
// further down.
const Operation kOperations[] = {
    {"showBanner", &MOGOAd::showBanner, "showBannerStatic", false},
    {"hideBanner", &MOGOAd::hideBanner, "hideBannerStatic", true},
    {"showInterstitial", &MOGOAd::showInterstitial, "showInterstitialStatic", true},
    {"close", &MOGOAd::close, "close", true},
    {"closeInterstitial", &MOGOAd::closeInterstitial, "closeInterstitial", true},
};

std::string failureLine(const Operation& op) {
    return std::string("ads: jni:") + op.javaMethod + " false";
}
std::string successLine(const Operation& op) {
    return std::string("ads: jni:") + op.javaMethod + " true";
}

// An operation that is not announced must succeed silently, so its expectation is an empty list
// rather than a missing check.
Lines expectedOnSuccess(const Operation& op) {
    return op.announced ? Lines{successLine(op)} : Lines{};
}

bool contains(const Lines& lines, const std::string& line) {
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

bool anyStartsWith(const Lines& lines, const std::string& prefix) {
    for (const auto& l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

// The counters of the counting stand-in, in the order of kOperations.
std::vector<int> callCounts(JNIEnv* env) {
    std::vector<int> counts;
    // The field name is the Java method's name plus "Calls", for example closeCalls. A counter
    // that cannot be read shows up as -1, so a missing field does not pass for zero calls.
    for (const auto& op : kOperations)
        counts.push_back(
            qmtest::staticInt(env, QM_AD_JAVA_CLASS, (std::string(op.javaMethod) + "Calls").c_str()));
    return counts;
}

} // namespace

TEST(MOGOAd, WithoutAJavaSideEachOperationWritesOnlyItsFailureLine) {
    // Guards the premise: had a VM been handed to the engine in this process, the calls below
    // could succeed and the expected lines would be wrong.
    ASSERT_EQ(qe::jni::getJavaVM(), nullptr);
    for (const auto& op : kOperations) {
        LogCapture log;
        op.call();
        // Comparing the whole list also rules out a "jni: cannot find" line, which is expected
        // only when a VM is there but the lookup fails.
        EXPECT_EQ(log.lines(), Lines{failureLine(op)}) << op.name;
    }
}

TEST(MOGOAdJava, EachOperationRunsItsJavaMethodOnce) {
    qmtest::inFreshProcess([] {
        JNIEnv* env = qmtest::startJavaVm(QM_TEST_JAVA_COUNTING);
        // A fatal assertion only leaves this lambda. The child then still reports the failure
        // through its exit status, so the parent test fails too.
        ASSERT_NE(env, nullptr);
        for (size_t i = 0; i < std::size(kOperations); ++i) {
            const Operation& op = kOperations[i];
            std::vector<int> before = callCounts(env);
            LogCapture log;
            op.call();
            // Only the called operation's counter may rise, by one. Comparing all five catches a
            // call that lands on the wrong Java method as well as one that runs twice.
            std::vector<int> expected = before;
            expected[i] += 1;
            EXPECT_EQ(callCounts(env), expected) << op.name;
            EXPECT_EQ(log.lines(), expectedOnSuccess(op)) << op.name;
        }
    });
}

TEST(MOGOAdJava, ManyCallsLeaveNoLocalReferencesBehind) {
    // The game's loop never returns to Java, so every call must give back what it took; the
    // VM's checker complains as soon as local references pile up.
    qmtest::inFreshProcess([] {
        JNIEnv* env = qmtest::startJavaVm(QM_TEST_JAVA_COUNTING);
        ASSERT_NE(env, nullptr);
        LogCapture log; // keeps the 200 log lines off the output
        for (int i = 0; i < 200; ++i)
            MOGOAd::showInterstitial();
        EXPECT_EQ(callCounts(env)[2], 200);
    });
}

TEST(MOGOAdJava, BridgeThatDoesNotFitFailsEachCallCleanly) {
    struct Case {
        const char* name;
        const char* classPath;
        std::vector<std::string> fitting; // Java methods that still have the right shape
    };
    const Case cases[] = {
        {"class missing", QM_TEST_JAVA_NONE, {}},
        {"methods of the wrong shape or missing", QM_TEST_JAVA_MISSHAPEN, {"showBannerStatic"}},
        {"class fails to initialise", QM_TEST_JAVA_BROKEN, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With the threadsafe death-test style the child runs the test again from its start to get
        // here, so the code outside this body must give the same cases in the same order each
        // time.
        qmtest::inFreshProcess([&c] {
            JNIEnv* env = qmtest::startJavaVm(c.classPath);
            ASSERT_NE(env, nullptr);
            for (const auto& op : kOperations) {
                bool fits = false;
                for (const auto& m : c.fitting)
                    fits = fits || m == op.javaMethod;
                LogCapture log;
                op.call();
                Lines lines = log.lines();
                if (fits) {
                    EXPECT_EQ(lines, expectedOnSuccess(op)) << op.name;
                } else {
                    // The failure line is searched for rather than compared as the whole log,
                    // because the reason for the failed lookup is logged beside it.
                    EXPECT_TRUE(contains(lines, failureLine(op))) << op.name;
                    EXPECT_TRUE(anyStartsWith(lines, "jni: cannot find")) << op.name << ": no reason given";
                    EXPECT_FALSE(contains(lines, successLine(op))) << op.name;
                }
                // JNI allows very few calls while an exception is pending, so one left behind by
                // this operation would spoil the next one in the loop.
                EXPECT_FALSE(env->ExceptionCheck()) << op.name << " left a Java exception pending";
            }
            // The VM is still fine to use after all that.
            jclass text = env->FindClass("java/lang/String");
            EXPECT_NE(text, nullptr);
            if (text) env->DeleteLocalRef(text);
        });
    }
}

TEST(MOGOAdJava, ExceptionFromTheAdServiceIsLoggedAndCleared) {
    qmtest::inFreshProcess([] {
        JNIEnv* env = qmtest::startJavaVm(QM_TEST_JAVA_COUNTING);
        ASSERT_NE(env, nullptr);
        qmtest::setStaticBool(env, QM_AD_JAVA_CLASS, "failNextCall", true);
        LogCapture log;
        MOGOAd::close();
        EXPECT_FALSE(env->ExceptionCheck());
        // The "true" line comes first and tells only that the Java method was found. The exception
        // thrown by the call itself follows on a line of its own.
        EXPECT_EQ(log.take(),
                  (Lines{"ads: jni:close true",
                         std::string("jni: ") + QM_AD_JAVA_CLASS +
                             ".close threw java.lang.IllegalStateException: ad service is down"}));
        // A second operation shows that the bridge still works after the exception. Since take()
        // emptied the log, only this call's line may appear.
        MOGOAd::hideBanner();
        EXPECT_EQ(log.take(), Lines{"ads: jni:hideBannerStatic true"});
        // In table order, hideBanner and close have one call each. The close that threw counts as
        // well.
        EXPECT_EQ(callCounts(env), (std::vector<int>{0, 1, 0, 1, 0}));
    });
}

TEST(MOGOAdJava, CallFromAThreadTheVmDoesNotKnowAttachesAndDetaches) {
    qmtest::inFreshProcess([] {
        JNIEnv* env = qmtest::startJavaVm(QM_TEST_JAVA_COUNTING);
        ASSERT_NE(env, nullptr);
        int threadsBefore = qmtest::javaThreadCount(env);
        LogCapture log;
        std::thread worker([] { MOGOAd::showInterstitial(); });
        // Joining first makes sure the worker has ended before the counter, the log and the thread
        // count are read.
        worker.join();
        EXPECT_EQ(callCounts(env)[2], 1);
        EXPECT_EQ(log.lines(), Lines{"ads: jni:showInterstitialStatic true"});
        // Still attached, the dead thread would keep the VM from ever shutting down.
        EXPECT_EQ(qmtest::javaThreadCount(env), threadsBefore);
    });
}

TEST(MOGOAdJava, ShippedBridgeAnswersAllFiveBeforeItsActivityExists) {
    // The app's own bridge class, compiled against the Android stand-ins: every lookup fits,
    // and a request that comes before the activity is dropped without an exception.
    qmtest::inFreshProcess([] {
        JNIEnv* env = qmtest::startJavaVm(QM_TEST_JAVA_SHIPPED);
        ASSERT_NE(env, nullptr);
        for (const auto& op : kOperations) {
            LogCapture log;
            op.call();
            EXPECT_EQ(log.lines(), expectedOnSuccess(op)) << op.name;
        }
    });
}
