#pragma once
// Keeps every request that reached the device, for tests and headless runs.
#include <string>
#include <vector>

#include "sdk/haptics/VibrationBackend.h"

namespace Vibration {

struct VibrationRecord {
  enum class Kind { Preset, Emphasis, Constant };
  Kind kind = Kind::Preset;
  VibrationPreset preset = VibrationPreset::Selection;  // Preset only
  float amplitude = 0.0f;
  float frequency = 0.0f;
  float duration = 0.0f;  // Constant only

  // "preset MediumImpact", "emphasis 0.50 0.50", "constant 0.50 0.50 0.10".
  std::string ToString() const;
};

class RecordingVibrationBackend : public VibrationBackend {
 public:
  void Preset(VibrationPreset preset) override;
  void Emphasis(float amplitude, float frequency) override;
  void Constant(float amplitude, float frequency, float duration) override;

  const std::vector<VibrationRecord>& Records() const { return records_; }
  std::vector<std::string> Lines() const;
  void Clear() { records_.clear(); }

 private:
  std::vector<VibrationRecord> records_;
};

}  // namespace Vibration
