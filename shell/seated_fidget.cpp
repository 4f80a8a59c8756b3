/*
 * Track 0 is emptied before each draw, so a call made in the middle of a clip cuts it short and
 * queued idles never pile up.
 */
#include "shell/seated_fidget.h"

#include "engine/services/rng.h"
#include "engine/skeleton/skeleton_node.h"

const char* const kSittingFidgets[6] = {
    "", "Sitting_Down", "Sitting_Happy", "Sitting_Left", "Sitting_Right", "Sitting_Eating"};

void seated_fidget(eng::SkeletonNode* passenger) {
  passenger->clear_tracks();
  passenger->set_track(0, kSittingFidgets[eng::Rng::get().int_in(1, 5)], false);
  passenger->queue_on_track(0, "Sitting_Idle", true);
}
