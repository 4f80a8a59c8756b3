/*
 * Maps a level number to the function that plays it, through one fixed table that a linear search
 * reads.
 */
#include "player/scripts/game_flow.h"
#include "player/scripts/level_1.h"
#include "player/scripts/level_10.h"
#include "player/scripts/level_11.h"
#include "player/scripts/level_12.h"
#include "player/scripts/level_13.h"
#include "player/scripts/level_14.h"
#include "player/scripts/level_2.h"
#include "player/scripts/level_3.h"
#include "player/scripts/level_4.h"
#include "player/scripts/level_5.h"
#include "player/scripts/level_6.h"
#include "player/scripts/level_7.h"
#include "player/scripts/level_8.h"
#include "player/scripts/level_9.h"

namespace player {

// One entry per level that can be played to its end; the rest of the game is not built yet.
const std::vector<LevelScript>& level_scripts() {
  // Built on the first call and then kept, so the pointers script_for hands out stay valid for the
  // rest of the program.
  static const std::vector<LevelScript> scripts = {
      {1, play_level_1},   {2, play_level_2},   {3, play_level_3},   {4, play_level_4},   {5, play_level_5},
      {6, play_level_6},   {7, play_level_7},   {8, play_level_8},   {9, play_level_9},   {10, play_level_10},
      {11, play_level_11}, {12, play_level_12}, {13, play_level_13}, {14, play_level_14},
  };
  return scripts;
}

// Returns a pointer into the shared table, which the caller does not own, or null for a number
// without an entry, such as 0 or 15.
const LevelScript* script_for(int level) {
  for (const LevelScript& script : level_scripts()) {
    if (script.level == level) return &script;
  }
  return nullptr;
}

}  // namespace player
