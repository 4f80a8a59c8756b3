#include <functional>
#include <string>
#include <vector>

#include "engine/core/held.h"
#include "engine/input/input_fixture.h"

namespace eng {
namespace {

struct Listen {
  bool claims = false;
  bool swallow = false;
  bool cancel = false;  // binds a cancelled callback
  std::function<void()> on_began;
  std::function<void()> on_moved;

  Listen claiming() const {
    return with([](Listen& l) { l.claims = true; });
  }
  Listen swallowing() const {
    return with([](Listen& l) { l.swallow = true; });
  }
  Listen cancellable() const {
    return with([](Listen& l) { l.cancel = true; });
  }
  Listen when_began(std::function<void()> f) const {
    return with([&](Listen& l) { l.on_began = f; });
  }
  Listen when_moved(std::function<void()> f) const {
    return with([&](Listen& l) { l.on_moved = f; });
  }
  template <class F>
  Listen with(F change) const {
    Listen copy = *this;
    change(copy);
    return copy;
  }
};

class DispatcherTest : public InputTest {
 protected:
  int listen(Node* node, const std::string& name, Listen how = {}) {
    TouchHandlers h;
    h.swallow = how.swallow;
    h.began = [this, name, how](Touch* t, Event*) {
      note(name + ":began" + id_suffix(t));
      if (how.on_began) how.on_began();
      return how.claims;
    };
    h.moved = [this, name, how](Touch* t, Event*) {
      note(name + ":moved" + id_suffix(t));
      last_ = *t;
      if (how.on_moved) how.on_moved();
    };
    h.ended = [this, name](Touch* t, Event*) {
      note(name + ":ended" + id_suffix(t));
      last_ = *t;
    };
    if (how.cancel)
      h.cancelled = [this, name](Touch* t, Event*) { note(name + ":cancelled" + id_suffix(t)); };
    return EventDispatcher::get().add_touch(node, h);
  }

  int keys(Node* node, const std::string& name, std::function<void()> on_released = {}) {
    KeyHandlers h;
    h.pressed = [this, name](int key, Event*) { note(name + ":pressed" + std::to_string(key)); };
    h.released = [this, name, on_released](int key, Event*) {
      note(name + ":released" + std::to_string(key));
      if (on_released) on_released();
    };
    return EventDispatcher::get().add_keys(node, h);
  }

  void note(const std::string& s) { log_ += (log_.empty() ? "" : " ") + s; }
  std::string id_suffix(const Touch* t) const { return show_ids_ ? "#" + std::to_string(t->id) : ""; }
  // What was delivered since the last call.
  std::string take() {
    std::string out;
    out.swap(log_);
    return out;
  }

  // Three siblings drawn low, mid, top: top is asked first.
  void stack(Listen low, Listen mid, Listen top) {
    listen(child(scene(), 1), "low", std::move(low));
    listen(child(scene(), 2), "mid", std::move(mid));
    listen(child(scene(), 3), "top", std::move(top));
  }

