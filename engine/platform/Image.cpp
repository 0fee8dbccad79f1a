#include "engine/platform/Image.h"

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {
namespace {

// std::lround, inline: halves away from zero. Taking the whole part off a float is exact.
long RoundHalfAway(float v) {
  const long whole = static_cast<long>(v);
  const float part = v - static_cast<float>(whole);
  return whole + (part >= 0.5f) - (part <= -0.5f);
}

// The four channels of a pixel side by side, worked out as one channel would be: a + (b - a) * t
// in floats, rounded as RoundHalfAway does (a comparison gives -1 where it holds).
typedef float Floats __attribute__((vector_size(16)));
typedef int32_t Channels __attribute__((vector_size(16)));
typedef uint8_t PixelBytes __attribute__((vector_size(4)));

Channels LoadPixel(const uint8_t* p) {
  PixelBytes bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return __builtin_convertvector(bytes, Channels);
}

Channels Round(Floats v) {
  const Channels whole = __builtin_convertvector(v, Channels);
  const Floats part = v - __builtin_convertvector(whole, Floats);
  return whole - (part >= 0.5f) + (part <= -0.5f);
}

Channels Lerp(Channels a, Channels b, float t) {
  return Round(__builtin_convertvector(a, Floats) + __builtin_convertvector(b - a, Floats) * t);
}

constexpr uint64_t kMaxBytes = uint64_t{1} << 30;

uint8_t Scale(uint8_t value, uint8_t factor) { return static_cast<uint8_t>((value * factor + 127) / 255); }

}  // namespace

Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  bytes_.resize(static_cast<size_t>(width_) * height_ * 4);
  if (fill == Rgba8{} || bytes_.empty()) return;  // the bytes start as zeros
  // One pixel, then the filled part copied after itself until the picture is full.
  std::memcpy(bytes_.data(), &fill, 4);
  for (size_t filled = 4; filled < bytes_.size(); filled *= 2)
    std::memcpy(bytes_.data() + filled, bytes_.data(), std::min(filled, bytes_.size() - filled));
}

Image Image::Resized(int width, int height) const {
  Image out(width, height);
  if (Empty() || out.Empty()) return out;
  const float sx = static_cast<float>(width_) / out.width_;
  const float sy = static_cast<float>(height_) / out.height_;
  // Sample at pixel centres so that a 1:1 resize is exact. The columns sampled, and how far
  // between them, are the same on every row: worked out once, as byte offsets.
  struct Column {
    size_t left;
    size_t right;
    float t;
  };
  std::vector<Column> columns(static_cast<size_t>(out.width_));
  for (int x = 0; x < out.width_; ++x) {
    const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(width_ - 1));
    const int x0 = static_cast<int>(fx);
    columns[x] = {static_cast<size_t>(x0) * 4, static_cast<size_t>(std::min(x0 + 1, width_ - 1)) * 4, fx - x0};
  }
  uint8_t* to = out.bytes_.data();
  for (int y = 0; y < out.height_; ++y) {
    const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(height_ - 1));
    const int y0 = static_cast<int>(fy);
    const int y1 = std::min(y0 + 1, height_ - 1);
    const float ty = fy - y0;
    const uint8_t* upper = &bytes_[static_cast<size_t>(y0) * width_ * 4];
    const uint8_t* lower = &bytes_[static_cast<size_t>(y1) * width_ * 4];
    for (const Column& c : columns) {
      const Channels top = Lerp(LoadPixel(upper + c.left), LoadPixel(upper + c.right), c.t);
      const Channels bottom = Lerp(LoadPixel(lower + c.left), LoadPixel(lower + c.right), c.t);
      const PixelBytes pixel = __builtin_convertvector(Lerp(top, bottom, ty), PixelBytes);
      std::memcpy(to, &pixel, sizeof pixel);
      to += sizeof pixel;
    }
  }
  return out;
}

