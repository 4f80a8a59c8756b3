#pragma once
// A string-keyed map that holds one reference on each value and refuses null.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace eng {

template <class T>
class RefMap {
 public:
  RefMap() = default;
  RefMap(const RefMap&) = delete;
  RefMap& operator=(const RefMap&) = delete;
  ~RefMap() { clear(); }

  // Returns false (and leaves the key absent) for a null value.
  bool insert(const std::string& key, T* value) {
    if (value == nullptr) {
      log_text("refused to store a null object under \"" + key + "\"");
      return false;
    }
    value->retain();
    auto [it, fresh] = items_.try_emplace(key, value);
    if (!fresh) {
      T* old = it->second;
      it->second = value;
      old->release();
    }
    return true;
  }

  T* at(std::string_view key) const {
    auto it = items_.find(std::string(key));
    return it == items_.end() ? nullptr : it->second;
  }
  bool contains(std::string_view key) const { return at(key) != nullptr; }

  void erase(std::string_view key) {
    auto it = items_.find(std::string(key));
    if (it == items_.end()) return;
    T* old = it->second;
    items_.erase(it);
    old->release();
  }

  void clear() {
    auto items = std::move(items_);
    items_.clear();
    for (auto& [key, value] : items) value->release();
  }

  std::size_t size() const { return items_.size(); }

 private:
  std::map<std::string, T*> items_;
};

}  // namespace eng
