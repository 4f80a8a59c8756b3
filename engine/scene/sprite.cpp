/*
 * Loads a sprite's picture through the shared texture cache, holds one texture reference until
 * replacement or destruction, and sizes the sprite from the manifest.
 */
#include "engine/scene/sprite.h"

#include "engine/core/log.h"
#include "engine/core/make.h"
#include "engine/scene/manifest.h"
#include "engine/scene/textures.h"

namespace eng {

Sprite* Sprite::create(std::string_view picture) {
  Sprite* sprite = make<Sprite>();
  if (sprite != nullptr) sprite->init_with_picture(picture);
  return sprite;
}

Sprite* Sprite::create_empty() {
  return make<Sprite>();
}

Sprite::Sprite() {
  set_anchor({0.5f, 0.5f});
}

Sprite::~Sprite() {
  if (texture_ != nullptr) texture_->release();
}

bool Sprite::init_with_picture(std::string_view file) {
  set_picture(file);
  return true;
}

void Sprite::set_picture(std::string_view file) {
  if (file.empty()) {
    log_debug("sprite: empty picture name ignored");
    return;
  }
  Texture* next = Textures::get().load(file);
  // Retain comes before release: if both names give the same texture, its count cannot touch zero
  // in between.
  next->retain();
  if (texture_ != nullptr) texture_->release();
  texture_ = next;
  picture_ = std::string(file);
  set_content_size(Manifest::get().picture_size(file));
}

}  // namespace eng
