#include "framework/helpers/ListHelper.h"

#include "engine/data/Registration.h"

namespace Solvane::Helpers {

using engine::AnyType;
using AnyList = std::vector<AnyType>;

// Subject-first helpers on any vector, recorded for reflection in their open form.
ENGINE_REGISTER_STATIC_CLASS(
    ListHelper, EXTENSION(AsSpan, static_cast<std::span<AnyType> (*)(AnyList&)>(&Self::AsSpan<AnyType>)),
    EXTENSION(AsSpan, static_cast<std::span<AnyType> (*)(AnyList*)>(&Self::AsSpan<AnyType>)),
    EXTENSION(AsReadOnlySpan,
              static_cast<std::span<const AnyType> (*)(const AnyList&)>(&Self::AsReadOnlySpan<AnyType>)),
    EXTENSION(AsReadOnlySpan,
              static_cast<std::span<const AnyType> (*)(const AnyList*)>(&Self::AsReadOnlySpan<AnyType>)),
    EXTENSION(GetValueRefOrAddDefault, &Self::GetValueRefOrAddDefault<AnyType>),
    EXTENSION(Resize, static_cast<void (*)(AnyList&, int, const AnyType&)>(&Self::Resize<AnyType>)),
    EXTENSION(Resize, static_cast<void (*)(AnyList&, int)>(&Self::Resize<AnyType>)))

}  // namespace Solvane::Helpers
