#pragma once
// A handle to a GPU texture made by Renderer2D. Copies share the texture; it is freed with the last
// copy or with its renderer, whichever comes first (then the handle reads invalid but keeps its size).
#include <memory>

namespace engine {

struct TextureData;

class Texture {
 public:
  Texture() = default;

  int Width() const;
  int Height() const;
  bool Valid() const;
  explicit operator bool() const { return Valid(); }
  // Identity: two handles are equal when they share one texture.
  bool operator==(const Texture& other) const { return data_ == other.data_; }

 private:
  friend class Renderer2D;
  explicit Texture(std::shared_ptr<TextureData> data) : data_(std::move(data)) {}

  std::shared_ptr<TextureData> data_;
};

}  // namespace engine
