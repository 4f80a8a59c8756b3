#pragma once
// A level played by its script while a restless child makes noise beside it (see noise.h). When the
// noise has stopped the script must pick the level up from whatever state it is in and finish it;
// one that cannot is a soft-lock. One table of checks holds along every noisy run.

#include <cstdint>
#include <string>
#include <vector>

#include "player/scripts/player_kit.h"

namespace player {

struct NoisyResult {
  bool finished = false;
  // Soft-locks and broken checks, each with the seed, the level, the simulated time and the last noise.
  std::vector<std::string> problems;
};

// From the level map: into the level, then its script under noise of at most `max_noise_seconds`,
// to the level-end popup.
NoisyResult play_level_noisily(Player& p, int level, std::uint64_t seed, double max_noise_seconds = 40);

// A fresh launch for each seed and level, on a store that opens every level up to it, then the noisy
// level; prints every problem. Returns how many runs had one.
int play_noisy_runs(eng::test::Harness& h, const std::vector<int>& levels, std::uint64_t first_seed,
                    int seeds, bool quiet);

}  // namespace player
