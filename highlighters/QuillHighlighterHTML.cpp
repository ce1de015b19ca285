/** @file QuillHighlighterHTML.cpp  Scanning HTML: running text with entities, tags, comments,
 * script blocks. */
#include "QuillHighlighterHTML.h"

#include "QuillAttributeLookup.h"
#include "QuillEditStrConst.h"
#include "QuillHighlighterHashEntries.h"

namespace ql {

namespace {

// The character entities recognised in text, in the order that decides the reported index.
// "&divide" has no semicolon: it matches the first seven characters of "&divide;".
constexpr std::string_view kEscapeAmps[] = {
    "&amp;",    "&lt;",     "&gt;",     "&quot;",   "&trade;",  "&nbsp;",   "&copy;",   "&reg;",
    "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;",
    "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",   "&Oslash;",
    "&Ugrave;", "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",  "&agrave;",
    "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;", "&egrave;",
    "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", "&icirc;",  "&iuml;",   "&eth;",
    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",  "&otilde;", "&ouml;",   "&oslash;", "&ugrave;",
    "&uacute;", "&ucirc;",  "&uuml;",   "&yacute;", "&thorn;",  "&yuml;",   "&iexcl;",  "&cent;",
    "&pound;",  "&curren;", "&yen;",    "&brvbar;", "&sect;",   "&uml;",    "&ordf;",   "&laquo;",
    "&shy;",    "&macr;",   "&deg;",    "&plusmn;", "&sup2;",   "&sup3;",   "&acute;",  "&micro;",
    "&middot;", "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",  "&frac14;", "&frac12;", "&frac34;",
    "&iquest;", "&times;",  "&divide",  "&euro;",   "&#9;",     "&#127;",   "&#128;",   "&#129;",
    "&#130;",   "&#131;",   "&#132;",   "&ldots;",  "&#134;",   "&#135;",   "&#136;",   "&#137;",
    "&#138;",   "&#139;",   "&#140;",   "&#141;",   "&#142;",   "&#143;",   "&#144;",   "&#152;",
    "&#153;",   "&#154;",   "&#155;",   "&#156;",   "&#157;",   "&#158;",   "&#159;",   "&#161;",
    "&#162;",   "&#163;",   "&#164;",   "&#165;",   "&#166;",   "&#167;",   "&#168;",   "&#170;",
    "&#175;",   "&#176;",   "&#177;",   "&#178;",   "&#180;",   "&#181;",   "&#183;",   "&#184;",
    "&#185;",   "&#186;",   "&#188;",   "&#189;",   "&#190;",   "&#191;",   "&#215;"};

// Token-kind names; the constructor's FKindAttributes lists its attributes in this same order.
constexpr const char* kTokenNames[] = {"tkAmpersand", "tkASP",  "tkComment",  "tkIdentifier",
                                       "tkKey",       "tkNull", "tkSpace",    "tkString",
                                       "tkSymbol",    "tkText", "tkUndefKey", "tkValue"};
// Range names, which GetRangeName reads by index.
constexpr const char* kRangeNames[] = {"rsAmpersand", "rsASP",  "rsComment", "rsKey",
                                       "rsParam",     "rsText", "rsUnKnown", "rsValue"};

// Folds only ASCII A-Z, so entity names match without regard to case: "&AMP;" matches "&amp;".
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Letters and digits, built once; GetIdentChars reports these.
const TQuillCharTable& IdentTable() {
  static const TQuillCharTable t = QuillCharTable("0-9A-Za-z");
  return t;
}

}  // namespace

// Builds the HTML keyword and dispatch tables once, as function-local statics shared by all
// instances; as a friend it may name the private handlers.
struct TQuillHTMLTables {
  // Known tag names, opening and closing forms; an element without a closing form has none here.
  static const TQuillKeywordTable& Keywords() {
    // A name found here scans as tkKey and any other as tkIdentifier, which IdentProc turns into
    // tkUndefKey.
    static const TQuillKeywordTable table(
        QuillHashRuleH(), 243, TQuillHTMLSyn::tkIdentifier,
        {"!DOCTYPE", "/A",        "/ABBR",       "/ACRONYM",  "/ADDRESS",   "/APPLET",  "/B",
         "/BIG",     "/BLINK",    "/BLOCKQUOTE", "/BODY",     "/BUTTON",    "/CAPTION", "/CENTER",
         "/CITE",    "/CODE",     "/COLGROUP",   "/COMMENT",  "/DD",        "/DEL",     "/DFN",
         "/DIR",     "/DIV",      "/DL",         "/DT",       "/EM",        "/EMBED",   "/FIELDSET",
         "/FONT",    "/FORM",     "/FRAMESET",   "/H1",       "/H2",        "/H3",      "/H4",
         "/H5",      "/H6",       "/HEAD",       "/HTML",     "/I",         "/IFRAME",  "/ILAYER",
         "/INS",     "/KBD",      "/LABEL",      "/LAYER",    "/LEGEND",    "/LI",      "/LISTING",
         "/MAP",     "/MARQUEE",  "/MENU",       "/MULTICOL", "/NOBR",      "/NOEMBED", "/NOFRAMES",
         "/NOLAYER", "/NOSCRIPT", "/OBJECT",     "/OL",       "/OPTION",    "/P",       "/PRE",
         "/Q",       "/S",        "/SAMP",       "/SCRIPT",   "/SELECT",    "/SERVER",  "/SMALL",
         "/SPAN",    "/STRIKE",   "/STRONG",     "/STYLE",    "/SUB",       "/SUP",     "/TABLE",
         "/TBODY",   "/TD",       "/TEXTAREA",   "/TFOOT",    "/TH",        "/THEAD",   "/TITLE",
         "/TR",      "/TT",       "/U",          "/UL",       "/VAR",       "/XMP",     "A",
         "ABBR",     "ACRONYM",   "ADDRESS",     "APPLET",    "AREA",       "B",        "BASE",
         "BASEFONT", "BGSOUND",   "BIG",         "BLINK",     "BLOCKQUOTE", "BODY",     "BR",
         "BUTTON",   "CAPTION",   "CENTER",      "CITE",      "CODE",       "COL",      "COLGROUP",
         "COMMENT",  "DD",        "DEL",         "DFN",       "DIR",        "DIV",      "DL",
         "DT",       "EM",        "EMBED",       "FIELDSET",  "FONT",       "FORM",     "FRAME",
         "FRAMESET", "H1",        "H2",          "H3",        "H4",         "H5",       "H6",
         "HEAD",     "HR",        "HTML",        "I",         "IFRAME",     "ILAYER",   "IMG",
         "INPUT",    "INS",       "ISINDEX",     "KBD",       "KEYGEN",     "LABEL",    "LAYER",
         "LEGEND",   "LI",        "LINK",        "LISTING",   "MAP",        "MARQUEE",  "MENU",
         "META",     "MULTICOL",  "NEXTID",      "NOBR",      "NOEMBED",    "NOFRAMES", "NOLAYER",
         "NOSCRIPT", "OBJECT",    "OL",          "OPTION",    "P",          "PARAM",    "PLAINTEXT",
         "PRE",      "Q",         "S",           "SAMP",      "SCRIPT",     "SELECT",   "SERVER",
         "SMALL",    "SPACER",    "SPAN",        "STRIKE",    "STRONG",     "STYLE",    "SUB",
         "SUP",      "TABLE",     "TBODY",       "TD",        "TEXTAREA",   "TFOOT",    "TH",
         "THEAD",    "TITLE",     "TR",          "TT",        "U",          "UL",       "VAR",
         "WBR",      "XMP"},
        TQuillHTMLSyn::tkKey);
    return table;
  }

