#pragma once
// The parts of a run that are not a level: the title screen, the level map, the level-end popup.

#include <functional>
#include <vector>

#include "player/scripts/player_kit.h"

class setting_panel;

namespace player {

// One level's script: from its first scene (once its entry fade has ended) to its level-end popup.
struct LevelScript {
  int level;
  std::function<bool(Player&)> play;
};
const std::vector<LevelScript>& level_scripts();
const LevelScript* script_for(int level);

// Waits for the title screen to take touches.
bool reach_title(Player& p);
// Play, then the level map taking touches.
bool title_to_map(Player& p);
// Taps the level's plate on the map (dragging the map first when the plate is off screen) and waits
// until the level's first scene takes touches.
bool map_to_level(Player& p, int level);
// The panel of the running scene whose level-end popup is fully shown, or null.
setting_panel* shown_end_popup(Player& p);
// Cancels a rating popup that opened over the level-end popup, as a player who does not rate would.
bool decline_rating(Player& p);
// The level-end popup's next button, then the next level's first scene taking touches.
bool end_popup_to_next(Player& p);
// The level-end popup's home button, then Play and the level map taking touches.
bool end_popup_to_map(Player& p);
// Waits until a level scene (after its entry fade) takes touches.
bool reach_level_scene(Player& p);

// Answers an exit popup open over a level with "no", as a player who stays; false when none is open
// or its buttons are not ready yet (or touches are off); once answered, the popup has shrunk away.
bool close_exit_popup(Player& p);
// Drags a node onto a window point, as drag_onto, for a scene that tries the `tried_first` nodes before
// it: the finger presses the node's centre when free, else another point of it on screen that none of
// their boxes holds (where a finger left one lying over it). False, with nothing done, when none is left.
bool drag_uncovered_onto(Player& p, const eng::Node* node, const std::vector<const eng::Node*>& tried_first,
                         eng::Vec2f spot, std::string_view what);
// Plays a level by reading its state before every step, so that a script picks the level up wherever
// it stands (after noise, say): `step` does the next thing the scene asks for and says whether it did
// anything; between idle steps the clock moves on. True once the level-end popup shows.
bool play_by_state(Player& p, double timeout_seconds, const std::function<bool()>& step,
                   std::string_view what);

// A whole run as the host starts it: the app-init entry, the launch, the title screen, the map, then
// the levels in turn, one after the other (the first picked on the map, each next one from the
// level-end popup's next button). Returns how many levels reached their level-end popup.
int play_game(Player& p, const std::vector<int>& levels);

}  // namespace player
