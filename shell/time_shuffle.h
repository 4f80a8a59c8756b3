#pragma once
// The shuffles made when a scene starts: the C-style generator seeded with the current time in seconds
// right before, then one forward Fisher-Yates pass. Two shuffles within the same second repeat the
// same draws.

#include <span>

// For i = 0 to n - 2: swap entries i and i + rand() / (RAND_MAX / (n - i) + 1).
void time_shuffle(std::span<int> work);
