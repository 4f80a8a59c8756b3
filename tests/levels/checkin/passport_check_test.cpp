// The passport desk: the card and its name popup, the photos dragged onto the card, the four
// passengers in turn and the names they leave in userName.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/action/action.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "levels/checkin/luggage_view.h"
#include "levels/checkin/passport_check.h"
#include "shell/Hand_Indication.h"
#include "shell/game_fixture.h"
#include "shell/globals.h"
#include "shell/loading_add.h"
#include "shell/passengers.h"
#include "shell/setting_panel.h"

namespace {

constexpr eng::Vec2f kCardHint{312, 307};
constexpr eng::Vec2f kDeskSpot{512, 180};

class PassportTest : public game_test::GameTest {
 protected:
  void SetUp() override { enter_desk(); }

  // As the map does it: the loading screen, then the router's fade; `before_desk` runs just before the
  // desk is built.
  void enter_desk(void (*before_desk)() = nullptr) {
    launch_to_title();
    open_level(3);
    ASSERT_TRUE(h.run_until([&] { return scene<loading_add>() != nullptr && !h.in_transition(); }, 5));
    if (before_desk != nullptr) before_desk();
    ASSERT_TRUE(h.run_until([&] { return scene<passport_check>() != nullptr; }, 5));
    desk = scene<passport_check>();
    entered = h.now();
  }

  // Seconds since the desk's entry fade began.
  double t() const { return h.now() - entered; }
  void until(double seconds) {
    if (seconds > t()) h.advance(seconds - t());
  }

  int plays(std::string_view file) const { return eng::Audio::get().count_started(file); }
  eng::Vec2f window_of(eng::Vec2f in_layer) const { return desk->to_world(in_layer); }

  void tap(const eng::Node* node) {
    h.tap(h.touch_point(node));
    h.step();
  }
  void tap_at(eng::Vec2f in_layer) {
    h.tap(window_of(in_layer));
    h.step();
  }
  // Down on the photo, the finger slides until the photo's centre (30 above the finger) is on the
  // window point, then lifts.
  void drop_photo(int k, eng::Vec2f photo_window) {
    h.drag(h.touch_point(desk->thumbnails[k]), {photo_window.x, photo_window.y - 30}, 8);
    h.step();
  }
  void drop_on_spot(int k) { drop_photo(k, h.touch_point(desk->photo_spot)); }

  void until_card_ready() {
    ASSERT_TRUE(h.run_until([&] { return desk->card_tap_area->tag() == 10 && h.dispatcher_enabled(); }, 15));
  }
  void open_popup() {
    tap(desk->card_tap_area);
    h.advance(1.05);
  }
  void attach_keyboard() {
    tap(desk->name_field);
    ASSERT_TRUE(desk->name_field->attached());
  }
  // Card, field, typing and OK, for the passenger at the desk.
  void give_name(std::string_view name) {
    until_card_ready();
    open_popup();
    attach_keyboard();
    h.keyboard().type(name);
    tap(desk->ok_button);
    ASSERT_EQ(desk->popup_open, 0);
  }
  // A whole passenger: the name, then the photo once the hand points at it.
  void serve(int k, std::string_view name) {
    give_name(name);
    drop_on_spot(k);
    ASSERT_EQ(desk->found, k);
  }

  eng::Vec2f hand_at() const { return passport_check_hand->to_world(passport_check_hand->hand->position()); }

