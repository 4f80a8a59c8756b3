#pragma once
// Every services test runs on its own hand-moved clock and leaves the shared services as it found them.

#include <gtest/gtest.h>

#include "engine/core/ticks.h"
#include "engine/services/platform.h"
#include "engine/services/store.h"

namespace eng {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clean();
    set_service_clock([this] { return now_; });
  }
  void TearDown() override {
    clean();
    set_service_clock({});
  }
  void advance(double seconds) { now_ += to_ticks(seconds); }

  Ticks now_ = 0;

 private:
  static void clean() {
    reset_services();
    Store::get().use_memory();
  }
};

}  // namespace eng
