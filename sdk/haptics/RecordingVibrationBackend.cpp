/*
 * Appends one record per request, in order of arrival, and turns records into text only when
 * asked. The kind set on a record decides which of its fields ToString reads; the others keep
 * their defaults.
 */
#include "sdk/haptics/RecordingVibrationBackend.h"

#include <fmt/format.h>

namespace Vibration {

std::string VibrationRecord::ToString() const {
  switch (kind) {
    case Kind::Preset: return fmt::format("preset {}", Vibration::ToString(preset));
    case Kind::Emphasis: return fmt::format("emphasis {:.2f} {:.2f}", amplitude, frequency);
    case Kind::Constant: return fmt::format("constant {:.2f} {:.2f} {:.2f}", amplitude, frequency, duration);
  }
  // Reached only when kind holds a number outside the enum.
  return "?";
}

void RecordingVibrationBackend::Preset(VibrationPreset preset) {
  VibrationRecord record;
  record.kind = VibrationRecord::Kind::Preset;
  record.preset = preset;
  records_.push_back(record);
}

void RecordingVibrationBackend::Emphasis(float amplitude, float frequency) {
  VibrationRecord record;
  record.kind = VibrationRecord::Kind::Emphasis;
  record.amplitude = amplitude;
  record.frequency = frequency;
  records_.push_back(record);
}

void RecordingVibrationBackend::Constant(float amplitude, float frequency, float duration) {
  // The values are matched to the fields by position, so this list must follow the declaration
  // order in VibrationRecord. Selection merely fills the preset, which a constant vibration does
  // not use.
  records_.push_back({VibrationRecord::Kind::Constant, VibrationPreset::Selection, amplitude, frequency, duration});
}

std::vector<std::string> RecordingVibrationBackend::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(records_.size());
  for (const auto& record : records_) lines.push_back(record.ToString());
  return lines;
}

}  // namespace Vibration