  passport_check* desk = nullptr;
  double entered = 0;
};

// ---- the stage ----

TEST_F(PassportTest, BuiltOnTheLevelFrame) {
  EXPECT_TRUE(isadshown);
  EXPECT_FALSE(isExitPopupVisible);
  EXPECT_EQ(how_open, 0);
  ASSERT_NE(passport_check_hand, nullptr);
  ASSERT_NE(passport_check_setting, nullptr);
  EXPECT_EQ(passport_check_hand->parent(), desk);
  EXPECT_EQ(passport_check_hand->local_z(), 100);
  // Above the name popup, so the gear stays usable while it is open.
  EXPECT_EQ(passport_check_setting->local_z(), 10000);
  EXPECT_GT(passport_check_setting->local_z(), desk->name_popup->local_z());
  EXPECT_FLOAT_EQ(desk->scale_x(), 0.85f);
  EXPECT_EQ(desk->anchor(), eng::Vec2f(0.5f, 1));

  EXPECT_EQ(desk->card->scale_x(), 0);
  EXPECT_EQ(desk->card_tap_area->tag(), 0);
  EXPECT_FALSE(desk->card_label->visible());
  EXPECT_EQ(desk->card_photo->opacity(), 50);
  EXPECT_EQ(desk->name_popup->scale_x(), 0);
  EXPECT_EQ(desk->ok_button->opacity(), 150);
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    auto* p = passenger::skeleton(desk->passengers[k]);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->scale_x(), 0.6f);
    EXPECT_EQ(p->slot_alpha("Bag_1"), 0.0f);
    EXPECT_EQ(p->slot_alpha("bubble"), 0.0f);
    EXPECT_EQ(p->slot_alpha("Bag_3"), k == 1 ? 0.0f : 1.0f);
    EXPECT_EQ(desk->thumbnails[k]->tag(), k);
  }
  // The waiting passengers walk in place off screen.
  EXPECT_EQ(passenger::skeleton(desk->passengers[2])->current(0)->animation, "Side_Walk_2");
  EXPECT_EQ(desk->passengers[2]->position(), eng::Vec2f(-600, 180));
}

TEST_F(PassportTest, PhotosPopOntoTheTableOneAfterAnother) {
  until(0.3);
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(desk->thumbnails[k]->visible()) << k;
  until(0.5);
  EXPECT_TRUE(desk->thumbnails[1]->visible());
  EXPECT_FALSE(desk->thumbnails[2]->visible());
  until(3);
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(desk->thumbnails[k]->visible());
    EXPECT_EQ(desk->thumbnails[k]->position(), desk->thumbnail_homes[k]);
    EXPECT_FLOAT_EQ(desk->thumbnails[k]->scale_x(), 1.0f);
  }
}

TEST_F(PassportTest, TouchBoxesFitTheirHints) {
  until(7);
  // No two photos share a spot on the table, and OK (once the popup stands) covers none of them.
  desk->name_popup->set_position({0, 0});
  desk->name_popup->set_scale(1);
  for (int a = 1; a <= 4; ++a) {
    EXPECT_FALSE(h.world_box(desk->ok_button).meets(h.world_box(desk->thumbnails[a]))) << a;
    for (int b = a + 1; b <= 4; ++b)
      EXPECT_FALSE(h.world_box(desk->thumbnails[a]).meets(h.world_box(desk->thumbnails[b]))) << a << b;
  }
  // The card's photo lies on the drop spot; the tap area covers the blinking hand.
  EXPECT_EQ(h.world_box(desk->card_photo), h.world_box(desk->photo_spot));
  EXPECT_TRUE(desk->card_tap_area->box().contains(kCardHint));
  EXPECT_TRUE(h.world_box(desk->card_tap_area).contains(h.touch_point(desk->card_label)));
}

// ---- the card and the popup ----

TEST_F(PassportTest, TheFirstPassengerArrivesAndTheCardComesUp) {
  until(4.9);
  EXPECT_EQ(desk->card_tap_area->tag(), 0);
  tap_at(kCardHint);  // too early: nothing
  EXPECT_EQ(desk->popup_open, 0);
  until(5.05);
  EXPECT_EQ(desk->passengers[1]->position(), kDeskSpot);
  EXPECT_EQ(desk->card_tap_area->tag(), 10);
  until(5.6);
  EXPECT_FLOAT_EQ(desk->card->scale_x(), 1.0f);
  until(6.6);
  EXPECT_EQ(hand_at(), window_of(kCardHint));
  EXPECT_GT(passport_check_hand->hand->running_actions(), 0);
}

