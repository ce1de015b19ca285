/** @file SynHighlighterAll.cpp  The built-in languages, registered as placeable highlighters. */
#include "SynHighlighterCpp.h"

namespace ql {

void RegisterBuiltinHighlighters() {
  // One row per language.
  RegisterPlaceableHighlighter(SynClassOf<TSynCppSyn>());
}

}  // namespace ql
