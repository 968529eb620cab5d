#pragma once
// The coroutine library under one name, Engine::Coro, for both toolchains: <coroutine> where the
// standard library has it, else the <experimental/coroutine> of older libc++ (13, as Debian's
// emscripten ships), which has the same names one namespace deeper.
// - Routines need nothing newer: no symmetric transfer (await_suspend returning a handle would
//   need wasm tail calls), no noop_coroutine.
// - The experimental handle's destroy() is not const: keep handles that get destroyed non-const.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine {
namespace Coro = std;
}
#else
#include <experimental/coroutine>
namespace Engine {
namespace Coro = std::experimental;
}
#endif
