#pragma once
// A count of the changes that can alter what the renderers and canvases draw, or in which order:
// a behaviour enabled or disabled, an object activated or tagged, a component added, a transform
// given another parent or moved among its siblings, a sorting order or render mode set. The draw
// lists (the main camera, the world's renderers, the canvases and what they hold) are kept
// between frames and made again only when the count moved, so a steady frame walks no scene.
// The lists hold handles, so an object destroyed in between reads as gone, never as freed memory.
#include <cstdint>

namespace engine {

class SceneChanges {
 public:
  static uint64_t Count() { return count_; }
  static void Touch() { ++count_; }

 private:
  static inline uint64_t count_ = 1;
};

// A list made from the scene, kept while the scene has not changed since.
template <class List>
class SceneCache {
 public:
  template <class Make>
  List& Get(Make&& make) {
    if (const uint64_t now = SceneChanges::Count(); madeAt_ != now) {
      list_.clear();
      make(list_);
      madeAt_ = now;
    }
    return list_;
  }
  void Drop() {
    list_.clear();
    madeAt_ = 0;
  }

 private:
  uint64_t madeAt_ = 0;
  List list_;
};

}  // namespace engine
