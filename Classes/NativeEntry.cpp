#include <jni.h>

#include "Classes/AppDelegate.h"
#include "Platform/Base/Log.h"
#include "Platform/Java/JniJavaSide.h"

// Called by the Java side when it has loaded the library. The answer is the platform::Application whose
// launch, background and foreground calls the host then makes; it lasts as long as the process.
extern "C" JNIEXPORT jlong JNICALL Java_com_orvane_game_GameEvent_nativeInit(JNIEnv* environment, jclass) {
    platform::log("%s", __func__);
    static platform::Application* const application = new AppDelegate;
    platform::java::installJniJavaSide(environment);
    return reinterpret_cast<jlong>(application);
}
