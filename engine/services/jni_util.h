#pragma once
// Calling static Java methods of the host. On a device the environment comes from the Java VM (the
// calling thread is attached when needed); headless builds fall back to a recording fake (fake_jni.h),
// so game code runs unchanged without any set-up.

#include <jni.h>

namespace eng::jni {

struct StaticMethod {
  JNIEnv* env = nullptr;
  jclass cls = nullptr;  // a local reference: delete it after the call
  jmethodID id = nullptr;
};

// Looks up a static method. On failure (class or method missing) it writes one log line, leaves no
// pending Java exception, resets `out` and returns false.
bool find_static(StaticMethod& out, const char* class_path, const char* name, const char* signature);

// Look up, call and clean up in one go: "()V" and "(I)V". An exception thrown by the Java side is logged
// and cleared. Returns whether the method was found.
bool call_static(const char* class_path, const char* name);
bool call_static(const char* class_path, const char* name, int arg);

// The VM (from JNI_OnLoad): threads without an environment get attached through it.
void set_vm(JavaVM* vm);
// An environment valid on the calling thread (the app-init entry receives one); also remembers its VM.
void set_env(JNIEnv* env);
// The environment for this thread: the one set here, else the VM's, else the headless fake.
JNIEnv* env();
// Forget the VM and this thread's environment: back to the headless fake.
void reset();

}  // namespace eng::jni
