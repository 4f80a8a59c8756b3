/*
 * Permutes the span in place; with fewer than two entries it only reseeds the generator.
 */
#include "shell/time_shuffle.h"

#include <utility>

#include "engine/services/rng.h"

void time_shuffle(std::span<int> work) {
  eng::c_srand(unsigned(eng::now_seconds()));
  const int n = int(work.size());
  for (int i = 0; i + 2 <= n; ++i) {
    // The quotient is at most n - i - 1, so j stays inside the span.
    const int j = i + eng::c_rand() / (eng::c_rand_max / (n - i) + 1);
    std::swap(work[std::size_t(i)], work[std::size_t(j)]);
  }
}
