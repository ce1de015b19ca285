/** @file Guards.h  Scoped brackets: what a scope begins (a paint lock, an update
 * bracket, an undo block) ends with the scope, also when an error escapes. */
#pragma once

#include <utility>

namespace ql {

/// Calls Begin on Obj when made and End when destroyed. End may raise when no error is already
/// on its way, as the bracket's own end would.
template <typename T, auto Begin, auto End>
class TBracketGuard {
 public:
  explicit TBracketGuard(T& Obj) : FObj(Obj) { (FObj.*Begin)(); }
  ~TBracketGuard() noexcept(false) { (FObj.*End)(); }
  TBracketGuard(const TBracketGuard&) = delete;
  TBracketGuard& operator=(const TBracketGuard&) = delete;

 private:
  T& FObj;
};

/// Runs a function when the scope ends.
template <typename F>
class TScopeExit {
 public:
  explicit TScopeExit(F Fn) : FFn(std::move(Fn)) {}
  ~TScopeExit() noexcept(false) { FFn(); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F FFn;
};

}  // namespace ql
