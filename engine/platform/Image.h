#pragma once
// CPU pixels, 8-bit RGBA rows from the top: what PNG files, screenshots and text rasterizing produce.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

struct Rgba8 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  bool operator==(const Rgba8&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // (0, 0) is the top-left pixel; out-of-range reads give transparent black, writes are ignored.
  // Inline: pictures are made pixel by pixel.
  Rgba8 GetPixel(int x, int y) const {
    if (!Contains(x, y)) return {};
    const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  void SetPixel(int x, int y, Rgba8 colour) {
    if (!Contains(x, y)) return;
    uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
  }

  // width * height * 4 bytes, row after row from the top.
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t>& Bytes() { return bytes_; }

  // Bilinear; the emoji font comes in one bitmap size only.
  Image Resized(int width, int height) const;
  // Source-over blend of `source` with its top-left at (x, y), its colour channels scaled by `tint`.
  void Blend(const Image& source, int x, int y, Rgba8 tint = {255, 255, 255, 255});

  // Failures are logged with the path; Load returns nothing then, Save false.
  static std::optional<Image> LoadPng(const std::filesystem::path& path);
  bool SavePng(const std::filesystem::path& path) const;

 private:
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
