/*
 * Implements a small part of the JNI function table in plain memory, so game code that calls
 * through a JNIEnv runs without a Java VM. A call travels from a table entry to the shared
 * instance, where the class handle and the method id are checked against the tables of references
 * and methods, and then to the call list, stamped with service time and a record number. Failed
 * lookups and throwing methods set one pending flag, which stays set until the caller clears it or
 * the fake is reset. Misuse is logged and kept as fault text; it does not abort the program.
 */
#include "engine/headless/fake_jni.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/services/platform.h"

namespace eng {
namespace {

// Handles are 1-based indices into the fake's tables, so a stale or foreign one is easy to spot.
template <class Handle>
Handle handle_of(std::size_t index) {
  // The added 1 keeps index 0 from becoming a null handle: index 0 travels as 1, index 4 as 5.
  return reinterpret_cast<Handle>(std::uintptr_t(index + 1));
}

template <class Handle>
std::size_t index_of(Handle handle) {
  // A null handle wraps round to the largest std::size_t, so the callers' bounds checks reject it
  // as well.
  return std::size_t(reinterpret_cast<std::uintptr_t>(handle)) - 1;
}

}  // namespace

// There is one fake env, so every entry works on the one fake.
struct FakeJni::Table {
  static jint JNICALL get_version(JNIEnv*) { return JNI_VERSION_1_6; }

  static jclass JNICALL find_class(JNIEnv*, const char* name) {
    FakeJni& fake = get();
    if (fake.pending_) fake.fault("FindClass with an exception pending");
    // The empty method name matches only marks on the whole class; a class with just one method
    // marked missing is still found here.
    if (!name || fake.missing(name, {})) {
      fake.pending_ = true;  // NoClassDefFoundError
      return nullptr;
    }
    // Each lookup adds a new reference, even for a class found before, so each needs its own
    // DeleteLocalRef to bring live_local_refs back down.
    fake.refs_.push_back({name});
    return handle_of<jclass>(fake.refs_.size() - 1);
  }

  static jmethodID JNICALL get_static_method_id(JNIEnv*, jclass cls, const char* name,
                                                const char* signature) {
    FakeJni& fake = get();
    if (fake.pending_) fake.fault("GetStaticMethodID with an exception pending");
    const Ref* ref = fake.class_ref(cls, "GetStaticMethodID");
    if (!ref || !name || !signature || fake.missing(ref->class_path, name)) {
      fake.pending_ = true;  // NoSuchMethodError
      return nullptr;
    }
    auto& methods = fake.methods_;
    auto it = std::find_if(methods.begin(), methods.end(), [&](const Method& m) {
      return m.class_path == ref->class_path && m.name == name && m.signature == signature;
    });
    // The same class, name and signature give the same id again, and reset keeps this table, so an
    // id cached by the game stays valid across runs.
    if (it != methods.end()) return handle_of<jmethodID>(std::size_t(it - methods.begin()));
    methods.push_back({ref->class_path, name, signature});
    return handle_of<jmethodID>(methods.size() - 1);
  }

  static void JNICALL call_static_void_v(JNIEnv*, jclass cls, jmethodID id, va_list args) {
    FakeJni& fake = get();
    const Method* m = fake.method(id, "CallStaticVoidMethod");
    std::optional<int> arg;
    // An argument is read only when the signature promises one int; va_arg on a call that passed
    // none would be undefined behaviour.
    if (m && m->signature == "(I)V") arg = va_arg(args, jint);
    fake.call(cls, m, arg, "CallStaticVoidMethod");
  }

  static void JNICALL call_static_void(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list args;
    va_start(args, id);
    call_static_void_v(env, cls, id, args);
    va_end(args);
  }

  static void JNICALL call_static_void_a(JNIEnv*, jclass cls, jmethodID id, const jvalue* args) {
    FakeJni& fake = get();
    const Method* m = fake.method(id, "CallStaticVoidMethodA");
    std::optional<int> arg;
    if (m && m->signature == "(I)V" && args) arg = args[0].i;
    fake.call(cls, m, arg, "CallStaticVoidMethodA");
  }

  static void JNICALL delete_local_ref(JNIEnv*, jobject object) {
    if (!object) return;  // allowed by JNI
    FakeJni& fake = get();
    std::size_t index = index_of(object);
    if (index >= fake.refs_.size() || !fake.refs_[index].live) {
      fake.fault("DeleteLocalRef of a reference that is not live");
      return;
    }
    // The slot is kept and only marked dead, so later indices do not shift and a second delete is
    // caught above.
    fake.refs_[index].live = false;
  }

