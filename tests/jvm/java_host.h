#pragma once
// The real Java VM the suite runs on: one per process, made on first use with the host's stand-in
// classes on its class path, and the stand-ins' record of what the game called.

#include <jni.h>

#include <string>
#include <vector>

namespace jvm_test {

// The environment of the thread that made the VM (the test's main thread).
JNIEnv* env();

// Calls a static Java method of the test's own classes, failing the test if the VM throws.
void call_void(const char* class_path, const char* name, const char* signature, ...);

// The stand-ins' calls since the last take, each "class/path|method|descriptor|argument", oldest first.
std::vector<std::string> take_java_calls();
// The next call a stand-in records throws a Java exception back at the game.
void throw_on_next_call();

// Loads the game's shared library into the VM by its path, as the ad service's app does (once).
void load_game_library();

// Static methods of the test's classes without arguments, with a long or a String result.
long long call_long(const char* class_path, const char* name);
std::string call_string(const char* class_path, const char* name);

// The helper that calls the rewarded-ad natives from Java.
constexpr const char* kRewardCaller = "tarmaclet/jvmtest/RewardCaller";

// The same form for the fake environment's record (its calls from `from` on).
std::vector<std::string> fake_calls(std::size_t from = 0);

}  // namespace jvm_test
