// The coroutine support types under one name. g++ and desktop libc++ ship <coroutine>; Emscripten's libc++
// only has <experimental/coroutine>. Engine code uses engine::coro:: and never names either header.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#error "engine/tasks needs <coroutine> or <experimental/coroutine>"
#endif