  static jboolean JNICALL exception_check(JNIEnv*) { return get().pending_ ? JNI_TRUE : JNI_FALSE; }
  static void JNICALL exception_clear(JNIEnv*) { get().pending_ = false; }
  static void JNICALL exception_describe(JNIEnv*) {
    if (get().pending_) log_debug("jni (fake): exception pending; cleared");
    get().pending_ = false;
  }
  // There is no VM behind the fake.
  static jint JNICALL get_java_vm(JNIEnv*, JavaVM** vm) {
    if (vm) *vm = nullptr;
    return JNI_ERR;
  }
};

FakeJni::FakeJni() {
  // Entries not assigned here stay null from the table's initialiser, so code that needs another
  // JNI function must get an entry here first.
  table_.GetVersion = Table::get_version;
  table_.FindClass = Table::find_class;
  table_.GetStaticMethodID = Table::get_static_method_id;
  table_.CallStaticVoidMethod = Table::call_static_void;
  table_.CallStaticVoidMethodV = Table::call_static_void_v;
  table_.CallStaticVoidMethodA = Table::call_static_void_a;
  table_.DeleteLocalRef = Table::delete_local_ref;
  table_.ExceptionCheck = Table::exception_check;
  table_.ExceptionClear = Table::exception_clear;
  table_.ExceptionDescribe = Table::exception_describe;
  table_.GetJavaVM = Table::get_java_vm;
  env_.functions = &table_;
}

FakeJni& FakeJni::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static FakeJni& fake = *new FakeJni();
  return fake;
}

void FakeJni::set_missing(std::string_view class_path, std::string_view method) {
  missing_.push_back({std::string(class_path), std::string(method)});
}

bool FakeJni::missing(std::string_view class_path, std::string_view method) const {
  return std::any_of(missing_.begin(), missing_.end(), [&](const Missing& m) {
    return m.class_path == class_path && (m.method.empty() || m.method == method);
  });
}

void FakeJni::set_throwing(std::string_view class_path, std::string_view method) {
  throwing_.push_back({std::string(class_path), std::string(method)});
}

bool FakeJni::throwing(std::string_view class_path, std::string_view method) const {
  return std::any_of(throwing_.begin(), throwing_.end(),
                     [&](const Missing& m) { return m.class_path == class_path && m.method == method; });
}

const FakeJni::Ref* FakeJni::class_ref(jclass cls, const char* what) {
  std::size_t index = index_of(cls);
  if (cls && index < refs_.size() && refs_[index].live) return &refs_[index];
  fault(std::string(what) + " with a class reference that is not live");
  return nullptr;
}

const FakeJni::Method* FakeJni::method(jmethodID id, const char* what) {
  std::size_t index = index_of(id);
  if (id && index < methods_.size()) return &methods_[index];
  fault(std::string(what) + " with an unknown method id");
  return nullptr;
}

void FakeJni::fault(std::string text) {
  // Logged first, because the move below leaves text without a dependable value.
  log_text("jni (fake): " + text);
  faults_.push_back(std::move(text));
}

// The three call entries all end here. A pending exception, a dead class reference or an unknown
// id leaves a fault and no record, while a class that does not own the method leaves a fault and
// the call is still recorded.
void FakeJni::call(jclass cls, const Method* m, std::optional<int> arg, const char* what) {
  if (pending_) {
    fault(std::string(what) + " with an exception pending");
    return;
  }
  const Ref* ref = class_ref(cls, what);
  if (!ref || !m) return;
  if (ref->class_path != m->class_path) fault(std::string(what) + " on a class that does not own the method");
  calls_.push_back({service_now(), m->class_path, m->name, m->signature, arg, next_record_number()});
  // Set after the record is made, so a throwing call still shows up in calls_, and the next call
  // faults unless the exception is cleared.
  if (throwing(m->class_path, m->name)) pending_ = true;
}

int FakeJni::count(std::string_view method) const {
  return int(
      std::count_if(calls_.begin(), calls_.end(), [&](const JniCall& c) { return c.method == method; }));
}

std::optional<JniCall> FakeJni::last(std::string_view method) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->method == method) return *it;
  }
  return std::nullopt;
}

int FakeJni::live_local_refs() const {
  return int(std::count_if(refs_.begin(), refs_.end(), [](const Ref& r) { return r.live; }));
}

void FakeJni::clear() {
  calls_.clear();
  faults_.clear();
}

void FakeJni::reset() {
  clear();
  missing_.clear();
  throwing_.clear();
  pending_ = false;
  // Handles stay unique across runs; the old ones are simply dead.
  for (Ref& r : refs_) r.live = false;
}

}  // namespace eng
