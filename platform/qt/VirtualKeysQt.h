/** @file VirtualKeysQt.h  Key events and shortcut values between Qt and virtual keys (Qt code
 * only). */
#pragma once

#include <QKeyEvent>
#include <QKeySequence>

#include "platform/qt/VirtualKeys.h"

namespace ql {

/// The virtual key and shift state of a key event, from the physical key where that matters.
inline TVirtualKey KeyEventToVirtualKey(const QKeyEvent& E) {
  return QtKeyToVirtualKey(E.key(), int(E.modifiers()), E.nativeVirtualKey(), E.nativeScanCode());
}

inline QKeySequence ShortCutToKeySequence(TShortCut S) {
  int c = ShortCutToQtKeyCombination(S);
  return c ? QKeySequence(c) : QKeySequence();
}

/// The first key of the sequence; 0 for an empty sequence or a key without a virtual code.
inline TShortCut KeySequenceToShortCut(const QKeySequence& Seq) {
  return Seq.isEmpty() ? TShortCut(0) : QtKeyCombinationToShortCut(Seq[0].toCombined());
}

}  // namespace ql
