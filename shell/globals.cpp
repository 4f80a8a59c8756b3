#include "shell/globals.h"

#ifndef TARMACLET_ACTIVITY_CLASS
#define TARMACLET_ACTIVITY_CLASS "org/tarmaclet/app/AppActivity"
#endif

int redirect_view = 0;
bool islevelOpen[20] = {};
int isSound = 1;
int how_open = 1;
bool is_Home = true;
eng::Vec2f bg_layer_pos{0, 0};
bool isIphon5 = false;
float i5Width = 0;
float heightY = 0;
bool isFirstTimeLoad = false;
bool isExitPopupVisible = false;
bool is_rate_open = false;
bool isPromotionOpen = false;
int Popup_show_Count = 0;
int is_coin_done = 0;
int is_luggage_done = 0;
std::string userName[5];
eng::RefMap<eng::SkeletonNode> CharacterSkeleRendererCache;
const char* AppActivityClassName = TARMACLET_ACTIVITY_CLASS;
PromoLoftRewardListener* promoLoftRewardListener = nullptr;
bool isadshown = false;
bool adShown = false;
int isBannerAdCNT = 0;

Hand_Indication* taxi_hand = nullptr;
setting_panel* taxi_setting = nullptr;
Hand_Indication* coin_hand = nullptr;
setting_panel* coin_setting = nullptr;
Hand_Indication* car_beg_hand = nullptr;
setting_panel* car_beg_setting = nullptr;
Hand_Indication* boarding_pass_hand = nullptr;
setting_panel* boarding_pass_setting = nullptr;
Hand_Indication* passport_check_hand = nullptr;
setting_panel* passport_check_setting = nullptr;
Hand_Indication* luaggage_view_hand = nullptr;
setting_panel* luaggage_view_setting = nullptr;
setting_panel* Plane_Hangar1 = nullptr;
setting_panel* Plane_Hangar2 = nullptr;
setting_panel* Plane_Hangar3 = nullptr;
Hand_Indication* hand_obj[5] = {};
setting_panel* plane_clean_setting = nullptr;
Hand_Indication* luggage_hand = nullptr;
setting_panel* luggage_setting = nullptr;
Hand_Indication* passonger_hand = nullptr;
setting_panel* passonger_setting = nullptr;
Hand_Indication* start_flight_hand = nullptr;
setting_panel* start_flight_setting = nullptr;
Hand_Indication* ticket_hand = nullptr;
setting_panel* ticket_setting = nullptr;
Hand_Indication* passonger_back_hand = nullptr;
setting_panel* passonger_back_setting = nullptr;
Hand_Indication* food_hand = nullptr;
setting_panel* food_setting = nullptr;
Hand_Indication* found_hand = nullptr;
setting_panel* found_setting = nullptr;
Hand_Indication* luggage_collect_hand = nullptr;
setting_panel* luggage_collect_setting = nullptr;
Hand_Indication* parking_hand = nullptr;
setting_panel* parking_setting = nullptr;
rate_popup* RVF = nullptr;
More_Game* MoreApp_Call = nullptr;
rate_popup* RVFB = nullptr;
More_Game* MoreAppStn_Call = nullptr;

void reset_game_globals() {
  redirect_view = 0;
  for (bool& open : islevelOpen) open = false;
  isSound = 1;
  how_open = 1;
  is_Home = true;
  bg_layer_pos = {0, 0};
  isIphon5 = false;
  i5Width = 0;
  heightY = 0;
  isFirstTimeLoad = false;
  isExitPopupVisible = false;
  is_rate_open = false;
  isPromotionOpen = false;
  Popup_show_Count = 0;
  is_coin_done = 0;
  is_luggage_done = 0;
  for (auto& name : userName) name.clear();
  CharacterSkeleRendererCache.clear();
  promoLoftRewardListener = nullptr;
  isadshown = false;
  adShown = false;
  isBannerAdCNT = 0;

  taxi_hand = coin_hand = car_beg_hand = boarding_pass_hand = passport_check_hand = luaggage_view_hand =
      nullptr;
  luggage_hand = passonger_hand = start_flight_hand = ticket_hand = passonger_back_hand = nullptr;
  food_hand = found_hand = luggage_collect_hand = parking_hand = nullptr;
  for (auto& hand : hand_obj) hand = nullptr;
  taxi_setting = coin_setting = car_beg_setting = boarding_pass_setting = passport_check_setting = nullptr;
  luaggage_view_setting = Plane_Hangar1 = Plane_Hangar2 = Plane_Hangar3 = plane_clean_setting = nullptr;
  luggage_setting = passonger_setting = start_flight_setting = ticket_setting = passonger_back_setting =
      nullptr;
  food_setting = found_setting = luggage_collect_setting = parking_setting = nullptr;
  RVF = RVFB = nullptr;
  MoreApp_Call = MoreAppStn_Call = nullptr;
}
