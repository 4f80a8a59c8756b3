#pragma once
// The passengers that level scenes draw from the loading screen's character cache, and the few skeleton
// calls they make on them. A passenger missing from the cache is a plain node that walks the same way
// unseen, so every call here takes either.

#include <cstddef>

#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_node.h"

namespace passenger {

// Passenger k (1..4) on the loading screen's cached skeleton. When the cache lacks it: one log line and
// an empty node that walks the same way unseen, so the level still plays.
eng::Node* from_cache(int k);
// The skeleton behind a passenger; null for a stand-in.
eng::SkeletonNode* skeleton(eng::Node* p);
void reset_pose(eng::Node* p);
void clear(eng::Node* p);
void set(eng::Node* p, int track, const char* animation, bool loop);
void add(eng::Node* p, int track, const char* animation, bool loop);
void slot_alpha(eng::Node* p, const char* slot, float alpha);

// Idle clips wait on track 0 at most this many at a time: the idle timers queue faster than the clips
// play, and a passenger idles for the whole scene. The skeleton's own limit (256 waiting) would bound
// the queue too, but only after minutes of clips the player never sees.
inline constexpr std::size_t kIdleQueueMax = 2;
// Whether `clips` more idle clips fit on track 0 (never for a stand-in).
bool idle_room(eng::Node* p, std::size_t clips = 1);
// The waiting idle: an arc4random draw modulo 7 picks the clip, queued once on track 0 (when there is
// room).
void add_random_idle(eng::Node* p);
// The draw alone: the clip a waiting character idles with next.
const char* draw_idle_clip();
// An idle pair, the first clip once and the second looping after it, queued on track 0. The pairs come
// less often than the single idle clips, which would otherwise fill the bounded queue before them, so a
// pair takes the place of whatever waits; the clip that plays finishes first.
void add_idle_pair(eng::Node* p, const char* first, const char* then);

}  // namespace passenger
