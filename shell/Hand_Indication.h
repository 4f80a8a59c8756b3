#pragma once
// The hint overlay of a level scene: a pointing hand, a pulsing ring and a hopping arrow, parked out of
// sight until the scene asks where to touch or drag next, and the particle bursts that reward a step.

#include "shell/SceneFrame.h"

namespace eng {
class Sprite;
}

class Hand_Indication : public SceneFrame {
 public:
  bool init() override;

  // The hand moves from start to end, fades and starts over; times -1 repeats until HideHand.
  void OneWayMove(eng::Vec2f start, eng::Vec2f end, int angle, float delay, float scale, int times);
  // The hand goes from a to b and back.
  void TowWayMove(eng::Vec2f a, eng::Vec2f b, int angle, float delay, float scale, int times);
  // The hand fades in and out in place; replaces whatever the hand was doing.
  void Blink(eng::Vec2f pos, int angle, float delay, float scale, int times);
  // Ring 1 pulses in place.
  void Round1Indi1(eng::Vec2f pos, float delay, int times);
  // The arrow hops in place; replaces whatever the arrow was doing.
  void ArrowHint(eng::Vec2f pos, int angle, float delay, float scale, int times);
  void HideHand();
  void HideRound1();
  void HideArrow();
  // A one-shot burst with its sound after the delay: the level-end burst when ending, else a step burst.
  void Particle(eng::Vec2f pos, float delay, bool ending);

  // Public: a scene may re-picture, tint or flip them before it shows a hint.
  eng::Sprite* hand = nullptr;
  eng::Sprite* round1 = nullptr;
  eng::Sprite* arrow = nullptr;
};