TEST_F(PassportTest, TheCardOpensTheNamePopupOnce) {
  until_card_ready();
  until(6.6);
  const int taps = plays("tap button.mp3");
  h.tap(hand_at());  // where the hand blinks
  h.step();
  EXPECT_EQ(desk->popup_open, 1);
  EXPECT_EQ(desk->card_tap_area->tag(), 15);
  EXPECT_EQ(plays("tap button.mp3"), taps + 1);
  EXPECT_EQ(passport_check_hand->hand->opacity(), 0);
  h.advance(1.05);
  EXPECT_EQ(desk->name_popup->position(), eng::Vec2f(0, 0));
  EXPECT_FLOAT_EQ(desk->name_popup->scale_x(), 1.0f);

  // A second tap on the card does not open it again (the typed text stays).
  attach_keyboard();
  h.keyboard().type("Al");
  tap(desk->card_tap_area);
  EXPECT_EQ(desk->name_field->text(), "Al");
}

TEST_F(PassportTest, TheNameFieldIsPartOfThePopup) {
  until_card_ready();
  EXPECT_EQ(desk->name_field->parent(), desk->name_popup);
  EXPECT_EQ(desk->name_field->placeholder(), "Enter Username");
  EXPECT_EQ(desk->name_field->placeholder_color(), eng::Rgb(0, 0, 0));
  EXPECT_EQ(desk->name_field->text_color(), eng::Rgb(0, 0, 0));
  EXPECT_TRUE(desk->name_field->max_length_enabled());
  EXPECT_EQ(desk->name_field->max_length(), 10);

  // Closed, the field cannot be touched where it will stand.
  tap_at({512, 397});
  EXPECT_FALSE(desk->name_field->attached());
  open_popup();
  tap_at({512, 397});
  EXPECT_TRUE(desk->name_field->attached());
}

struct Typing {
  const char* typed;
  int ok;  // the OK button's opacity after typing
};

// Only ASCII letters count, and the character just typed is what is tested, whatever came before it.
constexpr Typing kTypings[] = {
    {"1234", 150}, {"1234a", 255}, {"a1234", 255}, {"é", 150},   {"éa", 255},   {"Zoé", 255},
    {"ñ7", 150},   {"日本", 150},  {"日本x", 255}, {" -_", 150}, {"ÅsaB", 255}, {"Ω", 150},
};

TEST_F(PassportTest, OkLightsOnceALetterIsTyped) {
  until_card_ready();
  open_popup();
  attach_keyboard();
  for (const Typing& c : kTypings) {
    SCOPED_TRACE(c.typed);
    desk->open_name_popup();  // empty field, OK grey, count 0, as each opening leaves them
    h.keyboard().type(c.typed);
    EXPECT_EQ(desk->ok_button->opacity(), c.ok);
  }
}

TEST_F(PassportTest, EmptyingTheFieldGreysOkAgain) {
  until_card_ready();
  open_popup();
  attach_keyboard();
  h.keyboard().type("Ann");
  EXPECT_EQ(desk->ok_button->opacity(), 255);
  h.keyboard().backspace();
  // Letters deleted but text left: OK stays lit.
  EXPECT_EQ(desk->ok_button->opacity(), 255);
  h.keyboard().backspace();
  h.keyboard().backspace();
  EXPECT_EQ(desk->ok_button->opacity(), 150);
  EXPECT_EQ(desk->letter_count, 0);
  h.keyboard().type("1");
  EXPECT_EQ(desk->ok_button->opacity(), 150);
  h.keyboard().type("B");
  EXPECT_EQ(desk->ok_button->opacity(), 255);
}

TEST_F(PassportTest, TheFieldTakesTenCharacters) {
  until_card_ready();
  open_popup();
  attach_keyboard();
  h.keyboard().type("Maximiliana");
  EXPECT_EQ(desk->name_field->text(), "Maximilian");
  EXPECT_EQ(userName[1], "Maximilian");
  desk->open_name_popup();
  h.keyboard().type("éééééééééééé");
  EXPECT_EQ(desk->name_field->char_count(), 10u);
}

