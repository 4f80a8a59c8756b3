/*
 * Lets the player leave, mute or replay a level. init builds the menus and popups once; later
 * calls move, scale and enable them. A gear tap goes through settingAction to SettingON or
 * SettingOFF, and items_out holds which way the items last went. The back key and the leave item
 * meet in levelAction, which leads to the exit popup, while PopupShow opens the level-end popup
 * and onTouchesBegan serves its buttons. redirect_view, isSound and the popup flags are globals
 * shared with other scenes.
 */
#include "shell/setting_panel.h"

#include "app/BridgeClass.h"
#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/scene/textures.h"
#include "engine/services/audio.h"
#include "engine/services/store.h"
#include "shell/LevelScreen.h"
#include "shell/MainScreen.h"
#include "shell/More_Game.h"
#include "shell/globals.h"
#include "shell/level_router.h"
#include "shell/loading_add.h"
#include "shell/rate_popup.h"

namespace {

constexpr int kTagBackground = 500;
constexpr int kTagYes = 501;
constexpr int kTagNo = 502;
constexpr int kTagMore = 503;

// Gear and item rest positions by how_open; x values before the i5Width margin is applied.
struct PanelLayout {
  float gear_x, gear_y, level_x, level_y, sound_x, sound_y, more_x, more_y;
  int margin_sign;  // -1 pushes left (layouts 0 and 1), +1 pushes right (2 and 3)
};
constexpr PanelLayout kLayouts[4] = {
    {60, 698, 160, 698, 260, 698, 360, 698, -1},   // top row, fanning right from the left corner
    {60, 710, 60, 605, 60, 500, 60, 395, -1},      // left column, fanning down
    {950, 700, 950, 590, 950, 480, 950, 370, +1},  // right column, fanning down
    {950, 698, 850, 698, 750, 698, 650, 698, +1},  // top row, fanning left from the right corner
};

}  // namespace

bool setting_panel::init() {
  if (!SceneFrame::init()) return false;
  eng::Textures::get().remove_unused();

  // The z-orders stack the overlays: the rating popup at 10000 lies under the exit popup at
  // 200000, and the promotion at 210000 lies over both.
  rate_ = eng::make<rate_popup>();
  RVFB = rate_;
  if (rate_ != nullptr) add_child(rate_, 10000);
  promo_ = eng::make<More_Game>();
  MoreAppStn_Call = promo_;
  if (promo_ != nullptr) add_child(promo_, 210000);

  const bool known_layout = how_open >= 0 && how_open <= 3;
  if (!known_layout)
    eng::log_debug("setting panel: how_open %d unknown, gear goes to the left column", how_open);
  const PanelLayout& layout = kLayouts[known_layout ? how_open : 1];
  // With i5Width at 88, layout 0 gets a margin of -88 and its gear x becomes 60 - 88 = -28, while
  // layout 2 gives 950 + 88 = 1038.
  const float margin = float(layout.margin_sign) * i5Width;
  gear_position = {layout.gear_x + margin, layout.gear_y};
  level_out_position = {layout.level_x + margin, layout.level_y};
  sound_out_position = {layout.sound_x + margin, layout.sound_y};
  more_out_position = {layout.more_x + margin, layout.more_y};

  key_debounce = eng::Sprite::create_empty();
  add_child(key_debounce);

  // gear_position must be set by now, because item_menu places each menu there. The three items
  // start stacked under the gear, which covers them with z 100 against 97 to 99.
  gear_menu = item_menu(gear_item, "Btn_setting.png", &setting_panel::settingAction, 100);
  more_menu = item_menu(more_item, "Main_More.png", &setting_panel::MoreGames, 99);
  level_menu = item_menu(level_item, "Setting_menu.png", &setting_panel::levelAction, 98);
  sound_menu = item_menu(sound_item, isSound == 0 ? "Setting_mute.png" : "Setting_Volume.png",
                         &setting_panel::soundAction, 97);
  set_sound_volumes(isSound == 1);

  build_end_popup();
  build_exit_popup();
  enableAllButton();

  listen_touches();
  once_after("KeyBackOn", 2.0, [this](float dt) { KeyBackOn(dt); });
  return true;
}

// Only the panel that opened the popup clears the global, so destroying another panel leaves the
// flag of an open popup alone.
setting_panel::~setting_panel() {
  // A sub-scene that pops on its own timer takes its open exit popup with it; the scene below must not
  // think one is still open, or its first back key would close nothing.
  if (exit_open_) isExitPopupVisible = false;
}

