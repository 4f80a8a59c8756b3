/*
 * Starts a real Java VM inside the test process and wraps calls to static Java methods, so that a
 * Java exception becomes a test failure instead of staying pending. The calls into Java go through
 * env(), which makes the VM on first use. The Java side hands over its record of calls as one
 * string, which take_java_calls() splits into lines; fake_calls() writes the fake environment's
 * record in the same form, so both can be held against one table.
 */
#include "jvm/java_host.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/headless/fake_jni.h"

// The VM's own allocations (and its jar reader's) live as long as the process and are not the game's to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}

namespace jvm_test {
namespace {

constexpr const char* kCalls = "tarmaclet/jvmtest/Calls";

// Runs once per process, because JNI does not allow a second VM beside the first. The options only
// point into class_path, which therefore has to live until the VM is created. An option the VM
// does not know makes the creation fail, and without a VM the suite aborts.
JNIEnv* make_vm() {
  std::string class_path = std::string("-Djava.class.path=") + TARMACLET_JVM_CLASS_PATH;
  // -Xrs: the VM leaves the process's signals alone; -Xcheck:jni: it reports JNI misuse a device would
  // punish (a call with an exception pending, a leaked local reference); a small heap starts quickly.
  JavaVMOption options[] = {{const_cast<char*>(class_path.c_str()), nullptr},
                            {const_cast<char*>("-Xrs"), nullptr},
                            {const_cast<char*>("-Xcheck:jni"), nullptr},
                            {const_cast<char*>("-Xmx64m"), nullptr},
                            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
                            {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr}};
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = jint(std::size(options));
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* made = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&made), &args) != JNI_OK || made == nullptr) {
    std::fprintf(stderr, "jvm suite: the Java VM could not be created\n");
    std::abort();
  }
  return made;
}

// Returns an empty string when nothing was thrown. Clearing matters because most JNI functions
// must not be called while an exception is pending.
std::string fail_on_exception(JNIEnv* e, const char* what) {
  if (!e->ExceptionCheck()) return {};
  e->ExceptionDescribe();  // prints and clears
  return std::string("Java threw in ") + what;
}

}  // namespace

JNIEnv* env() {
  static JNIEnv* const the_env = make_vm();
  return the_env;
}

void call_void(const char* class_path, const char* name, const char* signature, ...) {
  JNIEnv* e = env();
  jclass cls = e->FindClass(class_path);
  // The message is built only on failure, and building it also clears the exception the look-up
  // left. ASSERT returns from the function, which gtest allows only where the result is void;
  // call_long() and call_string() return -1 and "(no result)" instead.
  ASSERT_NE(cls, nullptr) << fail_on_exception(e, class_path);
  jmethodID id = e->GetStaticMethodID(cls, name, signature);
  ASSERT_NE(id, nullptr) << fail_on_exception(e, name);
  va_list args;
  va_start(args, signature);
  e->CallStaticVoidMethodV(cls, id, args);
  va_end(args);
  const std::string thrown = fail_on_exception(e, name);
  e->DeleteLocalRef(cls);
  EXPECT_EQ(thrown, "");
}

std::vector<std::string> take_java_calls() {
  std::vector<std::string> out;
  const std::string all = call_string(kCalls, "take");
  std::size_t start = 0;
  // "a\nb\n" gives "a" and "b": after the last newline start equals the size, so no empty entry
  // follows. An empty record gives an empty list, and a failed call shows up as the single entry
  // "(no result)".
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    out.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

void load_game_library() {
  static const bool loaded = [] {
    JNIEnv* e = env();
    jstring path = e->NewStringUTF(TARMACLET_SHARED_LIB);
    call_void(kRewardCaller, "load", "(Ljava/lang/String;)V", path);
    e->DeleteLocalRef(path);
    return true;
  }();
  (void)loaded;
}

long long call_long(const char* class_path, const char* name) {
  JNIEnv* e = env();
  jclass cls = e->FindClass(class_path);
  // A missing class skips the remaining steps, and the exception it raised is reported and cleared
  // below.
  jmethodID id = cls ? e->GetStaticMethodID(cls, name, "()J") : nullptr;
  const long long result = id ? e->CallStaticLongMethod(cls, id) : -1;
  EXPECT_EQ(fail_on_exception(e, name), "");
  if (cls) e->DeleteLocalRef(cls);
  return result;
}

std::string call_string(const char* class_path, const char* name) {
  JNIEnv* e = env();
  jclass cls = e->FindClass(class_path);
  jmethodID id = cls ? e->GetStaticMethodID(cls, name, "()Ljava/lang/String;") : nullptr;
  auto text = id ? static_cast<jstring>(e->CallStaticObjectMethod(cls, id)) : nullptr;
  EXPECT_EQ(fail_on_exception(e, name), "");
  std::string result = "(no result)";
  if (text != nullptr) {
    const char* chars = e->GetStringUTFChars(text, nullptr);
    result = chars ? chars : "";
    if (chars) e->ReleaseStringUTFChars(text, chars);
    e->DeleteLocalRef(text);
  }
  if (cls) e->DeleteLocalRef(cls);
  return result;
}

void throw_on_next_call() {
  call_void(kCalls, "throwOnNextCall", "()V");
}

std::vector<std::string> fake_calls(std::size_t from) {
  std::vector<std::string> out;
  const auto& calls = eng::FakeJni::get().calls();
  for (std::size_t i = from; i < calls.size(); ++i) {
    const eng::JniCall& call = calls[i];
    // A call without an argument keeps the last bar, as in "...|moreApps|()V|", so an entry has
    // four fields either way.
    out.push_back(call.class_path + "|" + call.method + "|" + call.signature + "|" +
                  (call.arg ? std::to_string(*call.arg) : std::string()));
  }
  return out;
}

}  // namespace jvm_test
