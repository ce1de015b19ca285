/** @file QuillHighlighterIni.cpp  Scanning INI files: the first character of a line decides
 * between section, comment and key; values are painted character by character. */
#include "QuillHighlighterIni.h"

#include <cstring>

#include "QuillEditStrConst.h"
#include "QuillHighlighterHashEntries.h"
#include "QuillLineScan.h"

namespace ql {

// Owns the character-to-handler table for TQuillIniSyn, built once on first call as a
// function-local static and shared by every instance; it is a friend so it can take the address of
// the private handlers.
struct TQuillIniTables {
  static const TQuillDispatchTable<TQuillIniSyn>& Dispatch() {
    using S = TQuillIniSyn;
    static const TQuillDispatchTable<S> table = [] {
      // Starts from the base table with TextProc as the fallback, then overrides the characters
      // INI treats specially.
      TQuillDispatchTable<S> t = S::BaseDispatch(&S::TextProc);
      t.Set('[', &S::SectionOpenProc)
          .Set(';', &S::SemiColonProc)
          .Set('=', &S::EqualProc)
          .Set("0-9", &S::NumberProc)
          .Set("\"'", &S::StringProc);
      return t;
    }();
    return table;
  }
};

namespace {
// Kept in the same order as TtkTokenKind so that a token kind can index it.
constexpr const char* kTokenNames[] = {"tkComment", "tkText",   "tkSection", "tkKey",
                                       "tkNull",    "tkNumber", "tkSpace",   "tkString",
                                       "tkSymbol",  "tkUnknown"};
const TQuillCharTable& NumberTable() {
  // Characters a number run may continue with, so "1.5e3" stays one token; NumberProc is only
  // entered on a digit.
  static const TQuillCharTable t = QuillCharTable(".0-9Ee");
  return t;
}
}  // namespace

std::string TQuillIniSyn::ClassLanguageName() { return QLS_LangINI; }

TQuillIniSyn::TQuillIniSyn() {
  CommentAttri = AddAttribute(QLS_AttrComment, clGreen, clNone, fsItalic);
  TextAttri = AddAttribute(QLS_AttrText);
  SectionAttri = AddAttribute(QLS_AttrSection, clNone, clNone, fsBold);
  KeyAttri = AddAttribute(QLS_AttrKey);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  FKindAttributes = {CommentAttri, TextAttri,  SectionAttri, KeyAttri,    nullptr,
                     NumberAttri,  SpaceAttri, StringAttri,  SymbolAttri, TextAttri};
  // Builds the shared table during construction, before the first Next call.
  TQuillIniTables::Dispatch();
  FDefaultAttributes = {CommentAttri, nullptr, KeyAttri, StringAttri, SpaceAttri};
  FKindNames = kTokenNames;
  Finish(QLS_FilterINI);
}

void TQuillIniSyn::Next() {
  FTokenPos = Run;
  unsigned char c = UAt(Run);
  // At the start of the line anything but a blank, '[', ';', '=' or a quote begins a key.
  if (Run == 0 && c > 32 && c != '[' && c != ';' && c != '=' && c != '"' && c != '\'')
    return KeyProc();
  TQuillIniTables::Dispatch().Call<&TQuillIniSyn::TextProc, &TQuillIniSyn::SpaceProc>(this, c);
}

void TQuillIniSyn::SectionOpenProc() {
  // '[' after column 0 is plain text, so in "a=[x]" the bracket is not a section.
  if (Run > 0) return TextProc();
  FTokenID = tkSection;
  // Run still points at '[', so the token spans the brackets and ends after the first ']', or at
  // the end of the line if there is none.
  QuillScanPast(FLine, FLineLen, Run, "]");
}

void TQuillIniSyn::SemiColonProc() {
  if (Run > 0) return TextProc();
  // Only a ';' in column 0 starts a comment; in "a=b ;c" it is text.
  ToEol(tkComment);
}

void TQuillIniSyn::KeyProc() {
  FTokenID = tkKey;
  // Searching from the line start is the same as searching from Run, because KeyProc is only
  // called at column 0.
  const void* eq = std::memchr(FLine, '=', static_cast<size_t>(FLineLen));
  // The key stops before the first '=', so "port=80" gives the key "port", and the '=' at index 4
  // is dispatched next; a line without '=' is all key.
  Run = eq ? static_cast<int>(static_cast<const char*>(eq) - FLine) : FLineLen;
}

void TQuillIniSyn::NumberProc() { CharsRun(tkNumber, NumberTable()); }

// Passing the opening character means a string opened with ' is closed only by ', and one opened
// with " only by ".
void TQuillIniSyn::StringProc() { QuoteRun(FLine[Run]); }

}  // namespace ql
