#pragma once
// Storage for a copy that a frame makes again and again (the hooks of a phase, the update order
// as a pass begins), kept from one frame to the next so that steady frames allocate nothing. A
// copy made while the storage is in use (a pass inside a pass) gets storage of its own.
#include <vector>

namespace engine {

template <class T>
class Scratch {
 public:
  class Lease {
   public:
    explicit Lease(Scratch& scratch) : scratch_(scratch.busy_ ? nullptr : &scratch) {
      if (scratch_) scratch_->busy_ = true;
    }
    ~Lease() {
      if (!scratch_) return;
      scratch_->items_.clear();
      scratch_->busy_ = false;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& items() { return scratch_ ? scratch_->items_ : own_; }

   private:
    Scratch* scratch_;
    std::vector<T> own_;
  };

 private:
  std::vector<T> items_;
  bool busy_ = false;
};

}  // namespace engine
