#pragma once
// Two-phase creation: allocate without throwing, run init, hand to the pool; null when either fails.

#include <new>
#include <utility>

namespace eng {

template <class T, class... A>
T* make(A&&... args) {
  T* object = new (std::nothrow) T();
  if (object == nullptr) return nullptr;
  if (!object->init(std::forward<A>(args)...)) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace eng
