/*
 * Plays levels with their scripts while seeded noise disturbs them, and collects what went wrong.
 * For each level and seed play_noisy_runs prepares the store and a new Player, and
 * play_level_noisily then enters the level and hangs a per-frame callback on that Player. The
 * callback runs the checks first and the noise second, while the loop below it alternates between
 * getting back into the level and playing the script. A run ends at the level-end popup, at the
 * deadline, or after three failed tries without noise. Broken checks do not end a run; they are
 * added to its result afterwards.
 */
#include "player/scripts/noisy_run.h"

#include <cstdio>
#include <map>

#include "engine/core/format.h"
#include "engine/services/audio.h"
#include "player/scripts/game_flow.h"
#include "player/scripts/noise.h"
#include "shell/LevelScreen.h"
#include "shell/MainScreen.h"
#include "shell/globals.h"
#include "shell/loading_add.h"

namespace player {
namespace {

// The longest stretch a level keeps touches off on purpose (a traveller's walk, a take-off) is well
// under this; a dispatcher off for longer is a soft-lock too.
constexpr double kLongestTouchLock = 20;
// How often the script may start again once the noise has stopped, before the level counts as stuck.
constexpr int kTriesAfterNoise = 3;
// Simulated time one noisy level may take in all.
constexpr double kLevelDeadline = 900;

// The checks that hold along every noisy run, one frame at a time.
class RunChecks {
 public:
  // The cursors start at the present ends of the logs and the popup count at its present value, so
  // only what happens from here on is judged. The false "islevel" entries that play_noisy_runs
  // sets up for the higher levels are therefore not held against the level.
  RunChecks(Player& p, int level) : p_(p), level_(level) {
    audio_seen_ = p.h().audio().calls().size();
    store_seen_ = p.h().store().log().size();
    popups_at_start_ = Popup_show_Count;
  }

  void frame() {
    eng::test::Harness& h = p_.h();
    if (h.running_scene() == nullptr) broken("the director has no scene");

    // Time counts only while the main loop runs. The sum starts again from 0 as soon as touches
    // are back or the loop stands still, so only one unbroken stretch can pass the limit, and it
    // is reported once per run.
    if (!h.dispatcher_enabled() && eng::Director::get().loop_running()) {
      touches_off_ += eng::to_seconds(h.dt_ticks());
      if (touches_off_ > kLongestTouchLock && !reported_lock_) {
        reported_lock_ = true;
        broken(eng::format("touches have been off for %.0f s", touches_off_));
      }
    } else {
      touches_off_ = 0;
    }

    const auto& calls = h.audio().calls();
    for (; audio_seen_ < calls.size(); ++audio_seen_) {
      const eng::AudioCall& call = calls[audio_seen_];
      // Only looping effects are followed: a one-shot sound ends by itself and may well outlast
      // its scene.
      if (call.kind == eng::AudioCall::Kind::effect_play && call.loop) {
        loops_[call.id] = {call.file, h.running_scene(), h.stack_depth()};
      }
    }
    for (auto it = loops_.begin(); it != loops_.end();) {
      const Loop& loop = it->second;
      if (!h.audio().playing(it->first)) {
        it = loops_.erase(it);
        continue;
      }
      // Judged only when things have settled. In a transition the scenes are still changing, and
      // with more than one scene on the stack the loop's own scene may just be covered. Erasing
      // the entry keeps the same loop from being reported again on the next frame.
      if (!h.in_transition() && h.stack_depth() == 1 && h.running_scene() != loop.scene) {
        broken("the looping \"" + loop.file + "\" plays on after its scene has gone");
        it = loops_.erase(it);
        continue;
      }
      ++it;
    }

    const auto& store = h.store().log();
    const std::string unlock = eng::format("islevel%d", level_ + 1);
    for (; store_seen_ < store.size(); ++store_seen_) {
      const eng::StoreEntry& entry = store[store_seen_];
      if (entry.kind != eng::StoreEntry::Kind::write) continue;
      // A position of 0 from rfind means that the key starts with "islevel". A level once opened
      // must not be locked again during play.
      if (entry.key.rfind("islevel", 0) == 0 && !entry.value) broken("\"" + entry.key + "\" written false");
      // The counter moves only on a true write of the next level's key, for level 4 "islevel5".
      // Comparing with exactly 2 reports the second write and stays silent on a third.
      if (entry.key == unlock && entry.value && ++unlock_writes_ == 2)
        broken("\"" + unlock + "\" written twice");
    }

    // One showing is the normal end of a level: from a count of 5 at the start, 6 is fine and 7 is
    // reported.
    if (Popup_show_Count - popups_at_start_ > 1 && !reported_popups_) {
      reported_popups_ = true;
      broken("the level-end popup showed more than once");
    }
  }

  void broken(const std::string& what) { problems_.push_back(what); }
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  struct Loop {
    std::string file;
    // Only compared with the running scene, not dereferenced, because the scene may be gone by the
    // time of the check.
    const eng::Scene* scene = nullptr;
    std::size_t depth = 0;
  };

