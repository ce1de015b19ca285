/** @file QuillHighlighterJScript.cpp  Scanning JavaScript: block comments over several lines,
 * strings, numbers, symbols and the browser vocabulary. */
#include "QuillHighlighterJScript.h"

#include "QuillAttributeLookup.h"
#include "QuillEditStrConst.h"
#include "QuillHighlighterHashEntries.h"
#include "QuillLineScan.h"

namespace ql {

struct TQuillJScriptTables {
  static const TQuillKeywordTable& Keywords() {
    static const TQuillKeywordTable table(QuillHashRuleS(), 252, TQuillJScriptSyn::tkIdentifier,
                                          {"abs",
                                           "acos",
                                           "action",
                                           "alert",
                                           "alinkColor",
                                           "Anchor",
                                           "anchors",
                                           "appCodeName",
                                           "Applet",
                                           "applets",
                                           "appName",
                                           "appVersion",
                                           "Area",
                                           "arguments",
                                           "Array",
                                           "asin",
                                           "atan",
                                           "atan2",
                                           "back",
                                           "bgColor",
                                           "big",
                                           "blink",
                                           "blur",
                                           "bold",
                                           "Boolean",
                                           "border",
                                           "break",
                                           "Button",
                                           "caller",
                                           "ceil",
                                           "charAt",
                                           "Checkbox",
                                           "checked",
                                           "clearTimeout",
                                           "click",
                                           "close",
                                           "closed",
                                           "comment",
                                           "complete",
                                           "confirm",
                                           "constructor",
                                           "continue",
                                           "cookie",
                                           "cos",
                                           "current",
                                           "Date",
                                           "defaultChecked",
                                           "defaultSelected",
                                           "defaultStatus",
                                           "defaultValue",
                                           "description",
                                           "document",
                                           "domain",
                                           "E",
                                           "elements",
                                           "else",
                                           "embeds",
                                           "enabledPlugin",
                                           "encoding",
                                           "escape",
                                           "eval",
                                           "exp",
                                           "fgColor",
                                           "filename",
                                           "FileUpload",
                                           "fixed",
                                           "floor",
                                           "focus",
                                           "fontcolor",
                                           "fontsize",
                                           "for",
                                           "Form",
                                           "forms",
                                           "forward",
                                           "Frame",
                                           "frames",
                                           "Function",
                                           "getDate",
                                           "getDay",
                                           "getHours",
                                           "getMinutes",
                                           "getMonth",
                                           "getSeconds",
                                           "getTime",
                                           "getTimezoneOffset",
                                           "getYear",
                                           "go",
                                           "hash",
                                           "height",
                                           "Hidden",
                                           "history",
                                           "host",
                                           "hostname",
                                           "href",
                                           "hspace",
                                           "if",
                                           "Image",
                                           "images",
                                           "in",
                                           "index",
                                           "indexOf",
                                           "isNaN",
                                           "italics",
                                           "javaEnabled",
                                           "join",
                                           "lastIndexOf",
                                           "lastModified",
                                           "length",
                                           "Link",
                                           "linkColor",
                                           "links",
                                           "LN10",
                                           "LN2",
                                           "location",
                                           "log",
                                           "LOG10E",
                                           "LOG2E",
                                           "loop",
                                           "lowsrc",
                                           "Math",
                                           "max",
                                           "MAX_VALUE",
                                           "method",
                                           "MimeType",
                                           "mimeTypes",
                                           "min",
                                           "MIN_VALUE",
                                           "moveBy",
                                           "moveTo",
                                           "name",
                                           "NaN",
                                           "navigator",
                                           "NEGATIVE_INFINITY",
                                           "new",
                                           "next",
                                           "Number",
                                           "object",
                                           "onAbort",
                                           "onBlur",
                                           "onChange",
                                           "onClick",
                                           "onError",
                                           "onFocus",
                                           "onLoad",
                                           "onMouseOut",
                                           "onMouseOver",
                                           "onReset",
                                           "onSelect",
                                           "onSubmit",
                                           "onUnload",
                                           "open",
                                           "opener",
                                           "Option",
                                           "options",
                                           "parent",
                                           "parse",
                                           "parseFloat",
                                           "parseInt",
                                           "Password",
                                           "pathname",
                                           "PI",
                                           "Plugin",
                                           "plugins",
                                           "port",
                                           "POSITIVE_INFINITY",
                                           "pow",
                                           "previous",
                                           "prompt",
                                           "property",
                                           "protocol",
                                           "prototype",
                                           "Radio",
                                           "random",
                                           "referrer",
                                           "refresh",
                                           "reload",
                                           "replace",
                                           "reset",
                                           "resizeBy",
                                           "resizeTo",
                                           "return",
                                           "reverse",
                                           "round",
                                           "scroll",
                                           "search",
                                           "Select",
                                           "selected",
                                           "selectedIndex",
                                           "self",
                                           "setDate",
                                           "setHours",
                                           "setMinutes",
                                           "setMonth",
                                           "setSeconds",
                                           "setTime",
                                           "setTimeout",
                                           "setYear",
                                           "sin",
                                           "small",
                                           "sort",
                                           "split",
                                           "sqrt",
                                           "SQRT1_2",
                                           "SQRT2",
                                           "src",
                                           "status",
                                           "strike",
                                           "String",
                                           "sub",
                                           "submit",
                                           "substring",
                                           "suffixes",
                                           "sup",
                                           "taint",
                                           "taintEnabled",
                                           "tan",
                                           "target",
                                           "Text",
                                           "Textarea",
                                           "this",
                                           "title",
                                           "toGMTString",
                                           "toLocaleString",
                                           "toLowerCase",
                                           "top",
                                           "toString",
                                           "toUpperCase",
                                           "type",
                                           "unescape",
                                           "untaint",
                                           "URL",
                                           "userAgent",
                                           "UTC",
                                           "value",
                                           "valueOf",
                                           "var",
                                           "vlinkColor",
                                           "vspace",
                                           "while",
                                           "width",
                                           "window",
                                           "with",
                                           "write",
                                           "writeln"},
                                          TQuillJScriptSyn::tkKey);
    return table;
  }

