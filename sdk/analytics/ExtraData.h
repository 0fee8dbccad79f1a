#pragma once
// The publisher SDK's optional extra data: a JSON object from text to any value, or null for none.
#include "engine/data/Json.h"

namespace Sdk {

using ExtraData = engine::Json;

}  // namespace Sdk
