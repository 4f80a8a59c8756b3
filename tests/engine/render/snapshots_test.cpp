/*
 * Steps a headless harness through scene changes and checks which pictures a recorder writes, when
 * and under which name. run() calls after_frame() after each step and collects the names of the
 * files it returns in written_. Files are also read back, so that a name and the scene it shows
 * are checked together. finish() comes last and makes the sheet of settled scenes.
 */
#include "engine/render/snapshots.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/headless/harness.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "render_fixture.h"

namespace {

using render_test::at;
using render_test::black;
using render_test::blend;
using render_test::looks;

namespace fs = std::filesystem;

class SnapshotsTest : public ::testing::Test {
 protected:
  SnapshotsTest() : h(config()) {
    for (const char* picture : {"first.png", "second.png", "third.png"})
      h.assets().set_picture(picture, {1024, 768});
    dir_ = fs::temp_directory_path() / ("tarmaclet-shots-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left. The folder is not created
    // here, so the recorder has to do that.
    fs::remove_all(dir_);
  }
  ~SnapshotsTest() override { fs::remove_all(dir_); }

  static eng::test::HarnessConfig config() {
    eng::test::HarnessConfig c;
    c.store_in_memory = true;
    return c;
  }

  static eng::Scene* filled(const char* name, const char* picture) {
    eng::Scene* scene = eng::Scene::create();
    scene->set_name(name);
    eng::Sprite* sprite = eng::Sprite::create(picture);
    sprite->set_position({512, 384});
    scene->add_child(sprite);
    return scene;
  }

  eng::SnapshotOptions options(bool settled, std::vector<double> times = {}) const {
    eng::SnapshotOptions o;
    o.dir = dir_.string();
    o.settled = settled;
    o.at = std::move(times);
    o.scene_name = [](const eng::Scene* scene) { return scene->name(); };
    return o;
  }

  // Steps frame by frame, collecting what the recorder wrote.
  void run(eng::Snapshots& shots, double seconds) {
    const double until = h.now() + seconds;
    // The small margin keeps summed frame times that fall a hair short of the end from adding one
    // more frame: 2 s is 120 frames.
    while (h.now() < until - 1e-9) {
      h.step();
      for (std::string& file : shots.after_frame()) written_.push_back(fs::path(file).filename().string());
    }
  }

  // first (2 s) -> 1 s fade -> second, which leaves 0.5 s after its fade without settling -> third.
  void play(eng::Snapshots& shots) {
    eng::Director::get().run(filled("first", "first.png"));
    run(shots, 2);
    eng::Director::get().replace(filled("second", "second.png"), eng::Transition::fade(1));
    run(shots, 1.5);
    eng::Director::get().replace(filled("third", "third.png"));
    run(shots, 2);
  }

  static eng::Canvas read(const fs::path& file) {
    auto canvas = eng::Canvas::from_png(file.string());
    EXPECT_TRUE(canvas.has_value()) << file;
    // An unreadable file has already failed the test; the 1 x 1 canvas lets it go on, and at()
    // maps window point (100, 100) to its single pixel.
    return canvas ? std::move(*canvas) : eng::Canvas({1, 1});
  }

  eng::test::Harness h;
  fs::path dir_;
  std::vector<std::string> written_;
};

TEST_F(SnapshotsTest, OnePicturePerShowingOnceItHasSettledAndASheetOfThem) {
  eng::Snapshots shots(options(true));
  play(shots);
  // first settles 1.5 s after its first frame; second leaves before settling and shows its last
  // frame; third settles 1.5 s after it came.
  const std::vector<std::string> want = {"0001.517_first_settled.png", "0003.517_second_settled.png",
                                         "0005.017_third_settled.png"};
  // In frames of 1/60 s: the first scene comes at frame 1 and settles at 91 (1.517 s); the third
  // comes at 211 (3.517 s), which ends the second, and settles at 301 (5.017 s).
  EXPECT_EQ(written_, want);
  EXPECT_TRUE(looks(at(read(dir_ / want[0]), {100, 100}), eng::placeholder_colour("first.png")));
  // The leaving scene alone, not whatever came after it.
  EXPECT_TRUE(looks(at(read(dir_ / want[1]), {100, 100}), eng::placeholder_colour("second.png")));
  EXPECT_TRUE(looks(at(read(dir_ / want[2]), {100, 100}), eng::placeholder_colour("third.png")));

  const std::string sheet = shots.finish();
  ASSERT_EQ(fs::path(sheet).filename(), "contact_sheet.png");
  const eng::Canvas picture = read(sheet);
  // Three 256 x 192 pictures with gaps of 6 make the sheet 6 + 3 * 262 = 792 wide; it is 222 high.
  EXPECT_EQ(picture.width(), 6 + 3 * (256 + 6));
  EXPECT_EQ(picture.height(), 6 + 192 + 18 + 6);
  // Each small picture in its place, in the order they were taken.
  EXPECT_TRUE(looks(picture.pixel(6 + 20, 6 + 20), eng::placeholder_colour("first.png"), 6));
  EXPECT_TRUE(looks(picture.pixel(6 + 262 + 20, 6 + 20), eng::placeholder_colour("second.png"), 6));
  EXPECT_TRUE(looks(picture.pixel(6 + 2 * 262 + 20, 6 + 20), eng::placeholder_colour("third.png"), 6));
}

TEST_F(SnapshotsTest, PicturesAtGivenTimesShowTheFadeBlended) {
  // The fade starts with frame 121; frame 136 is a quarter through it, frame 166 three quarters.
  eng::Snapshots shots(options(false, {166 / 60.0, 136 / 60.0}));
  play(shots);
  // The later time was given first, yet the files come in time order. Both carry the second
  // scene's name, even the one where the first scene is still what shows.
  const std::vector<std::string> want = {"0002.267_second_at.png", "0002.767_second_at.png"};
  EXPECT_EQ(written_, want);
  EXPECT_TRUE(
      looks(at(read(dir_ / want[0]), {100, 100}), blend(eng::placeholder_colour("first.png"), black, 0.5)));
  EXPECT_TRUE(
      looks(at(read(dir_ / want[1]), {100, 100}), blend(eng::placeholder_colour("second.png"), black, 0.5)));
  // Only settled showings go on the sheet.
  EXPECT_EQ(shots.finish(), "");
  EXPECT_FALSE(fs::exists(dir_ / "contact_sheet.png"));
}

TEST_F(SnapshotsTest, APictureTakenOnRequestAndSafeFileNames) {
  eng::Snapshots shots(options(false));
  eng::Director::get().run(filled("first", "first.png"));
  run(shots, 1);
  // Neither settled pictures nor times were asked for, so a second of frames writes nothing.
  EXPECT_TRUE(written_.empty());
  const std::string file = shots.take("level-end");
  EXPECT_EQ(fs::path(file).filename(), "0001.000_first_level-end.png");
  EXPECT_TRUE(fs::exists(file));
  // Slash, space, dot and angle brackets become underscores, while the hyphen in level-end above
  // stays. The time is rounded to three decimals and padded to four digits before the point.
  EXPECT_EQ(fs::path(shots.file_name(12.3456, "a/b c<T>", "x.y")).filename(), "0012.346_a_b_c_T__x_y.png");
}

}  // namespace
