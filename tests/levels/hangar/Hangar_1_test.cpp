// Level 4, plane 1: the plane inside its clipping nodes, with the x-ray picture under it.

#include "engine/scene/clip_node.h"
#include "levels/hangar/hangar_fixture.h"

namespace {

using hangar_test::HangarTest;
using hangar_test::parked;

class Hangar1Test : public HangarTest {
 public:
  void SetUp() override { enter(1); }
  Hangar_1* scene() const { return static_cast<Hangar_1*>(hangar); }
};

TEST_F(Hangar1Test, ThePlaneIsDrawnInsideItsClippingNodesOverTheXRayPicture) {
  Hangar_1* s = scene();
  EXPECT_EQ(s->plane->parent(), s->lens_clip);
  EXPECT_EQ(s->lens_clip->parent(), s->plane_clip);
  EXPECT_EQ(s->plane_clip->parent(), s);
  EXPECT_EQ(s->plane_clip->stencil(), s->plane);
  EXPECT_EQ(s->lens_clip->stencil(), s->lens_stencil);
  EXPECT_TRUE(s->lens_clip->inverted());
  EXPECT_FLOAT_EQ(s->lens_clip->alpha_threshold(), 0.05f);
  EXPECT_FALSE(s->plane_clip->inverted());
  EXPECT_EQ(s->plane_clip->content_size(), (eng::Size2f{840, 402}));
  EXPECT_EQ(s->plane_clip->position(), (eng::Vec2f{512, 384}));
  EXPECT_TRUE(parked(s->lens_stencil));
  // The plane comes out at about (591, 358) of the layer, the x-ray picture under it and hidden.
  const eng::Vec2f plane_at = s->to_local(s->lens_clip->to_world(s->plane->position()));
  EXPECT_NEAR(plane_at.x, 591, 0.5f);
  EXPECT_NEAR(plane_at.y, 358, 0.5f);
  EXPECT_FALSE(s->xray_image->visible());
  EXPECT_EQ(s->xray_image->position(), (eng::Vec2f{586, 363}));
  EXPECT_LT(s->xray_image->arrival(), s->plane_clip->arrival());
}

TEST_F(Hangar1Test, ThePlaneIsCutAwayWhereTheLensStencilStands) {
  Hangar_1* s = scene();
  const eng::Vec2f middle = h.touch_point(s->plane);
  EXPECT_TRUE(eng::ClipNode::shown(s->plane, middle));
  // Outside its own outline nothing of the plane is drawn.
  EXPECT_FALSE(eng::ClipNode::shown(s->plane, s->to_world({100, 700})));
  s->lens_stencil->set_position(s->plane->position());
  EXPECT_FALSE(eng::ClipNode::shown(s->plane, middle));
  const eng::Vec2f wing = s->to_world({591 + 350, 358});
  EXPECT_TRUE(eng::ClipNode::shown(s->plane, wing));
  s->lens_stencil->set_position(kParked);
  EXPECT_TRUE(eng::ClipNode::shown(s->plane, middle));
}

}  // namespace