  static const TQuillDispatchTable<TQuillHTMLSyn>& Dispatch() {
    using S = TQuillHTMLSyn;
    static const TQuillDispatchTable<S> table = [] {
      // IdentProc is the fallback, so any character not set below starts a word; only five
      // characters have handlers of their own.
      TQuillDispatchTable<S> t(&S::IdentProc, &S::NullProc, &S::SpaceProc, &S::LineEnd);
      t.Set('"', &S::StringProc)
          .Set('&', &S::AmpersandProc)
          .Set('<', &S::BraceOpenProc)
          .Set('=', &S::EqualProc)
          .Set('>', &S::BraceCloseProc);
      return t;
    }();
    return table;
  }
};

std::string TQuillHTMLSyn::ClassLanguageName() { return QLS_LangHTML; }

// The count of entries in kEscapeAmps.
int TQuillHTMLSyn::EscapeAmpCount() { return static_cast<int>(std::size(kEscapeAmps)); }

// There is no bounds check: Index must lie in 0 to EscapeAmpCount() - 1.
std::string_view TQuillHTMLSyn::EscapeAmp(int Index) { return kEscapeAmps[Index]; }

TQuillHTMLSyn::TQuillHTMLSyn() {
  ASPAttri = AddAttribute(QLS_AttrASP, clBlack, clYellow);
  CommentAttri = AddAttribute(QLS_AttrComment);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier, clNone, clNone, fsBold);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, 0xFF0080, clNone, fsBold);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  SymbolAttri = AddAttribute(QLS_AttrSymbol, clNone, clNone, fsBold);
  TextAttri = AddAttribute(QLS_AttrText);
  UndefKeyAttri = AddAttribute(QLS_AttrUnknownWord, clRed, clNone, fsBold);
  ValueAttri = AddAttribute(QLS_AttrValue, 0xFF8000);
  AndAttri = AddAttribute(QLS_AttrEscapeAmpersand, clLime, clNone, fsBold);
  // One attribute per token kind in kTokenNames order; tkNull has none, and tkString shares
  // ValueAttri with tkValue.
  FKindAttributes = {AndAttri,    ASPAttri,  CommentAttri,  IdentifierAttri,
                     KeyAttri,    nullptr,   SpaceAttri,    ValueAttri,
                     SymbolAttri, TextAttri, UndefKeyAttri, ValueAttri};
  // All attributes share one change handler bound to DefHighlightChange.
  SetAttributesOnChange(TNotifyEvent::Bind<&TQuillCustomHighlighter::DefHighlightChange>(
      static_cast<TQuillCustomHighlighter*>(this)));
  // Builds both shared tables at construction rather than on the first token.
  TQuillHTMLTables::Keywords();
  TQuillHTMLTables::Dispatch();
  FNullKind = tkNull;
  // Scanning starts in running text.
  FInitialRange = rsText;
  FRange = rsText;
  SetDefaultFilter(QLS_FilterHTML);
}

