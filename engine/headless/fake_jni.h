#pragma once
// A headless stand-in for the host's Java side: a real JNIEnv whose function table has only the entries
// the game uses (class and static method lookup, static void calls, local references, exceptions).
// Every call is recorded; a class or a method can be marked missing so its lookup fails like on a
// build without it. Game code gets this env by default (jni_util.h).

#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ticks.h"

namespace eng {

struct JniCall {
  Ticks at = 0;
  std::string class_path;
  std::string method;
  std::string signature;
  std::optional<int> arg;    // read for "(I)V" only
  std::uint64_t number = 0;  // next_record_number(): the order among all recorders' entries
};

class FakeJni {
 public:
  static FakeJni& get();
  JNIEnv* env() { return &env_; }

  // An empty method marks the whole class missing.
  void set_missing(std::string_view class_path, std::string_view method = {});
  // The method is called (and recorded), then throws: a Java exception is left pending, which the caller
  // must clear before its next JNI call.
  void set_throwing(std::string_view class_path, std::string_view method);

  const std::vector<JniCall>& calls() const { return calls_; }
  int count(std::string_view method) const;
  std::optional<JniCall> last(std::string_view method) const;

  bool exception_pending() const { return pending_; }
  // Class references handed out and not deleted yet (each call should delete its own).
  int live_local_refs() const;
  // Misuse a real VM would punish: a call with an exception pending, a dead or unknown reference or id.
  const std::vector<std::string>& faults() const { return faults_; }

  void clear();  // calls and faults
  void reset();  // everything, missing marks and handed-out handles included

  // The table's entries, public so that the C-style table can point at them.
  struct Table;

 private:
  FakeJni();
  struct Ref {
    std::string class_path;
    bool live = true;
  };
  struct Method {
    std::string class_path, name, signature;
  };
  struct Missing {
    std::string class_path, method;
  };
  const Ref* class_ref(jclass cls, const char* what);
  const Method* method(jmethodID id, const char* what);
  bool missing(std::string_view class_path, std::string_view method) const;
  bool throwing(std::string_view class_path, std::string_view method) const;
  void fault(std::string text);
  void call(jclass cls, const Method* m, std::optional<int> arg, const char* what);

  JNINativeInterface_ table_{};
  JNIEnv env_{};
  std::vector<Ref> refs_;
  std::vector<Method> methods_;
  std::vector<Missing> missing_;
  std::vector<Missing> throwing_;
  std::vector<JniCall> calls_;
  std::vector<std::string> faults_;
  bool pending_ = false;
};

}  // namespace eng