TEST_F(PassportTest, OkShowsTheNameOnTheCardAfterTheKeyboardLetsGo) {
  until_card_ready();
  open_popup();
  attach_keyboard();
  // Greyed OK does nothing but close the keyboard, like any tap beside the field.
  tap(desk->ok_button);
  EXPECT_EQ(desk->popup_open, 1);
  EXPECT_FALSE(desk->name_field->attached());
  attach_keyboard();

  h.keyboard().type("Tomx");
  h.keyboard().backspace();
  tap(desk->ok_button);
  EXPECT_FALSE(desk->name_field->attached());
  EXPECT_EQ(desk->kept_text, "Tom");
  EXPECT_TRUE(desk->card_label->visible());
  EXPECT_EQ(desk->card_label->text(), "Tom");
  // The entry keeps the text of the last insertion.
  EXPECT_EQ(userName[1], "Tomx");
  EXPECT_EQ(desk->ok_button->opacity(), 254);
  EXPECT_EQ(desk->card_photo->tag(), 1);
  h.advance(0.6);
  EXPECT_EQ(desk->name_popup->scale_x(), 0);
  EXPECT_EQ(plays("tool_particle.mp3"), 1);
  // The hand goes from photo 1 to the card, after a second.
  EXPECT_EQ(hand_at(), window_of(desk->thumbnail_homes[1]));
  h.advance(1.45);
  EXPECT_EQ(hand_at(), window_of({257, 402}));
  EXPECT_GT(passport_check_hand->hand->opacity(), 0);
  // Once pressed, OK does not answer again.
  const int taps = plays("tap button.mp3");
  tap_at({512, 311});
  EXPECT_EQ(plays("tap button.mp3"), taps);
}

// Once OK has taken the name, the field is shut until the popup opens for the next passenger: not
// while the popup shrinks, not by typing afterwards, and OK's spot does nothing with the popup closed.
TEST_F(PassportTest, TheNameIsFinalOnceOkTakesIt) {
  give_name("Tom");
  // The popup is still closing: a tap on the field does not bring the keyboard back.
  h.advance(0.1);
  ASSERT_NE(desk->name_popup->scale_x(), 0);
  tap(desk->name_field);
  EXPECT_FALSE(desk->name_field->attached());
  h.advance(0.5);
  ASSERT_EQ(desk->name_popup->scale_x(), 0);
  h.keyboard().type("Zed");
  EXPECT_EQ(userName[1], "Tom");
  EXPECT_EQ(desk->ok_button->opacity(), 254);

  // OK's spot with the popup shut, after the match: no second burst, and the photo stays lit.
  const int bursts = plays("tool_particle.mp3");
  drop_on_spot(1);
  ASSERT_EQ(desk->found, 1);
  h.advance(1.2);
  ASSERT_TRUE(h.dispatcher_enabled());
  ASSERT_EQ(desk->card_photo->opacity(), 255);
  tap_at({512, 311});
  h.advance(0.6);
  EXPECT_EQ(plays("tool_particle.mp3"), bursts);
  EXPECT_EQ(desk->card_photo->opacity(), 255);
  EXPECT_EQ(userName[1], "Tom");

  // The next opening takes a name again.
  give_name("Ann");
  EXPECT_EQ(userName[2], "Ann");
  EXPECT_EQ(desk->card_label->text(), "Ann");
}

// ---- the photos ----

TEST_F(PassportTest, NoPhotoBeforeTheNameOrWhileThePopupIsOpen) {
  until_card_ready();
  drop_on_spot(1);
  EXPECT_EQ(desk->thumbnails[1]->position(), desk->thumbnail_homes[1]);
  EXPECT_EQ(desk->held_thumbnail, 0);
  open_popup();
  drop_on_spot(1);
  EXPECT_EQ(desk->held_thumbnail, 0);
  EXPECT_EQ(desk->found, 0);
}

TEST_F(PassportTest, AWrongPhotoOrAMissGoesBackWithoutASound) {
  give_name("Tom");
  const int puts = plays("Put Sound.mp3");
  drop_on_spot(3);
  EXPECT_EQ(desk->thumbnails[3]->position(), desk->thumbnail_homes[3]);
  EXPECT_EQ(desk->thumbnails[3]->local_z(), 5);
  drop_photo(1, window_of({512, 600}));
  EXPECT_EQ(desk->thumbnails[1]->position(), desk->thumbnail_homes[1]);
  EXPECT_EQ(desk->thumbnails[1]->local_z(), 4);
  EXPECT_EQ(plays("Put Sound.mp3"), puts);
  EXPECT_EQ(desk->found, 0);
  EXPECT_EQ(desk->held_thumbnail, 0);
}

