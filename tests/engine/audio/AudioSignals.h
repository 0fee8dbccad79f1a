#pragma once
// Test signals for the audio module: generated tones in, level and frequency of the mix out.
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace engine::test {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// 441 Hz fits the rate in exactly 100 samples, so a looped clip has no seam.
inline std::vector<float> Sine(float hz, float seconds, int rate = kRate, int channels = 1, float amplitude = 0.5f) {
  const auto frames = static_cast<size_t>(seconds * static_cast<float>(rate));
  std::vector<float> samples;
  samples.reserve(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i) {
    const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate;
    for (int c = 0; c < channels; ++c) samples.push_back(amplitude * static_cast<float>(std::sin(phase)));
  }
  return samples;
}

inline float Rms(std::span<const float> mix, int channels = kChannels) {
  double sum = 0.0;
  size_t count = 0;
  for (size_t i = 0; i < mix.size(); i += static_cast<size_t>(channels), ++count) sum += mix[i] * mix[i];
  return count == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

// Sign changes of the first channel; two per period of a tone.
inline int ZeroCrossings(std::span<const float> mix, int channels = kChannels) {
  int crossings = 0;
  for (size_t i = static_cast<size_t>(channels); i < mix.size(); i += static_cast<size_t>(channels)) {
    if ((mix[i - static_cast<size_t>(channels)] < 0.0f) != (mix[i] < 0.0f)) ++crossings;
  }
  return crossings;
}

}  // namespace engine::test
