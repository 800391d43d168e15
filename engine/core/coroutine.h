#pragma once
// The standard coroutine types, which older standard libraries (libc++ 14, the web build's)
// keep under std::experimental. Clang reads either.

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng
#else
#include <experimental/coroutine>
namespace eng {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng
#endif
