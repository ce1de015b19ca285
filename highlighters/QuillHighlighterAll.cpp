/** @file QuillHighlighterAll.cpp  The built-in languages, registered as placeable highlighters. */
#include "QuillHighlighterCpp.h"
#include "QuillHighlighterHTML.h"

namespace ql {

void RegisterBuiltinHighlighters() {
  // One row per language.
  RegisterPlaceableHighlighter(QuillClassOf<TQuillCppSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillHTMLSyn>());
}

}  // namespace ql
