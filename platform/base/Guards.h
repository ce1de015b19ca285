/** @file Guards.h  Scoped brackets: what a scope begins (a paint lock, an update
 * bracket, an undo block) ends with the scope, also when an error escapes. */
#pragma once

#include <exception>
#include <utility>

namespace ql {

/// Runs End as a scope that began with ErrorsAtBegin errors in flight ends. When the scope
/// ends normally, what End raises goes on to the caller. While another error unwinds the
/// stack, End still runs (a bracket left open would leave its object locked) but what it
/// raises is dropped: a second error in flight would end the program.
template <typename F>
void EndScope(int ErrorsAtBegin, F&& End) noexcept(false) {
  if (std::uncaught_exceptions() <= ErrorsAtBegin) {
    End();
    return;
  }
  try {
    End();
  } catch (...) {  // the error already on its way is the one to report
  }
}

/// Calls Begin on Obj when made and End when destroyed. End may raise when no error is already
/// on its way, as the bracket's own end would.
template <typename T, auto Begin, auto End>
class TBracketGuard {
 public:
  explicit TBracketGuard(T& Obj) : FObj(Obj) { (FObj.*Begin)(); }
  ~TBracketGuard() noexcept(false) {
    EndScope(FErrors, [this] { (FObj.*End)(); });
  }
  TBracketGuard(const TBracketGuard&) = delete;
  TBracketGuard& operator=(const TBracketGuard&) = delete;

 private:
  T& FObj;
  int FErrors = std::uncaught_exceptions();
};

/// Runs a function when the scope ends (see EndScope for an error raised while unwinding).
template <typename F>
class TScopeExit {
 public:
  explicit TScopeExit(F Fn) : FFn(std::move(Fn)) {}
  ~TScopeExit() noexcept(false) { EndScope(FErrors, FFn); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F FFn;
  int FErrors = std::uncaught_exceptions();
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
