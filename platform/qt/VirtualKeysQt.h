/** @file VirtualKeysQt.h  Shortcut values as QKeySequence, for menu actions (Qt code only). */
#pragma once

#include <QKeySequence>

#include "platform/qt/VirtualKeys.h"

namespace ql {

inline QKeySequence ShortCutToKeySequence(TShortCut S) {
  int c = ShortCutToQtKeyCombination(S);
  return c ? QKeySequence(c) : QKeySequence();
}

/// The first key of the sequence; 0 for an empty sequence or a key without a virtual code.
inline TShortCut KeySequenceToShortCut(const QKeySequence& Seq) {
  return Seq.isEmpty() ? TShortCut(0) : QtKeyCombinationToShortCut(Seq[0].toCombined());
}

}  // namespace ql
