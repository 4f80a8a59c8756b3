/*
 * Maps a level number to the scene that opens it. Both lookups first ask has_level_scene() and
 * then index kLevelRoutes directly, so an unknown number gives null or an empty name and never
 * reads outside the table.
 */
#include "shell/level_router.h"

#include "levels/arrival/food_view.h"
#include "levels/arrival/found_view.h"
#include "levels/arrival/luggage_collect_view.h"
#include "levels/arrival/parking_view.h"
#include "levels/arrival/passonger_back_airport.h"
#include "levels/checkin/boarding_pass.h"
#include "levels/checkin/passport_check.h"
#include "levels/checkin/taxi_airport_road.h"
#include "levels/departure/luggage_airport.h"
#include "levels/departure/passonger_airport.h"
#include "levels/departure/start_flight.h"
#include "levels/departure/ticket_view.h"
#include "levels/hangar/Plane_selection_view.h"
#include "levels/hangar/plane_cleaning.h"

// Row i must hold level i + 1, because the lookups go by position and never compare the level
// field: level 4 reads row 3, Plane_selection_view. A new level goes at the end, and the array
// size here and in the header must grow with it.
const LevelRoute kLevelRoutes[14] = {
    {1, "taxi_airport_road", &taxi_airport_road::createScene},
    {2, "boarding_pass", &boarding_pass::createScene},
    {3, "passport_check", &passport_check::createScene},
    // The plane choice, not a hangar: the hangar follows from the player's choice.
    {4, "Plane_selection_view", &Plane_selection_view::createScene},
    {5, "plane_cleaning", &plane_cleaning::createScene},
    {6, "luggage_airport", &luggage_airport::createScene},
    {7, "passonger_airport", &passonger_airport::createScene},
    {8, "ticket_view", &ticket_view::createScene},
    {9, "start_flight", &start_flight::createScene},
    {10, "food_view", &food_view::createScene},
    {11, "passonger_back_airport", &passonger_back_airport::createScene},
    {12, "luggage_collect_view", &luggage_collect_view::createScene},
    {13, "found_view", &found_view::createScene},
    {14, "parking_view", &parking_view::createScene},
};

// These limits guard the table index, so they must change together with the table's size.
bool has_level_scene(int level) {
  return level >= 1 && level <= 14;
}

// Levels 0 and 15 both give null, so callers must test the result before using it.
eng::Scene* create_level_scene(int level) {
  if (!has_level_scene(level)) return nullptr;
  return kLevelRoutes[level - 1].create();
}

const char* level_scene_name(int level) {
  return has_level_scene(level) ? kLevelRoutes[level - 1].scene : "";
}
