#pragma once

namespace engine {

// A routine wait of some seconds of unscaled time: it ignores the time scale.
class WaitForSecondsRealtime {
 public:
  explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
  float seconds() const { return seconds_; }

 private:
  float seconds_;
};

}  // namespace engine
