#include "levels/checkin/passport_check.h"

#include <optional>
#include <string_view>

#include "engine/action/action.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/services/audio.h"
#include "engine/services/rng.h"
#include "levels/checkin/luggage_view.h"
#include "shell/Hand_Indication.h"
#include "shell/globals.h"
#include "shell/passengers.h"
#include "shell/setting_panel.h"

namespace {

namespace act = eng::act;

// The desk, drawn in this order; the background comes first and carries the pick lock.
constexpr Placed kBackground{"backgroud_boarding_pass_back.png", {512, 630}, 0};
constexpr Placed kStage[] = {
    {"door_left.png", {136, 590}, 0},
    {"door_left.png", {249, 590}, 0},
    {"bg_up_boarding_pass.png", {512, 384}, 0},
};
constexpr Placed kRailing{"bg_up_railing.png", {478, 242}, 3};
constexpr Placed kTable{"passport_check_table.png", {512, 226}, 4};

// The photos on the table, index 1 to 4; the front row sits above the back row.
constexpr eng::Vec2f kThumbnailHomes[5] = {{0, 0}, {724, 275}, {822, 277}, {770, 203}, {872, 205}};
constexpr int kThumbnailZ[5] = {0, 4, 4, 5, 5};
constexpr float kThumbnailDrop = 450;  // they pop up from below the table
constexpr int kHeldZ = 20;
constexpr float kLift = 30;        // the held photo rides above the finger
constexpr float kDropSquare = 30;  // the drop test's square, from the photo's centre
constexpr int kMatchedTag = 1000;

constexpr eng::Vec2f kPassengerStart{-600, 180};
constexpr eng::Vec2f kDeskSpot{512, 180};
constexpr eng::Vec2f kExitSpot{1566, 180};
constexpr double kWalkSeconds = 5;
constexpr int kPassengerZ = 2;
constexpr float kPassengerScale = 0.6f;
constexpr const char* kHiddenSlots[] = {"Bag_1", "Bag_2", "Tolls_1", "Side_1", "bubble"};
// Passenger 1 carries more in the other scenes.
constexpr const char* kFirstHiddenSlots[] = {"Bag_3", "Bag_4", "side_2"};
constexpr const char* kDanceClips[5] = {"", "Tap_1_jump", "Tap_5_Dance", "Tap_11_Clap", "Tap_9_Dance"};
constexpr double kIdleEvery = 2;

// The photo spot lies behind the background; only its box is used.
constexpr Placed kPhotoSpot{"char_symbol_1.png", {260, 414}, -100};
constexpr Placed kCard{"char_passport_1.png", {260, 336}, 10};
constexpr eng::Vec2f kCardPhotoAt{146, 239};  // inside the card
constexpr eng::Vec2f kCardLabelAt{217, 140};  // inside the card
constexpr int kCardPhotoDim = 50;
// The tap area lies over the card's name line, behind the background.
constexpr Placed kTapArea{"dummy_for_plane.png", {305, 317}, -1000};
constexpr float kTapAreaScaleY = 0.2f;
constexpr int kTapReady = 10;
constexpr int kTapOpened = 15;

constexpr eng::Vec2f kCardHint{312, 307};
constexpr eng::Vec2f kPhotoHintEnd{257, 402};
constexpr eng::Vec2f kMatchBurst{257, 403};

// The name popup waits far away at scale 0 until the card is tapped.
constexpr eng::Vec2f kPopupParked{145263.0f, 147896.0f};
constexpr int kPopupZ = 1000;
constexpr eng::Vec2f kOkAt{512, 311};
constexpr eng::Vec2f kFieldAt{512, 397};
constexpr int kFieldZ = 1010;
constexpr int kMaxNameLength = 10;
constexpr int kOkGrey = 150;
constexpr int kOkLit = 255;
constexpr int kOkPressed = 254;

constexpr const char* kNameOrdinals[5] = {"", "first", "second", "third", "fourth"};

// The last character of UTF-8 text: its code point and its bytes. None when the text is empty or ends
// inside a broken sequence.
struct LastChar {
  char32_t code = 0;
  std::string_view bytes;
};

std::optional<LastChar> last_character(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  const auto lead = static_cast<unsigned char>(text[start]);
  std::size_t expected = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    expected = 1;
    code = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    expected = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    expected = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    expected = 4;
    code = lead & 0x07;
  }
  if (expected == 0 || expected != text.size() - start) return std::nullopt;
  for (std::size_t i = start + 1; i < text.size(); ++i) code = (code << 6) | (text[i] & 0x3F);
  return LastChar{code, text.substr(start)};
}

bool ascii_letter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// ---- the scene ----

