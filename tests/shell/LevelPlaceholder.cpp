/*
 * Stands in for a level with a bare frame and a title naming its number, and records each touch it
 * gets, so that a test can see what reached the scene.
 */
#include "shell/LevelPlaceholder.h"

#include "engine/core/format.h"
#include "engine/core/make.h"
#include "engine/scene/label.h"

// If the layer cannot be made, the scene is still returned, but empty.
eng::Scene* LevelPlaceholder::createScene(int level) {
  eng::Scene* scene = eng::Scene::create();
  if (LevelPlaceholder* layer = eng::make<LevelPlaceholder>(level)) scene->add_child(layer);
  return scene;
}

bool LevelPlaceholder::init(int level) {
  if (!SceneFrame::init()) return false;
  level_ = level;
  level_frame(false, false, &hand, 100, 1, &panel, 101);

  title = eng::Label::ttf(eng::format("Level %d", level), "GROBOLD.ttf", 50);
  title->set_position({512, 384});
  title->set_text_color({0, 0, 0});
  add_child(title, 1);

  closing_frame(true);
  return true;
}

// The base handler runs first because touch_point is read after it and nothing here sets it; the
// moved and ended handlers keep the same order.
bool LevelPlaceholder::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);
  touches_.push_back({TouchRecord::Phase::began, touch_point});
  return true;
}

void LevelPlaceholder::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  touches_.push_back({TouchRecord::Phase::moved, touch_point});
}

void LevelPlaceholder::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  touches_.push_back({TouchRecord::Phase::ended, touch_point});
}
