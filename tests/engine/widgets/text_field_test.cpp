/*
 * Drives a text field with simulated touches and keyboard calls and compares what it reports with
 * expected strings. The callback set in SetUp writes each field event into the fixture's log, and
 * the listener below the field writes its "below:" entries into the same log, so one string shows
 * both the order and who got the touch. take() returns the log and empties it, which limits an
 * expectation to what happened since the take before.
 */
#include "engine/widgets/text_field.h"

#include <functional>
#include <string>

#include "engine/widgets/widget_fixture.h"

namespace eng {
namespace {

const char* name_of(FieldEvent e) {
  switch (e) {
    case FieldEvent::attach:
      return "attach";
    case FieldEvent::detach:
      return "detach";
    case FieldEvent::insert:
      return "insert";
    case FieldEvent::delete_backward:
      return "delete";
  }
  return "?";
}

class TextFieldTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    field_ = TextField::create("Username:", "arial.ttf", 25);
    // 14 characters at 25: 210 x 31.25 around (512, 397).
    field_->set_placeholder("Enter Username");
    field_->set_max_length_enabled(true);
    field_->set_max_length(10);
    field_->set_position({512, 397});
    field_->on_event([this](TextField* sender, FieldEvent e) {
      EXPECT_EQ(sender, field_);
      note(e == FieldEvent::insert ? std::string("insert:") + sender->last_inserted() : name_of(e));
    });
    Layer* popup = Layer::create();
    layer()->add_child(popup, 1000);
    popup->add_child(field_, 1010);
  }

  TextField* field_ = nullptr;
};

TEST_F(TextFieldTest, ATapOnTheFieldAttachesAndATouchElsewhereDetachesBeforeTheLayerSeesIt) {
  tap({512, 397});
  EXPECT_EQ(take(), "attach");
  EXPECT_EQ(Keyboard::get().field(), field_);

  // A second tap on the attached field changes nothing.
  tap({512, 397});
  EXPECT_EQ(take(), "");

  down(1, {100, 100});
  deliver();
  // The field gives up the keyboard first and still lets the touch through, so both entries
  // appear, in this order.
  EXPECT_EQ(take(), "detach below:began");
  EXPECT_FALSE(Keyboard::get().shown());
  up(1, {100, 100});
  deliver();
  EXPECT_EQ(take(), "below:ended");

  // Released away from the field: claimed, swallowed, but no keyboard.
  down(2, {512, 397});
  up(2, {100, 100});
  deliver();
  EXPECT_EQ(take(), "");
  EXPECT_FALSE(Keyboard::get().shown());
}

TEST_F(TextFieldTest, InsertionsAreCutToTheLimitInCharactersNotBytes) {
  struct Case {
    const char* name;
    const char* start;
    std::function<void(Keyboard&)> keys;
    const char* text;
    const char* delivered;
  };
  // With the limit at 10, "Åsa-" leaves room for 6 of the 7 pasted characters, so only the "?" is
  // dropped, though the result takes 21 bytes in UTF-8. A paste reports one insertion, while
  // typing reports one per accepted character.
  const Case cases[] = {
      {"paste fits", "", [](Keyboard& k) { k.paste("Zoë"); }, "Zoë", "insert:Zoë"},
      {"paste cut at a whole character", "Åsa-", [](Keyboard& k) { k.paste("日本語です!?"); },
       "Åsa-日本語です!", "insert:日本語です!"},
      {"typed one per event, the 11th refused", "ÄÄÄÄÄÄÄÄ", [](Keyboard& k) { k.type("éñü"); }, "ÄÄÄÄÄÄÄÄéñ",
       "insert:é insert:ñ"},
      {"nothing fits: no event", "0123456789", [](Keyboard& k) { k.paste("x"); }, "0123456789", ""},
      {"backspace takes a whole character", "Tomé", [](Keyboard& k) { k.backspace(); }, "Tom", "delete"},
      {"backspace on empty does nothing", "", [](Keyboard& k) { k.backspace(); }, "", ""},
      {"close detaches", "Ann", [](Keyboard& k) { k.close(); }, "Ann", "detach"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field_->set_text(c.start);
    field_->attach();
    // Drops the "attach" entry, so that the comparison below sees only what the keys caused.
    take();
    c.keys(Keyboard::get());
    EXPECT_EQ(field_->text(), c.text);
    EXPECT_EQ(take(), c.delivered);
    field_->detach();
    take();
  }
  field_->set_text("日本語");
  EXPECT_EQ(field_->char_count(), 3u);
}

TEST_F(TextFieldTest, AFieldThatGoesAwayLeavesNoKeyboardBehind) {
  field_->attach();
  field_->remove_from_parent();
  Pool::get().drain();
  // After the drain field_ may point to a freed object, so the checks go through Keyboard alone.
  EXPECT_EQ(Keyboard::get().field(), nullptr);
  Keyboard::get().type("abc");  // nothing to type into
}

}  // namespace
}  // namespace eng
