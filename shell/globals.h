#pragma once
// Game-wide state: everything that outlives a scene. Defined once, in globals.cpp.

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref_map.h"
#include "engine/skeleton/skeleton_node.h"

class Hand_Indication;
class setting_panel;
class rate_popup;
class More_Game;
class PromoLoftRewardListener;

extern int redirect_view;
extern bool islevelOpen[20];
extern int isSound;
extern int how_open;
extern bool is_Home;
extern eng::Vec2f bg_layer_pos;
extern bool isIphon5;
extern float i5Width;
extern float heightY;
extern bool isFirstTimeLoad;
extern bool isExitPopupVisible;
extern bool is_rate_open;
extern bool isPromotionOpen;
extern int Popup_show_Count;
extern int is_coin_done;
extern int is_luggage_done;
extern std::string userName[5];
extern eng::RefMap<eng::SkeletonNode> CharacterSkeleRendererCache;
extern const char* AppActivityClassName;
extern PromoLoftRewardListener* promoLoftRewardListener;
extern bool isadshown;
extern bool adShown;
extern int isBannerAdCNT;

// Per-scene hint hands and settings panels, each written and read by one scene only.
extern Hand_Indication* taxi_hand;
extern setting_panel* taxi_setting;
extern Hand_Indication* coin_hand;
extern setting_panel* coin_setting;
extern Hand_Indication* car_beg_hand;
extern setting_panel* car_beg_setting;
extern Hand_Indication* boarding_pass_hand;
extern setting_panel* boarding_pass_setting;
extern Hand_Indication* passport_check_hand;
extern setting_panel* passport_check_setting;
extern Hand_Indication* luaggage_view_hand;
extern setting_panel* luaggage_view_setting;
extern setting_panel* Plane_Hangar1;
extern setting_panel* Plane_Hangar2;
extern setting_panel* Plane_Hangar3;
extern Hand_Indication* hand_obj[5];
extern setting_panel* plane_clean_setting;
extern Hand_Indication* luggage_hand;
extern setting_panel* luggage_setting;
extern Hand_Indication* passonger_hand;
extern setting_panel* passonger_setting;
extern Hand_Indication* start_flight_hand;
extern setting_panel* start_flight_setting;
extern Hand_Indication* ticket_hand;
extern setting_panel* ticket_setting;
extern Hand_Indication* passonger_back_hand;
extern setting_panel* passonger_back_setting;
extern Hand_Indication* food_hand;
extern setting_panel* food_setting;
extern Hand_Indication* found_hand;
extern setting_panel* found_setting;
extern Hand_Indication* luggage_collect_hand;
extern setting_panel* luggage_collect_setting;
extern Hand_Indication* parking_hand;
extern setting_panel* parking_setting;
extern rate_popup* RVF;
extern More_Game* MoreApp_Call;
extern rate_popup* RVFB;
extern More_Game* MoreAppStn_Call;

// Puts every global back to its load-time value, as a new process would see it: the same values the
// library gives them when it loads (globals.cpp keeps them in one place).
void reset_game_globals();
