/** @file QuillEditMethodChain.h  Listener chains: several callbacks subscribed to one event. */
#pragma once

#include <string>
#include <vector>

#include "platform/base/Events.h"
#include "platform/base/SysUtils.h"

namespace ql {

/// Raised when a chain's exception handler itself fails.
class EQuillMethodChain : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EQuillMethodChain"; }
};

/// (Sender, E, var DoContinue): decides whether firing goes on after a listener failed.
using TQuillExceptionEvent = TEvent<TObject*, Exception&, bool&>;

/// A list of callbacks fired in order. Entries added while firing are called in the same
/// run; an exception of the base class is offered to DoHandleException, any other kind
/// leaves Fire at once.
class TQuillMethodChain : public TObject {
 public:
  TQuillMethodChain() = default;
  ~TQuillMethodChain() override = default;
  TQuillMethodChain(const TQuillMethodChain&) = delete;
  TQuillMethodChain& operator=(const TQuillMethodChain&) = delete;

  /// Appends the callback; the same callback added twice is called twice.
  void Add(const TNotifyEvent& Event);
  /// Deletes every entry equal to Event (same object and method).
  void Remove(const TNotifyEvent& Event);
  void Fire();
  int Count() const { return static_cast<int>(FList.size()); }

  virtual const char* ClassName() const { return "TQuillMethodChain"; }

  TQuillExceptionEvent ExceptionHandler;

 protected:
  virtual void DoFire(const TNotifyEvent& Entry) = 0;
  /// Called while E is being handled: rethrows it without a handler, else asks the handler.
  virtual bool DoHandleException(Exception& E);

 private:
  std::vector<TNotifyEvent> FList;
};

/// A chain of notify callbacks, each called with the sender given at construction.
class TQuillNotifyEventChain : public TQuillMethodChain {
 public:
  explicit TQuillNotifyEventChain(TObject* Sender) : FSender(Sender) {}
  TObject* Sender() const { return FSender; }
  const char* ClassName() const override { return "TQuillNotifyEventChain"; }

 protected:
  void DoFire(const TNotifyEvent& Entry) override { Entry(FSender); }

 private:
  TObject* FSender;
};

}  // namespace ql
