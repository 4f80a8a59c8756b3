/*
 * Drives the static-call helpers against a fake Java environment that records calls, live local
 * references and misuse. Each test checks the result of a call and also what it leaves behind,
 * since a pending exception or a leaked class reference would only hurt later calls.
 */
#include "engine/services/jni_util.h"

#include <gtest/gtest.h>

#include "engine/headless/fake_jni.h"
#include "services_fixture.h"

namespace eng {
namespace {

constexpr const char* activity = "org/example/host/Activity";

class JniTest : public ServicesTest {
 protected:
  FakeJni& fake = FakeJni::get();
};

TEST_F(JniTest, HeadlessCodeGetsTheFakeWithoutSetUp) {
  EXPECT_EQ(jni::env(), fake.env());
}

TEST_F(JniTest, AMissingClassOrMethodFailsCleanly) {
  struct Case {
    const char* missing_class;
    const char* missing_method;
  };
  for (Case c : {Case{activity, ""}, Case{activity, "launchMarket"}}) {
    // Clears what the previous case set as missing, so each case fails for its own reason.
    fake.reset();
    fake.set_missing(c.missing_class, c.missing_method);
    jni::StaticMethod method{fake.env(), jclass(nullptr), jmethodID(nullptr)};
    // In JNI a failed lookup raises a Java exception, which has to be cleared before other calls
    // are made. If the class is found but the method is not, the class reference must be released
    // too.
    EXPECT_FALSE(jni::find_static(method, activity, "launchMarket", "()V"));
    EXPECT_FALSE(fake.exception_pending());
    EXPECT_EQ(method.cls, nullptr);
    EXPECT_EQ(method.id, nullptr);
    EXPECT_FALSE(jni::call_static(activity, "launchMarket"));
    EXPECT_TRUE(fake.calls().empty());
    EXPECT_EQ(fake.live_local_refs(), 0);
    EXPECT_TRUE(fake.faults().empty());
  }
  fake.reset();
  fake.set_missing(activity, "launchMarket");
  EXPECT_TRUE(jni::call_static(activity, "showRate"));  // other methods of the class still work
  EXPECT_EQ(fake.count("showRate"), 1);
}

TEST_F(JniTest, AnIntCallRecordsItsArgumentThroughEveryCallForm) {
  advance(1);
  jni::StaticMethod m;
  ASSERT_TRUE(jni::find_static(m, activity, "showAd", "(I)V"));
  m.env->CallStaticVoidMethod(m.cls, m.id, jint(3));                    // C++ form, through the va_list entry
  m.env->functions->CallStaticVoidMethod(m.env, m.cls, m.id, jint(4));  // C form, the variadic entry
  jvalue value;
  value.i = 5;
  m.env->CallStaticVoidMethodA(m.cls, m.id, &value);
  // A successful find_static leaves the class reference with the caller, who must delete it.
  // call_static below does this by itself.
  m.env->DeleteLocalRef(m.cls);
  EXPECT_TRUE(jni::call_static(activity, "showAd", 6));
  EXPECT_TRUE(jni::call_static(activity, "hideBanner"));

  const auto& calls = fake.calls();
  ASSERT_EQ(calls.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].class_path, activity);
    EXPECT_EQ(calls[i].method, "showAd");
    EXPECT_EQ(calls[i].signature, "(I)V");
    // The four forms were given 3, 4, 5 and 6 in turn, so the entry at index i holds 3 + i.
    EXPECT_EQ(calls[i].arg, 3 + i);
  }
  EXPECT_EQ(calls[4].signature, "()V");
  EXPECT_FALSE(calls[4].arg);
  EXPECT_EQ(calls[4].at, to_ticks(1));
  EXPECT_EQ(fake.live_local_refs(), 0);
  EXPECT_TRUE(fake.faults().empty());

  // Kept to the end, because it spoils the empty fault list checked just above.
  m.env->DeleteLocalRef(m.cls);  // twice: the fake notices
  EXPECT_EQ(fake.faults().size(), 1u);
}

TEST_F(JniTest, AnExceptionTheJavaMethodThrowsIsCleared) {
  fake.set_throwing(activity, "popup1");
  // True means that the call was made, not that the Java method succeeded. The second call shows
  // that the exception did not linger.
  EXPECT_TRUE(jni::call_static(activity, "popup1"));
  EXPECT_EQ(fake.count("popup1"), 1);
  EXPECT_FALSE(fake.exception_pending());
  EXPECT_TRUE(jni::call_static(activity, "launchMarket"));
  EXPECT_EQ(fake.count("launchMarket"), 1);
  EXPECT_EQ(fake.live_local_refs(), 0);
  EXPECT_TRUE(fake.faults().empty());
}

}  // namespace
}  // namespace eng
