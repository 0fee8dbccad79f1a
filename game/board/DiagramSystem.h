#pragma once
// The board that woke last, for the hint booster. Never cleared: after a reload it reads as
// null (the board is destroyed) until the next board wakes.
#include "engine/core/Ref.h"

class Diagram;

class DiagramSystem {
 public:
  DiagramSystem() = delete;

  static Diagram* CurrentDiagram();
  static void SetDiagram(Diagram* diagram);
  static void ResetForTests();

 private:
  static inline engine::Ref<Diagram> _currentDiagram;
};
