#pragma once
// Widgets sit in a scene above a plain listener that stands for the scene layer's own touch handler, so a
// test can see which touches a widget lets through.

#include <string>

#include "engine/input/input_fixture.h"
#include "engine/scene/layer.h"

namespace eng {

class WidgetTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    Manifest& m = Manifest::get();
    m.set_picture("btn.png", {100, 50});
    m.set_picture("btn_on.png", {120, 60});
    m.set_picture("wide.png", {300, 80});
    m.set_picture("track.png", {200, 20});
    m.set_picture("thumb.png", {30, 30});
    layer_ = Layer::create();
    scene()->add_child(layer_);
    // The scene layer claims everything and swallows nothing, as the game's layers do.
    TouchHandlers h;
    h.began = [this](Touch*, Event*) {
      note("below:began");
      return true;
    };
    h.ended = [this](Touch*, Event*) { note("below:ended"); };
    EventDispatcher::get().add_touch(layer_, h);
  }

  Layer* layer() const { return layer_; }
  void note(const std::string& s) { log_ += (log_.empty() ? "" : " ") + s; }
  std::string take() {
    std::string out;
    out.swap(log_);
    return out;
  }

 private:
  Layer* layer_ = nullptr;
  std::string log_;
};

}  // namespace eng