void Image::Blend(const Image& source, int x, int y, Rgba8 tint) {
  // Only the overlap is walked. A clear source pixel leaves the target as it is, and an opaque one
  // or one on a clear target is the tinted source pixel itself: the blend below gives exactly
  // that, so those pixels, most of a line of text, skip its arithmetic.
  const int fromX = std::max(0, -x), toX = std::min(source.width_, width_ - x);
  const int fromY = std::max(0, -y), toY = std::min(source.height_, height_ - y);
  // A white tint keeps the colour channels and an opaque one the alpha (a value scaled by 255 is
  // itself).
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  const bool opaque = tint.a == 255;
  for (int sy = fromY; sy < toY; ++sy) {
    const uint8_t* from = &source.bytes_[(static_cast<size_t>(sy) * source.width_ + fromX) * 4];
    uint8_t* to = &bytes_[(static_cast<size_t>(y + sy) * width_ + x + fromX) * 4];
    for (int sx = fromX; sx < toX; ++sx, from += 4, to += 4) {
      const uint8_t alpha = opaque ? from[3] : Scale(from[3], tint.a);
      if (alpha == 0) continue;
      const Rgba8 s = white ? Rgba8{from[0], from[1], from[2], alpha}
                            : Rgba8{Scale(from[0], tint.r), Scale(from[1], tint.g), Scale(from[2], tint.b), alpha};
      if (s.a == 255 || to[3] == 0) {
        to[0] = s.r, to[1] = s.g, to[2] = s.b, to[3] = s.a;
        continue;
      }
      const float sa = s.a / 255.0f;
      const float da = to[3] / 255.0f;
      const float outA = sa + da * (1.0f - sa);
      // Each colour channel as (source * sa + target * da * (1 - sa)) / outA, rounded, the three
      // side by side (the alpha lane's result is not used).
      const Floats source = __builtin_convertvector(Channels{s.r, s.g, s.b, 0}, Floats);
      const Floats target = __builtin_convertvector(LoadPixel(to), Floats);
      const PixelBytes blended = __builtin_convertvector(Round((source * sa + target * da * (1.0f - sa)) / outA), PixelBytes);
      to[0] = blended[0], to[1] = blended[1], to[2] = blended[2];
      to[3] = static_cast<uint8_t>(RoundHalfAway(outA * 255));
    }
  }
}

// libpng's own reader turns every PNG (palette, grey, 16-bit, interlaced) into 8-bit RGBA; the
// game reads no other image format, so no loader of other codecs is linked in.
std::optional<Image> Image::LoadPng(const std::filesystem::path& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.string().c_str()) == 0) {
    Log::Error(fmt::format("Image: cannot load '{}': {}", path.string(), png.message));
    return std::nullopt;
  }
  png.format = PNG_FORMAT_RGBA;
  // 16-bit files are taken as sRGB like 8-bit ones and scaled down, not as linear light.
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  // A header that claims more pixels than a surface can hold is a broken file, not an allocation.
  if (uint64_t{png.width} * png.height * 4 > kMaxBytes) {
    Log::Error(fmt::format("Image: cannot load '{}': {}x{} pixels is too large", path.string(), png.width, png.height));
    png_image_free(&png);
    return std::nullopt;
  }
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  // Frees libpng's state on success and failure alike.
  if (png_image_finish_read(&png, nullptr, image.bytes_.data(), 0, nullptr) == 0) {
    Log::Error(fmt::format("Image: cannot load '{}': {}", path.string(), png.message));
    return std::nullopt;
  }
  return image;
}

bool Image::SavePng(const std::filesystem::path& path) const {
  if (Empty()) {
    Log::Error(fmt::format("Image: refusing to save an empty image to '{}'", path.string()));
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width_);
  png.height = static_cast<png_uint_32>(height_);
  png.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&png, path.string().c_str(), 0, bytes_.data(), 0, nullptr) == 0) {
    Log::Error(fmt::format("Image: cannot save '{}': {}", path.string(), png.message));
    return false;
  }
  return true;
}

}  // namespace engine
