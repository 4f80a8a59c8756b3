#pragma once
// A small stand-in level scene for the shell tests: the level frame (hint hand, settings panel,
// narrowed layer), a label naming the level, and a record of the touches it got.

#include <vector>

#include "shell/SceneFrame.h"

namespace eng {
class Label;
}

class LevelPlaceholder : public SceneFrame {
 public:
  static eng::Scene* createScene(int level);

  using SceneFrame::init;
  bool init(int level);

  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  struct TouchRecord {
    enum class Phase { began, moved, ended } phase;
    eng::Vec2f point;  // in the layer's own space
  };

  int level() const { return level_; }
  const std::vector<TouchRecord>& touches() const { return touches_; }

  Hand_Indication* hand = nullptr;
  setting_panel* panel = nullptr;
  eng::Label* title = nullptr;

 private:
  int level_ = 0;
  std::vector<TouchRecord> touches_;
};