  static const TQuillDispatchTable<TQuillJScriptSyn>& Dispatch() {
    using S = TQuillJScriptSyn;
    static const TQuillDispatchTable<S> table = [] {
      TQuillDispatchTable<S> t(&S::SymbolChar);
      t.Set(0, 0, &S::NullProc)
          .Set(1, 32, &S::SpaceProc)
          .Set(10, 10, &S::LineEnd)
          .Set(13, 13, &S::LineEnd)
          .Set("\"'", &S::StringProc)
          .Set('#', &S::CharCodeProc)
          .Set('$', &S::HexProc)
          .Set('/', &S::SlashProc)
          .Set("0-9", &S::NumberProc)
          .Set("A-Z_a-z", &S::IdentProc)
          .Set("-&%*+.|", &S::OperatorProc)
          .Set("?@\\^`", &S::UnknownChar)
          .Set(127, 255, &S::UnknownChar);
      return t;
    }();
    return table;
  }
};

namespace {
constexpr const char* kTokenNames[] = {"tkComment", "tkIdentifier", "tkKey",
                                       "tkNull",    "tkNumber",     "tkSpace",
                                       "tkString",  "tkSymbol",     "tkUnknown"};
constexpr const char* kRangeNames[] = {"rsUnknown", "rsANSI"};
const TQuillCharTable& NumberTable() {
  static const TQuillCharTable t = QuillCharTable(".0-9Ee");
  return t;
}
const TQuillCharTable& DigitTable() {
  static const TQuillCharTable t = QuillCharTable("0-9");
  return t;
}
const TQuillCharTable& HexTable() {
  static const TQuillCharTable t = QuillCharTable("0-9A-Fa-f");
  return t;
}
}  // namespace

std::string TQuillJScriptSyn::ClassLanguageName() { return QLS_LangJScript; }

TQuillJScriptSyn::TQuillJScriptSyn() {
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  SetAttributesOnChange(TNotifyEvent::Bind<&TQuillCustomHighlighter::DefHighlightChange>(
      static_cast<TQuillCustomHighlighter*>(this)));
  // By TtkTokenKind; none for tkNull, and unknown characters look like strings.
  FKindAttributes = {CommentAttri, IdentifierAttri, KeyAttri,    nullptr,    NumberAttri,
                     SpaceAttri,   StringAttri,     SymbolAttri, StringAttri};
  TQuillJScriptTables::Keywords();
  TQuillJScriptTables::Dispatch();
  FNullKind = tkNull;
  FInitialRange = rsUnknown;
  FRange = rsUnknown;
  SetDefaultFilter(QLS_FilterJScript);
}

TQuillHighlighterAttributes* TQuillJScriptSyn::GetDefaultAttribute(int Index) const {
  return QuillDefaultAttribute(Index, CommentAttri, IdentifierAttri, KeyAttri, StringAttri,
                               SpaceAttri);
}

TQuillHighlighterAttributes* TQuillJScriptSyn::GetTokenAttribute() const {
  return QuillAttributeOfKind(FKindAttributes, FTokenID);
}

TQuillIdentChars TQuillJScriptSyn::GetIdentChars() const {
  return QuillIdentCharsOf(QuillHashRuleS().Ident);
}

std::string TQuillJScriptSyn::GetTokenKindName(int Kind) const {
  return QuillNameOf(kTokenNames, Kind);
}

std::string TQuillJScriptSyn::GetRangeName(TQuillRange Range) const {
  return QuillNameOf(kRangeNames, Range);
}

void TQuillJScriptSyn::Next() {
  FTokenPos = Run;
  if (FRange == rsANSI) {
    if (Run >= FLineLen) return NullProc();
    return CommentBody();
  }
  TQuillJScriptTables::Dispatch().Call(this, UAt(Run));
}

/// Up to the first "*/" (included), which closes the comment, or to the end of the line.
void TQuillJScriptSyn::CommentBody() {
  FTokenID = tkComment;
  if (QuillScanPast(FLine, FLineLen, Run, "*/")) FRange = rsUnknown;
}

void TQuillJScriptSyn::SlashProc() {
  switch (At(Run + 1)) {
    case '/':
      return ToEol(tkComment);
    case '*':
      FRange = rsANSI;
      Run += 2;
      return CommentBody();
    default:
      return Symbol(At(Run + 1) == '=' ? 2 : 1);
  }
}

/// A string in double quotes or apostrophes, without escapes. Three quotes in a row open a
/// string at the third.
void TQuillJScriptSyn::StringProc() {
  char quote = FLine[Run];
  FTokenID = tkString;
  if (At(Run + 1) == quote && At(Run + 2) == quote) Run += 2;
  ++Run;
  QuillScanQuoted(FLine, FLineLen, Run, quote, false);
}

void TQuillJScriptSyn::CharCodeProc() {
  FTokenID = tkString;
  ++Run;
  SkipWhile(DigitTable());
}

void TQuillJScriptSyn::HexProc() {
  FTokenID = tkNumber;
  ++Run;
  SkipWhile(HexTable());
}

void TQuillJScriptSyn::NumberProc() {
  FTokenID = tkNumber;
  Run = QuillNumberEnd(FLine, FLineLen, Run, NumberTable());
}

void TQuillJScriptSyn::IdentProc() {
  static const TQuillKeywordTable& keywords = TQuillJScriptTables::Keywords();
  int len = 0;
  FTokenID = keywords.IdentKind(FLine + Run, FLine + FLineLen, len);
  Run += len;
  SkipWhile(QuillHashRuleS().Ident);
}

void TQuillJScriptSyn::OperatorProc() {
  const char* l = FLine;
  int n = FLineLen, r = Run;
  switch (FLine[Run]) {
    case '&':
      return Symbol(QuillLongestForm(l, n, r, {"&&", "&="}));
    case '%':
      return Symbol(QuillLongestForm(l, n, r, {"%="}));
    case '*':
      return Symbol(QuillLongestForm(l, n, r, {"*="}));
    case '+':
      return Symbol(QuillLongestForm(l, n, r, {"++", "+="}));
    case '-':
      return Symbol(QuillLongestForm(l, n, r, {"--", "-=", "->"}));
    case '.':
      return Symbol(QuillLongestForm(l, n, r, {"..."}));
    default:  // '|'
      return Symbol(QuillLongestForm(l, n, r, {"||", "|="}));
  }
}

}  // namespace ql
