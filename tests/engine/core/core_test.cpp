#include <gtest/gtest.h>

#include <limits>

#include "engine/core/format.h"
#include "engine/core/geometry.h"
#include "engine/core/held.h"
#include "engine/core/make.h"
#include "engine/core/ref.h"
#include "engine/core/ref_map.h"
#include "engine/core/ticks.h"

namespace eng {
namespace {

struct RectCase {
  Rect2f rect;
  Vec2f point;
  bool inside;
};

TEST(Rect, ContainsCountsEdgesAndEmptyHoldsNothing) {
  const RectCase cases[] = {
      {{0, 0, 10, 10}, {10, 10}, true},  // top-right corner is inside
      {{0, 0, 10, 10}, {0, 0}, true},    // lower-left corner too
      {{0, 0, 10, 10}, {10.01f, 5}, false},
      {{5, 5, 0, 10}, {5, 5}, false},  // zero width: empty, not even its own point
      {{5, 5, 10, 0}, {5, 5}, false},
      {{5, 5, -3, 4}, {4, 6}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rect.contains(c.point), c.inside) << c.rect << " " << c.point;
}

TEST(Rect, MeetsWhenEdgesTouchButNeverWithAnEmptyBox) {
  EXPECT_TRUE((Rect2f{0, 0, 10, 10}).meets({10, 10, 5, 5}));
  EXPECT_FALSE((Rect2f{0, 0, 10, 10}).meets({10.5f, 0, 5, 5}));
  EXPECT_FALSE((Rect2f{0, 0, 10, 10}).meets({5, 5, 0, 0}));
  EXPECT_EQ((Rect2f{10, 20, 30, 40}).centre(), Vec2f(25, 40));
}

TEST(Ticks, WholeMicrosecondsAreExact) {
  EXPECT_EQ(to_ticks(1.0 / 60), 100'000);
  EXPECT_EQ(to_ticks(0.01), 60'000);
  EXPECT_EQ(to_ticks(13.68), 82'080'000);
  EXPECT_EQ(to_ticks(-1), 0);
  EXPECT_EQ(to_ticks(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Format, BuildsKeysAndLongStrings) {
  EXPECT_EQ(format("islevel%d", 14), "islevel14");
  std::string long_text(600, 'x');
  EXPECT_EQ(format("%s!", long_text.c_str()), long_text + "!");
}

class Probe : public Ref {
 public:
  explicit Probe(int* deaths = nullptr) : deaths_(deaths) {}
  ~Probe() override {
    if (deaths_) ++*deaths_;
  }
  bool init(bool ok) { return ok; }

 private:
  int* deaths_;
};

TEST(Make, FailedInitGivesNullAndGoodInitGoesToThePool) {
  EXPECT_EQ(make<Probe>(false), nullptr);
  std::size_t before = Pool::get().size();
  Probe* p = make<Probe>(true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Pool::get().size(), before + 1);
  Held<Probe> keep(p);
  Pool::get().drain();
  EXPECT_EQ(p->ref_count(), 1);
}

TEST(RefMap, HoldsOneReferenceAndRefusesNull) {
  int deaths = 0;
  {
    RefMap<Probe> map;
    auto* a = new Probe(&deaths);
    auto* b = new Probe(&deaths);
    EXPECT_TRUE(map.insert("character_1", a));
    a->release();  // the map keeps it alive
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(map.insert("character_2", nullptr));
    EXPECT_FALSE(map.contains("character_2"));
    map.insert("character_1", b);  // replaces and releases the old one
    b->release();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(map.at("character_1"), b);
  }
  EXPECT_EQ(deaths, 2);
}

}  // namespace
}  // namespace eng
