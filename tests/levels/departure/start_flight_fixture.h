#pragma once
// The cockpit entered as the router does it (a 1 s fade), a clock that counts from the start of that
// fade, and the player's steps: the sponge over the dirt spots and the buttons in turn.

#include <string_view>

#include "engine/director/director.h"
#include "engine/scene/particles.h"
#include "engine/services/audio.h"
#include "levels/departure/start_flight.h"
#include "shell/Hand_Indication.h"
#include "shell/SceneFrame.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"
#include "shell/setting_panel.h"

namespace game_test {

class StartFlightTest : public GameTest {
 protected:
  void SetUp() override { enter_cockpit(); }

  void enter_cockpit() {
    launch_to_title();
    redirect_view = 9;
    entered = h.now();
    eng::Director::get().replace(start_flight::createScene(), eng::Transition::fade(1));
    ASSERT_TRUE(h.run_until([&] { return scene<start_flight>() != nullptr && !h.in_transition(); }, 3));
    flight = scene<start_flight>();
  }

  // Seconds since the cockpit's entry fade began.
  double t() const { return h.now() - entered; }
  void until(double seconds) {
    if (seconds > t()) h.advance(seconds - t());
  }
  void wait(double seconds) { h.advance(seconds); }

  eng::Vec2f window_of(eng::Vec2f in_layer) const { return flight->to_world(in_layer); }
  int plays(std::string_view file) const { return eng::Audio::get().count_started(file); }
  int praises() const {
    int n = 0;
    for (int k = 1; k <= 7; ++k) n += plays(kPraiseClips[k]);
    return n;
  }
  // The step bursts fired so far (each one a particle system left in the hint overlay).
  int bursts() const {
    int n = 0;
    for (const eng::Node* child : start_flight_hand->children())
      if (auto* burst = dynamic_cast<const eng::ParticleSystem*>(child);
          burst != nullptr && burst->file() == "ToolComplete.plist" && burst->restart_count() > 0)
        ++n;
    return n;
  }
  static bool parked(const eng::Node* node) { return node->position() == kParked; }
  eng::Layer* popup(int k) const {
    eng::Layer* popups[5] = {nullptr, flight->switch_popup, flight->temperature_popup, flight->latitude_popup,
                             flight->throttle_popup};
    return popups[k];
  }
  int stage(int k) const { return flight->button_stage[k]->opacity(); }

  void tap(const eng::Node* node) {
    h.tap(h.touch_point(node));
    h.step();
  }
  void tap_button(int k) { tap(flight->button_stage[k]); }

  // Finger 1 goes down on the sponge once it has come in.
  void take_sponge() {
    until(1.6);
    h.touch_down(1, h.touch_point(flight->sponge));
    h.step();
  }
  // One move that brings the sponge's centre (40 above the finger) onto a point of the layer.
  void sponge_to(eng::Vec2f in_layer) {
    finger = window_of({in_layer.x, in_layer.y - 40});
    h.touch_move(1, finger);
    h.step();
  }
  // n moves over spot k, a unit to and fro.
  void rub(int k, int n) {
    const eng::Vec2f at = flight->cockpit_dirt[k]->position();
    for (int i = 0; i < n; ++i) sponge_to({at.x + float(i % 2), at.y});
  }
  void lift() {
    h.touch_up(1, finger);
    h.step();
  }
  // The whole sponge step: 69 moves take a spot off.
  void wipe_all() {
    take_sponge();
    for (int k = 1; k <= 6; ++k) rub(k, 69);
    lift();
  }
  // Buttons 1 to k - 1 done by their closing step, button k enabled and every popup gone.
  void reach_button(int k) {
    wipe_all();
    for (int j = 1; j < k; ++j) {
      tap_button(j);
      wait(1.2);
      flight->close_popup(j);
      wait(1.6);
    }
  }

  // Button k's popup stands open and touches are on again.
  void open_ready(int k) {
    reach_button(k);
    tap_button(k);
    wait(1.2);
  }
  // The finger goes down on a symbol and moves it in one step so that the symbol's centre (50 above the
  // finger) comes onto a point of the layer; then it lifts.
  void drop_symbol(const eng::Node* icon, eng::Vec2f centre) {
    h.touch_down(1, h.touch_point(icon));
    h.step();
    finger = window_of({centre.x, centre.y - 50});
    h.touch_move(1, finger);
    h.step();
    lift();
  }
  // A throttle set from code, then its event as the slider fires it.
  void set_throttle(int k, float value) {
    flight->throttle_slider[k]->set_value(value);
    flight->valueChangedCallback(flight->throttle_slider[k]);
  }
  // The four throttles up together: the last popup's task is done.
  void throttles_up() {
    open_ready(4);
    for (int k = 1; k <= 4; ++k) set_throttle(k, 1.78f);
    ended = t();
  }
  // From the throttles up to the lever ready (touches on, the runway rolling).
  void lever_ready() {
    throttles_up();
    wait(5.7);
  }

  start_flight* flight = nullptr;
  double ended = 0;
  double entered = 0;
  eng::Vec2f finger;
};

}  // namespace game_test
