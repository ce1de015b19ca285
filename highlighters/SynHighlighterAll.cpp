/** @file SynHighlighterAll.cpp  The built-in languages, registered as placeable highlighters. */
#include "SynHighlighterCpp.h"
#include "SynHighlighterHTML.h"

namespace ql {

void RegisterBuiltinHighlighters() {
  // One row per language.
  RegisterPlaceableHighlighter(SynClassOf<TSynCppSyn>());
  RegisterPlaceableHighlighter(SynClassOf<TSynHTMLSyn>());
}

}  // namespace ql
