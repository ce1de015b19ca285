/** @file QuillHighlighterTclTk.cpp  Scanning Tcl/Tk: words looked up in two sorted lists,
 * comments, strings and numbers. */
#include "QuillHighlighterTclTk.h"

#include <algorithm>
#include <cstring>

#include "QuillAttributeLookup.h"
#include "QuillEditStrConst.h"
#include "QuillHighlighterHashEntries.h"
#include "QuillLineScan.h"
#include "QuillStringEnd.h"

namespace ql {

namespace {

// Indexed by TtkTokenKind, so the order of the names must follow the enumeration; kRangeNames
// follows TRangeState in the same way.
constexpr const char* kTokenNames[] = {"tkComment", "tkIdentifier", "tkKey",   "tkNull",
                                       "tkNumber",  "tkSecondKey",  "tkSpace", "tkString",
                                       "tkSymbol",  "tkUnknown"};
constexpr const char* kRangeNames[] = {"rsUnknown", "rsAnsi", "rsPasStyle", "rsCStyle"};

// The default first keyword list. Assign sorts it and drops duplicates, so the order written here
// does not matter, but the words must be upper case for Listed to match them.
constexpr const char* kDefaultKeyWords[] = {"AFTER",
                                            "APPEND",
                                            "ARRAY",
                                            "BELL",
                                            "BGERROR",
                                            "BINARY",
                                            "BIND",
                                            "BINDIDPROC",
                                            "BINDPROC",
                                            "BINDTAGS",
                                            "BITMAP",
                                            "BREAK",
                                            "BUTTON",
                                            "CANVAS",
                                            "CATCH",
                                            "CD",
                                            "CHECKBUTTON",
                                            "CLIPBOARD",
                                            "CLOCK",
                                            "CLOSE",
                                            "CONCAT",
                                            "CONTINUE",
                                            "DESTROY",
                                            "ELSE",
                                            "ENTRY",
                                            "EOF",
                                            "ERROR",
                                            "EVAL",
                                            "EVENT",
                                            "EXEC",
                                            "EXIT",
                                            "EXPR",
                                            "FBLOCKED",
                                            "FCONFIGURE",
                                            "FCOPY",
                                            "FILE",
                                            "FILEEVENT",
                                            "FILENAME",
                                            "FLUSH",
                                            "FOCUS",
                                            "FONT",
                                            "FOR",
                                            "FOREACH",
                                            "FORMAT",
                                            "FRAME",
                                            "GETS",
                                            "GLOB",
                                            "GLOBAL",
                                            "GRAB",
                                            "GRID",
                                            "HISTORY",
                                            "HTTP",
                                            "IF",
                                            "IMAGE",
                                            "INCR",
                                            "INFO",
                                            "INTERP",
                                            "JOIN",
                                            "LABEL",
                                            "LAPPEND",
                                            "LIBRARY",
                                            "LINDEX",
                                            "LINSERT",
                                            "LIST",
                                            "LISTBOX",
                                            "LLENGTH",
                                            "LOAD",
                                            "LOADTK",
                                            "LOWER",
                                            "LRANGE",
                                            "LREPLACE",
                                            "LSEARCH",
                                            "LSORT",
                                            "MENU",
                                            "MESSAGE",
                                            "NAMESPACE",
                                            "NAMESPUPD",
                                            "OPEN",
                                            "OPTION",
                                            "OPTIONS",
                                            "PACK",
                                            "PACKAGE",
                                            "PHOTO",
                                            "PID",
                                            "PKG_MKINDEX",
                                            "PLACE",
                                            "PROC",
                                            "PUTS",
                                            "PWD",
                                            "RADIOBUTTON",
                                            "RAISE",
                                            "READ",
                                            "REGEXP",
                                            "REGISTRY",
                                            "REGSUB",
                                            "RENAME",
                                            "RESOURCE",
                                            "RETURN",
                                            "RGB",
                                            "SAFEBASE",
                                            "SCALE",
                                            "SCAN",
                                            "SEEK",
                                            "SELECTION",
                                            "SEND",
                                            "SENDOUT",
                                            "SET",
                                            "SOCKET",
                                            "SOURCE",
                                            "SPLIT",
                                            "STRING",
                                            "SUBST",
                                            "SWITCH",
                                            "TCL",
                                            "TCLVARS",
                                            "TELL",
                                            "TEXT",
                                            "THEN",
                                            "TIME",
                                            "TK",
                                            "TK_BISQUE",
                                            "TK_CHOOSECOLOR",
                                            "TK_DIALOG",
                                            "TK_FOCUSFOLLOWSMOUSE",
                                            "TK_FOCUSNEXT",
                                            "TK_FOCUSPREV",
                                            "TK_GETOPENFILE",
                                            "TK_GETSAVEFILE",
                                            "TK_MESSAGEBOX",
                                            "TK_OPTIONMENU",
                                            "TK_POPUP",
                                            "TK_SETPALETTE",
                                            "TKERROR",
                                            "TKVARS",
                                            "TKWAIT",
                                            "TOPLEVEL",
                                            "TRACE",
                                            "UNKNOWN",
                                            "UNSET",
                                            "UPDATE",
                                            "UPLEVEL",
                                            "UPVAR",
                                            "VARIABLE",
                                            "VWAIT",
                                            "WHILE",
                                            "WINFO",
                                            "WM"};

const TQuillCharTable& WordTable() {
  static const TQuillCharTable t = QuillCharTable("0-9A-Z_a-z");
  return t;
}

// Maps only 'a' to 'z'. Every other byte, including bytes above 127, is returned unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

/// The words' rule: the word characters, each weighing its upper-case code; a word is found in
/// any letter case.
const TQuillHashRule& WordRule() {
  // Built once. Each word character hashes as its upper-case code and every other byte hashes as
  // 0, so "set", "Set" and "SET" give the same hash and reach the same entry of the word index.
  static const TQuillHashRule r = [] {
    TQuillHashRule x;
    x.Ident = x.Measure = WordTable();
    for (int c = 0; c < 256; ++c)
      x.Value[static_cast<size_t>(c)] =
          x.Measure[static_cast<size_t>(c)]
              ? static_cast<unsigned char>(Upper(static_cast<char>(c)))
              : 0;
    return x;
  }();
  return r;
}

}  // namespace

// Characters not set below fall to UnknownChar. '#' and '/' may start a comment, '"' a string,
// digits a number, and '(' ';' '{' are symbols.
struct TQuillTclTkTables {
  static const TQuillDispatchTable<TQuillTclTkSyn>& Dispatch() {
    using S = TQuillTclTkSyn;
    static const TQuillDispatchTable<S> table = [] {
      TQuillDispatchTable<S> t(&S::UnknownChar, &S::NullProc, &S::SpaceProc,
                               &S::LineEnd);  // ) } [ ] $ and the rest
      t.Set("A-Z_a-z", &S::IdentProc)
          .Set("#/", &S::CommentProc)
          .Set('"', &S::StringProc)
          .Set("0-9", &S::NumberProc)
          .Set("(;{", &S::SymbolChar);
      return t;
    }();
    return table;
  }

