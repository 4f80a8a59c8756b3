/*
 * Shows a progress bar while a timer runs, then replaces itself with the next scene. init() picks
 * one of two paths by isFirstTimeLoad: the first fills the shared skeleton cache and goes on to
 * the title, the other requests an ad and goes to the level in redirect_view. The bar only
 * animates over a fixed time and does not measure any loading.
 */
#include "shell/loading_add.h"

#include "app/BridgeClass.h"
#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "shell/MainScreen.h"
#include "shell/globals.h"
#include "shell/level_router.h"

eng::Scene* loading_add::createScene() {
  return scene_with<loading_add>();
}

bool loading_add::init() {
  if (!SceneFrame::init()) return false;

  background = eng::Sprite::create("loading_bg.png");
  background->set_position({512, 384});
  add_child(background, 0);

  loading_label = eng::Label::ttf("Loading...", "GROBOLD.ttf", 50);
  loading_label->set_position({512, 150});
  loading_label->set_text_color({0, 0, 0});
  add_child(loading_label, 20);

  bar_frame = eng::Sprite::create("Progress_back.png");
  bar_frame->set_position({512, 240});
  add_child(bar_frame, 2);

  // Grows from its left edge to the right.
  bar = eng::ProgressBar::create("Progress_bar.png");
  bar->set_position({512, 240});
  bar->set_percent(0);
  bar->set_midpoint({0, 1});
  bar->set_rate({1, 0});
  // Same position as the frame but one z higher, so the fill is drawn over it.
  add_child(bar, 3);

  if (!isFirstTimeLoad) {
    // Set at once, so the next loading screen takes the other path.
    isFirstTimeLoad = true;
    // The bar's 7 s match the hand-over timer below and should change with it. PreLoad runs at 3
    // s, which puts it well before the title appears.
    bar->run(eng::act::progress_to(7, 100));
    once_after("PreLoad", 3, [this](float dt) { PreLoad(dt); });
    once_after("ReplaceToMainScreen", 7, [this](float dt) { ReplaceToMainScreen(dt); });
  } else {
    BridgeClass::admobFullAd();
    bar->run(eng::act::progress_to(2, 100));
    // The hand-over follows this timer alone; no outcome of the ad request is looked at here.
    once_after("ReplaceScene", 2, [this](float dt) { ReplaceScene(dt); });
  }

  closing_frame(false);
  // Off for every layer; whatever comes next switches it on again (a transition's end, or the title).
  Touch_Disable();
  return true;
}

void loading_add::PreLoad(float) {
  for (int n = 1; n <= 4; ++n) {
    const std::string key = eng::format("character_%d", n);
    // A repeated call loads only what is still missing and leaves cached skeletons in place.
    if (CharacterSkeleRendererCache.contains(key)) continue;
    eng::SkeletonNode* skeleton = eng::SkeletonNode::from_files(eng::format("character_%d.json", n),
                                                                eng::format("character_%d.atlas", n), 1);
    // A skeleton that did not load stays out of the cache, so readers see it as missing.
    if (skeleton == nullptr || skeleton->data() == nullptr || skeleton->data()->empty()) {
      eng::log_text("character skeleton " + key + " did not load; not cached");
      continue;
    }
    CharacterSkeleRendererCache.insert(key, skeleton);
  }
}

void loading_add::ReplaceToMainScreen(float) {
  eng::Director::get().replace(MainScreen::createScene());
}

void loading_add::ReplaceScene(float) {
  // redirect_view is read now and not when the screen was built, so the latest value decides. The
  // null test keeps an unknown level from reaching the director.
  if (eng::Scene* scene = create_level_scene(redirect_view))
    eng::Director::get().replace(scene, eng::Transition::fade(1));
}
