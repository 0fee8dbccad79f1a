#pragma once
// Linear RGBA with float channels, nominally 0..1. A default Color is (0, 0, 0, 0), like any
// plain struct; the three-channel constructor gives an opaque colour.
#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static const Color white, black, clear, red, green, blue, yellow, gray, grey, cyan, magenta;

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Channel-wise, as when tinting a sprite.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  friend constexpr Color operator*(float s, const Color& c) { return c * s; }
  // Approximate: squared distance over the four channels below 1e-10.
  constexpr bool operator==(const Color& o) const {
    Color d = *this - o;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
  }
  constexpr bool operator!=(const Color& o) const { return !(*this == o); }

  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) { return x + (y - x) * t; }

  static constexpr Color FromRGBA32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Packed as 0xRRGGBBAA, the way colours are written in hex.
  static constexpr Color FromRGBA32(uint32_t rgba) {
    return FromRGBA32(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                      static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba));
  }
  // Channels are clamped to 0..1 and rounded to the nearest byte; 0xRRGGBBAA.
  uint32_t ToRGBA32() const {
    return uint32_t{ToByte(r)} << 24 | uint32_t{ToByte(g)} << 16 | uint32_t{ToByte(b)} << 8 | ToByte(a);
  }
  static uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
  }
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
// (255, 235, 4): a warmer yellow than pure (1, 1, 0).
inline constexpr Color Color::yellow{1, 0.921568632f, 0.0156862754f, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};

}  // namespace engine