  std::string log_;
  bool show_ids_ = false;
  Touch last_;
};

TEST_F(DispatcherTest, PriorityIsTheReverseOfDrawingOrder) {
  struct Case {
    const char* name;
    std::function<void(Node* a, Node* a_pos)> change;
    const char* order;
  };
  // scene: back (z -1), a (z 0; children a_neg z -2, a_pos z 3), b (z 0, two listeners), front (z 5).
  const Case cases[] = {
      {"as built", [](Node*, Node*) {}, "front b1 b2 a_pos a a_neg scene back"},
      // A z change takes a new arrival: a becomes the newest of the z-0 siblings and goes above b.
      {"a re-ordered at the same z", [](Node* a, Node*) { a->set_local_z(0); },
       "front a_pos a a_neg b1 b2 scene back"},
      // A child with negative z is drawn before its parent, so it is asked after it.
      {"a_pos moved behind a", [](Node*, Node* a_pos) { a_pos->set_local_z(-1); },
       "front b1 b2 a a_pos a_neg scene back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene()->remove_all_children();
    EventDispatcher::get().reset();
    Node* back = child(scene(), -1);
    Node* a = child(scene(), 0);
    Node* b = child(scene(), 0);
    Node* front = child(scene(), 5);
    Node* a_neg = child(a, -2);
    Node* a_pos = child(a, 3);
    const std::pair<Node*, const char*> named[] = {{scene(), "scene"}, {back, "back"},  {a, "a"},
                                                   {b, "b1"},          {b, "b2"},       {front, "front"},
                                                   {a_neg, "a_neg"},   {a_pos, "a_pos"}};
    for (auto [node, name] : named) listen(node, name);
    c.change(a, a_pos);
    down(1, {10, 10});
    deliver();
    std::string order = take();
    for (std::size_t at; (at = order.find(":began")) != std::string::npos;) order.erase(at, 6);
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(DispatcherTest, ClaimAndSwallowDecideWhoGetsTheRestOfTheTouch) {
  struct Case {
    const char* name;
    Listen low, mid, top;
    const char* delivered;
  };
  const Listen plain;
  const Listen claim = Listen().claiming();
  const Listen swallow = Listen().claiming().swallowing();
  const Listen swallow_only = Listen().swallowing();
  const Case cases[] = {
      {"nobody claims", plain, plain, plain, "top:began mid:began low:began"},
      {"mid claims", plain, claim, plain, "top:began mid:began low:began mid:moved mid:ended"},
      {"mid claims and swallows", plain, swallow, plain, "top:began mid:began mid:moved mid:ended"},
      {"top and low claim", claim, plain, claim,
       "top:began mid:began low:began top:moved low:moved top:ended low:ended"},
      {"swallow without a claim stops nothing", plain, plain, swallow_only, "top:began mid:began low:began"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene()->remove_all_children();
    stack(c.low, c.mid, c.top);
    down(1, {100, 100});
    move(1, {120, 100});
    up(1, {130, 100});
    deliver();
    EXPECT_EQ(take(), c.delivered);
  }
}

TEST_F(DispatcherTest, SwitchingOffInsideAHandlerStopsTheRestOfThatEvent) {
  auto off = [] { EventDispatcher::get().set_enabled(false); };
  struct Case {
    const char* name;
    Listen low, top;
    const char* delivered;
  };
  const Case cases[] = {
      // The handler runs to its end; nothing below it hears the touch, nor the second finger queued after it.
      {"in began", Listen().claiming(), Listen().claiming().when_began([this, off] {
         off();
         note("top:after-off");
       }),
       "top:began top:after-off"},
      {"in moved", Listen().claiming(), Listen().claiming().when_moved(off),
       "top:began mid:began low:began top:moved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene()->remove_all_children();
    EventDispatcher::get().set_enabled(true);
    stack(c.low, {}, c.top);
    down(1, {100, 100});
    move(1, {110, 100});
    down(2, {300, 300});
    deliver();
    EXPECT_EQ(take(), c.delivered);
    EXPECT_FALSE(EventDispatcher::get().enabled());
  }
}

TEST_F(DispatcherTest, AClaimOutlivesAnOffPeriodButEventsWhileOffAreLost) {
  stack({}, Listen().claiming(), {});
  down(1, {100, 100});
  deliver();
  take();
  EventDispatcher::get().set_enabled(false);
  move(1, {200, 200});  // dropped, never queued
  deliver();
  EventDispatcher::get().set_enabled(true);
  move(1, {300, 250});
  up(1, {320, 260});
  deliver();
  EXPECT_EQ(take(), "mid:moved mid:ended");
  EXPECT_EQ(last_.id, 1);
  EXPECT_EQ(last_.start, Vec2f(100, 100));
  EXPECT_EQ(last_.previous, Vec2f(300, 250));
  EXPECT_EQ(last_.location, Vec2f(320, 260));
  EXPECT_EQ(last_.delta(), Vec2f(20, 10));
  EXPECT_EQ(last_.view_location, Vec2f(640, 1016));  // frame pixels, y down, at twice the design size
}

TEST_F(DispatcherTest, ATouchThatBeganWhileOffIsNeverDelivered) {
  stack(Listen().claiming(), Listen().claiming(), Listen().claiming());
  // Off when the platform sends the touch down.
  EventDispatcher::get().set_enabled(false);
  down(1, {100, 100});
  EventDispatcher::get().set_enabled(true);
  move(1, {110, 100});
  up(1, {120, 100});
  deliver();
  // Queued while on, but off when the input step comes.
  down(2, {100, 100});
  EventDispatcher::get().set_enabled(false);
  deliver();
  EventDispatcher::get().set_enabled(true);
  move(2, {110, 100});
  up(2, {120, 100});
  deliver();
  EXPECT_EQ(take(), "");
}

// The finger lifts while input is off: its claim ends with it, so the next touch with the same id, begun
// while still off, reaches nobody once input is back.
TEST_F(DispatcherTest, AClaimEndsWithItsFingerEvenWhenTheEndCameWhileOff) {
  struct Case {
    const char* name;
    bool cancelled;  // the finger's end is a system cancel rather than a release
  };
  for (const Case& c : {Case{"released", false}, Case{"cancelled", true}}) {
    SCOPED_TRACE(c.name);
    EventDispatcher::get().reset();
    take();
    stack({}, Listen().claiming().cancellable(), {});
    down(1, {100, 100});
    deliver();
    EXPECT_EQ(take(), "top:began mid:began low:began");
    EventDispatcher::get().set_enabled(false);
    if (c.cancelled)
      cancel(1);
    else
      up(1, {100, 100});
    down(1, {200, 200});
    deliver();
    EventDispatcher::get().set_enabled(true);
    move(1, {210, 200});
    up(1, {220, 200});
    cancel(1);
    deliver();
    EXPECT_EQ(take(), "");
  }
}

TEST_F(DispatcherTest, CancelGoesOnlyToClaimantsThatBoundItAndEndsTheClaim) {
  stack(Listen().claiming().cancellable(), Listen().claiming(), Listen().cancellable());
  down(1, {100, 100});
  deliver();
  take();
  cancel(1);
  up(1, {100, 100});
  deliver();
  EXPECT_EQ(take(), "low:cancelled");
}

TEST_F(DispatcherTest, SeveralFingersAreDeliveredApart) {
  show_ids_ = true;
  const Listen claim = Listen().claiming();
  stack(claim, {}, claim);
  down(1, {100, 100});
  down(2, {500, 500});
  move(2, {510, 500});
  up(1, {100, 100});
  cancel(2);
  deliver();
  EXPECT_EQ(take(),
            "top:began#1 mid:began#1 low:began#1 top:began#2 mid:began#2 low:began#2 top:moved#2 "
            "low:moved#2 top:ended#1 low:ended#1");
}

TEST_F(DispatcherTest, ListenersOfNodesThatDoNotRunAreNeverCalled) {
  Node* loose = Node::create();  // never added to the scene
  listen(loose, "loose", Listen().claiming());
  Node* held = child(scene(), 1);
  held->retain();
  listen(held, "held", Listen().claiming());
  Node* gone = child(scene(), 2);
  listen(gone, "gone", Listen().claiming());

  down(1, {100, 100});
  deliver();
  EXPECT_EQ(take(), "gone:began held:began");
  // Taken out without cleanup the node keeps its listener but is not running; with cleanup it loses it.
  held->remove_from_parent(Cleanup::no);
  gone->remove_from_parent(Cleanup::yes);
  move(1, {110, 100});
  deliver();
  EXPECT_EQ(take(), "");
  // Back in a running tree, the kept claim gets the end of its touch.
  scene()->add_child(held, 1);
  held->release();
  up(1, {120, 100});
  deliver();
  EXPECT_EQ(take(), "held:ended");
}

TEST_F(DispatcherTest, ChangesMadeDuringDeliveryCountFromTheNextEvent) {
  Node* low = child(scene(), 1);
  int low_id = listen(low, "low");
  Node* self_removing = child(scene(), 2);
  listen(self_removing, "mid", Listen().claiming().when_began([&] {
    // Destroys the node (and this listener) inside its own call.
    self_removing->remove_from_parent();
  }));
  listen(child(scene(), 3), "top", Listen().when_began([&] {
    EventDispatcher::get().remove(low_id);
    listen(child(scene(), 9), "new");
  }));
  down(1, {100, 100});
  deliver();
  EXPECT_EQ(take(), "top:began mid:began");
  up(1, {100, 100});
  down(2, {100, 100});
  deliver();
  EXPECT_EQ(take(), "new:began top:began");
}

TEST_F(DispatcherTest, EveryKeyListenerGetsEveryKeyInPriorityOrder) {
  keys(child(scene(), 1), "low");
  Node* paused = child(scene(), 2);
  keys(paused, "paused");
  keys(child(scene(), 3), "top");
  keys(scene(), "scene");
  paused->retain();
  paused->remove_from_parent(Cleanup::no);
  EventDispatcher::get().queue_key(key_back);
  deliver();
  EXPECT_EQ(take(), "top:pressed6 low:pressed6 scene:pressed6 top:released6 low:released6 scene:released6");
  paused->release();
}

TEST_F(DispatcherTest, KeysObeyTheSwitch) {
  keys(child(scene(), 1), "low");
  keys(child(scene(), 2), "top", [] { EventDispatcher::get().set_enabled(false); });
  EventDispatcher::get().queue_key(key_back);
  EventDispatcher::get().queue_key(key_back);
  deliver();
  EXPECT_EQ(take(), "top:pressed6 low:pressed6 top:released6");
  EventDispatcher::get().queue_key(key_back);  // off: dropped
  EventDispatcher::get().set_enabled(true);
  deliver();
  EXPECT_EQ(take(), "");
}

TEST_F(DispatcherTest, WithoutAViewPixelsAreTakenAsDesignUnits) {
  Director::get().set_view(nullptr);
  listen(scene(), "scene", Listen().claiming());
  EventDispatcher::get().queue_touch_down(1, {10, 20});
  EventDispatcher::get().queue_touch_up(1, {30, 40});
  deliver();
  EXPECT_EQ(take(), "scene:began scene:ended");
  EXPECT_EQ(last_.start, Vec2f(10, 20));
  EXPECT_EQ(last_.location, Vec2f(30, 40));
}

// A layer that takes itself out of the scene from its own handler (its last owner) is still alive
// until that handler returns, for touches and for keys.
TEST_F(DispatcherTest, AHandlerThatRemovesItsOwnNodeFinishesOnALiveNode) {
  struct Counted : Node {
    ~Counted() override { *gone = true; }
    bool* gone = nullptr;
  };
  struct Case {
    const char* name;
    bool keys;
  };
  for (const Case& c : {Case{"touch", false}, Case{"key", true}}) {
    SCOPED_TRACE(c.name);
    bool gone = false;
    bool gone_inside = true;
    auto* n = new Counted;
    n->gone = &gone;
    scene()->add_child(n, 1);
    n->release();  // the scene holds the only reference
    auto leave = [&] {
      n->remove_from_parent();
      gone_inside = gone;
    };
    if (c.keys) {
      KeyHandlers h;
      h.released = [&](int, Event*) { leave(); };
      EventDispatcher::get().add_keys(n, h);
      EventDispatcher::get().queue_key(key_back);
    } else {
      TouchHandlers h;
      h.began = [&](Touch*, Event*) {
        leave();
        return true;
      };
      EventDispatcher::get().add_touch(n, h);
      down(1, {100, 100});
    }
    deliver();
    EXPECT_FALSE(gone_inside);
    EXPECT_TRUE(gone);
  }
}

// A handler's captures may own another node with listeners of its own: dropping the first listener
// (its node dies, it is removed by id, or everything is reset) frees the other node, which unregisters
// while the first is being dropped.
TEST_F(DispatcherTest, DroppingAListenerThatOwnsAnotherListenersNodeIsSafe) {
  enum class Drop { node_dies, by_id, reset };
  for (Drop drop : {Drop::node_dies, Drop::by_id, Drop::reset}) {
    SCOPED_TRACE(int(drop));
    bool owned_gone = false;
    struct Counted : Node {
      ~Counted() override { *gone = true; }
      bool* gone = nullptr;
    };
    auto* owned = new Counted;
    owned->gone = &owned_gone;
    TouchHandlers quiet;
    quiet.began = [](Touch*, Event*) { return false; };
    Node* owner = Node::create();
    owner->retain();
    TouchHandlers owning;
    owning.began = [keep = Held<Node>(owned)](Touch*, Event*) { return false; };
    const int id = EventDispatcher::get().add_touch(owner, std::move(owning));
    EventDispatcher::get().add_touch(owned, quiet);
    EventDispatcher::get().add_touch(Node::create(), quiet);
    owned->release();  // the owning handler holds the last reference
    Pool::get().drain();
    ASSERT_FALSE(owned_gone);
    switch (drop) {
      case Drop::node_dies:
        owner->release();
        break;
      case Drop::by_id:
        EventDispatcher::get().remove(id);
        break;
      case Drop::reset:
        EventDispatcher::get().reset();
        break;
    }
    EXPECT_TRUE(owned_gone);
    if (drop != Drop::node_dies) owner->release();
  }
}

TEST_F(DispatcherTest, ResetForgetsListenersQueueAndSwitch) {
  listen(scene(), "scene", Listen().claiming());
  down(1, {10, 10});
  EventDispatcher::get().set_enabled(false);
  EventDispatcher::get().reset();
  EXPECT_TRUE(EventDispatcher::get().enabled());
  deliver();
  up(1, {10, 10});
  deliver();
  EXPECT_EQ(take(), "");
}

}  // namespace
}  // namespace eng
