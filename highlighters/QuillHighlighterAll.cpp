/** @file QuillHighlighterAll.cpp  The built-in languages, registered as placeable highlighters. */
#include "QuillHighlighterBat.h"
#include "QuillHighlighterCpp.h"
#include "QuillHighlighterFortran.h"
#include "QuillHighlighterFoxpro.h"
#include "QuillHighlighterHTML.h"
#include "QuillHighlighterPython.h"
#include "QuillHighlighterTclTk.h"
#include "QuillHighlighterVB.h"

namespace ql {

void RegisterBuiltinHighlighters() {
  // One row per language.
  RegisterPlaceableHighlighter(QuillClassOf<TQuillCppSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillHTMLSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillBatSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillFortranSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillVBSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillVBScriptSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillPythonSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillTclTkSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillFoxproSyn>());
}

}  // namespace ql
