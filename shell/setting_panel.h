#pragma once
// The in-level settings overlay: the gear with its three items (leave, sound, more games), the back
// key, the exit popup and the level-end popup. Every level scene but the plane choice builds one.

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/ui_button.h"
#include "shell/SceneFrame.h"

class rate_popup;
class More_Game;

class setting_panel : public SceneFrame {
 public:
  bool init() override;
  ~setting_panel() override;

  void Show_Panal();
  void Hide_Panal();
  void settingAction();
  void SettingON();
  void SettingOFF();
  void enable_setting(float dt = 0);
  void enableAllButton(float dt = 0);
  void disbleAllButton();
  void levelAction();
  void soundAction();
  void MoreGames();
  void onKeyReleased(int key, eng::Event* event) override;

  // Exit popup and level-end popup.
  void ShowExitPopup();
  void HideExitPopup();
  void onButtonClick(eng::UiButton* sender, eng::ButtonEvent event);
  void replace_level();
  void PopupShow();
  void PopupHide();
  void Text_with_rateUs();
  void redirectmethod();
  bool onTouchesBegan(eng::Touch* touch, eng::Event* event) override;

  // The panel's own rating popup and promotion overlay (the globals name only the latest panel's).
  rate_popup* own_rate_popup() const { return rate_; }
  More_Game* own_promotion() const { return promo_; }

  eng::Sprite* key_debounce = nullptr;
  eng::Vec2f gear_position, level_out_position, sound_out_position, more_out_position;
  eng::MenuItem* gear_item = nullptr;
  eng::Menu* gear_menu = nullptr;
  eng::Menu* level_menu = nullptr;
  eng::MenuItem* level_item = nullptr;
  eng::Menu* sound_menu = nullptr;
  eng::MenuItem* sound_item = nullptr;
  eng::Menu* more_menu = nullptr;
  eng::MenuItem* more_item = nullptr;

  eng::Layer* exit_popup = nullptr;
  eng::UiButton* exit_background = nullptr;
  eng::UiButton* exit_yes = nullptr;
  eng::UiButton* exit_no = nullptr;
  eng::UiButton* exit_more = nullptr;
  eng::Sprite* exit_text = nullptr;

  bool items_out = false;

  eng::Layer* end_popup = nullptr;
  eng::Sprite* end_backdrop = nullptr;
  eng::Sprite* end_panel = nullptr;
  eng::Sprite* home_button = nullptr;
  eng::Sprite* next_button = nullptr;
  eng::Sprite* restart_button = nullptr;
  eng::Sprite* rate_button = nullptr;
  eng::Label* rate_label = nullptr;

 private:
  eng::Menu* item_menu(eng::MenuItem*& item, const char* picture, void (setting_panel::*action)(), int z);
  void build_end_popup();
  void build_exit_popup();
  // A promotion overlay open over the panel takes the popup calls: it is closed instead.
  bool close_open_promotion();

  rate_popup* rate_ = nullptr;
  More_Game* promo_ = nullptr;
  bool exit_open_ = false;
};
