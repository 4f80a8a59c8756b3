#include "engine/core/ref.h"

namespace eng {

void Ref::release() {
  if (--count_ == 0) delete this;
}

Ref* Ref::autorelease() {
  Pool::get().add(this);
  return this;
}

Pool& Pool::get() {
  // Never destroyed: globals that hold nodes may still reach it while the process exits.
  static Pool& pool = *new Pool();
  return pool;
}

void Pool::drain() {
  // Releasing may destroy objects whose destructors autorelease again; keep draining until empty.
  while (!objects_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
  }
}

}  // namespace eng
