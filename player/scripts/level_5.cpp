#include "player/scripts/level_5.h"

#include <functional>
#include <limits>
#include <string>

#include "engine/core/format.h"
#include "levels/hangar/plane_cleaning.h"
#include "player/scripts/game_flow.h"

namespace {

using player::Player;

// What lies where it belongs carries this tag.
constexpr int kPutAway = 10;
// Without a hint for this many looks, any piece still lying about is taken.
constexpr int kLooksWithoutHint = 8;

// Each tool's dirt, and where the tool works from the finger: the duster 150 above it, the mop 213
// below and a little left, the towel and the sponge 60 above.
struct ToolRule {
  const char* dirt;  // "%d" is the spot's number
  int spots;
  eng::Vec2f works_at;
};
constexpr ToolRule kTools[5] = {{},
                                {"web_dirt_%d.png", 4, {25, 150}},
                                {"towel_dust_%d.png", 2, {0, 60}},
                                {"floor_dirt_%d.png", 3, {-40, -213}},
                                {"spoungh_dust_%d.png", 2, {0, 60}}};
// A spot fades a little with every move over it; no spot takes more than this.
constexpr int kMostRubs = 120;
// A tool done goes back to the panel at this opacity.
constexpr int kDoneTool = 150;

// Where the hint hand's fingertip is on screen, if it shows.
bool hint_point(Player& p, eng::Vec2f& at) {
  eng::Node* hand = p.shown_hand();
  if (hand == nullptr || hand->parent() == nullptr) return false;
  at = hand->parent()->to_world(hand->position());
  return true;
}

// Of the pieces numbered 1 to count (the picture names their number) not yet put away, the one nearest
// the hint's fingertip: the hand starts each stroke at the piece it means.
eng::Node* waiting_piece(Player& p, const char* picture, int count, const eng::Vec2f* hint) {
  eng::Node* best = nullptr;
  float best_distance = std::numeric_limits<float>::max();
  for (int k = 1; k <= count; ++k) {
    eng::Node* piece = p.find(eng::format(picture, k));
    if (piece == nullptr || piece->tag() == kPutAway) continue;
    if (hint == nullptr) return piece;
    const eng::Vec2f d = p.h().touch_point(piece) - *hint;
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < best_distance) {
      best = piece;
      best_distance = distance;
    }
  }
  return best;
}

// Plays the cabin that is showing. Noise beside the script may leave the cabin at any frame (the exit
// popup's yes), and the cabin is gone once that fade ends: every step looks the cabin up afresh, and
// nothing of it is read again once another scene shows.
class CabinPlayer {
 public:
  explicit CabinPlayer(Player& p) : p_(p) {}

  bool step() {
    cabin_ = p_.h().scene_as<plane_cleaning>();
    if (cabin_ == nullptr) return false;
    return cabin_->bin_phase_done ? tools_step() : collect_step();
  }

 private:
  bool alive() const { return p_.h().scene_as<plane_cleaning>() == cabin_; }
  // Steps frames until `done` holds (true) or half a second has passed or the cabin leaves (false).
  bool wait_until(const std::function<bool()>& done) {
    return p_.h().run_until([&] { return !alive() || done(); }, 0.5) && alive();
  }

  // One step of the cloths' or the litter's phase; false when there was nothing to do yet.
  bool collect_step() {
    const bool cloths = !cabin_->cloth_phase_done;
    eng::Node* container = p_.find(cloths ? "washing_back_Part.png" : "ZU_bin.png");
    if (container == nullptr || container->running_actions() > 0 ||
        p_.h().world_box(container).centre().y < 0)
      return false;
    eng::Vec2f hint;
    const bool guided = hint_point(p_, hint);
    if (!guided && ++looks_without_hint_ < kLooksWithoutHint) return false;
    looks_without_hint_ = 0;
    eng::Node* piece = cloths ? waiting_piece(p_, "bucket_dust_%d.png", 2, guided ? &hint : nullptr)
                              : waiting_piece(p_, "dustbin_obj_%d.png", 7, guided ? &hint : nullptr);
    if (piece == nullptr) return false;
    p_.drag_onto(piece, p_.h().touch_point(container),
                 cloths ? "a cloth into the basket" : "a piece of litter into the dustbin");
    return wait_until([&] { return piece->tag() == kPutAway; });
  }

