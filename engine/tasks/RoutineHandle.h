#pragma once
#include <cstdint>

namespace engine {

// Names one started routine; stays valid (and simply stops matching) after the routine ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsSet() const { return id_ != 0; }
  uint64_t id() const { return id_; }
  bool operator==(const RoutineHandle& other) const { return id_ == other.id_; }

 private:
  friend class Routines;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

}  // namespace engine