eng::Scene* passport_check::createScene() {
  return scene_with<passport_check>();
}

bool passport_check::init() {
  if (!SceneFrame::init()) return false;

  // Flags, hint hand, how_open and the settings panel, which here sits above the name popup.
  level_frame(true, false, &passport_check_hand, 100, 0, &passport_check_setting, 10000);

  // The desk.
  background = place(this, kBackground);
  for (const Placed& p : kStage) place(this, p);
  railing = place(this, kRailing);
  table = place(this, kTable);

  // The photos pop onto the table one after another.
  for (int k = 1; k <= 4; ++k) {
    thumbnail_homes[k] = kThumbnailHomes[k];
    const eng::Vec2f home = thumbnail_homes[k];
    eng::Sprite* thumb = eng::Sprite::create(eng::format("passport_thumb_%d.png", k));
    thumb->set_position({home.x, home.y - kThumbnailDrop});
    thumb->set_visible(false);
    thumb->set_tag(k);
    add_child(thumb, kThumbnailZ[k]);
    thumb->run(act::sequence({act::delay(0.2), act::delay(0.2 * k), act::show(),
                              act::ease(eng::Ease::bounce_in, act::move_to(0.3, home)), act::delay(0.1),
                              act::together({act::ease(eng::Ease::bounce_in, act::scale_to(0.5, 1.1f)),
                                             act::jump_to(0.3, home, 40, 1)}),
                              act::scale_to(0.5, 1.0f)}));
    thumbnails[k] = thumb;
  }

  // The passengers walk in place off screen until their turn.
  for (int k = 1; k <= 4; ++k) {
    eng::Node* p = passenger::from_cache(k);
    p->set_position(kPassengerStart);
    add_child(p, kPassengerZ);
    p->set_scale(kPassengerScale);
    passenger::reset_pose(p);
    passenger::clear(p);
    passenger::add(p, 0, "Side_Walk_2", true);
    for (const char* slot : kHiddenSlots) passenger::slot_alpha(p, slot, 0);
    if (k == 1)
      for (const char* slot : kFirstHiddenSlots) passenger::slot_alpha(p, slot, 0);
    passengers[k] = p;
  }

  photo_spot = place(this, kPhotoSpot);

  card = place(this, kCard);
  card->set_scale(0);
  card_photo = eng::Sprite::create("char_symbol_1.png");
  card_photo->set_position(kCardPhotoAt);
  card_photo->set_opacity(kCardPhotoDim);
  card->add_child(card_photo);
  // The typed name replaces this text before the label is ever shown.
  card_label = eng::Label::system("Zorvanta", "arial.ttf", 20, true);
  card_label->set_position(kCardLabelAt);
  card_label->set_text_color({0, 0, 0});
  card_label->set_visible(false);
  card->add_child(card_label);

  card_tap_area = place(this, kTapArea);
  card_tap_area->set_scale_y(kTapAreaScaleY);
  card_tap_area->set_tag(0);

  character_entry();
  create_name_popup();

  closing_frame(true);
  return true;
}

bool passport_check::onTouchesBegan(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesBegan(touch, event);

  // The card, once the passenger stands at the desk: the name popup opens.
  if (card_tap_area->box().contains(touch_point) && card_tap_area->tag() == kTapReady) {
    popup_open = 1;
    Tap_Sound();
    passport_check_hand->HideHand();
    card_tap_area->set_tag(kTapOpened);
    open_name_popup();
  }

  // OK, once a letter was typed. The field has already let the keyboard go (it sees the touch first),
  // so the kept text is the name as it stands.
  if (ok_button->box().contains(touch_point) && ok_button->opacity() == kOkLit) {
    popup_open = 0;
    Tap_Sound();
    ok_button->set_opacity(kOkPressed);
    // The name is given: until the popup opens for the next passenger, the field takes no keyboard, so
    // nothing typed can light OK again or rewrite this passenger's name.
    name_field->detach();
    name_field->set_enabled(false);
    ok_button->run(act::sequence({act::scale_to(0.2, 0.9f), act::scale_to(0.2, 1.0f)}));
    name_popup->run(act::ease(eng::Ease::back_out, act::scale_to(0.5, 0)));
    card_label->set_visible(true);
    card_label->set_text(kept_text);
    eng::log_debug("%d current_character", current_character);
    eng::log_debug("%d next_character", next_character);
    card_photo->set_opacity(kCardPhotoDim);
    card_photo->set_tag(next_character);
    if (next_character >= 1 && next_character <= 4)
      passport_check_hand->OneWayMove(thumbnail_homes[next_character], kPhotoHintEnd, 90, 1, 0.5f, -1);
    passport_check_hand->Particle(kTapArea.position, 0.5f, false);
  }

  // A photo, once the name is given and nothing is moving.
  for (int k = 1; k <= 4; ++k) {
    eng::Sprite* thumb = thumbnails[k];
    if (!thumb->box().contains(touch_point) || found > 3 || held_thumbnail != 0 ||
        card->running_actions() > 0 || background->running_actions() > 0 ||
        passengers[current_character]->running_actions() > 0 || popup_open != 0 ||
        card_tap_area->tag() == kTapReady)
      continue;
    Tap_Sound();
    held_thumbnail = k;
    passport_check_setting->Hide_Panal();
    saved_z = thumb->local_z();
    eng::log_debug("zorder %d", saved_z);
    thumb->set_local_z(kHeldZ);
    passport_check_hand->HideHand();
    dragging = true;
    break;
  }
  return true;
}

