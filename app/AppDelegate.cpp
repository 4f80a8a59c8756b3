/*
 * Owns the application object and brings the game up. The launch hook readies the view, seeds the
 * unlock flags in the store on a first run, copies them into the islevelOpen globals and then runs
 * the loading scene, so the flags are in place before a scene exists. The object sits in a
 * function-local static that create_instance fills and instance reads.
 */
#include "app/AppDelegate.h"

#include <memory>

#include "app/BridgeClass.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/services/audio.h"
#include "engine/services/store.h"
#include "shell/globals.h"
#include "shell/loading_add.h"

namespace {

// Destroyed when the library is unloaded, taking the application object with it.
std::unique_ptr<AppDelegate>& app_owner() {
  static std::unique_ptr<AppDelegate> owner;
  return owner;
}

// Flushes after every key, so the flags are handed to storage one at a time in the order written;
// the first-run block relies on that order.
void write_flag(const std::string& key, bool value) {
  eng::Store& store = eng::Store::get();
  store.set_bool(key, value);
  store.flush();
}

}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

AppDelegate* AppDelegate::instance() {
  return app_owner().get();
}

// Assigning over the owner deletes any earlier object, so a pointer taken from instance before
// this call must not be used after it.
AppDelegate* AppDelegate::create_instance() {
  app_owner() = std::make_unique<AppDelegate>();
  return app_owner().get();
}

void AppDelegate::set_gl_context_attributes() {
  eng::GlContextAttributes attributes;
  attributes.red = 8;
  attributes.green = 8;
  attributes.blue = 8;
  attributes.alpha = 8;
  attributes.depth = 24;
  attributes.stencil = 8;
  attributes.samples = 0;
  eng::GlView::set_context_attributes(attributes);
}

bool AppDelegate::on_launched() {
  eng::Director& director = eng::Director::get();
  // A view that is already set is kept.
  if (director.view() == nullptr) director.set_view(eng::GlView::create("Tarmaclet"));
  director.set_show_stats(false);
  director.set_frame_interval(1.0 / 60);
  // Exact fit: the 1024 x 768 design is stretched over the whole frame, so every size the game reads
  // is the design size whatever the device.
  director.view()->set_design_resolution(1024, 768);

  eng::Store& store = eng::Store::get();
  if (!store.get_bool("isFirst")) {
    write_flag("First_Time_Use", false);
    // Only islevel1 is written true; islevel2 to islevel14 start false.
    for (int level = 1; level <= kLevelCount; ++level)
      write_flag(eng::format("islevel%d", level), level == 1);
    // Last, so an interrupted first run starts over.
    write_flag("isFirst", true);
  }
  // Level numbers index the array directly, so it needs at least kLevelCount + 1 entries; slot 0
  // is not filled here.
  for (int level = 1; level <= kLevelCount; ++level)
    islevelOpen[level] = store.get_bool(eng::format("islevel%d", level));

  BridgeClass::showAd();

  isIphon5 = true;
  i5Width = 88;

  heightY = director.view()->frame_size().h;
  eng::log_debug("heightY : %f", heightY);

  eng::Audio::get().music_play("background_music.mp3", true);
  eng::Audio::get().set_music_volume(0.2f);

  director.run(loading_add::createScene());
  return true;
}

void AppDelegate::on_background() {
  eng::Director::get().stop_loop();
}

void AppDelegate::on_foreground() {
  eng::Director::get().start_loop();
}
