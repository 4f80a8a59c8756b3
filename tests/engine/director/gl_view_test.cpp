/*
 * Checks how GlView maps frame pixels to design units and back, and how a new view picks up its
 * frame size. Pixels run down from the top left and design units run up from the bottom left, so y
 * is flipped.
 */
#include "engine/director/gl_view.h"

#include <gtest/gtest.h>

#include "engine/core/held.h"
#include "engine/core/ref.h"

namespace eng {
namespace {

struct MappingCase {
  Size2f frame;
  Vec2f px;
  Vec2f gl;
};

class ViewMapping : public ::testing::TestWithParam<MappingCase> {
 protected:
  void TearDown() override { Pool::get().drain(); }
};

// Each axis has its own scale, so a frame of another shape is stretched to fit. For 1280x720,
// pixel (320, 180) gives x = 320 * 1024 / 1280 = 256 and y = 768 - 180 * 768 / 720 = 576.
TEST_P(ViewMapping, ExactFitBothWays) {
  const MappingCase& c = GetParam();
  Held<GlView> view(GlView::create("Tarmaclet"));
  view->set_design_resolution(1024, 768);
  view->set_frame_size(c.frame);
  EXPECT_EQ(view->view_to_gl(c.px), c.gl);
  EXPECT_EQ(view->gl_to_view(c.gl), c.px);
}

INSTANTIATE_TEST_SUITE_P(Frames, ViewMapping,
                         ::testing::Values(MappingCase{{2048, 1536}, {0, 0}, {0, 768}},
                                           MappingCase{{2048, 1536}, {2048, 1536}, {1024, 0}},
                                           MappingCase{{2048, 1536}, {1024, 768}, {512, 384}},
                                           MappingCase{{2048, 1536}, {300, 1200}, {150, 168}},
                                           MappingCase{{1280, 720}, {0, 0}, {0, 768}},
                                           MappingCase{{1280, 720}, {640, 360}, {512, 384}},
                                           MappingCase{{1280, 720}, {1280, 720}, {1024, 0}},
                                           MappingCase{{1280, 720}, {320, 180}, {256, 576}},
                                           MappingCase{{1024, 768}, {100, 700}, {100, 68}}));

TEST(GlView, NewViewsTakeTheDefaultFrameSize) {
  GlView::set_default_frame_size({1280, 720});
  Held<GlView> wide(GlView::create("wide"));
  GlView::set_default_frame_size({0, 720});  // refused: keeps the last good size
  Held<GlView> same(GlView::create("same"));
  // The default is static and outlives this test, so it must not stay at 1280x720 for later ones.
  // Views already made keep their size.
  GlView::set_default_frame_size({1024, 768});
  Pool::get().drain();
  EXPECT_EQ(wide->frame_size(), (Size2f{1280, 720}));
  EXPECT_EQ(same->frame_size(), (Size2f{1280, 720}));
  EXPECT_EQ(wide->name(), "wide");
  EXPECT_EQ(wide->ref_count(), 1);
}

}  // namespace
}  // namespace eng