// Creates one item in a menu of its own and stores the item through the reference. Taps scale the
// item while opening and closing move the menu, so the two animations act on different nodes.
eng::Menu* setting_panel::item_menu(eng::MenuItem*& item, const char* picture,
                                    void (setting_panel::*action)(), int z) {
  item = eng::MenuItem::create(picture, picture, [this, action] { (this->*action)(); });
  item->set_scale_x(1.0f);
  item->set_scale_y(1.0f);
  eng::Menu* menu = eng::Menu::create({item});
  menu->set_position(gear_position);
  add_child(menu, z);
  return menu;
}

void setting_panel::Show_Panal() {
  for (eng::MenuItem* item : {gear_item, level_item, sound_item, more_item}) item->set_visible(true);
}

void setting_panel::Hide_Panal() {
  for (eng::MenuItem* item : {gear_item, level_item, sound_item, more_item}) item->set_visible(false);
}

void setting_panel::settingAction() {
  // A gear that is still animating ignores the tap. Otherwise its menu is switched off until
  // enable_setting runs 0.6 s later, so a second tap cannot reverse items in flight.
  if (gear_item->running_actions() > 0) return;
  Tap_Sound();
  gear_menu->set_enabled(false);
  if (items_out) {
    SettingOFF();
  } else {
    SettingON();
  }
}

// The items fly for 0.5 s and are enabled at 0.6 s, so they take no tap before they have come to
// rest.
void setting_panel::SettingON() {
  items_out = true;
  disbleAllButton();
  gear_item->stop_all_actions();
  gear_item->run(bump(1.1f, 0.1));
  level_menu->run(eng::act::ease(eng::Ease::bounce_out, eng::act::move_to(0.5, level_out_position)));
  sound_menu->run(eng::act::ease(eng::Ease::bounce_out, eng::act::move_to(0.5, sound_out_position)));
  more_menu->run(eng::act::ease(eng::Ease::bounce_out, eng::act::move_to(0.5, more_out_position)));
  once_after("enable_setting", 0.6, [this](float dt) { enable_setting(dt); });
  once_after("enableAllButton", 0.6, [this](float dt) { enableAllButton(dt); });
}

void setting_panel::SettingOFF() {
  items_out = false;
  gear_item->stop_all_actions();
  // The rotation by 0 only takes time: it keeps the gear busy for 0.7 s, past the 0.6 s at which
  // its menu is enabled, so settingAction turns taps away a little longer. Its end disables the
  // items once more.
  gear_item->run(
      eng::act::sequence({eng::act::rotate_by(0.7, 0), eng::act::call([this] { disbleAllButton(); })}));
  disbleAllButton();
  gear_item->run(bump(1.1f, 0.1));
  for (eng::Menu* menu : {level_menu, sound_menu, more_menu}) {
    menu->run(eng::act::ease(eng::Ease::back_in, eng::act::move_to(0.5, gear_position)));
  }
  once_after("enable_setting", 0.6, [this](float dt) { enable_setting(dt); });
}

void setting_panel::enable_setting(float) {
  gear_menu->set_enabled(true);
}

void setting_panel::enableAllButton(float) {
  for (eng::Menu* menu : {sound_menu, more_menu, level_menu}) menu->set_enabled(true);
}

void setting_panel::disbleAllButton() {
  for (eng::Menu* menu : {sound_menu, more_menu, level_menu}) menu->set_enabled(false);
}

// Also reached from the back key, whether the items are in or out. The items disabled here are
// enabled again by HideExitPopup, or by close_open_promotion when a promotion is open.
void setting_panel::levelAction() {
  eng::Audio::get().effects_stop_all();
  disbleAllButton();
  Tap_Sound();
  level_item->run(bump(0.9f, 0.1, eng::act::call([this] { ShowExitPopup(); })));
}

void setting_panel::soundAction() {
  Tap_Sound();
  sound_item->run(bump(0.9f, 0.1));
  if (isSound == 1) {
    sound_item->set_normal_picture("Setting_mute.png");
    set_sound_volumes(false);
    isSound = 0;
  } else if (isSound == 0) {
    sound_item->set_normal_picture("Setting_Volume.png");
    set_sound_volumes(true);
    isSound = 1;
  }
}

void setting_panel::MoreGames() {
  BridgeClass::MoreGame();
}

// One back key does one thing, from the top down: close the rating popup, else the exit popup,
// else ask to leave. The 1 s delay on the empty sprite then swallows repeats.
void setting_panel::onKeyReleased(int key, eng::Event*) {
  if (key != eng::key_back) return;
  if (key_debounce->running_actions() > 0) return;
  if (is_rate_open) {
    if (rate_ != nullptr) rate_->close_popup();
  } else if (isExitPopupVisible) {
    HideExitPopup();
  } else {
    levelAction();
  }
  key_debounce->run(eng::act::delay(1.0));
}

// --- The two popups -------------------------------------------------------------------------------

