#pragma once
// The frame every scene layer and overlay of the game shares: creation, the closing steps of an
// initialisation, the per-frame scale refresh, the touch binding and the small template methods.

#include "engine/core/make.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace eng {
class Sprite;
}
class Hand_Indication;
class setting_panel;

// A node that is not in use waits here, transparent, until it is moved into place.
inline constexpr eng::Vec2f kParked{100000000, 100000000};
inline constexpr eng::Vec2f kScreenCentre{512, 384};

// A picture on a scene's stage: one row of the scene's table.
struct Placed {
  const char* picture;
  eng::Vec2f position;
  int z;
};
// Adds the row's sprite to the parent and returns it.
eng::Sprite* place(eng::Node* parent, const Placed& row);

// The drop test of a drag: a square of the given side whose lower-left corner is the centre of the held
// node's box, so only where the held thing's middle comes down counts, however large the thing is.
eng::Rect2f drop_square(const eng::Node* held, float side);

class SceneFrame : public eng::Layer {
 public:
  // Template methods, identical in every class that has them. The overlays that keep their own scale
  // (the rating popup, the promotion overlay) have an empty viewScale.
  virtual void viewScale(float dt);
  // The dispatcher is global, so these need no layer: any scene may schedule or call them, also from an
  // action's callback.
  static void Touch_Enable(float dt = 0);
  static void Touch_Disable();
  void KeyBackOn(float dt = 0);
  void Tap_Sound();
  void appriciation();
  // The hangars' praise: their panel's buttons come back first, then the clip.
  void appriciation(setting_panel* panel);
  void wrong_appriciation();

  virtual bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
  virtual void onTouchesMoved(eng::Touch* touch, eng::Event* event);
  virtual void onTouchesEnded(eng::Touch* touch, eng::Event* event);
  // The key-released handler; only layers that call KeyBackOn receive keys.
  virtual void onKeyReleased(int key, eng::Event* event);

  eng::Vec2f touch_point;
  int touch_listener = 0;
  // Set by the first KeyBackOn; a second call keeps the one listener, so a key is answered once.
  int key_listener = 0;

 protected:
  // A new scene holding one new, initialised layer of class T (null if its init fails).
  template <class T>
  static eng::Scene* scene_with() {
    eng::Scene* scene = eng::Scene::create();
    if (T* layer = eng::make<T>()) scene->add_child(layer);
    return scene;
  }

  // Steps 2 to 5 of a level scene's initialisation: the shared flags, the hint hand (skipped when
  // hand is null), how_open and the settings panel.
  void level_frame(bool ad_shown, bool exit_visible, Hand_Indication** hand, int hand_z, int how,
                   setting_panel** panel, int panel_z);
  // Step 7 (anchor at the top centre, vertical scale, viewScale every frame, the touch listener)
  // and, when narrow is set, step 8 (the 0.85 horizontal scale).
  void closing_frame(bool narrow);
  // Step 7 without the touch listener, for a scene that registers it later in its initialisation.
  void scale_frame();
  // Only the single-touch listener on the layer's own handlers (for overlays that set no anchor).
  void listen_touches();

  // The touch's location in this layer's node space.
  eng::Vec2f layer_point(const eng::Touch* touch) const;
};

// A button's bump: scale to `to` in `each` seconds and back to 1 in as long, then `then` if given.
eng::Action* bump(float to, double each, eng::Action* then = nullptr);

// The effect and music volumes of the sound switch: effects 1 and music 0.2 when on, both 0 when off.
void set_sound_volumes(bool on);

// Praise clips drawn by appriciation (1 to 7) and wrong-move clips (1 to 4); index 0 unused.
extern const char* const kPraiseClips[8];
extern const char* const kWrongClips[5];
