// Speed and memory of the headless game: the cost of one frame at the busiest moment of each level,
// the whole run's simulated seconds per wall second, and the peak memory of ten runs in one process.
// Built with the player; run by hand (see the README), never by the tests.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <functional>

#include "engine/headless/harness.h"
#include "engine/scene/scene.h"
#include "player/scripts/game_flow.h"
#include "shell/globals.h"

namespace {

// Nodes on the stage, running actions and skeletons: what a frame has to step and draw.
std::size_t load_of(const eng::Node* node) {
  if (node == nullptr) return 0;
  std::size_t load = 1 + node->running_actions();
  for (const eng::Node* child : node->children()) load += load_of(child);
  return load;
}

std::vector<int> every_level() {
  std::vector<int> levels;
  for (const player::LevelScript& script : player::level_scripts()) levels.push_back(script.level);
  return levels;
}

// Plays one level from the map, calling `at_frame` after each of its frames with the frame's number.
void play_level(int level, const std::function<void(player::Player&, long)>& at_frame) {
  eng::test::Harness h;
  // An earlier run opened every level up to this one.
  h.store().set_bool("isFirst", true);
  for (int n = 1; n <= level; ++n) h.store().set_bool("islevel" + std::to_string(n), true);
  h.store().flush();
  player::Player p(h, /*quiet=*/true);
  player::play_game(p, {});
  long frame = 0;
  bool in_level = false;
  p.watch([&] {
    if (in_level) at_frame(p, frame++);
  });
  if (!player::map_to_level(p, level)) return;
  in_level = true;
  player::script_for(level)->play(p);
  p.watch(nullptr);
}

void BM_BusiestFrame(benchmark::State& state) {
  const int level = int(state.range(0));
  // First the moment with the most on the stage, then the same deterministic run again up to it.
  long busiest = 0;
  std::size_t most = 0;
  play_level(level, [&](player::Player& p, long frame) {
    const std::size_t load = load_of(p.h().running_scene());
    if (load > most) most = load, busiest = frame;
  });
  bool measured = false;
  play_level(level, [&](player::Player& p, long frame) {
    if (measured || frame != busiest) return;
    measured = true;
    for (auto _ : state) eng::Director::get().frame(p.h().dt_ticks());
    // Give the rest of the level up at once.
    p.set_deadline(p.h().now());
  });
  state.counters["load"] = double(most);
}

void busiest_levels(benchmark::internal::Benchmark* b) {
  for (int level : every_level()) b->Arg(level);
}
// Two simulated seconds from the busiest frame on, so the moment measured is that one.
BENCHMARK(BM_BusiestFrame)->Apply(busiest_levels)->Unit(benchmark::kMicrosecond)->Iterations(120);

long peak_rss_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_WholeRun(benchmark::State& state) {
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    eng::test::Harness h;
    player::Player p(h, /*quiet=*/true);
    const auto start = std::chrono::steady_clock::now();
    player::play_game(p, every_level());
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += h.now();
  }
  state.counters["simulated_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ten whole runs in one process, a new simulated process between them: the peak stays flat.
void BM_TenRunsPeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    eng::test::Harness h;
    for (int run = 1; run <= 10; ++run) {
      if (run > 1) h.new_run();
      player::Player p(h, /*quiet=*/true);
      player::play_game(p, every_level());
      if (run == 1) state.counters["peak_kib_after_1"] = double(peak_rss_kib());
    }
    state.counters["peak_kib_after_10"] = double(peak_rss_kib());
  }
}
BENCHMARK(BM_TenRunsPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  eng::test::Harness::on_new_run(reset_game_globals);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
