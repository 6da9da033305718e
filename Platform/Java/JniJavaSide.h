#pragma once

struct JNIEnv_;

namespace platform::java {

// Installs the Java side that is reached through JNI, in the virtual machine of this environment.
void installJniJavaSide(JNIEnv_* environment);

}  // namespace platform::java