  Player& p_;
  int level_;
  std::size_t audio_seen_ = 0, store_seen_ = 0;
  int popups_at_start_ = 0;
  int unlock_writes_ = 0;
  double touches_off_ = 0;
  bool reported_lock_ = false, reported_popups_ = false;
  std::map<eng::EffectId, Loop> loops_;
  std::vector<std::string> problems_;
};

bool takes_touches(Player& p) {
  return !p.h().in_transition() && p.h().dispatcher_enabled();
}

// Whatever the noise left open or wherever it led, back into the level's scenes.
bool get_back_into(Player& p, int level) {
  // The order matters: a fade or loading screen has to pass first, then the popups that lie over
  // the scene are closed, and only then is it decided which scene this is. From the title the way
  // leads over the map, from the map straight into the level. Any other scene is taken to be the
  // level itself, and the script goes on from there.
  eng::test::Harness& h = p.h();
  h.run_until([&] { return !h.in_transition() && h.scene_as<loading_add>() == nullptr; }, 10);
  if (is_rate_open && !decline_rating(p)) return false;
  if (isExitPopupVisible) {
    h.run_until([&] { return close_exit_popup(p); }, 2);
    h.advance(0.5);
  }
  if (h.scene_as<MainScreen>() != nullptr) {
    return reach_title(p) && title_to_map(p) && map_to_level(p, level);
  }
  if (h.scene_as<LevelScreen>() != nullptr) {
    h.run_until([&] { return takes_touches(p); }, 5);
    return map_to_level(p, level);
  }
  return true;
}

}  // namespace

// Problems go into the result and not into the Player's failures. A missing script or a level that
// cannot be entered returns early, before the callback is set.
NoisyResult play_level_noisily(Player& p, int level, std::uint64_t seed, double max_noise_seconds) {
  NoisyResult result;
  eng::test::Harness& h = p.h();
  const LevelScript* script = script_for(level);
  auto report = [&](const std::string& what, const Noise& noise) {
    result.problems.push_back(
        eng::format("seed %llu, level %d, at %.3f s: ", (unsigned long long)seed, level, h.now()) + what +
        "\nlast noise:\n" + noise.recent());
  };
  Noise noise(seed);
  if (script == nullptr) {
    report("no script for the level", noise);
    return result;
  }
  if (!map_to_level(p, level)) {
    report("the level could not be entered", noise);
    return result;
  }
  RunChecks checks(p, level);
  if (h.stack_depth() != 1)
    checks.broken(eng::format("%zu scenes on the stack at the start", h.stack_depth()));

  // Looked at only between attempts, so a script that is already playing first comes to its own
  // end.
  const double deadline = h.now() + kLevelDeadline;
  noise.start(h, max_noise_seconds);
  // The callback holds references to the local checks and noise, so it must be cleared before this
  // function returns; each way out of the loop below passes the line that does so.
  p.watch([&] {
    checks.frame();
    // A finished level is left alone: the noise does not press the popup's buttons.
    if (noise.active() && shown_end_popup(p) != nullptr) noise.stop(h);
    noise.tick(h);
  });
  p.set_tolerant(true);
  int tries_after_noise = 0;
  while (shown_end_popup(p) == nullptr) {
    if (h.now() > deadline) {
      report("the level took too long", noise);
      break;
    }
    // Taken before the attempt, so that a try the noise disturbed even at its beginning does not
    // count. If the noise stops during the first attempt, the second, third and fourth count, and
    // the fourth brings the soft-lock report.
    const bool noisy = noise.active();
    if (get_back_into(p, level)) {
      script->play(p);
      h.run_until([&] { return shown_end_popup(p) != nullptr; }, 2);
    }
    // Steps that failed under noise are expected; only the end popup and the checks decide about
    // the run.
    p.clear_failures();
    if (shown_end_popup(p) != nullptr) break;
    if (!noisy && !noise.active() && ++tries_after_noise >= kTriesAfterNoise) {
      report("soft-lock: the script cannot finish the level after the noise stopped", noise);
      break;
    }
  }
  noise.stop(h);
  p.watch(nullptr);
  p.set_tolerant(false);
  result.finished = shown_end_popup(p) != nullptr;
  for (const std::string& what : checks.problems()) report(what, noise);
  return result;
}

// Each level gets the same seeds: levels {4, 9} with first_seed 100 and 3 seeds make six runs, 100
// to 102 for either level. A run adds one to the returned count however many problems it had.
int play_noisy_runs(eng::test::Harness& h, const std::vector<int>& levels, std::uint64_t first_seed,
                    int seeds, bool quiet) {
  int bad = 0;
  for (int level : levels) {
    for (int k = 0; k < seeds; ++k) {
      const std::uint64_t seed = first_seed + std::uint64_t(k);
      h.new_run();
      // Exactly a store from earlier runs that opened every level up to this one, whatever the last run
      // left in the file: each case replays alone as it ran here.
      h.store().preload({{"isFirst", true}, {"First_Time_Use", false}});
      // For level 3 this sets islevel1 to islevel3 true and islevel4 to islevel14 false.
      for (int n = 1; n <= 14; ++n) h.store().set_bool(eng::format("islevel%d", n), n <= level);
      h.store().flush();
      Player p(h, quiet);
      play_game(p, {});
      const NoisyResult result = play_level_noisily(p, level, seed);
      const bool ok = result.finished && result.problems.empty();
      p.progress(eng::format("noise seed %llu, level %d: %s", (unsigned long long)seed, level,
                             ok ? "finished" : "PROBLEM"));
      for (const std::string& problem : result.problems) std::printf("%s\n", problem.c_str());
      if (!ok) ++bad;
    }
  }
  return bad;
}

}  // namespace player