TQuillHighlighterAttributes* TQuillHTMLSyn::GetDefaultAttribute(int Index) const {
  return QuillDefaultAttribute(Index, CommentAttri, IdentifierAttri, KeyAttri, nullptr, SpaceAttri);
}

TQuillIdentChars TQuillHTMLSyn::GetIdentChars() const { return QuillIdentCharsOf(IdentTable()); }

bool TQuillHTMLSyn::IsKeyword(const std::string& AKeyword) const {
  // A word counts only if the whole of it is a tag name of kind tkKey.
  return QuillIsWholeKeyword(TQuillHTMLTables::Keywords(), AKeyword, tkKey);
}

std::string TQuillHTMLSyn::GetTokenKindName(int Kind) const {
  return QuillNameOf(kTokenNames, Kind);
}

std::string TQuillHTMLSyn::GetRangeName(TQuillRange Range) const {
  return QuillNameOf(kRangeNames, Range);
}

void TQuillHTMLSyn::SetLine(std::string_view NewValue, int LineNumber) {
  // Clears any entity index left from the previous line, so AmpersandProc never acts on a match
  // found elsewhere.
  FAndCode = -1;
  TQuillScanHighlighter::SetLine(NewValue, LineNumber);
}

void TQuillHTMLSyn::Next() {
  FTokenPos = Run;
  // rsASP and rsComment scan to their closer and rsText scans running text; inside a tag, and in
  // rsAmpersand where Run is on the '&', the byte at Run picks the handler.
  switch (FRange) {
    case rsASP:
      return BlockProc(tkASP, "%");
    case rsComment:
      return BlockProc(tkComment, "--");
    case rsText:
      return TextProc();
    default:
      return TQuillHTMLTables::Dispatch()
          .Call<&TQuillHTMLSyn::IdentProc, &TQuillHTMLSyn::SpaceProc, &TQuillHTMLSyn::StringProc,
                &TQuillHTMLSyn::EqualProc, &TQuillHTMLSyn::BraceCloseProc>(this, UAt(Run));
  }
}