  bool panel_in() const {
    return cabin_->tool_panel->running_actions() == 0 &&
           cabin_->tool_panel->position() == cabin_->tool_panel_home;
  }

  // One step of the tools' phase: the button of the open popup, the tool lying in the cabin over its
  // dirt, or the next tool on the panel.
  bool tools_step() {
    if (cabin_->hint_open) {
      eng::Node* button = p_.find_under(cabin_->hint_layer, "cleaning_hint_button.png");
      if (button == nullptr || cabin_->hint_layer->scale_x() < 1.0f) return false;
      p_.tap(button, "the button of the tool's hint");
      return wait_until([&] { return !cabin_->hint_open; });
    }
    for (int k = 1; k <= 4; ++k) {
      eng::Node* tool = p_.find(eng::format("UsedTool_%d.png", k));
      if (tool != nullptr) return clean_with(k, tool);
    }
    if (!panel_in()) return false;
    for (int k = 1; k <= 4; ++k) {
      eng::Node* tool = p_.find_under(cabin_->tool_panel, eng::format("PanelTool_%d.png", k));
      if (tool == nullptr || tool->opacity() == kDoneTool) continue;
      p_.tap(tool, "tool " + std::to_string(k) + " on the panel");
      return wait_until([&] { return cabin_->hint_open; });
    }
    return false;
  }

  // Of tool k's spots still showing, the one the hint hand rubs over (the first, without a hint).
  eng::Node* next_spot(int k) {
    eng::Vec2f hint;
    const bool guided = hint_point(p_, hint);
    eng::Node* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    for (int i = 1; i <= kTools[k].spots; ++i) {
      eng::Node* spot = p_.find(eng::format(kTools[k].dirt, i));
      if (spot == nullptr || spot->opacity() == 0) continue;
      if (!guided) return spot;
      const eng::Vec2f d = p_.h().touch_point(spot) - hint;
      const float distance = d.x * d.x + d.y * d.y;
      if (distance < best_distance) {
        best = spot;
        best_distance = distance;
      }
    }
    return best;
  }

  // Takes the tool and rubs it over one spot after the other, the finger held off the spot so that the
  // tool's working place comes onto it, until the tool goes back to the panel or its dirt is gone.
  bool clean_with(int k, eng::Node* tool) {
    eng::test::Harness& h = p_.h();
    p_.note("drag: tool " + std::to_string(k) + " over its dirt");
    eng::Vec2f finger = h.touch_point(tool);
    h.touch_down(1, finger);
    h.step();
    bool wiped = false;
    while (alive() && cabin_->dragged_tool == k && h.dispatcher_enabled()) {
      eng::Node* spot = next_spot(k);
      if (spot == nullptr) break;
      const eng::Vec2f at = cabin_->to_world(spot->position() - kTools[k].works_at);
      for (int rub = 0; rub < kMostRubs && alive() && spot->opacity() != 0 && tool->visible(); ++rub) {
        finger = at + eng::Vec2f{rub % 2 == 0 ? 0.0f : 1.0f, 0};
        h.touch_move(1, finger);
        h.step();
      }
      if (!alive() || spot->opacity() != 0) break;
      wiped = true;
    }
    h.touch_up(1, finger);
    h.step();
    return wiped;
  }

  Player& p_;
  plane_cleaning* cabin_ = nullptr;
  int looks_without_hint_ = 0;
};

}  // namespace

bool play_level_5(Player& p) {
  if (p.h().scene_as<plane_cleaning>() == nullptr) {
    p.fail("the cabin cleaning is not showing");
    return false;
  }
  p.note("level 5: the cabin cleaning");
  CabinPlayer player(p);
  return player::play_by_state(
      p, 240, [&] { return player.step(); }, "level 5");
}
