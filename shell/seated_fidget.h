#pragma once
// The fidget of a passenger who sits in the cabin (levels 8 and 10): each tick of its idle timer plays
// one of five sitting clips once, then the sitting idle loops until the next tick.

namespace eng {
class SkeletonNode;
}

// The clips, 1 to 5, drawn with the engine's uniform integers; index 0 unused.
extern const char* const kSittingFidgets[6];

// Clears the tracks, plays a drawn fidget once and queues "Sitting_Idle" looping after it.
void seated_fidget(eng::SkeletonNode* passenger);