void passport_check::onTouchesMoved(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesMoved(touch, event);
  if (held_thumbnail == 0 || !dragging) return;
  thumbnails[held_thumbnail]->set_position({touch_point.x, touch_point.y + kLift});
}

void passport_check::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
  SceneFrame::onTouchesEnded(touch, event);
  passport_check_setting->Show_Panal();
  if (held_thumbnail == 0) return;

  const int k = held_thumbnail;
  eng::Sprite* thumb = thumbnails[k];
  // Only the photo's centre counts, however large the photo is.
  const eng::Vec2f centre = thumb->box().centre();
  const eng::Rect2f square{centre.x, centre.y, kDropSquare, kDropSquare};
  const bool match =
      card_photo->tag() == thumb->tag() && square.meets(photo_spot->box()) && thumb->tag() != kMatchedTag;
  if (!match) {
    // Wrong photo or off the spot: straight back to the table, without a word.
    dragging = false;
    thumb->set_position(thumbnail_homes[k]);
    thumb->set_local_z(saved_z);
    held_thumbnail = 0;
    return;
  }

  eng::Audio::get().effect_play("Put Sound.mp3");
  dragging = false;
  Touch_Disable();
  card->run(act::sequence({act::delay(2.5), act::scale_to(0.2, 0)}));

  // The photo bounces on the card, then goes home for good: it can never match again.
  thumb->set_position({250, 385});
  thumb->set_tag(kMatchedTag);
  thumb->run(act::sequence({act::together({act::move_to(0.3, {260, 400}), act::scale_to(0.3, 1.2f)}),
                            act::together({act::move_to(0.3, {260, 385}), act::scale_to(0.3, 1.0f)}),
                            act::delay(0.5), act::place(thumbnail_homes[k]), act::call([this, thumb] {
                              thumb->set_local_z(saved_z);
                              held_thumbnail = 0;
                              Touch_Enable();
                            })}));
  card_photo->run(act::sequence({act::delay(0.4), act::fade_to(0.5, 255)}));
  passport_check_hand->Particle(kMatchBurst, 2, false);
  appriciation();
  found += 1;
  eng::log_debug("Total item found %d", found);

  // No photo can be picked for the next 10 s.
  background->stop_all_actions();
  background->run(act::delay(10));

  current_character = next_character;
  eng::Node* p = passengers[current_character];
  passenger::clear(p);
  passenger::set(p, 0, kDanceClips[eng::Rng::get().int_in(1, 4)], false);
  once_after("change_character", 3, [this](float dt) { change_character(dt); });
  passport_check_setting->Show_Panal();
}

// ---- timed steps, in the order they run ----

void passport_check::character_entry() {
  eng::Node* p = passengers[current_character];
  p->run(act::sequence(
      {act::move_to(kWalkSeconds, kDeskSpot), act::call([p] { passenger::clear(p); }), act::call([this, p] {
         Animatiom_play(p);
         card->run(act::scale_to(0.5, 1.0f));
         card_tap_area->set_tag(kTapReady);
       }),
       act::delay(1), act::call([] { passport_check_hand->Blink(kCardHint, 0, 0, 0.7f, -1); })}));
}

