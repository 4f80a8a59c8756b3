#include "app/BridgeClass.h"

#include "app/Promoloft.h"
#include "app/java_call.h"
#include "engine/services/jni_util.h"
#include "shell/globals.h"

namespace {

template <class... Args>
void call_static(const char* class_path, const char* method, const char* signature, Args... args) {
  eng::jni::StaticMethod m;
  if (!eng::jni::find_static(m, class_path, method, signature)) return;
  m.env->CallStaticVoidMethod(m.cls, m.id, args...);
  m.env->DeleteLocalRef(m.cls);
}

}  // namespace

void call_static_void(const char* class_path, const char* method, const char* signature) {
  call_static(class_path, method, signature);
}

void call_static_void(const char* class_path, const char* method, const char* signature, int argument) {
  call_static(class_path, method, signature, jint(argument));
}

float BridgeClass::scaleMyView() {
  return 1.0f;
}

void BridgeClass::showAd() {
  Promoloft::hideRectangleBanner();
  Promoloft::showBannerAdsBottom();
}

void BridgeClass::showBoxAd() {
  adShown = true;
  Promoloft::showRectangleBanner(Promoloft::code_4);
  Promoloft::hideBannerAds();
}

void BridgeClass::admobFullAd() {
  Promoloft::showInterstitialAds();
}

void BridgeClass::MoreGame() {
  Promoloft::showMoreApps();
}

void BridgeClass::RateGame() {
  call_static_void(AppActivityClassName, "launchMarket", "()V");
}

void BridgeClass::exitGame() {
  call_static_void(AppActivityClassName, "popup1", "()V");
}
