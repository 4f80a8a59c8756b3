#pragma once
// What every level script shares: the harness that plays the game like a finger would, a timeline of
// what the player would notice, and small steps (wait for, tap a node, drag a node).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/headless/harness.h"

namespace player {

class Player {
 public:
  // quiet: only progress notes and failures reach the output.
  Player(eng::test::Harness& harness, bool quiet);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  eng::test::Harness& h() { return h_; }

  // A line of the timeline, stamped with the simulated time.
  void note(std::string_view text);
  // A line that shows even when quiet.
  void progress(std::string_view text);
  // Steps frames until done() holds; false (and a failure note) when the timeout passes first.
  bool wait_for(const std::function<bool()>& done, double timeout_seconds, std::string_view what);
  void wait(double seconds) { h_.advance(seconds); }
  // Taps the centre of a node's box on screen; false when there is no node.
  bool tap(const eng::Node* node, std::string_view what);
  // Presses a node, drags it to a window point in `steps` frames and lets go.
  bool drag(const eng::Node* node, eng::Vec2f to, std::string_view what, int steps = 12);
  // Presses a node, holds it for the given time and lets go.
  bool hold(const eng::Node* node, double seconds, std::string_view what);

  // A tap lost to a touch lock, or given a moment too early, is tried again half a second later, as
  // a child would; false (and a failure) when the scene never answered.
  bool tap_until(const eng::Node* node, const std::function<bool()>& answered, std::string_view what,
                 int tries = 12);
  // With finger 1 down on a held thing at `from`: the finger slides to the spot in `steps` frames, then
  // makes up for how far the thing rides off the finger, so that the thing itself comes onto the spot;
  // then it lifts.
  void slide_held(const eng::Node* held, eng::Vec2f from, eng::Vec2f spot, int steps = 8);
  // Presses a node and slides it onto a window point as above.
  void drag_onto(const eng::Node* node, eng::Vec2f spot, std::string_view what, int steps = 12);

  // Hidden nodes wait far off screen.
  static bool parked(const eng::Node* node);
  // What a player can see: shown all the way up, in place and not transparent.
  static bool seen(const eng::Node* node);
  // The hint ring while it is out (it marks where a held thing goes), and the hint hand while shown.
  eng::Node* shown_ring() const;
  eng::Node* shown_hand() const;

  // The first node showing the picture in the running scene (visible in the tree, when asked).
  eng::Node* find(std::string_view picture, bool visible_only = true) const;
  // The same under a given node.
  eng::Node* find_under(eng::Node* root, std::string_view picture) const;
  // The running scene's layer class, or empty.
  std::string scene_name() const;

  // Prints what happened since the last look: scene changes and the recorders' new entries (runs
  // after every frame by itself).
  void catch_up();

  // Runs after every frame, after the timeline has caught up (noise, checks along a run); null clears.
  void watch(std::function<void()> fn) { watch_ = std::move(fn); }

  // How each level of a run was entered: the first scene it showed, the director's stack depth then,
  // and whether it came from the last level's next button.
  struct LevelEntry {
    int level = 0;
    std::string scene;
    std::size_t depth = 0;
    bool by_next = false;
  };
  std::vector<LevelEntry>& entries() { return entries_; }
  // Stars to give at the next rating popup instead of cancelling it (0: cancel, as a player who does
  // not rate); set back to 0 once given.
  int stars_to_give = 0;

  const std::vector<std::string>& failures() const { return failures_; }
  void fail(std::string_view why);
  // While tolerant a failure is kept and noted but does not show in quiet mode: a step that noise
  // broke, which the script will take again.
  void set_tolerant(bool tolerant) { tolerant_ = tolerant; }
  void clear_failures() { failures_.clear(); }
  // The simulated seconds after which every wait gives up (0: no limit).
  void set_deadline(double seconds) { deadline_ = seconds; }
  bool past_deadline() const { return deadline_ > 0 && h_.now() >= deadline_; }

 private:
  void line(double at, std::string_view text, bool always);

  eng::test::Harness& h_;
  bool quiet_;
  bool tolerant_ = false;
  std::function<void()> watch_;
  double deadline_ = 0;
  std::string last_scene_;
  std::size_t audio_seen_ = 0, jni_seen_ = 0, store_seen_ = 0, boxes_seen_ = 0;
  std::vector<std::string> failures_;
  std::vector<LevelEntry> entries_;
};

// The name of a scene layer's class, as the timeline prints it.
std::string class_name_of(const void* object, const std::type_info& type);

}  // namespace player