void passport_check::create_name_popup() {
  name_popup = eng::Layer::create();
  add_child(name_popup, kPopupZ);
  name_popup->set_scale(0);
  name_popup->set_position(kPopupParked);

  eng::Sprite* dim = eng::Sprite::create("black_transperent_image.png");
  dim->set_position(kScreenCentre);
  name_popup->add_child(dim);
  eng::Sprite* panel = eng::Sprite::create("name_popup.png");
  panel->set_position(kScreenCentre);
  name_popup->add_child(panel);
  ok_button = eng::Sprite::create("btn_ok.png");
  ok_button->set_position(kOkAt);
  ok_button->set_opacity(kOkGrey);
  name_popup->add_child(ok_button);

  // A child of the popup, so it cannot be seen or touched while the popup is closed.
  name_field = eng::TextField::create("Username:", "arial.ttf", 25);
  name_field->set_position(kFieldAt);
  name_popup->add_child(name_field, kFieldZ);
  name_field->set_placeholder("Enter Username");
  name_field->set_placeholder_color({0, 0, 0});
  name_field->set_max_length_enabled(true);
  name_field->set_max_length(kMaxNameLength);
  name_field->set_text_color({0, 0, 0});
  name_field->on_event([this](eng::TextField* field, eng::FieldEvent e) { textFieldEvent(field, e); });
}

void passport_check::open_name_popup() {
  name_field->set_enabled(true);
  name_field->set_text("");
  ok_button->set_opacity(kOkGrey);
  letter_count = 0;
  name_popup->set_position({0, 0});
  name_popup->run(act::ease(eng::Ease::back_out, act::scale_to(1, 1.0f)));
}

void passport_check::textFieldEvent(eng::TextField* field, eng::FieldEvent event) {
  switch (event) {
    case eng::FieldEvent::insert: {
      const std::string& text = field->text();
      eng::log_debug("textfield lenth : %d", int(field->char_count()));
      // Every insertion stores the whole text; deleting does not, so the entry keeps the last insert.
      if (next_character >= 1 && next_character <= 4) {
        userName[next_character] = text;
        eng::log_text(std::string(kNameOrdinals[next_character]) + " names " + userName[next_character]);
      }
      // The character just typed, decoded, so a name holding an accented letter still counts the
      // letters after it. Only plain ASCII letters count.
      const std::string& inserted = field->last_inserted();
      if (std::optional<LastChar> ch = last_character(inserted)) {
        eng::log_text("ch : " + std::string(ch->bytes));
        eng::log_debug("ascii : %d", int(ch->code));
        if (ascii_letter(ch->code)) letter_count += 1;
      }
      if (!text.empty() && letter_count > 0) ok_button->set_opacity(kOkLit);
      break;
    }
    case eng::FieldEvent::delete_backward:
      if (field->text().empty()) {
        ok_button->set_opacity(kOkGrey);
        letter_count = 0;
      }
      break;
    case eng::FieldEvent::detach:
      kept_text = field->text();
      break;
    case eng::FieldEvent::attach:
      break;
  }
}

void passport_check::Animatiom_play(eng::Node* character) {
  table->stop_all_actions();
  passenger::add_random_idle(character);
  table->run(
      act::sequence({act::delay(kIdleEvery), act::call([this, character] { Animatiom_play(character); })}));
}

void passport_check::change_character(float) {
  Touch_Disable();
  next_character = current_character + 1;
  eng::log_debug("current_character %d", current_character);
  eng::log_debug("next_character %d", next_character);

  if (current_character <= 4) {
    table->stop_all_actions();
    eng::Node* leaving = passengers[current_character];
    passenger::clear(leaving);
    passenger::set(leaving, 0, "Side_Walk_2_EB", true);
    leaving->run(act::move_to(kWalkSeconds, kExitSpot));
  }

  if (next_character <= 4) {
    table->stop_all_actions();
    eng::Node* p = passengers[next_character];
    p->run(act::sequence({act::delay(1), act::move_to(kWalkSeconds, kDeskSpot), act::call([this, p] {
                            passenger::clear(p);
                            card_tap_area->set_tag(kTapReady);
                            Touch_Enable();
                          }),
                          act::call([this, p] { Animatiom_play(p); }), act::delay(1),
                          act::call([] { passport_check_hand->Blink(kCardHint, 0, 0, 0.7f, -1); })}));
    card_label->set_visible(false);
    card_label->set_text("");
  }

  if (current_character < 4) {
    once_after("change_item", 1, [this](float dt) { change_item(dt); });
  } else if (current_character == 4) {
    passport_check_hand->Particle(kScreenCentre, 1, true);
    appriciation();
    once_after("change_view_next", 3, [this](float dt) { change_view_next(dt); });
  }
}

void passport_check::change_item(float) {
  // The card pops up again just after the next passenger reaches the desk.
  card->run(act::sequence({act::delay(5.2), act::scale_to(0.5, 1.0f)}));
  card->set_picture(eng::format("char_passport_%d.png", next_character));
  card_photo->set_picture(eng::format("char_symbol_%d.png", next_character));
  card_photo->set_opacity(kCardPhotoDim);
}

void passport_check::change_view_next(float) {
  eng::Director::get().replace(luggage_view::createScene(), eng::Transition::fade(1));
}
