#include "framework/helpers/EnumerableExtension.h"

#include "engine/data/Registration.h"

namespace Solvane::Helpers {

using engine::AnyType;
using AnySequence = engine::Enumerable<AnyType>;
using AnySelector = AnyType (*)(const AnyType&);

// Subject-first helpers on any sequence, recorded for reflection in their open form.
ENGINE_REGISTER_STATIC_CLASS(
    EnumerableExtension, EXTENSION(Shuffle, &Self::Shuffle<AnySequence>),
    EXTENSION(TryGetMaxBy, &Self::TryGetMaxBy<AnySequence, AnySelector, AnyType>),
    EXTENSION(TryGetMinBy, &Self::TryGetMinBy<AnySequence, AnySelector, AnyType>),
    EXTENSION(TryGetMinMaxBy, &Self::TryGetMinMaxBy<AnySequence, AnySelector, AnyType>),
    EXTENSION(TryGetSpan, &Self::TryGetSpan<std::vector<AnyType>&, AnyType>),
    EXTENSION(TryGetSpan, &Self::TryGetSpan<AnySequence, AnyType>))

}  // namespace Solvane::Helpers
