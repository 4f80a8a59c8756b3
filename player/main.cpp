// The headless player: boots the game as the Java host would and plays it with a scripted finger,
// printing a timeline of what a player would notice.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/format.h"
#include "engine/headless/harness.h"
#include "engine/render/snapshots.h"
#include "engine/services/rng.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/noisy_run.h"
#include "shell/globals.h"

namespace {

// An option left off the command line keeps its default here. A max_seconds of 0 sets no deadline,
// as main passes on only values above 0.
struct Options {
  std::string store;
  bool fresh = false;
  int first = 0, last = 0;  // 0: every level that can be played
  std::uint64_t seed = 1;
  double max_seconds = 0;
  bool quiet = false;
  std::string snapshots;  // folder for the pictures of the settled scenes; empty: none
  // In simulated seconds, one entry for each --snapshot-at. A single entry turns the pictures on
  // even without a snapshots folder.
  std::vector<double> snapshot_at;
  std::string assets;  // folder with the game's pictures; empty: placeholders
  bool noise = false;
  std::uint64_t noise_seed = 1;
  int noise_seeds = 1;
};

// Takes the first base that is set and not empty, so an empty XDG_DATA_HOME counts as unset. With
// only HOME=/home/kid the result is /home/kid/.local/share/tarmaclet/store.txt. No folder is
// created here; main does that.
std::string default_store_path() {
  std::filesystem::path base;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return (base / "tarmaclet" / "store.txt").string();
}

void usage() {
  std::puts(
      "usage: tarmaclet_player [--store PATH] [--fresh] [--levels N | --levels A-B] [--seed N]\n"
      "                        [--max-seconds N] [--quiet] [--noise SEED [--noise-seeds N]]\n"
      "                        [--snapshots DIR] [--snapshot-at T]... [--assets DIR]\n"
      "Plays the game headless from the title screen through the requested levels (default: every\n"
      "level that can be played). Exit status 0 only when every requested level reached its end.\n"
      "--noise SEED plays each level on its own, from a fresh launch, with a restless child's noise beside\n"
      "the script (seeds SEED to SEED+N-1 with --noise-seeds N) and reports every soft-lock.\n"
      "--snapshots DIR writes a PNG of every scene once it has settled and of every level-end popup\n"
      "once it is fully shown, and at the end DIR/contact_sheet.png; --snapshot-at T writes one at\n"
      "simulated second T (into DIR, or the current folder); --assets DIR draws the pictures found\n"
      "there instead of placeholders.");
}

// Reads left to right, so a repeated option replaces the earlier value, while --snapshot-at adds
// to its list. After a false return o may be half filled; main then prints the usage and does not
// use it.
bool parse(int argc, char** argv, Options& o) {
  o.store = default_store_path();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i past the value it takes. With no argument left it returns false, so the option
    // matches no branch and ends in the final else, refused like an unknown one.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--store" && value(v)) {
      o.store = v;
    } else if (arg == "--fresh") {
      o.fresh = true;
    } else if (arg == "--quiet") {
      o.quiet = true;
    } else if (arg == "--seed" && value(v)) {
      o.seed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (arg == "--snapshots" && value(v)) {
      o.snapshots = v;
    } else if (arg == "--snapshot-at" && value(v)) {
      char* end = nullptr;
      const double at = std::strtod(v.c_str(), &end);
      // An unmoved end means no number was read, and a leftover character refuses input such as
      // "3s". The negated comparison turns away NaN as well as negative times.
      if (end == v.c_str() || *end != '\0' || !(at >= 0)) return false;
      o.snapshot_at.push_back(at);
    } else if (arg == "--assets" && value(v)) {
      o.assets = v;
    } else if (arg == "--noise" && value(v)) {
      o.noise = true;
      o.noise_seed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (arg == "--noise-seeds" && value(v)) {
      // A count of 0, a negative one or text that atoi reads as 0 becomes one seed.
      o.noise_seeds = std::max(1, std::atoi(v.c_str()));
    } else if (arg == "--max-seconds" && value(v)) {
      o.max_seconds = std::strtod(v.c_str(), nullptr);
    } else if (arg == "--levels" && value(v)) {
      int a = 0, b = 0;
      // The range form has to be tried first: "3-5" would also pass the single form, as 3 alone. A
      // plain "7" fails here and becomes first = last = 7.
      if (std::sscanf(v.c_str(), "%d-%d", &a, &b) == 2) {
        o.first = a, o.last = b;
      } else if (std::sscanf(v.c_str(), "%d", &a) == 1) {
        o.first = o.last = a;
      } else {
        return false;
      }
      // Refuses 0, 15 and "5-3". After --levels, first is therefore at least 1, which lets main
      // read 0 as "no range given".
      if (o.first < 1 || o.last > 14 || o.first > o.last) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// Exit status 2 means a bad command line and 1 a run with a problem; 0 is left for the rest, in
// both the noisy and the straight mode.
int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    usage();
    return 2;
  }
  const auto wall_start = std::chrono::steady_clock::now();

  std::filesystem::path store(options.store);
  std::error_code ignored;
  // The error_code overloads report a failure without throwing, and a store that does not exist
  // yet is no error for remove. Both calls come before the harness is given the path.
  if (store.has_parent_path()) std::filesystem::create_directories(store.parent_path(), ignored);
  if (options.fresh) std::filesystem::remove(store, ignored);

  // The game keeps state such as islevelOpen and isExitPopupVisible in globals, which outlive a
  // simulated run in the same process.
  eng::test::Harness::on_new_run(reset_game_globals);
  eng::test::HarnessConfig config;
  config.store_path = options.store;
  config.seed = options.seed;
  config.c_seed = unsigned(options.seed);
  eng::test::Harness h(config);
  // The seed moves the clock the shuffles of levels 10 and 13 read as well, a day per seed.
  const std::int64_t clock_start = eng::now_seconds() + std::int64_t(options.seed) * 86400;
  // The start is read once, before the clock is replaced; after that only simulated time moves it.
  // Seed 2 starts 172800 s ahead, and 90 simulated seconds add 90 however fast the run goes.
  eng::set_now_seconds(
      [clock_start] { return clock_start + std::int64_t(eng::to_seconds(eng::Director::get().now())); });
  player::Player p(h, options.quiet);
  if (options.max_seconds > 0) p.set_deadline(options.max_seconds);

  // Pictures only when asked for: otherwise the frame hook stays the player's own.
  std::optional<eng::Snapshots> shots;
  // With --snapshot-at alone, settled scenes and end popups are not pictured. --assets alone does
  // not get this far.
  if (!options.snapshots.empty() || !options.snapshot_at.empty()) {
    eng::SnapshotOptions shot_options;
    shot_options.dir = options.snapshots.empty() ? "." : options.snapshots;
    shot_options.settled = !options.snapshots.empty();
    shot_options.at = options.snapshot_at;
    shot_options.asset_dir = options.assets;
    // Named as the timeline names scenes: by the class of their layer.
    shot_options.scene_name = [](const eng::Scene* scene) {
      if (scene->children().empty()) return std::string();
      const eng::Node* layer = scene->children().front();
      return player::class_name_of(layer, typeid(*layer));
    };
    shots.emplace(std::move(shot_options));
    const bool popups = !options.snapshots.empty();
    // This hook takes the place of the player's own, so it calls catch_up itself. The captured
    // shown holds the last frame's answer: a popup that stays up for 100 frames is taken once, and
    // again only after it has been out of view.
    h.on_frame([&p, &shots, popups, shown = false]() mutable {
      p.catch_up();
      for (const std::string& file : shots->after_frame()) p.note("picture: " + file);
      // One picture each time a level-end popup has come fully into view.
      const bool now_shown = popups && player::shown_end_popup(p) != nullptr;
      if (now_shown && !shown) {
        const std::string file = shots->take("level-end");
        if (!file.empty()) p.note("picture: " + file);
      }
      shown = now_shown;
    });
  }

  std::vector<int> levels;
  if (options.first == 0) {
    for (const player::LevelScript& script : player::level_scripts()) levels.push_back(script.level);
  } else {
    // A range is listed as asked, even where a level has no script; in a straight run play_game
    // then reports that level instead of skipping it.
    for (int level = options.first; level <= options.last; ++level) levels.push_back(level);
  }

  // Noise mode ends the program here, without play_game, contact sheet or store listing. The total
  // is levels times seeds: 14 levels with 3 seeds make 42 runs.
  if (options.noise) {
    const int bad =
        player::play_noisy_runs(h, levels, options.noise_seed, options.noise_seeds, options.quiet);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    std::printf("\nsummary: %d of %zu noisy runs had a problem, %.2f wall s\n", bad,
                levels.size() * std::size_t(options.noise_seeds), wall);
    return bad == 0 ? 0 : 1;
  }

  const int finished = player::play_game(p, levels);
  // The count alone would not show a failure recorded after the last level was counted.
  const bool ok = finished == int(levels.size()) && p.failures().empty();
  if (shots) {
    const std::string sheet = shots->finish();
    if (!sheet.empty()) p.progress("contact sheet: " + sheet);
  }

  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  std::printf("\nsummary: %d of %zu levels finished, %.1f simulated s, %.2f wall s\n", finished,
              levels.size(), h.now(), wall);
  std::printf("store %s:", options.store.c_str());
  for (int level = 1; level <= 14; ++level) {
    // A level with no key in the store is left out, not printed as false.
    if (h.store().has(eng::format("islevel%d", level))) {
      std::printf(" islevel%d=%s", level,
                  h.store().get_bool(eng::format("islevel%d", level)) ? "true" : "false");
    }
  }
  std::printf("\n");
  return ok ? 0 : 1;
}
