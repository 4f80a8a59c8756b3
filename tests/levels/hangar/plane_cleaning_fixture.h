#pragma once
// The cabin cleaning entered behind a 1 s fade, with a clock that counts from the start of that fade and
// the player's steps through the cloths and the litter.

#include <functional>
#include <string_view>

#include "engine/director/director.h"
#include "engine/scene/particles.h"
#include "engine/services/audio.h"
#include "levels/hangar/plane_cleaning.h"
#include "shell/Hand_Indication.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace game_test {

class PlaneCleaningTest : public GameTest {
 protected:
  // Where the hints end: a cloth let go here lands in the basket, a piece of litter in the dustbin.
  static constexpr eng::Vec2f kClothHintEnd{513, 115};
  static constexpr eng::Vec2f kLitterHintEnd{510, 135};
  static constexpr eng::Vec2f kBasketUp{516, 83};
  static constexpr eng::Vec2f kDustbinUp{500, 86};

  void SetUp() override { enter(); }

  // `before` runs on the title screen, just before the cabin is made (fixture sizes, queued numbers).
  void enter(const std::function<void()>& before = {}) {
    launch_to_title();
    if (before) before();
    eng::Director::get().replace(plane_cleaning::createScene(), eng::Transition::fade(1));
    ASSERT_TRUE(h.run_until([&] { return scene<plane_cleaning>() != nullptr; }, 5));
    cabin = scene<plane_cleaning>();
    entered = h.now();
  }

  // Seconds since the cabin's entry fade began.
  double t() const { return h.now() - entered; }
  void until(double seconds) {
    if (seconds > t()) h.advance(seconds - t());
  }
  void wait(double seconds) { h.advance(seconds); }

  eng::Vec2f window_of(eng::Vec2f in_layer) const { return cabin->to_world(in_layer); }

  int plays(std::string_view file) const { return eng::Audio::get().count_started(file); }
  int praises() const {
    int n = 0;
    for (int i = 1; i <= 7; ++i) n += plays(kPraiseClips[i]);
    return n;
  }

  // Finger 1 down on the node, one frame, then to a point of the cabin's layer in `steps` moves, and up.
  void drag_to(const eng::Node* node, eng::Vec2f finger_in_layer, int steps = 6) {
    h.drag(h.touch_point(node), window_of(finger_in_layer), steps);
    h.step();
  }
  void tap(const eng::Node* node) {
    h.tap(h.touch_point(node));
    h.step();
  }
  void tap_at(eng::Vec2f in_layer) {
    h.tap(window_of(in_layer));
    h.step();
  }

  // The hint hand's fingertip, or nothing while it is parked or transparent.
  bool hand_shown() const {
    const eng::Node* hand = hand_obj[1]->hand;
    return hand->position() != kParked && hand->opacity() > 0;
  }

  // The basket is up once its 0.5 s rise from 1 s has ended.
  void basket_up() {
    until(1.6);
    ASSERT_EQ(cabin->washing_basket->position(), kBasketUp);
  }
  void cloth_in(int k) {
    drag_to(cabin->cloth[k], kClothHintEnd);
    ASSERT_EQ(cabin->cloth[k]->tag(), 10);
  }
  // Both cloths in; returns when the dustbin is up and touches are back (3 s after the second cloth).
  void litter_phase() {
    ASSERT_NO_FATAL_FAILURE(basket_up());
    ASSERT_NO_FATAL_FAILURE(cloth_in(1));
    ASSERT_NO_FATAL_FAILURE(cloth_in(2));
    wait(3.05);
    ASSERT_EQ(cabin->dustbin->position(), kDustbinUp);
    ASSERT_TRUE(h.dispatcher_enabled());
  }
  void litter_in(int k) {
    drag_to(cabin->bin_object[k], kLitterHintEnd);
    ASSERT_EQ(cabin->bin_object[k]->tag(), 10);
  }
  // All seven pieces in the bin; the panel then slides in for 1 s.
  void tools_phase() {
    ASSERT_NO_FATAL_FAILURE(litter_phase());
    for (int k = 1; k <= 7; ++k) ASSERT_NO_FATAL_FAILURE(litter_in(k));
    ASSERT_TRUE(cabin->bin_phase_done);
    wait(1.05);
    ASSERT_EQ(cabin->tool_panel->position(), cabin->tool_panel_home);
  }

  // The bursts fired so far by one hint overlay.
  static std::vector<eng::ParticleSystem*> bursts(const Hand_Indication* hand) {
    std::vector<eng::ParticleSystem*> out;
    for (eng::Node* child : hand->children())
      if (auto* burst = dynamic_cast<eng::ParticleSystem*>(child)) out.push_back(burst);
    return out;
  }

  plane_cleaning* cabin = nullptr;
  double entered = 0;
};

}  // namespace game_test
