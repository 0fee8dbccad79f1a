#include "framework/arttoolkit/FeedbackSequencePlayer.h"

#include "engine/data/Registration.h"

namespace Solvane::ArtToolkit {

ENGINE_REGISTER_TYPE(FeedbackSequencePlayer, engine::Behaviour, METHOD(Play), METHOD(Stop))

}  // namespace Solvane::ArtToolkit
