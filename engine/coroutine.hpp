// The C++20 coroutine names, from <coroutine> where the standard library has it, otherwise from the
// older <experimental/coroutine> of the web build's libc++ (the compiler accepts either).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
