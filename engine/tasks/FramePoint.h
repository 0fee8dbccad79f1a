#pragma once

namespace engine {

// Where in the frame a task continuation resumes.
enum class FramePoint {
  Update,      // before behaviour updates (FramePhase::UpdateTasks)
  EndOfFrame,  // after rendering, before deferred destroys
};

}  // namespace engine