  using THot = TQuillHotDispatch<TQuillTclTkSyn, &Dispatch, &TQuillTclTkSyn::BlankRun,
                                 &TQuillTclTkSyn::IdentProc, &TQuillTclTkSyn::UnknownChar,
                                 &TQuillTclTkSyn::SymbolChar>;
  static const THot kHot;
};

const TQuillTclTkTables::THot TQuillTclTkTables::kHot{
    &TQuillTclTkSyn::SpaceProc, &TQuillTclTkSyn::IdentProc, &TQuillTclTkSyn::UnknownChar,
    &TQuillTclTkSyn::SymbolChar};

/// Upper-case words in ordinal order, each once: the order the lookup needs (a locale's order
/// puts "TK_BISQUE" after "TKERROR" and a binary search would then miss it).
void TQuillTclTkSyn::TWordList::Assign(std::vector<std::string> Words) {
  // Plain std::string order compares characters as unsigned char. That keeps all words with the
  // same first byte together, which the start table below relies on.
  std::sort(Words.begin(), Words.end());
  // Duplicates can be dropped only after sorting, because std::unique removes neighbours only.
  Words.erase(std::unique(Words.begin(), Words.end()), Words.end());
  FWords = std::move(Words);
  // Assign may be called again, so the length masks from an earlier list are cleared first.
  FLengths.fill(0);
  size_t i = 0;
  // FStart[c] becomes the index of the first word whose first byte is c. Words beginning with c
  // then occupy FStart[c] up to FStart[c+1]. For {"PUTS", "SET"}, FStart['S'] is 1 and FStart['T']
  // is 2.
  for (int c = 0; c < 256; ++c) {
    FStart[static_cast<size_t>(c)] = static_cast<uint32_t>(i);
    // Each word sets the bit of its length in the mask of its first byte; "SET" sets bit 3 of
    // FLengths['S']. Words of 64 or more characters set no bit, and Contains skips the mask test
    // for such lengths.
    for (; i < FWords.size() && static_cast<unsigned char>(FWords[i][0]) == c; ++i)
      if (FWords[i].size() < 64)
        FLengths[static_cast<size_t>(c)] |= uint64_t{1} << FWords[i].size();
  }
  // The end sentinel, so that FStart[First + 1] is valid even when First is 255.
  FStart[256] = static_cast<uint32_t>(i);
}

bool TQuillTclTkSyn::TWordList::Listed(const char* p, size_t Len, unsigned char First) const {
  // Only the words sharing the first character are scanned. That character was already upper-cased
  // by Contains and chose the bucket, so the comparison starts at position 1.
  for (uint32_t i = FStart[First]; i < FStart[First + 1u]; ++i) {
    const std::string& w = FWords[i];
    if (w.size() != Len) continue;
    size_t k = 1;
    while (k < Len && w[k] == Upper(p[k])) ++k;
    if (k == Len) return true;
  }
  return false;
}

std::string TQuillTclTkSyn::ClassLanguageName() { return QLS_LangTclTk; }

// The index uses the case-blind word rule, and a word that is not found gets tkIdentifier.
TQuillTclTkSyn::TQuillTclTkSyn() : FWordIndex(WordRule(), tkIdentifier) {
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, fsBold);
  SecondKeyAttri = AddAttribute(QLS_AttrSecondReservedWord, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  // Any change to an attribute calls DefHighlightChange on this highlighter.
  SetAttributesOnChange(TNotifyEvent::Bind<&TQuillCustomHighlighter::DefHighlightChange>(
      static_cast<TQuillCustomHighlighter*>(this)));
  // Indexed by TtkTokenKind. The tkNull slot is null, and tkUnknown is drawn with the symbol
  // attribute.
  FKindAttributes = {CommentAttri,   IdentifierAttri, KeyAttri,    nullptr,     NumberAttri,
                     SecondKeyAttri, SpaceAttri,      StringAttri, SymbolAttri, SymbolAttri};
  // Only the first list gets defaults; the second starts empty.
  FKeyWords.Assign({std::begin(kDefaultKeyWords), std::end(kDefaultKeyWords)});
  // The scan looks words up in FWordIndex, not in the lists, so the index must be rebuilt after
  // every change to either list.
  IndexWords();
  // Builds the shared dispatch table now, not on the first call to Next.
  TQuillTclTkTables::Dispatch();
  FNullKind = tkNull;
  // The scan starts in rsUnknown, as the enumeration says no token opens a comment range.
  FInitialRange = FRange = rsUnknown;
  SetDefaultFilter(QLS_FilterTclTk);
}

TQuillHighlighterAttributes* TQuillTclTkSyn::GetDefaultAttribute(int Index) const {
  return QuillDefaultAttribute(Index, CommentAttri, IdentifierAttri, KeyAttri, StringAttri,
                               SpaceAttri);
}

// Two passes are needed because the index has to be sized by the largest hash before any word can
// be added. The first list's words are collected, and so added, before the second's.
void TQuillTclTkSyn::IndexWords() {
  const TQuillHashRule& rule = WordRule();
  // A word with a character outside the word characters is never a whole word of the text.
  auto scanned = [&](const std::string& w) {
    return std::all_of(w.begin(), w.end(),
                       [&](char c) { return rule.Measure[static_cast<unsigned char>(c)]; });
  };
  struct TEntry {
    size_t Hash;
    // Points into the lists' own vectors, which do not change while the index is being built.
    const std::string* Word;
    int Kind;
  };
  std::vector<TEntry> entries;
  size_t top = 0;
  for (const TWordList* list : {&FKeyWords, &FSecondKeyWords})
    for (const std::string& w : list->Words())
      if (scanned(w)) {
        int len = 0;
        // len is not used further; only the hash decides the slot.
        const auto hash = static_cast<size_t>(rule.Hash(w.data(), w.data() + w.size(), len));
        top = std::max(top, hash);
        entries.push_back({hash, &w, list == &FKeyWords ? tkKey : tkSecondKey});
      }
  // The size is one past the largest hash, so every collected hash is a valid slot; with no words
  // the size is 1.
  FWordIndex.Reset(top + 1);
  for (const TEntry& e : entries) FWordIndex.Add(e.Hash, *e.Word, e.Kind);
}

bool TQuillTclTkSyn::IsKeyword(const std::string& AKeyword) const {
  // Only the first list counts here; words only in the second list are not keywords. Contains
  // upper-cases the text, so the test ignores letter case.
  return FKeyWords.Contains(AKeyword.data(), AKeyword.size());
}

std::string TQuillTclTkSyn::GetTokenKindName(int Kind) const {
  return QuillNameOf(kTokenNames, Kind);
}

std::string TQuillTclTkSyn::GetRangeName(TQuillRange Range) const {
  return QuillNameOf(kRangeNames, Range);
}

// Value is upper-cased in place between BeginUpdate and EndUpdate. Empty lines are then left out,
// and Assign sorts and removes duplicates. For {"set", "Puts", ""}, Value becomes {"SET", "PUTS",
// ""} and the list becomes {"PUTS", "SET"}.
void TQuillTclTkSyn::SetWords(TWordList& Words, TStrings& Value) {
  Value.BeginUpdate();
  for (int i = 0; i < Value.Count(); ++i) {
    std::string w = Value[i];
    for (char& c : w) c = Upper(c);
    Value.Put(i, w);
  }
  Value.EndUpdate();
  std::vector<std::string> words;
  for (int i = 0; i < Value.Count(); ++i)
    if (!Value[i].empty()) words.push_back(Value[i]);
  Words.Assign(std::move(words));
  // The merged index is rebuilt before the repaint, so the new words take effect at once.
  IndexWords();
  DefHighlightChange(this);
}

// Returns false without loading the attributes when the key cannot be opened. If the key has no
// "KeyWords" value, the current first list is kept. The second list is never read here.
bool TQuillTclTkSyn::LoadFromRegistry(HKEY RootKey, const std::string& Key) {
  {
    TBetterRegistry reg;
    reg.SetRootKey(RootKey);
    // The inner scope ends the registry object before the base class opens the key itself.
    if (!reg.OpenKeyReadOnly(Key)) return false;
    if (reg.ValueExists("KeyWords")) {
      TStringList words;
      words.SetText(reg.ReadString("KeyWords"));
      SetKeyWords(words);
    }
  }
  return TQuillCustomHighlighter::LoadFromRegistry(RootKey, Key);
}

bool TQuillTclTkSyn::SaveToRegistry(HKEY RootKey, const std::string& Key) {
  {
    TBetterRegistry reg;  // written back when it goes, before the attributes are saved
    reg.SetRootKey(RootKey);
    if (!reg.OpenKey(Key, true)) return false;
    TStringList words;
    // Only the first list is written; the second list is not saved.
    for (const std::string& w : FKeyWords.Words()) words.Add(w);
    reg.WriteString("KeyWords", words.GetText());
  }
  return TQuillCustomHighlighter::SaveToRegistry(RootKey, Key);
}

void TQuillTclTkSyn::Next() {
  const int run = Run;
  FTokenPos = run;
  // A comment range takes priority even at the end of the line; CommentContinued handles an empty
  // rest of line itself.
  if (FRange == rsAnsi || FRange == rsPasStyle || FRange == rsCStyle) return CommentContinued();
  if (run >= FLineLen) return NullProc();
  // The byte is taken as unsigned, so characters above 127 index the dispatch table without going
  // negative.
  TQuillTclTkTables::kHot.Call(this, static_cast<unsigned char>(FLine[run]));
}

/// Up to and including the closer of the range's comment, or over the whole line.
void TQuillTclTkSyn::CommentContinued() {
  // On an empty rest of line the null token is emitted and the range is kept for the next line.
  if (Run >= FLineLen) return NullProc();
  FTokenID = tkComment;
  std::string_view closer = FRange == rsAnsi ? "*)" : FRange == rsPasStyle ? "}" : "*/";
  // The range ends only when the closer is found on this line; otherwise the whole rest of the
  // line is comment and the range carries on.
  if (QuillScanPast(FLine, FLineLen, Run, closer)) FRange = rsUnknown;
}

/// A run of word characters; a word of the first list, else of the second, in any letter case.
void TQuillTclTkSyn::IdentProc() {
  int len = 0;
  // KeywordKindAtRun returns the kind from the merged index and sets len to the length scanned,
  // which Run then skips.
  FTokenID = KeywordKindAtRun(FWordIndex, len);
  Run += len;
}

/// '#' or '/' followed by '*' is a symbol of its own; otherwise a comment to the end of the line.
void TQuillTclTkSyn::CommentProc() {
  if (At(Run + 1) == '*') return SymbolChar();
  ToEol(tkComment);
}

void TQuillTclTkSyn::StringProc() {
  FTokenID = tkString;
  // QuillStringEnd returns the position where the string ends. No range is set, so a string never
  // continues onto the next line.
  Run = QuillStringEnd(FLine, FLineLen, Run, '"');
}

void TQuillTclTkSyn::NumberProc() {
  // Built once. Besides the digits, a number run may continue through '.', 'E' and 'e'.
  static const TQuillCharTable chars = QuillCharTable(".0-9Ee");
  FTokenID = tkNumber;
  Run = QuillNumberEnd(FLine, FLineLen, Run, chars);
}

}  // namespace ql
