// Picks the coroutine header the standard library has: g++ ships <coroutine>,
// Emscripten 3.1.6's libc++ only <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace ty::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace ty::co
#else
#include <experimental/coroutine>
namespace ty::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace ty::co
#endif
