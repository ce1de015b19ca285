/** @file SynEditMethodChain.h  Listener chains: several callbacks subscribed to one event. */
#pragma once

#include <string>
#include <vector>

#include "platform/base/Events.h"
#include "platform/base/SysUtils.h"

namespace ql {

/// Raised when a chain's exception handler itself fails.
class ESynMethodChain : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "ESynMethodChain"; }
};

/// (Sender, E, var DoContinue): decides whether firing goes on after a listener failed.
using TSynExceptionEvent = TEvent<TObject*, Exception&, bool&>;

/// A list of callbacks fired in order. Entries added while firing are called in the same
/// run; an exception of the base class is offered to DoHandleException, any other kind
/// leaves Fire at once.
class TSynMethodChain : public TObject {
 public:
  TSynMethodChain() = default;
  ~TSynMethodChain() override = default;
  TSynMethodChain(const TSynMethodChain&) = delete;
  TSynMethodChain& operator=(const TSynMethodChain&) = delete;

  /// Appends the callback; the same callback added twice is called twice.
  void Add(const TNotifyEvent& Event);
  /// Deletes every entry equal to Event (same object and method).
  void Remove(const TNotifyEvent& Event);
  void Fire();
  int Count() const { return static_cast<int>(FList.size()); }

  virtual const char* ClassName() const { return "TSynMethodChain"; }

  TSynExceptionEvent ExceptionHandler;

 protected:
  virtual void DoFire(const TNotifyEvent& Entry) = 0;
  /// Called while E is being handled: rethrows it without a handler, else asks the handler.
  virtual bool DoHandleException(Exception& E);

 private:
  std::vector<TNotifyEvent> FList;
};

/// A chain of notify callbacks, each called with the sender given at construction.
class TSynNotifyEventChain : public TSynMethodChain {
 public:
  explicit TSynNotifyEventChain(TObject* Sender) : FSender(Sender) {}
  TObject* Sender() const { return FSender; }
  const char* ClassName() const override { return "TSynNotifyEventChain"; }

 protected:
  void DoFire(const TNotifyEvent& Entry) override { Entry(FSender); }

 private:
  TObject* FSender;
};

}  // namespace ql
