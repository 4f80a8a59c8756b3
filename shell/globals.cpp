/*
 * Defines the state that outlives a scene and gives it its starting values. load_time_values()
 * does the assigning, first through the initialiser of `loaded` when the library loads and later
 * through reset_game_globals(). Scenes share these variables directly, so a reset takes effect for
 * all of them at once.
 */
#include "shell/globals.h"

#ifndef TARMACLET_ACTIVITY_CLASS
// Only a fallback: a build that defines the macro itself keeps its own class name.
#define TARMACLET_ACTIVITY_CLASS "org/tarmaclet/app/AppActivity"
#endif

// The definitions carry no values: load_time_values() gives every global its value, once when the
// library loads and again for each simulated new run, so the two can never differ. A new global gets
// its value there.
int redirect_view;
bool islevelOpen[20];
int isSound;
int how_open;
bool is_Home;
eng::Vec2f bg_layer_pos;
bool isIphon5;
float i5Width;
float heightY;
// Reads the other way round from its name: false means the loading screen has not been shown yet,
// and loading_add sets it to true on its first showing.
bool isFirstTimeLoad;
bool isExitPopupVisible;
bool is_rate_open;
bool isPromotionOpen;
int Popup_show_Count;
int is_coin_done;
int is_luggage_done;
std::string userName[5];
eng::RefMap<eng::SkeletonNode> CharacterSkeleRendererCache;
// Takes its value here, and load_time_values() does not touch it, so a reset leaves it as it is.
const char* AppActivityClassName = TARMACLET_ACTIVITY_CLASS;
PromoLoftRewardListener* promoLoftRewardListener;
// Separate from adShown below; level_frame() writes this one.
bool isadshown;
bool adShown;
int isBannerAdCNT;

Hand_Indication* taxi_hand;
setting_panel* taxi_setting;
Hand_Indication* coin_hand;
setting_panel* coin_setting;
Hand_Indication* car_beg_hand;
setting_panel* car_beg_setting;
Hand_Indication* boarding_pass_hand;
setting_panel* boarding_pass_setting;
Hand_Indication* passport_check_hand;
setting_panel* passport_check_setting;
Hand_Indication* luaggage_view_hand;
setting_panel* luaggage_view_setting;
setting_panel* Plane_Hangar1;
setting_panel* Plane_Hangar2;
setting_panel* Plane_Hangar3;
Hand_Indication* hand_obj[5];
setting_panel* plane_clean_setting;
Hand_Indication* luggage_hand;
setting_panel* luggage_setting;
Hand_Indication* passonger_hand;
setting_panel* passonger_setting;
Hand_Indication* start_flight_hand;
setting_panel* start_flight_setting;
Hand_Indication* ticket_hand;
setting_panel* ticket_setting;
Hand_Indication* passonger_back_hand;
setting_panel* passonger_back_setting;
Hand_Indication* food_hand;
setting_panel* food_setting;
Hand_Indication* found_hand;
setting_panel* found_setting;
Hand_Indication* luggage_collect_hand;
setting_panel* luggage_collect_setting;
Hand_Indication* parking_hand;
setting_panel* parking_setting;
rate_popup* RVF;
More_Game* MoreApp_Call;
rate_popup* RVFB;
More_Game* MoreAppStn_Call;

namespace {

// Has to work both on freshly constructed globals and on used ones, so it assigns outright and
// never builds on an old value.
void load_time_values() {
  // No level has number 0, so the router finds no scene until a level has been chosen.
  redirect_view = 0;
  for (bool& open : islevelOpen) open = false;
  isSound = 1;
  how_open = 1;
  is_Home = true;
  bg_layer_pos = {0, 0};
  isIphon5 = false;
  i5Width = 0;
  heightY = 0;
  // Belongs with the clearing of the skeleton cache below: loading_add schedules the refill only
  // while this is false. Resetting the cache alone would leave later scenes without their
  // characters.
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

  // Hands and panels need separate chains, because a chained assignment passes on the typed
  // pointer and not nullptr itself. The objects are not deleted here; only the pointers are
  // cleared.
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

// Runs when the library loads, after the definitions above are constructed.
const bool loaded = (load_time_values(), true);

}  // namespace

void reset_game_globals() {
  load_time_values();
}
