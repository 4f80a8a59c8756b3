/*
 * Turns touches on a menu into button presses. The menu registers one touch handler, remembers
 * which item each finger went down on, and keeps that item highlighted while its finger is over
 * it. Lifting the finger over the same item runs its callback; a cancelled touch only clears the
 * highlight.
 */
#include "engine/widgets/menu.h"

#include <algorithm>

#include "engine/core/held.h"
#include "engine/core/make.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/manifest.h"
#include "engine/widgets/ui_button.h"

namespace eng {

MenuItem* MenuItem::create(std::string_view normal, std::string_view selected, Callback fn) {
  return make<MenuItem>(normal, selected, std::move(fn));
}

bool MenuItem::init(std::string_view normal, std::string_view selected, Callback fn) {
  if (!Node::init()) return false;
  set_anchor({0.5f, 0.5f});
  set_normal_picture(normal);
  selected_picture_ = std::string(selected);
  callback_ = std::move(fn);
  return true;
}

// The normal picture alone sets the item's size, so changing it also changes the area that can be
// hit.
void MenuItem::set_normal_picture(std::string_view file) {
  normal_ = std::string(file);
  set_content_size(Manifest::get().picture_size(file));
}

void MenuItem::activate() {
  if (!callback_) return;
  // A copy: the action may swap the callback or take the item out of the scene.
  Callback fn = callback_;
  // Nothing may touch the item's members after this call.
  fn();
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
  return make<Menu>(std::vector<MenuItem*>(items));
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
  return make<Menu>(items);
}

bool Menu::init(const std::vector<MenuItem*>& items) {
  if (!Node::init()) return false;
  set_anchor({0.5f, 0.5f});
  set_content_size(window_content_size);
  for (MenuItem* item : items) {
    // Null entries are skipped.
    if (item != nullptr) add_child(item);
  }
  TouchHandlers h;
  h.swallow = true;
  h.began = [this](Touch* t, Event*) { return began(t->id, t->location); };
  h.moved = [this](Touch* t, Event*) { moved(t->id, t->location); };
  h.ended = [this](Touch* t, Event*) { ended(t->id, t->location); };
  h.cancelled = [this](Touch* t, Event*) { cancelled(t->id); };
  EventDispatcher::get().add_touch(this, std::move(h));
  return true;
}

// Searches from the last child back, so where items overlap the later one in the list wins.
MenuItem* Menu::item_at(Vec2f world) const {
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item != nullptr && widget_hit(*item, enabled_, world)) return item;
  }
  return nullptr;
}

// The stored pointer is only compared with the current children, never followed, until it is found
// among them.
MenuItem* Menu::pressed(int touch) const {
  auto it = pressed_.find(touch);
  if (it == pressed_.end()) return nullptr;
  // The item may have been taken out of the menu since the finger went down.
  const auto& kids = children();
  return std::find(kids.begin(), kids.end(), it->second) != kids.end() ? it->second : nullptr;
}

bool Menu::began(int touch, Vec2f world) {
  MenuItem* item = item_at(world);
  if (item == nullptr) return false;
  pressed_[touch] = item;
  item->set_selected(true);
  return true;
}

void Menu::moved(int touch, Vec2f world) {
  // The finger stays tied to its first item: sliding off clears the highlight, sliding back
  // restores it, and other items do not react.
  if (MenuItem* item = pressed(touch)) item->set_selected(widget_hit(*item, enabled_, world));
}

void Menu::ended(int touch, Vec2f world) {
  MenuItem* item = pressed(touch);
  // Forgotten before the callback runs, so the callback finds no press left for this finger.
  pressed_.erase(touch);
  if (item == nullptr) return;
  item->set_selected(false);
  if (widget_hit(*item, enabled_, world)) {
    // Keeps the item alive if its callback takes it out of the menu.
    Held<MenuItem> keep(item);
    item->activate();
  }
}

void Menu::cancelled(int touch) {
  MenuItem* item = pressed(touch);
  pressed_.erase(touch);
  if (item != nullptr) item->set_selected(false);
}

}  // namespace eng
