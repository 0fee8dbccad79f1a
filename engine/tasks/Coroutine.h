#pragma once
// The engine's only door to the coroutine library, so a port to a toolchain that ships just
// <experimental/coroutine> changes this one file.
#include <coroutine>

namespace engine::coro {

using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;

}  // namespace engine::coro
