/** @file QuillHighlighterJScript.cpp  Scanning JavaScript: block comments over several lines,
 * strings, numbers, symbols and the browser vocabulary. */
#include "QuillHighlighterJScript.h"

#include "QuillEditStrConst.h"
#include "QuillLineScan.h"
#include "QuillStringEnd.h"

namespace ql {

// Holds the JavaScript keyword table, the dispatch table and the hot dispatcher. Because it is a
// friend of TQuillJScriptSyn, it can take the addresses of the private scanning methods.
struct TQuillJScriptTables {
  // Returns one shared table. The function-local static builds it on the first call, and every
  // instance reuses it afterwards.
  static const TQuillKeywordTable& Keywords() {
    // Each listed word is looked up to tkKey and any other word gets tkIdentifier. So browser
    // names such as "document" and "alert" are shown as reserved words just like "if" and "var".
    // Adding a word to the highlighted vocabulary only needs an entry in this list.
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

  // Maps each byte that can start a token to the method that scans it. Next reaches this table
  // through kHot, which is built from it.
  static const TQuillDispatchTable<TQuillJScriptSyn>& Dispatch() {
    using S = TQuillJScriptSyn;
    // An immediately invoked lambda builds the table, so the Set calls below run only once, on the
    // first use.
    static const TQuillDispatchTable<S> table = [] {
      // Every byte starts out mapped to SymbolChar. Characters not named in the Set calls below,
      // such as ';', '(', '<', '=' and '!', are therefore scanned by SymbolChar.
      auto t = S::LineDispatch<S>(&S::SymbolChar);
      // A range string such as "A-Z_a-z" names 'A' to 'Z', '_' and 'a' to 'z'. '$' starts a
      // hexadecimal number through HexProc, and '#' starts a character code scanned as a string.
      // The backslash is among the UnknownChar characters, as are all bytes from 127 to 255. Any
      // character added to the OperatorProc string also needs its own case there, because
      // OperatorProc treats every character without a case as '|'.
      t.Set("\"'", &S::StringProc)
          .Set('/', &S::SlashProc)
          .Set("0-9", &S::NumberProc)
          .Set("A-Z_a-z", &S::IdentProc)
          .Set("-&%*+.|", &S::OperatorProc)
          .Set('$', &S::HexProc)
          .Set('#', &S::CharCodeProc)
          .Set("?@\\^`", &S::UnknownChar)
          .Set(127, 255, &S::UnknownChar);
      return t;
    }();
    return table;
  }

  using THot = TQuillHotDispatch<TQuillJScriptSyn, &Dispatch, &TQuillJScriptSyn::IdentProc,
                                 &TQuillJScriptSyn::BlankRun, &TQuillJScriptSyn::SymbolChar,
                                 &TQuillJScriptSyn::OperatorProc>;
  // A single namespace-scope object shared by every instance. Next sends each character met
  // outside a block comment through it.
  static const THot kHot;
};

// The identifier, blank, symbol and operator handlers are passed in the order the THot template
// lists them.
const TQuillJScriptTables::THot TQuillJScriptTables::kHot{
    &TQuillJScriptSyn::IdentProc, &TQuillJScriptSyn::SpaceProc, &TQuillJScriptSyn::SymbolChar,
    &TQuillJScriptSyn::OperatorProc};

namespace {
// Range names in TRangeState order, rsUnknown then rsANSI. Index 1 therefore names the open block
// comment state.
constexpr const char* kRangeNames[] = {"rsUnknown", "rsANSI"};
// Built once on the first call through a local static, like the tables above.
const TQuillCharTable& NumberTable() {
  static const TQuillCharTable t = QuillCharTable(".0-9Ee");
  return t;
}
}  // namespace

// Static, so the language name is available without an instance; GetLanguageName returns the same
// string.
std::string TQuillJScriptSyn::ClassLanguageName() { return QLS_LangJScript; }

// Hands the base the kind names from TQuillBasicTokenKinds, the range names, tkNull, tkSpace,
// tkSymbol, tkUnknown, rsUnknown as the starting range, the identifier characters and the file
// filter. '$' is not an identifier character here, because Dispatch sends it to HexProc.
TQuillJScriptSyn::TQuillJScriptSyn()
    : TQuillKindTableHighlighter({KindNames, kRangeNames, tkNull, tkSpace, tkSymbol, tkUnknown,
                                  rsUnknown, "0-9A-Z_a-z", QLS_FilterJScript}) {
  // Comments are italic and reserved words are bold. The other attributes take whatever
  // AddAttribute gives when no colors or style are passed.
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  // By TtkTokenKind; unknown characters look like strings.
  FinishAttributes(BasicKindAttributes(StringAttri),
                   {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri});
  // Calling both table accessors here builds the shared tables when a highlighter is created,
  // rather than in the middle of scanning its first line.
  TQuillJScriptTables::Keywords();
  TQuillJScriptTables::Dispatch();
}

// Scans one token starting at Run. It records the token start in FTokenPos, then either ends the
// line, continues an open block comment, or dispatches on the first character.
void TQuillJScriptSyn::Next() {
  const int run = Run;
  FTokenPos = run;
  // At or past the line end the token is the null token. Next leaves FRange alone here, so an
  // unclosed block comment carries over to the next line.
  if (run >= FLineLen) return NullProc();
  if (FRange == rsANSI) return CommentBody();
  // The cast turns bytes 128 to 255 into indexes 128 to 255, instead of negative values where char
  // is signed.
  TQuillJScriptTables::kHot.Call(this, static_cast<unsigned char>(FLine[run]));
}

/// Up to the first "*/" (included), which closes the comment, or to the end of the line.
void TQuillJScriptSyn::CommentBody() {
  // When CommentTo reports that it found the closer, the range drops back to rsUnknown. Otherwise
  // rsANSI stays set, and the next line resumes in the comment.
  if (CommentTo("*/", tkComment)) FRange = rsUnknown;
}

void TQuillJScriptSyn::SlashProc() {
  // The character after the '/' decides between a line comment, a block comment and a symbol.
  switch (At(Run + 1)) {
    case '/':
      // A line comment runs to the end of the line and never changes the range.
      return ToEol(tkComment);
    case '*':
      FRange = rsANSI;
      Run += 2;
      return CommentBody();
    default:
      // Any other '/' is scanned as a symbol, with "/=" as its one longer form.
      return SymbolForms({"/="});
  }
}

/// A string in double quotes or apostrophes, without escapes. Three quotes in a row open a
/// string at the third.
void TQuillJScriptSyn::StringProc() {
  // The opening character, a double quote or an apostrophe, is also the character looked for as
  // the closer. So an apostrophe inside a double-quoted string does not end it.
  FTokenID = tkString;
  // QuillStringEnd returns the position where the string token stops, and that position becomes
  // Run, the start of the next token.
  Run = QuillStringEnd(FLine, FLineLen, Run, FLine[Run]);
}

// NumberTable lists the characters a number continues with: digits, '.', 'E' and 'e'. A sign is
// not among them, so in 1e-5 the number stops before '-'. 'x' is not among them either, so 0x1F
// leaves an identifier starting at 'x'. Hexadecimal numbers written with '$' go through HexProc
// instead.
void TQuillJScriptSyn::NumberProc() { NumberRun(NumberTable(), tkNumber); }

// Looks the scanned word up in Keywords, which gives tkKey for listed words and tkIdentifier for
// the rest.
void TQuillJScriptSyn::IdentProc() { KeywordIdent(TQuillJScriptTables::Keywords()); }

// Reached only for the seven characters Dispatch maps here. Each case lists the longer forms that
// may continue the character at Run.
void TQuillJScriptSyn::OperatorProc() {
  switch (FLine[Run]) {
    case '&':
      return SymbolForms({"&&", "&="});
    case '%':
      return SymbolForms({"%="});
    case '*':
      return SymbolForms({"*="});
    case '+':
      return SymbolForms({"++", "+="});
    case '-':
      // "->" is accepted as one symbol, alongside "--" and "-=".
      return SymbolForms({"--", "-=", "->"});
    case '.':
      return SymbolForms({"..."});
    // Any character without its own case lands here and is handled as '|'. This default only holds
    // while Dispatch maps no other character to OperatorProc.
    default:  // '|'
      return SymbolForms({"||", "|="});
  }
}

}  // namespace ql
