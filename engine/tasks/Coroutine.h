#pragma once
// The engine's only door to the coroutine library. The browser build's library (the one Debian's
// WebAssembly compiler ships) has only the pre-standard <experimental/coroutine>, whose names are
// the same under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
#define ENGINE_CORO_NAMESPACE std
#else
#include <experimental/coroutine>
#define ENGINE_CORO_NAMESPACE std::experimental
#endif

namespace engine::coro {

using ENGINE_CORO_NAMESPACE::coroutine_handle;
using ENGINE_CORO_NAMESPACE::noop_coroutine;
using ENGINE_CORO_NAMESPACE::suspend_always;
using ENGINE_CORO_NAMESPACE::suspend_never;

}  // namespace engine::coro

#undef ENGINE_CORO_NAMESPACE
