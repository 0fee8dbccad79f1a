#include "framework/helpers/ArrayHelper.h"

#include "engine/data/Registration.h"

namespace Solvane::Helpers {

using engine::AnyType;
using AnyArray = std::vector<AnyType>;

// Subject-first helpers on any vector, recorded for reflection in their open form.
ENGINE_REGISTER_STATIC_CLASS(
    ArrayHelper, EXTENSION(Count, &Self::Count<AnyType>), EXTENSION(ReserveExact, &Self::ReserveExact<AnyType>),
    EXTENSION(Reserve, &Self::Reserve<AnyType>), EXTENSION(GetValueRefOrReserve, &Self::GetValueRefOrReserve<AnyType>),
    EXTENSION(GetValueRefOrReserveExact, &Self::GetValueRefOrReserveExact<AnyType>),
    EXTENSION(TryGetValue, static_cast<bool (*)(const AnyArray&, int, AnyType&)>(&Self::TryGetValue<AnyType>)),
    EXTENSION(TryGetValue, static_cast<bool (*)(const AnyArray&, int, int, AnyType&)>(&Self::TryGetValue<AnyType>)),
    EXTENSION(RemoveAt, &Self::RemoveAt<AnyType>),
    EXTENSION(AddUpdateOrReserveExact, &Self::AddUpdateOrReserveExact<AnyType>),
    EXTENSION(Random, &Self::Random<AnyType>))

}  // namespace Solvane::Helpers
