#pragma once
// A sprite shows one picture; its content size is the picture's size. An empty sprite shows nothing
// and exists to carry actions or children.

#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace eng {

class Texture;

class Sprite : public Node {
 public:
  // An unknown picture gives one log line and the manifest's default size, never null.
  static Sprite* create(std::string_view picture);
  static Sprite* create_empty();
  Sprite();
  ~Sprite() override;

  // The new picture brings its own size; position, anchor, scale, flips, colour and the rest stay.
  void set_picture(std::string_view file);
  const std::string& picture() const { return picture_; }
  std::string_view picture_file() const override { return picture_; }
  Texture* texture() const { return texture_; }

  // Drawing only: the box, the anchor and the children do not change.
  void set_flip_x(bool on) { flip_x_ = on; }
  void set_flip_y(bool on) { flip_y_ = on; }
  bool flip_x() const { return flip_x_; }
  bool flip_y() const { return flip_y_; }

 protected:
  // For kinds built on a sprite: call from init after Sprite::init().
  bool init_with_picture(std::string_view file);

 private:
  std::string picture_;
  Texture* texture_ = nullptr;
  bool flip_x_ = false;
  bool flip_y_ = false;
};

}  // namespace eng
