/** @file Guards.h  Scoped brackets: what a scope begins (a paint lock, an update
 * bracket, an undo block) ends with the scope, also when an error escapes. */
#pragma once

#include <exception>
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

/// Runs a function when the scope is left by an error: what undoes a step half done.
template <typename F>
class TScopeFail {
 public:
  explicit TScopeFail(F Fn) : FFn(std::move(Fn)), FErrors(std::uncaught_exceptions()) {}
  ~TScopeFail() {
    if (std::uncaught_exceptions() > FErrors) FFn();
  }
  TScopeFail(const TScopeFail&) = delete;
  TScopeFail& operator=(const TScopeFail&) = delete;

 private:
  F FFn;
  int FErrors;
};

}  // namespace ql
