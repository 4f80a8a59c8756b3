/*
 * Finds a usable JNI environment for the calling thread, then looks up and calls static void Java
 * methods through it. env() tries this thread's own pointer, then the process-wide VM, then the
 * fake. call() joins find_static(), the invocation and the clean-up, and the public overloads only
 * pick the signature.
 */
#include "engine/services/jni_util.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/headless/fake_jni.h"

namespace eng::jni {
namespace {

std::atomic<JavaVM*> the_vm{nullptr};
// A JNIEnv is valid only on its own thread, so it is kept per thread, while the VM pointer is
// shared.
thread_local JNIEnv* thread_env = nullptr;

// A failed lookup leaves an exception pending in Java; clear it so the next JNI call is legal.
bool clear_exception(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

}  // namespace

void set_vm(JavaVM* vm) {
  the_vm.store(vm);
}

void set_env(JNIEnv* env) {
  // Null clears this thread's pointer but leaves a known VM in place, so env() then goes through
  // the VM.
  thread_env = env;
  JavaVM* vm = nullptr;
  if (env && env->GetJavaVM(&vm) == JNI_OK && vm) set_vm(vm);
}

JNIEnv* env() {
  if (thread_env) return thread_env;
  if (JavaVM* vm = the_vm.load()) {
    JNIEnv* found = nullptr;
    jint result = vm->GetEnv(reinterpret_cast<void**>(&found), JNI_VERSION_1_6);
    if (result == JNI_EDETACHED) result = vm->AttachCurrentThread(reinterpret_cast<void**>(&found), nullptr);
    if (result == JNI_OK && found) return found;
    log_debug("jni: this thread could not be attached to the Java VM (%d)", int(result));
    // Once a VM is known, failure gives null rather than the fake.
    return nullptr;
  }
  return FakeJni::get().env();
}

void reset() {
  thread_env = nullptr;
  the_vm.store(nullptr);
}

bool find_static(StaticMethod& out, const char* class_path, const char* name, const char* signature) {
  out = {};
  if (!class_path || !name || !signature) {
    log_debug("jni: static method lookup without a class, name or signature");
    return false;
  }
  JNIEnv* e = env();
  if (!e) {
    log_debug("jni: no environment; %s.%s not called", class_path, name);
    return false;
  }
  jclass cls = e->FindClass(class_path);
  if (clear_exception(e) || !cls) {
    if (cls) e->DeleteLocalRef(cls);
    log_debug("jni: class %s not found", class_path);
    return false;
  }
  jmethodID id = e->GetStaticMethodID(cls, name, signature);
  if (clear_exception(e) || !id) {
    e->DeleteLocalRef(cls);
    log_debug("jni: static method %s.%s%s not found", class_path, name, signature);
    return false;
  }
  out = {e, cls, id};
  return true;
}

namespace {

template <class... Arg>
bool call(const char* class_path, const char* name, const char* signature, Arg... arg) {
  StaticMethod method;
  if (!find_static(method, class_path, name, signature)) return false;
  method.env->CallStaticVoidMethod(method.cls, method.id, arg...);
  if (clear_exception(method.env)) log_debug("jni: %s.%s threw; cleared", class_path, name);
  // A natively attached thread has no Java frame whose return frees local references, so without
  // this they would pile up.
  method.env->DeleteLocalRef(method.cls);
  return true;
}

}  // namespace

bool call_static(const char* class_path, const char* name) {
  return call(class_path, name, "()V");
}

bool call_static(const char* class_path, const char* name, int arg) {
  // The variadic call reads its arguments by the signature, so the type passed must match the I.
  return call(class_path, name, "(I)V", jint(arg));
}

}  // namespace eng::jni
