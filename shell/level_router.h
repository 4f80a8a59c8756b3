#pragma once
// Level number to the level's first scene: the loading screen's hand-over and the replay button use it.

#include "engine/scene/scene.h"

struct LevelRoute {
  int level;
  const char* scene;  // the first scene's class
  eng::Scene* (*create)();
};

// Levels 1 to 14, in order.
extern const LevelRoute kLevelRoutes[14];

bool has_level_scene(int level);
// A new first scene of the level; null outside 1 to 14.
eng::Scene* create_level_scene(int level);
// The class name of the level's first scene; empty outside 1 to 14.
const char* level_scene_name(int level);
