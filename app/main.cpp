// Desktop host: boots the engine and runs the frame loop.
#include "engine/core/Engine.h"

int main() {
  engine::Engine::Boot();
  engine::Engine::Shutdown();
  return 0;
}
