#pragma once
// Intrusive reference counting and the per-frame autorelease pool.

#include <vector>

namespace eng {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++count_; }
  void release();
  // Hands one reference to the pool; it is released when the pool drains at the end of the frame.
  Ref* autorelease();
  int ref_count() const { return count_; }

 protected:
  Ref() = default;
  virtual ~Ref() = default;

 private:
  int count_ = 1;
};

// The objects handed to the pool since the last drain.
class Pool {
 public:
  static Pool& get();
  void add(Ref* object) { objects_.push_back(object); }
  void drain();
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

}  // namespace eng
