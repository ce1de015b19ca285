/** @file SynEditMethodChain.cpp  Firing, removal and the exception policy of method chains. */
#include "SynEditMethodChain.h"

namespace ql {

void TSynMethodChain::Add(const TNotifyEvent& Event) { FList.push_back(Event); }

void TSynMethodChain::Remove(const TNotifyEvent& Event) {
  for (int i = Count() - 1; i >= 0; --i)
    if (FList[i] == Event) FList.erase(FList.begin() + i);
}

void TSynMethodChain::Fire() {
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

bool TSynMethodChain::DoHandleException(Exception& E) {
  if (!ExceptionHandler) throw;  // only ever called from Fire's handler: rethrows E
  bool DoContinue = true;
  try {
    ExceptionHandler(this, E, DoContinue);
  } catch (...) {
    throw ESynMethodChain(
        Format("%s.DoHandleException : MUST NOT occur any kind of exception in ExceptionHandler",
               ClassName()));
  }
  return DoContinue;
}

}  // namespace ql
