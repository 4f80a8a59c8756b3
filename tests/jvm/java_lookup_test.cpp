// Look-ups the real VM refuses, and a host method that throws: no effect, one log line, and no Java
// exception left pending for the next JNI call.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/BridgeClass.h"
#include "app/Promoloft.h"
#include "engine/core/log.h"
#include "engine/services/jni_util.h"
#include "jvm/java_host.h"
#include "shell/globals.h"

namespace {

// Gives each test the real VM's environment, a log sink that is switched on, and an empty record
// of Java calls. The sink's earlier setting and the JNI state are put back afterwards, so that
// other tests in the process are not affected.
class JavaLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::jni::set_env(jvm_test::env());
    was_enabled_ = eng::LogSink::get().enabled();
    eng::LogSink::get().set_enabled(true);
    jvm_test::take_java_calls();
  }
  void TearDown() override {
    eng::LogSink::get().set_enabled(was_enabled_);
    eng::jni::reset();
  }
  // The log lines written by `call`.
  static std::vector<std::string> lines_of(const std::function<void()>& call) {
    // Counts the lines first and copies those added after. This relies on the call only appending:
    // if it emptied the sink, the start would lie past the end.
    const std::size_t before = eng::LogSink::get().lines().size();
    call();
    const auto& lines = eng::LogSink::get().lines();
    return {lines.begin() + std::ptrdiff_t(before), lines.end()};
  }
  bool was_enabled_ = true;
};

struct RefusedCase {
  const char* name;
  std::function<bool()> call;
  const char* logged;  // what the log line names
};

TEST_F(JavaLookupTest, ARefusedLookUpHasNoEffectOneLogLineAndNoPendingException) {
  // The descriptor follows from the arguments passed: an int gives (I)V and no argument gives ()V.
  // So a right name with a wrong argument list is refused just like an unknown name, and the log
  // line shows the descriptor that was tried.
  const std::vector<RefusedCase> cases = {
      {"a method the activity lacks",
       [] { return eng::jni::call_static(AppActivityClassName, "launchMarketNow"); }, "launchMarketNow"},
      {"a known method with another descriptor",
       [] { return eng::jni::call_static(AppActivityClassName, "launchMarket", 4); }, "launchMarket(I)V"},
      {"the int method without its argument",
       [] { return eng::jni::call_static(PromoloftClassName, "showRectangleBanner"); },
       "showRectangleBanner()V"},
      {"a class the VM lacks",
       [] { return eng::jni::call_static("com/sdk/promoloft/NoSuchBridge", "moreApps"); },
       "com/sdk/promoloft/NoSuchBridge"},
      {"a look-up with a result the game never asks for",
       [] {
         eng::jni::StaticMethod method;
         // A class left in the out parameter counts as found too, so a refused look-up has to
         // leave it null.
         return eng::jni::find_static(method, PromoloftClassName, "moreApps", "()I") || method.cls != nullptr;
       },
       "moreApps()I"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as true, so that the check below passes only if the call really returned false.
    bool found = true;
    const std::vector<std::string> lines = lines_of([&] { found = c.call(); });
    EXPECT_FALSE(found);
    // Has to be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find(c.logged), std::string::npos) << lines.front();
    EXPECT_FALSE(jvm_test::env()->ExceptionCheck());
    EXPECT_TRUE(jvm_test::take_java_calls().empty());
    // The next call is legal and reaches Java.
    BridgeClass::RateGame();
    EXPECT_EQ(jvm_test::take_java_calls(),
              std::vector<std::string>{std::string(AppActivityClassName) + "|launchMarket|()V|"});
  }
}

TEST_F(JavaLookupTest, AnExceptionTheHostThrowsIsLoggedAndCleared) {
  jvm_test::throw_on_next_call();
  const std::vector<std::string> lines = lines_of([] { BridgeClass::exitGame(); });
  // The host records the call before its exception gets back to the game, so it is in the record
  // all the same. Taking it here leaves only the calls of showBoxAd() for the last check.
  EXPECT_EQ(jvm_test::take_java_calls(),
            std::vector<std::string>{std::string(AppActivityClassName) + "|popup1|()V|"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find("popup1"), std::string::npos) << lines.front();
  EXPECT_FALSE(jvm_test::env()->ExceptionCheck());
  // Makes two Java calls in a row; both arriving shows that the exception no longer stands in the
  // way.
  BridgeClass::showBoxAd();
  EXPECT_EQ(jvm_test::take_java_calls(),
            (std::vector<std::string>{std::string(PromoloftClassName) + "|showRectangleBanner|(I)V|4",
                                      std::string(PromoloftClassName) + "|hideBanner|()V|"}));
}

}  // namespace