/// The first character whatever it is, then blanks and control characters other than a tab:
/// a tab only ever starts a white-space token.
void TQuillHTMLSyn::SpaceProc() {
  FTokenID = tkSpace;
  ++Run;
  while (Run < FLineLen) {
    unsigned char c = UAt(Run);
    // Stops at a tab, CR or LF as well as at any visible byte: "  \tx" gives "  " and then a token
    // starting at the tab.
    if (c > 32 || c == 9 || c == 10 || c == 13) break;
    ++Run;
  }
}

int TQuillHTMLSyn::MatchEntity(int Pos) const {
  // Entries are tried in list order and the first full match wins; since case is ignored,
  // "&agrave;" in the text reports index 8, the "&Agrave;" entry.
  for (int i = 0; i < EscapeAmpCount(); ++i) {
    std::string_view e = kEscapeAmps[i];
    // An entry longer than the rest of the line cannot match; skipping it keeps the comparison
    // inside the line.
    if (static_cast<size_t>(FLineLen - Pos) < e.size()) continue;
    size_t k = 1;  // both begin with '&'
    while (k < e.size() && Lower(FLine[Pos + static_cast<int>(k)]) == Lower(e[k])) ++k;
    // Only the entry's own characters are compared, so text after it does not matter: "&amp;x"
    // matches at "&amp;".
    if (k == e.size()) return i;
  }
  // -1 means no known entity starts at Pos.
  return -1;
}

/// Running text up to a control character or '<'; it stops before an '&' that begins a
/// known entity, which becomes the next token.
void TQuillHTMLSyn::TextProc() {
  unsigned char first = UAt(Run);
  // A control byte or '<' never starts text; the dispatch table gives it its own handler.
  if (first < 32 || first == '<')
    return TQuillHTMLTables::Dispatch()
        .Call<&TQuillHTMLSyn::BraceOpenProc, &TQuillHTMLSyn::NullProc>(this, first);
  FTokenID = tkText;
  static constexpr TQuillCharTable kPlain = [] {  // what the text scan passes without a look
    TQuillCharTable t{};
    for (int c = 32; c < 256; ++c) t[static_cast<size_t>(c)] = c != '<' && c != '&';
    return t;
  }();
  // Unknown '&'s are stepped over, so "AT&T" stays one text token; the loop ends at the line end,
  // a '<', a control byte or a known entity.
  for (;;) {
    SkipWhile(kPlain);
    if (Run >= FLineLen || FLine[Run] != '&') return;  // the end, a control character or '<'
    int code = MatchEntity(Run);
    // A known entity ends the text before its '&' and is kept for AmpersandProc through FAndCode
    // and rsAmpersand; if the '&' is at the token start, the text token is empty.
    if (code >= 0) {
      FAndCode = code;
      FRange = rsAmpersand;
      return;
    }
    ++Run;
  }
}

/// The entity the text scan found; inside a tag an '&' gives an empty token and ends the tag.
void TQuillHTMLSyn::AmpersandProc() {
  if (FAndCode >= 0) {
    // The entity's length comes from its list entry: "&lt;" moves Run by 4.
    FTokenID = tkAmpersand;
    Run += static_cast<int>(kEscapeAmps[FAndCode].size());
  } else {
    FTokenID = tkText;
  }
  // The index is used once, and the next token is text again.
  FAndCode = -1;
  FRange = rsText;
}

