/** @file QuillEditMethodChain.cpp  Firing, removal and the exception policy of method chains. */
#include "QuillEditMethodChain.h"

namespace ql {

void TQuillMethodChain::Add(const TNotifyEvent& Event) { FList.push_back(Event); }

void TQuillMethodChain::Remove(const TNotifyEvent& Event) {
  for (int i = Count() - 1; i >= 0; --i)
    if (FList[i] == Event) FList.erase(FList.begin() + i);
}

void TQuillMethodChain::Fire() {
  // The length is read afresh before every entry so that listeners added while firing run too.
  for (size_t i = 0; i < FList.size();) {
    TNotifyEvent entry = FList[i];  // a copy: the list may grow while the entry runs
    ++i;
    try {
      DoFire(entry);
    } catch (Exception& E) {
      if (!DoHandleException(E)) break;
    }
  }
}

bool TQuillMethodChain::DoHandleException(Exception& E) {
  if (!ExceptionHandler) throw;  // only ever called from Fire's handler: rethrows E
  bool DoContinue = true;
  try {
    ExceptionHandler(this, E, DoContinue);
  } catch (...) {
    throw EQuillMethodChain(
        Format("%s.DoHandleException : MUST NOT occur any kind of exception in ExceptionHandler",
               ClassName()));
  }
  return DoContinue;
}

}  // namespace ql
