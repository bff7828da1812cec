// A call into a player library that may lack the function: a missing
// function answers every call with failure (its result type's zero).
#pragma once

namespace TarskPlayers {

template <typename Fn, typename... Args>
auto call(Fn fn, Args... args) -> decltype(fn(args...))
{
  if (fn == nullptr)
    return decltype(fn(args...))();
  return fn(args...);
}

}  // namespace TarskPlayers
