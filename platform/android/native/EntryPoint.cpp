// The native entry point: the VM calls JNI_OnLoad when the activity loads the game's library.
#include <jni.h>

#include "app/GameApplication.h"
#include "engine/base/Log.h"
#include "engine/platform/Jni.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // The engine's JNI support reaches the Java side through this VM from now on.
    qe::jni::setJavaVM(vm);
    QE_LOG("main", "native library loaded");
    // It registers itself as the engine's application and lives as long as the process.
    static GameApplication* application = new GameApplication();
    (void)application;
    return JNI_VERSION_1_6;
}