void setting_panel::build_end_popup() {
  end_popup = eng::Layer::create();
  // Scale 0 and the parked position keep the popup out of sight until PopupShow; onTouchesBegan
  // also ignores its buttons while the scale is not 1.
  end_popup->set_scale(0);
  end_popup->set_position(kParked);
  add_child(end_popup, 0);

  end_backdrop = eng::Sprite::create("black_transperent_image.png");
  end_backdrop->set_position({512, 384});
  end_backdrop->set_scale(5);
  end_panel = eng::Sprite::create("Hangar_view_2_popup.png");
  end_panel->set_position({521, 384});
  end_panel->set_scale_x(0.55f);
  end_panel->set_scale_y(0.3f);
  restart_button = eng::Sprite::create("Setting_restart.png");
  restart_button->set_position({400, 384});
  home_button = eng::Sprite::create("Setting_Home.png");
  home_button->set_position({520, 384});
  next_button = eng::Sprite::create("Setting_next.png");
  next_button->set_position({640, 384});
  rate_button = eng::Sprite::create("rateNow.png");
  rate_button->set_position(kParked);
  rate_label =
      eng::Label::ttf("If you enjoyed playing \nthis  game then please \ndo rate us and share \nyour review",
                      "GROBOLD.ttf", 35);
  rate_label->set_text_color({255, 255, 0});
  rate_label->set_position(kParked);

  // Added in this order, which is their drawing order.
  for (eng::Node* node : std::initializer_list<eng::Node*>{
           end_backdrop, end_panel, restart_button, home_button, next_button, rate_button, rate_label}) {
    end_popup->add_child(node, 0);
  }
}

void setting_panel::build_exit_popup() {
  exit_popup = eng::Layer::create();
  exit_popup->set_position({0, 0});
  exit_popup->set_scale(0);
  add_child(exit_popup, 200000);

  struct ButtonSpec {
    eng::UiButton** member;
    int tag;
    const char* picture;
    eng::Vec2f position;
    float scale;
  };
  const ButtonSpec buttons[] = {
      {&exit_background, kTagBackground, "Xo_PopupBG.png", {512, 384}, 1.2f},
      {&exit_yes, kTagYes, "UP_ExitYes.png", {812, 544}, 1.0f},
      {&exit_no, kTagNo, "UP_ExitNo.png", {812, 384}, 1.0f},
      {&exit_more, kTagMore, "UP_MoreGamesButon.png", {30512, 224}, 1.0f},
  };
  for (const ButtonSpec& spec : buttons) {
    eng::UiButton* button = eng::UiButton::create(spec.picture);
    button->set_tag(spec.tag);
    button->set_position(spec.position);
    button->set_scale(spec.scale);
    button->on_touch([this](eng::UiButton* sender, eng::ButtonEvent event) { onButtonClick(sender, event); });
    exit_popup->add_child(button, 300);
    *spec.member = button;
  }
  exit_more->set_visible(false);

  exit_text = eng::Sprite::create("Up_TextExitPopup.png");
  exit_text->set_position({512, 160});
  exit_text->set_scale(0.7f);
  exit_popup->add_child(exit_text, 300);
}

// Returns true when a promotion was open, and the caller then does nothing more. The items are
// enabled here because levelAction may have disabled them on the way to ShowExitPopup.
bool setting_panel::close_open_promotion() {
  if (!isPromotionOpen) return false;
  enableAllButton();
  if (promo_ != nullptr) promo_->MoreAppClose();
  return true;
}

void setting_panel::ShowExitPopup() {
  if (close_open_promotion()) return;
  isExitPopupVisible = true;
  exit_open_ = true;
  BridgeClass::showBoxAd();
  // A hide may still be shrinking the popup; stopping it leaves a single scale action in charge.
  exit_popup->stop_all_actions();
  exit_popup->run(eng::act::scale_to(0.2, 1.0f));
}

void setting_panel::HideExitPopup() {
  if (close_open_promotion()) return;
  isExitPopupVisible = false;
  exit_open_ = false;
  enableAllButton();
  BridgeClass::showAd();
  exit_popup->stop_all_actions();
  exit_popup->run(eng::act::scale_to(0.2, 0.0f));
}

void setting_panel::onButtonClick(eng::UiButton* sender, eng::ButtonEvent event) {
  if (event != eng::ButtonEvent::ended) return;
  switch (sender->tag()) {
    case kTagYes:
      // The popup is left open: the destructor clears isExitPopupVisible once the old scene is
      // destroyed.
      BridgeClass::showAd();
      replace_level();
      break;
    case kTagNo:
      HideExitPopup();
      break;
    case kTagMore:
      BridgeClass::MoreGame();
      break;
    default:  // the background only blocks touches
      break;
  }
}

