/** @file QuillHighlighterAll.cpp  The built-in languages, registered as placeable highlighters. */
#include "QuillHighlighterAsm.h"
#include "QuillHighlighterBat.h"
#include "QuillHighlighterCpp.h"
#include "QuillHighlighterCss.h"
#include "QuillHighlighterFortran.h"
#include "QuillHighlighterFoxpro.h"
#include "QuillHighlighterHP48.h"
#include "QuillHighlighterHTML.h"
#include "QuillHighlighterIni.h"
#include "QuillHighlighterInno.h"
#include "QuillHighlighterJScript.h"
#include "QuillHighlighterJava.h"
#include "QuillHighlighterM3.h"
#include "QuillHighlighterPHP.h"
#include "QuillHighlighterPas.h"
#include "QuillHighlighterPerl.h"
#include "QuillHighlighterPython.h"
#include "QuillHighlighterSML.h"
#include "QuillHighlighterSQL.h"
#include "QuillHighlighterTclTk.h"
#include "QuillHighlighterVB.h"

namespace ql {

// Registers each built-in language class by passing `QuillClassOf<T>()` for it, one call per class
// in the order written. Nothing here guards against a second call, so calling the function again
// repeats every registration.
void RegisterBuiltinHighlighters() {
  // One row per language.
  RegisterPlaceableHighlighter(QuillClassOf<TQuillCppSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillHTMLSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillBatSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillFortranSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillVBSyn>());
  // VBScript gets a row of its own beside VB, because it is a separate class even though no header
  // of its own is included for it.
  RegisterPlaceableHighlighter(QuillClassOf<TQuillVBScriptSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillPythonSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillTclTkSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillFoxproSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillIniSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillInnoSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillCssSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillAsmSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillSMLSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillM3Syn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillHP48Syn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillPasSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillPerlSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillSQLSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillJavaSyn>());
  RegisterPlaceableHighlighter(QuillClassOf<TQuillJScriptSyn>());
  // To add a language, include its header above and add one row here.
  RegisterPlaceableHighlighter(QuillClassOf<TQuillPHPSyn>());
}

}  // namespace ql
