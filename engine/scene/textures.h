#pragma once
// The texture cache: pictures are loaded once by file name and shared. The cache keeps one reference on
// every entry; sprites hold another while they show the picture, so "unused" means only the cache holds it.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace eng {

class Texture : public Ref {
 public:
  const std::string& file() const { return file_; }

 private:
  friend class Textures;
  explicit Texture(std::string file) : file_(std::move(file)) {}
  std::string file_;
};

class Textures {
 public:
  static Textures& get();

  // The shared entry for a picture, loaded on first use. The caller retains it to keep it.
  Texture* load(std::string_view file);
  Texture* find(std::string_view file) const;
  bool cached(std::string_view file) const { return find(file) != nullptr; }
  // References held on an entry beyond the cache's own; -1 when the picture is not cached.
  int users(std::string_view file) const;
  std::size_t size() const { return entries_.size(); }

  // Drops every entry that only the cache holds; returns how many went.
  std::size_t remove_unused();
  // Entries dropped by remove_unused since the last reset.
  std::size_t removed() const { return removed_; }

  // New run: the cache lets go of everything; textures still shown stay alive with their sprites.
  void reset();

 private:
  std::map<std::string, Texture*, std::less<>> entries_;
  std::size_t removed_ = 0;
};

}  // namespace eng
