/*
 * Hands out shared textures by file name; the reference that comes with creating a texture is the
 * cache's own, so a count of 1 marks an entry that remove_unused() may drop.
 */
#include "engine/scene/textures.h"

#include <new>

namespace eng {

Textures& Textures::get() {
  // Never destroyed: sprites released during shutdown may still let go of their textures.
  static Textures* instance = new Textures();
  return *instance;
}

Texture* Textures::load(std::string_view file) {
  auto it = entries_.find(file);
  if (it != entries_.end()) return it->second;
  auto* texture = new Texture(std::string(file));
  entries_.emplace(std::string(file), texture);
  return texture;
}

Texture* Textures::find(std::string_view file) const {
  auto it = entries_.find(file);
  return it == entries_.end() ? nullptr : it->second;
}

int Textures::users(std::string_view file) const {
  const Texture* texture = find(file);
  // With two sprites showing the picture the count is 3, so this gives 2.
  return texture == nullptr ? -1 : texture->ref_count() - 1;
}

std::size_t Textures::remove_unused() {
  std::size_t dropped = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second->ref_count() == 1) {
      it->second->release();
      it = entries_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  removed_ += dropped;
  return dropped;
}

void Textures::reset() {
  // Moving the map out first leaves the cache already empty while the releases run.
  auto entries = std::move(entries_);
  entries_.clear();
  for (auto& [file, texture] : entries) texture->release();
  removed_ = 0;
}

}  // namespace eng
