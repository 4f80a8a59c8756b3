#pragma once
// Picture items and the menus that hold them: an item fires when a touch that began on it ends on it.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace eng {

class MenuItem : public Node {
 public:
  using Callback = std::function<void()>;

  // The selected picture may be the same file as the normal one.
  static MenuItem* create(std::string_view normal, std::string_view selected, Callback fn);
  bool init(std::string_view normal, std::string_view selected, Callback fn);

  // The content size follows the normal picture.
  void set_normal_picture(std::string_view file);
  const std::string& normal_picture() const { return normal_; }
  void set_selected_picture(std::string_view file) { selected_picture_ = std::string(file); }
  const std::string& selected_picture() const { return selected_picture_; }
  std::string_view picture_file() const override { return normal_; }
  // What the item shows now: the selected picture while a finger rests on it.
  const std::string& shown_picture() const { return selected_ ? selected_picture_ : normal_; }

  void set_callback(Callback fn) { callback_ = std::move(fn); }
  bool selected() const { return selected_; }
  void set_selected(bool on) { selected_ = on; }
  void activate();

 private:
  std::string normal_;
  std::string selected_picture_;
  bool selected_ = false;
  Callback callback_;
};

class Menu : public Node {
 public:
  static Menu* create(std::initializer_list<MenuItem*> items = {});
  static Menu* create(const std::vector<MenuItem*>& items);
  bool init(const std::vector<MenuItem*>& items);

  bool corner_positioned() const override { return true; }
  void set_enabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  // The item a world point would press: the topmost hit item, or null.
  MenuItem* item_at(Vec2f world) const;

 private:
  bool began(int touch, Vec2f world);
  void moved(int touch, Vec2f world);
  void ended(int touch, Vec2f world);
  void cancelled(int touch);
  MenuItem* pressed(int touch) const;

  bool enabled_ = true;
  // The item each finger pressed; looked up among the children again on every use.
  std::map<int, MenuItem*> pressed_;
};

}  // namespace eng