// With redirect_view at 4 the player goes to a new level 4 scene, otherwise to the level screen.
// When create_level_scene gives null, the current scene stays.
void setting_panel::replace_level() {
  // Leaving a level drops the whole scene stack, so a paused taxi ride under a sub-scene goes too.
  eng::Scene* next = redirect_view == 4 ? create_level_scene(4) : LevelScreen::createScene();
  if (next != nullptr) eng::Director::get().replace_all(next, eng::Transition::fade(1.0));
}

void setting_panel::PopupShow() {
  if (close_open_promotion()) return;
  is_luggage_done = 0;
  is_coin_done = 0;
  end_popup->set_scale(0);
  end_popup->run(eng::act::together({eng::act::place({0, 0}), eng::act::scale_to(0.5, 1.0f)}));
  Popup_show_Count += 1;
  // In level 14 the next button leads to the level screen, as onTouchesBegan decides, so it shows
  // the menu picture.
  if (redirect_view == 14) next_button->set_picture("Setting_menu.png");
  // Every second showing asks for a rating until the stored flag is set: a count of 3 becomes 4,
  // and 4 % 2 is 0, so the popup opens; at 5 it does not.
  if (!eng::Store::get().get_bool("First_Time_Use") && Popup_show_Count % 2 == 0 && rate_ != nullptr) {
    rate_->open_popup();
  }
}

void setting_panel::PopupHide() {
  if (close_open_promotion()) return;
  end_popup->run(eng::act::together({eng::act::scale_to(0.5, 0.0f), eng::act::place(kParked)}));
}

// Turns the level-end popup into a rating request unless the stored flag is set. Parking the other
// three buttons moves their boxes away too, so a touch can reach only the rate button.
void setting_panel::Text_with_rateUs() {
  if (eng::Store::get().get_bool("First_Time_Use")) return;
  end_panel->set_scale(0.6f);
  rate_button->set_position({515, 285});
  rate_label->set_position({529, 470});
  home_button->set_position(kParked);
  restart_button->set_position(kParked);
  next_button->set_position(kParked);
}

void setting_panel::redirectmethod() {
  eng::Scene* scene = create_level_scene(redirect_view);
  if (scene == nullptr) {
    eng::log_debug("replay: no scene for level %d, staying here", redirect_view);
    return;
  }
  eng::Director::get().replace_all(scene, eng::Transition::fade(1.0));
}

// Serves the level-end popup, whose buttons are plain sprites. The first one in the order that
// holds the point wins, provided it is idle and the popup's scale is exactly 1, so nothing is
// pressed during the 0.5 s opening or once the popup is hidden.
bool setting_panel::onTouchesBegan(eng::Touch* touch, eng::Event*) {
  touch_point = layer_point(touch);
  eng::Sprite* const order[] = {home_button, next_button, restart_button, rate_button};
  eng::Sprite* pressed = nullptr;
  for (eng::Sprite* button : order) {
    if (button->box().contains(touch_point) && button->running_actions() == 0 &&
        end_popup->scale_x() == 1.0f) {
      pressed = button;
      break;
    }
  }
  if (pressed == nullptr) return true;

  // A replay with no scene to go to must not leave touches off for good.
  const bool leaves = pressed != restart_button || has_level_scene(redirect_view);
  // Touches stay off through the button's animation so that no second choice can start; the rate
  // branch, which stays in this scene, turns them on again itself.
  if (leaves) Touch_Disable();
  if (pressed == restart_button) {
    is_luggage_done = 0;
    is_coin_done = 0;
  }
  Tap_Sound();

  // 14 is the last level, so next goes straight to the level screen without raising redirect_view.
  if (pressed == next_button && redirect_view == 14) {
    eng::Director::get().replace_all(LevelScreen::createScene(), eng::Transition::fade(1.0));
    return true;
  }

  eng::Action* then = nullptr;
  if (pressed == home_button) {
    then = eng::act::call([this] {
      PopupHide();
      eng::Director::get().replace_all(MainScreen::createScene(), eng::Transition::fade(1.0));
    });
  } else if (pressed == next_button) {
    // redirect_view is raised before the loading scene is created, so whatever is built from then
    // on sees the new level: 5 becomes 6.
    then = eng::act::call([this] {
      PopupHide();
      redirect_view += 1;
      eng::Director::get().replace_all(loading_add::createScene(), eng::Transition::fade(1.0));
    });
  } else if (pressed == restart_button) {
    then = eng::act::call([this] {
      PopupHide();
      redirectmethod();
    });
  } else {
    then = eng::act::call([this] {
      Touch_Enable();
      PopupHide();
      BridgeClass::RateGame();
    });
  }
  pressed->run(bump(0.9f, 0.3, then));
  return true;
}
