#pragma once
// Data files name an audio clip by its path under the assets root, or null for none; a path
// that cannot be decoded fails the load with the file and field named.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/data/FieldCodec.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static void Read(const Json& json, std::shared_ptr<AudioClip>& value, ReadContext& ctx);
  static Json Write(const std::shared_ptr<AudioClip>& value, WriteContext& ctx);
  static void Copy(const std::shared_ptr<AudioClip>& from, std::shared_ptr<AudioClip>& to, CopyContext&) { to = from; }
};

}  // namespace engine
