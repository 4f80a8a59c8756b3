#pragma once
// Keeps one reference on an engine object for the life of a scope.

namespace eng {

template <class T>
class Held {
 public:
  Held() = default;
  explicit Held(T* object) : object_(object) {
    if (object_ != nullptr) object_->retain();
  }
  Held(const Held& other) : Held(other.object_) {}
  Held& operator=(const Held& other) {
    Held copy(other);
    std::swap(object_, copy.object_);
    return *this;
  }
  ~Held() {
    if (object_ != nullptr) object_->release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

}  // namespace eng