void TQuillHTMLSyn::BraceOpenProc() {
  // "<!--" opens a comment and "<%" a script block, each taking its opener as the first token; any
  // other '<' is a symbol, and rsKey makes the next word a tag name.
  if (LookingAt("<!--")) {
    Run += 4;
    FTokenID = tkComment;
    FRange = rsComment;
  } else if (LookingAt("<%")) {
    Run += 2;
    FTokenID = tkASP;
    FRange = rsASP;
  } else {
    ++Run;
    FTokenID = tkSymbol;
    FRange = rsKey;
  }
}

void TQuillHTMLSyn::BraceCloseProc() {
  // '>' ends the tag and returns to running text; inside comment and script blocks BlockProc sees
  // it instead.
  ++Run;
  FTokenID = tkSymbol;
  FRange = rsText;
}

void TQuillHTMLSyn::EqualProc() {
  // rsValue makes the next quoted or bare word an attribute value.
  ++Run;
  FTokenID = tkSymbol;
  FRange = rsValue;
}

/// A quoted value after '=', else a quoted string; no escapes, never past the line's end.
void TQuillHTMLSyn::StringProc() {
  // Only a string right after '=' is a value; the range goes back to rsParam for the next
  // attribute.
  if (FRange == rsValue) {
    FRange = rsParam;
    FTokenID = tkValue;
  } else {
    FTokenID = tkString;
  }
  ++Run;
  while (Run < FLineLen && FLine[Run] != '"') ++Run;
  // An unclosed string ends with the line, and no range carries it on to the next line.
  if (Run < FLineLen) ++Run;
}

void TQuillHTMLSyn::IdentProc() {
  // A word stops at a blank, a control byte or '>'; outside a value, '"' and '=' stop it as well.
  auto stopsAt = [this](bool value) {
    unsigned char c = UAt(Run);
    return c <= 32 || c == '>' || (!value && (c == '"' || c == '='));
  };
  switch (FRange) {
    // The word after '<' is the tag name, looked up as a whole: "<BR>" gives a tkKey and "<FOO>" a
    // tkUndefKey; the attributes come after it.
    case rsKey: {
      FRange = rsParam;
      int len = 0;
      int kind = KeywordKindAtRun(TQuillHTMLTables::Keywords(), len);
      FTokenID = kind == tkKey ? tkKey : tkUndefKey;
      Run += len;
      return;
    }
    // A bare value may hold '"' or '=', so in a=b=c the value token is "b=c".
    case rsValue:
      FRange = rsParam;
      FTokenID = tkValue;
      ++Run;
      while (Run < FLineLen && !stopsAt(true)) ++Run;
      return;
    // Other words, such as attribute names, always take at least their first character.
    default:
      FTokenID = tkIdentifier;
      ++Run;
      while (Run < FLineLen && !stopsAt(false)) ++Run;
      return;
  }
}

void TQuillHTMLSyn::BlockProc(int Kind, std::string_view Closer) {
  unsigned char first = UAt(Run);
  // At the line end, or on a CR or LF, the dispatch table handles the byte and the range stays, so
  // the block goes on with the next line.
  if (Run >= FLineLen || first == 10 || first == 13)
    return TQuillHTMLTables::Dispatch().Call(this, first);
  FTokenID = Kind;
  const int n = static_cast<int>(Closer.size());
  // The block closes at a '>' preceded by the closer, as in "-->" for a comment or "%>" for
  // script; Run >= n keeps the look-back inside the line. Without a closer the token runs to the
  // line end.
  for (; Run < FLineLen; ++Run) {
    if (FLine[Run] == '>' && Run >= n &&
        std::string_view(FLine + Run - n, Closer.size()) == Closer) {
      ++Run;
      FRange = rsText;
      return;
    }
  }
}

}  // namespace ql
