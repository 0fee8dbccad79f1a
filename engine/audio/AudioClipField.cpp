/*
 * Translates audio clip fields between JSON, which holds a path, and memory, which holds a shared
 * clip. AudioClipFiles does both directions, so fields naming one file share one clip.
 */
#include "engine/audio/AudioClipField.h"

#include <fmt/format.h>

#include "engine/data/AssetPath.h"
#include "engine/audio/AudioClipFiles.h"

namespace engine {

void FieldCodec<std::shared_ptr<AudioClip>>::Read(const Json& json, std::shared_ptr<AudioClip>& value,
                                                  ReadContext& ctx) {
  if (json.is_null()) {
    value.reset();
    return;
  }
  ctx.Expect(json.is_string(), json, "an audio file path or null");
  const std::string path = json.get<std::string>();
  if (path.empty()) {
    value.reset();
    return;
  }
  // Tested before loading so that a missing file and an unreadable one get different messages.
  if (!AssetPath::Exists(path)) ctx.Fail(fmt::format("missing audio clip: there is no file {}", AssetPath::Display(path)));
  // The engine logs why decoding failed; the field error says where the clip was wanted.
  value = AudioClipFiles::Load(path);
  if (!value) ctx.Fail(fmt::format("unreadable audio clip {} (see the error before this one)", AssetPath::Display(path)));
}

Json FieldCodec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& value, WriteContext&) {
  const std::string path = AudioClipFiles::PathOf(value.get());
  // A clip without a known path is written as null, so it reads back as no clip.
  if (path.empty()) return nullptr;
  return path;
}

}  // namespace engine
