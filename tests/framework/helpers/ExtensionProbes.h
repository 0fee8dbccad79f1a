#pragma once
// Types that the extension-listing tests ask about, and an interface one of them implements.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace extensiontest {

class IRound {
 public:
  virtual ~IRound() = default;
};

class Shape : public engine::Behaviour {};
class Circle : public Shape, public IRound {
 public:
  static int Grow(Circle*) { return 1; }  // registered on a type that is not sealed
};
class Square : public Shape {};

}  // namespace extensiontest