TEST_F(PassportTest, OnlyThePhotosCentreCounts) {
  give_name("Tom");
  // The centre just right of the spot's box: the square reaches to its right, so it misses...
  const eng::Rect2f spot = h.world_box(desk->photo_spot);
  drop_photo(1, {spot.max_x() + 2, spot.centre().y});
  EXPECT_EQ(desk->found, 0);
  // ...while a centre just left of and below the box still reaches it.
  drop_photo(1, {spot.min_x() - 20, spot.min_y() - 20});
  EXPECT_EQ(desk->found, 1);
}

TEST_F(PassportTest, TheRightPhotoMatchesOnce) {
  give_name("Tom");
  const int puts = plays("Put Sound.mp3");
  drop_on_spot(1);
  EXPECT_EQ(desk->found, 1);
  EXPECT_EQ(plays("Put Sound.mp3"), puts + 1);
  EXPECT_EQ(desk->thumbnails[1]->tag(), 1000);
  EXPECT_FALSE(h.dispatcher_enabled());
  EXPECT_EQ(desk->current_character, 1);
  const std::string dance = passenger::skeleton(desk->passengers[1])->current(0)->animation;
  EXPECT_TRUE(dance == "Tap_1_jump" || dance == "Tap_5_Dance" || dance == "Tap_11_Clap" ||
              dance == "Tap_9_Dance")
      << dance;
  h.advance(1.15);
  // Back on the table for good, touches on again.
  EXPECT_EQ(desk->thumbnails[1]->position(), desk->thumbnail_homes[1]);
  EXPECT_EQ(desk->thumbnails[1]->local_z(), 4);
  EXPECT_EQ(desk->held_thumbnail, 0);
  EXPECT_TRUE(h.dispatcher_enabled());
  EXPECT_EQ(desk->card_photo->opacity(), 255);

  // The 10 s lock: no photo is picked.
  drop_on_spot(2);
  EXPECT_EQ(desk->held_thumbnail, 0);
  EXPECT_EQ(desk->thumbnails[2]->position(), desk->thumbnail_homes[2]);

  // With the next name given, the matched photo can be picked but never matches.
  give_name("Ann");
  drop_on_spot(1);
  EXPECT_EQ(desk->found, 1);
  EXPECT_EQ(desk->thumbnails[1]->position(), desk->thumbnail_homes[1]);
  drop_on_spot(2);
  EXPECT_EQ(desk->found, 2);
}

TEST_F(PassportTest, NoPhotoForTenSecondsAfterAMatch) {
  serve(1, "Tom");
  const double matched = t();
  // The next passenger reaches the desk 9 s after the match; the name goes in at once, by the field's
  // own keyboard, before the card has popped up again.
  until_card_ready();
  tap(desk->card_tap_area);
  desk->name_field->attach();
  h.keyboard().type("Ann");
  tap_at({512, 311});  // OK, where it stands once the popup is open
  ASSERT_EQ(desk->popup_open, 0);
  // From 9.7 s the card and both passengers are still; only the lock holds the photo back.
  until(matched + 9.8);
  ASSERT_EQ(desk->card->running_actions(), 0);
  ASSERT_EQ(desk->passengers[1]->running_actions(), 0);
  drop_on_spot(2);
  EXPECT_EQ(desk->found, 1);
  EXPECT_EQ(desk->thumbnails[2]->position(), desk->thumbnail_homes[2]);
  until(matched + 10.05);
  drop_on_spot(2);
  EXPECT_EQ(desk->found, 2);
}

// ---- the four passengers ----

