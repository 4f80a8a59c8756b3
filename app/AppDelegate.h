#pragma once
// The application object: the engine calls its hooks when the surface is ready and when the app
// leaves the screen or comes back.

#include "engine/director/app.h"

class AppDelegate : public eng::AppBase {
 public:
  AppDelegate();
  ~AppDelegate() override;

  // Configures the view and the frame loop, writes the store on the first run, loads the unlock
  // flags, shows the banner, starts the music and runs the loading scene.
  bool on_launched() override;
  // Only the frame loop stops and starts again; nothing is saved and the audio is left alone.
  void on_background() override;
  void on_foreground() override;
  void set_gl_context_attributes() override;

  // The one application object the app-init entry made (null before it ran).
  static AppDelegate* instance();
  // Replaces the kept object by a new one; the old one is deleted.
  static AppDelegate* create_instance();
};

// The store keys of the unlock flags: "islevel1" to "islevel14".
inline constexpr int kLevelCount = 14;
