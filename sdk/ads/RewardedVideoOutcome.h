#pragma once
// How the stand-in answers the next rewarded-video requests.
namespace Sdk {

enum class RewardedVideoOutcome {
  Granted,   // shown, watched to the end: reward, then close
  Skipped,   // shown, closed early: close only
  Failed,    // a video was ready, but showing it failed: refused
  NotReady,  // no video loaded: not ready, refused
};

}  // namespace Sdk
