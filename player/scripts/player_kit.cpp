/*
 * Turns the test harness into a player with one scripted finger and prints a timeline of what
 * happens in the game. The constructor hooks into the harness's frames, and after each one
 * catch_up prints the new entries before the watch callback runs. The touch steps all use the
 * harness to press, move and step, and where they can fail they report through fail, which keeps
 * the text and prints it. The finders look up nodes by picture in the scene graph, and their
 * results feed the touch steps.
 */
#include "player/scripts/player_kit.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/format.h"
#include "engine/scene/scene.h"

namespace player {

// Only the type is used, not the object. The demangled name comes from malloc, hence std::free as
// the deleter; if demangling fails, the raw type name is returned.
std::string class_name_of(const void*, const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

Player::Player(eng::test::Harness& harness, bool quiet) : h_(harness), quiet_(quiet) {
  // The hook captures this, which is why a Player cannot be copied and why the destructor takes
  // the hook off again. The timeline comes first, so that whatever the watch callback prints
  // stands below the events it reacts to.
  h_.on_frame([this] {
    catch_up();
    if (watch_) watch_();
  });
}

Player::~Player() {
  h_.on_frame(nullptr);
}

void Player::line(double at, std::string_view text, bool always) {
  if (quiet_ && !always) return;
  // A string_view need not end in a zero byte, so its length is passed as the precision.
  std::printf("[%9.3f] %.*s\n", at, int(text.size()), text.data());
  std::fflush(stdout);
}

void Player::note(std::string_view text) {
  line(h_.now(), text, false);
}

void Player::progress(std::string_view text) {
  line(h_.now(), text, true);
}

// The text is kept in either mode. Tolerance changes only the label and whether the line gets
// through when quiet.
void Player::fail(std::string_view why) {
  failures_.emplace_back(why);
  line(h_.now(), std::string(tolerant_ ? "step broken: " : "FAILED: ") + std::string(why), !tolerant_);
}

std::string Player::scene_name() const {
  eng::Scene* scene = h_.running_scene();
  if (scene == nullptr || scene->children().empty()) return {};
  eng::Node* layer = scene->children().front();
  // The reference makes typeid yield the layer's real class and not eng::Node.
  return class_name_of(layer, typeid(*layer));
}

void Player::catch_up() {
  // Each recorder keeps its own entries; merge them by their record numbers, so the timeline reads in
  // the order things happened, also within one frame.
  struct Line {
    std::uint64_t number;
    double at;
    std::string text;
  };
  std::vector<Line> lines;
  auto add = [&](std::uint64_t number, eng::Ticks at, std::string text) {
    lines.push_back({number, eng::to_seconds(at), std::move(text)});
  };
  std::string scene = scene_name();
  if (scene != last_scene_) {
    last_scene_ = scene;
    // Seen only now, after the frame: it goes after everything the frame recorded.
    add(UINT64_MAX, h_.now_ticks(), "scene: " + scene + (h_.in_transition() ? " (fading in)" : ""));
  }
  const auto& audio = h_.audio().calls();
  // The cursor moves past each entry, printed or not, so nothing is looked at twice. The three
  // logs below work the same way.
  for (; audio_seen_ < audio.size(); ++audio_seen_) {
    const eng::AudioCall& call = audio[audio_seen_];
    if (call.kind == eng::AudioCall::Kind::effect_play) add(call.number, call.at, "sound: " + call.file);
    if (call.kind == eng::AudioCall::Kind::music_play) add(call.number, call.at, "music: " + call.file);
  }
  const auto& jni = h_.jni().calls();
  for (; jni_seen_ < jni.size(); ++jni_seen_) {
    const eng::JniCall& call = jni[jni_seen_];
    std::string text = "java: " + call.class_path + "." + call.method;
    if (call.arg) text += eng::format("(%d)", *call.arg);
    add(call.number, call.at, text);
  }
  const auto& store = h_.store().log();
  for (; store_seen_ < store.size(); ++store_seen_) {
    const eng::StoreEntry& entry = store[store_seen_];
    if (entry.kind == eng::StoreEntry::Kind::write) {
      add(entry.number, entry.at, "store: " + entry.key + " = " + (entry.value ? "true" : "false"));
    }
  }
  const auto& boxes = h_.message_boxes();
  for (; boxes_seen_ < boxes.size(); ++boxes_seen_) {
    add(boxes[boxes_seen_].number, boxes[boxes_seen_].at,
        "message box: " + boxes[boxes_seen_].title + ": " + boxes[boxes_seen_].text);
  }
  // Stable, so lines with equal numbers keep the order in which they were added.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& a, const Line& b) { return a.number < b.number; });
  for (const Line& l : lines) line(l.at, l.text, false);
}

bool Player::wait_for(const std::function<bool()>& done, double timeout_seconds, std::string_view what) {
  double limit = timeout_seconds;
  // The run's deadline can shorten a wait but not lengthen it: with a timeout of 30 s, a deadline
  // at 100 and the time at 90, 10 s remain. Past the deadline the limit is 0, not negative.
  if (deadline_ > 0) limit = std::min(limit, std::max(0.0, deadline_ - h_.now()));
  if (h_.run_until(done, limit)) return true;
  fail(past_deadline() ? "out of time while waiting for " + std::string(what)
                       : "gave up waiting for " + std::string(what));
  return false;
}

bool Player::tap(const eng::Node* node, std::string_view what) {
  if (node == nullptr) {
    fail("nothing to tap for " + std::string(what));
    return false;
  }
  note("tap: " + std::string(what));
  h_.tap(h_.touch_point(node));
  h_.step();
  return true;
}

bool Player::drag(const eng::Node* node, eng::Vec2f to, std::string_view what, int steps) {
  if (node == nullptr) {
    fail("nothing to drag for " + std::string(what));
    return false;
  }
  note("drag: " + std::string(what));
  h_.drag(h_.touch_point(node), to, steps);
  h_.step();
  return true;
}

bool Player::hold(const eng::Node* node, double seconds, std::string_view what) {
  if (node == nullptr) {
    fail("nothing to hold for " + std::string(what));
    return false;
  }
  note(eng::format("hold %.1f s: ", seconds) + std::string(what));
  // Taken once: the finger stays on this point even if the node moves away under it.
  const eng::Vec2f at = h_.touch_point(node);
  h_.touch_down(1, at);
  h_.advance(seconds);
  h_.touch_up(1, at);
  h_.step();
  return true;
}

// Taps first and asks afterwards, so it taps once even if the answer already holds. With the
// default 12 tries it waits about 6 s in all. The same pointer is used for each try, so the node
// must live until the answer comes.
bool Player::tap_until(const eng::Node* node, const std::function<bool()>& answered, std::string_view what,
                       int tries) {
  for (int i = 0; i < tries && !past_deadline(); ++i) {
    if (!tap(node, what)) return false;
    if (h_.run_until(answered, 0.5)) return true;
  }
  fail("no answer to the tap on " + std::string(what));
  return false;
}

// The path is a straight line in equal parts: from (100, 100) to (500, 300) in 8 steps, the finger
// moves by (50, 25) a frame.
void Player::slide_held(const eng::Node* held, eng::Vec2f from, eng::Vec2f spot, int steps) {
  eng::Vec2f finger = from;
  for (int s = 1; s <= steps; ++s) {
    finger = from + (spot - from) * (float(s) / float(steps));
    h_.touch_move(1, finger);
    h_.step();
  }
  // The finger is on the spot now, but the held thing may ride beside it. If the spot is (500,
  // 300) and the thing is at (500, 340), the finger goes to (500, 260), which brings a thing that
  // follows it one to one onto the spot. The node must still exist here.
  finger = finger - (h_.touch_point(held) - spot);
  h_.touch_move(1, finger);
  h_.step();
  h_.touch_up(1, finger);
  h_.step();
}

// There is no null check as in drag, so the caller has to have found the node. The frame after the
// press lets the game take hold before the finger moves.
void Player::drag_onto(const eng::Node* node, eng::Vec2f spot, std::string_view what, int steps) {
  note("drag: " + std::string(what));
  const eng::Vec2f from = h_.touch_point(node);
  h_.touch_down(1, from);
  h_.step();
  slide_held(node, from, spot, steps);
}

// One far coordinate is enough. The limit is well beyond any place on screen, so a node sliding in
// from just outside the edge does not count as parked.
bool Player::parked(const eng::Node* node) {
  return node->position().x >= 1e7f || node->position().y >= 1e7f;
}

bool Player::seen(const eng::Node* node) {
  return node != nullptr && node->visible_in_tree() && !parked(node) && node->opacity() > 0;
}

// Asks only for the place, not the opacity: Round1Indi1 puts the ring in position before its delay
// is over, so the target can be read while the ring is still transparent.
eng::Node* Player::shown_ring() const {
  for (eng::Node* ring : h_.by_picture("Round_indication.png"))
    if (!parked(ring)) return ring;
  return nullptr;
}

// The opacity counts here, so a blinking hand is missed at the moments when it has faded out
// fully; a caller may have to wait for it.
eng::Node* Player::shown_hand() const {
  for (eng::Node* hand : h_.by_picture("Hand_Indication.png"))
    if (seen(hand)) return hand;
  return nullptr;
}

eng::Node* Player::find(std::string_view picture, bool visible_only) const {
  for (eng::Node* node : h_.by_picture(picture)) {
    if (!visible_only || node->visible_in_tree()) return node;
  }
  return nullptr;
}

eng::Node* Player::find_under(eng::Node* root, std::string_view picture) const {
  for (eng::Node* node : h_.by_picture(picture, root)) {
    if (node->visible_in_tree()) return node;
  }
  return nullptr;
}

}  // namespace player
