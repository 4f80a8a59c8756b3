/*
 * Creates passengers from the cached character skeletons and wraps the animation calls made on
 * them. Each wrapper goes through skeleton(), which gives null for a plain node, so scenes need
 * not check which kind they hold. The idle helpers also keep the queue on track 0 short.
 */
#include "shell/passengers.h"

#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/services/rng.h"
#include "shell/character_idles.h"
#include "shell/globals.h"

namespace passenger {

eng::Node* from_cache(int k) {
  const std::string key = eng::format("character_%d", k);
  eng::SkeletonNode* cached = CharacterSkeleRendererCache.at(key);
  if (cached == nullptr || cached->data() == nullptr) {
    eng::log_text(key + " is not in the character cache; that passenger walks unseen");
    return eng::Node::create();
  }
  // Built on the cached data, so the character's files are not read again for each passenger.
  return eng::SkeletonNode::from_data(cached->data());
}

// A null p also gives null, so the wrappers below simply do nothing for it.
eng::SkeletonNode* skeleton(eng::Node* p) {
  return dynamic_cast<eng::SkeletonNode*>(p);
}

void reset_pose(eng::Node* p) {
  if (eng::SkeletonNode* s = skeleton(p)) s->reset_to_setup_pose();
}

void clear(eng::Node* p) {
  if (eng::SkeletonNode* s = skeleton(p)) s->clear_tracks();
}

void set(eng::Node* p, int track, const char* animation, bool loop) {
  if (eng::SkeletonNode* s = skeleton(p)) s->set_track(track, animation, loop);
}

void add(eng::Node* p, int track, const char* animation, bool loop) {
  if (eng::SkeletonNode* s = skeleton(p)) s->queue_on_track(track, animation, loop);
}

void slot_alpha(eng::Node* p, const char* slot, float alpha) {
  if (eng::SkeletonNode* s = skeleton(p)) s->set_slot_alpha(slot, alpha);
}

// With one clip waiting, one more fits (1 + 1 = 2) but a pair does not (1 + 2 = 3).
bool idle_room(eng::Node* p, std::size_t clips) {
  eng::SkeletonNode* s = skeleton(p);
  return s != nullptr && s->queued_count(0) + clips <= kIdleQueueMax;
}

const char* draw_idle_clip() {
  // The draw is unsigned, so the index stays within 0 to 6. "Idle" stands in the table twice and
  // comes up about twice as often as the others.
  return kWaitingIdles[eng::Rng::get().u32() % 7];
}

void add_random_idle(eng::Node* p) {
  // Drawn every time, so the sequence of draws does not depend on how full the track is.
  const char* clip = draw_idle_clip();
  if (idle_room(p)) add(p, 0, clip, false);
}

void add_idle_pair(eng::Node* p, const char* first, const char* then) {
  eng::SkeletonNode* s = skeleton(p);
  if (s == nullptr) return;
  if (!idle_room(p, 2)) s->drop_queued(0);
  add(p, 0, first, false);
  add(p, 0, then, true);
}

}  // namespace passenger
