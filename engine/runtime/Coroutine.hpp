#pragma once
// The coroutine library types under one name. The browser build's libc++ (13) has them only as
// the Coroutines TS (<experimental/coroutine>, namespace std::experimental), which its clang 14
// uses for C++20 coroutines just the same; native standard libraries have <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#endif
