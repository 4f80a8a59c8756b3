#pragma once
// The application base: the platform calls these hooks.

namespace eng {

class AppBase {
 public:
  virtual ~AppBase() = default;
  virtual bool on_launched() = 0;
  virtual void on_background() = 0;
  virtual void on_foreground() = 0;
  virtual void set_gl_context_attributes() {}
};

}  // namespace eng