TEST_F(PassportTest, FourPassengersInTurn) {
  constexpr const char* kNames[5] = {"", "Tom", "Ann", "Renée", "Max"};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    serve(k, kNames[k]);
    const double matched = t();
    until(matched + 2.95);
    EXPECT_EQ(desk->passengers[k]->position(), kDeskSpot);
    until(matched + 3.05);
    // The passenger leaves to the right; touches stay off until the next one stands at the desk.
    EXPECT_FALSE(h.dispatcher_enabled());
    EXPECT_EQ(passenger::skeleton(desk->passengers[k])->current(0)->animation, "Side_Walk_2_EB");
    EXPECT_GT(desk->passengers[k]->running_actions(), 0);
    if (k == 4) break;
    EXPECT_FALSE(desk->card_label->visible());
    EXPECT_EQ(desk->card_label->text(), "");
    until(matched + 4.05);
    EXPECT_EQ(desk->card->picture(), "char_passport_" + std::to_string(k + 1) + ".png");
    EXPECT_EQ(desk->card_photo->picture(), "char_symbol_" + std::to_string(k + 1) + ".png");
    until(matched + 8.95);
    EXPECT_FALSE(h.dispatcher_enabled());
    EXPECT_EQ(desk->card_tap_area->tag(), 15);
    until(matched + 9.05);
    EXPECT_EQ(desk->passengers[k]->position(), eng::Vec2f(1566, 180));
    EXPECT_EQ(desk->passengers[k + 1]->position(), kDeskSpot);
    EXPECT_EQ(desk->card_tap_area->tag(), 10);
    EXPECT_TRUE(h.dispatcher_enabled());
    until(matched + 9.75);
    EXPECT_FLOAT_EQ(desk->card->scale_x(), 1.0f);
  }
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(userName[k], kNames[k]) << k;
  EXPECT_EQ(userName[0], "");
  EXPECT_FALSE(h.store().get_bool("islevel4"));

  // No fifth passenger: the level-end burst, then the fade to the scanner.
  const int endings = plays("ending particle.mp3");
  h.advance(1.0);
  EXPECT_EQ(plays("ending particle.mp3"), endings + 1);
  drop_on_spot(2);
  EXPECT_EQ(desk->held_thumbnail, 0);
  h.advance(2.0);
  EXPECT_TRUE(h.in_transition());
  h.advance(1.05);
  EXPECT_NE(scene<luggage_view>(), nullptr);
  EXPECT_TRUE(h.dispatcher_enabled());
}

TEST_F(PassportTest, PlayingAgainOverwritesTheNames) {
  serve(1, "Tom");
  serve(2, "Ann");
  // The level-end popup's replay goes straight back to the desk.
  redirect_view = 3;
  passport_check_setting->redirectmethod();
  ASSERT_TRUE(
      h.run_until([&] { return scene<passport_check>() != desk && scene<passport_check>() != nullptr; }, 3));
  desk = scene<passport_check>();
  entered = h.now();
  give_name("Zed");
  EXPECT_EQ(userName[1], "Zed");
  EXPECT_EQ(userName[2], "Ann");
}

TEST_F(PassportTest, IdleClipsNeverPileUpAtTheDesk) {
  // Nobody taps the card for five minutes: the passenger idles on at the desk, a clip at a time.
  until_card_ready();
  auto* p = passenger::skeleton(desk->passengers[1]);
  const double ready = t();
  for (int frame = 0; frame < 5 * 60 * 60; ++frame) {
    h.step();
    ASSERT_LE(p->queued_count(0), passenger::kIdleQueueMax) << "frame " << frame;
    if (t() < ready + 1) continue;
    const std::optional<eng::TrackEntry> now = p->current(0);
    ASSERT_TRUE(now.has_value()) << "frame " << frame;
    ASSERT_LT(now->time, 5.0) << "starts nothing after " << now->animation << " at " << t();
  }
  // The table carries the one idle loop.
  EXPECT_EQ(desk->table->running_actions(), 1);
}

// A character the loading screen could not cache leaves its passenger out, and the desk still plays.
class PassportWithoutACharacterTest : public PassportTest {
 protected:
  void SetUp() override {
    enter_desk([] { CharacterSkeleRendererCache.erase("character_2"); });
  }
};

TEST_F(PassportWithoutACharacterTest, TheLevelGoesOnWithoutIt) {
  ASSERT_NE(desk->passengers[2], nullptr);
  EXPECT_EQ(passenger::skeleton(desk->passengers[2]), nullptr);
  EXPECT_NE(passenger::skeleton(desk->passengers[1]), nullptr);
  bool logged = false;
  for (const std::string& line : h.logs().lines())
    logged = logged || line.find("character_2") != std::string::npos;
  EXPECT_TRUE(logged);
  serve(1, "Tom");
  serve(2, "Ann");
  serve(3, "Renée");
  EXPECT_EQ(userName[2], "Ann");
}

}  // namespace
