#pragma once
// Screenshot checks against golden/NAME.png in the folder of the test that asks. A missing or
// different reference fails (the actual image is written beside it as NAME.actual.png), unless
// UPDATE_GOLDEN=1 asks to write the references instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/platform/GoldenImage.h"
#include "engine/platform/Image.h"

namespace testsupport {

// The renderer's antialiased edges differ by a step here and there between runs of fonts.
constexpr engine::GoldenTolerance kScreenTolerance{3, 0.002};

inline bool UpdatingGoldens() {
  const char* value = std::getenv("UPDATE_GOLDEN");
  return value && std::string_view(value) == "1";
}

// The caller's file comes from the compiler's builtin rather than std::source_location, which the
// sanitizer build's clang does not provide with this standard library.
inline std::filesystem::path GoldenPath(const std::string& name, const char* caller = __builtin_FILE()) {
  return std::filesystem::path(caller).parent_path() / "golden" / (name + ".png");
}

inline void ExpectMatchesReference(const engine::Image& frame, const std::filesystem::path& reference,
                                   engine::GoldenTolerance tolerance = kScreenTolerance) {
  const engine::GoldenMode mode = UpdatingGoldens() ? engine::GoldenMode::Update : engine::GoldenMode::Compare;
  const engine::GoldenResult result = engine::GoldenImage::Check(frame, reference, tolerance, mode);
  EXPECT_TRUE(result.passed) << result.message;
  if (result.written) std::cout << result.message << "\n";
}

inline void ExpectMatchesGolden(const engine::Image& frame, const std::string& name,
                                engine::GoldenTolerance tolerance = kScreenTolerance,
                                const char* caller = __builtin_FILE()) {
  ExpectMatchesReference(frame, GoldenPath(name, caller), tolerance);
}

}  // namespace testsupport
