/** @file QuillHighlighterFoxpro.cpp  Scanning Foxpro: star and "&&" comments, three kinds of
 * strings, dotted logical operators, numbers and the keyword list. */
#include "QuillHighlighterFoxpro.h"

#include "QuillEditStrConst.h"

namespace ql {

// Builds the Foxpro keyword and dispatch tables once, as function-local statics shared by all
// instances; as a friend it may name the private handlers.
struct TQuillFoxproTables {
  static const TQuillKeywordTable& Keywords() {
    // Short forms such as "appe", "brow" and "dele" are entries of their own beside the full
    // words; listed words scan as tkKey, others as tkIdentifier.
    static const TQuillKeywordTable table(
        QuillHashRuleS(), 160, TQuillFoxproSyn::tkIdentifier,
        {"_msysmenu",  "_screen",    "abs",        "accept",     "acti",        "activate",
         "again",      "alias",      "all",        "alltrim",    "alternate",   "and",
         "ansi",       "ansitooem",  "aplabout",   "appe",       "append",      "array",
         "asc",        "at",         "atan",       "atline",     "autosave",    "backcolor",
         "bar",        "barcount",   "barprompt",  "begin",      "bell",        "between",
         "blan",       "blank",      "blink",      "blocksize",  "bof",         "border",
         "bott",       "bottom",     "box",        "brow",       "browse",      "brstatus",
         "build",      "call",       "cancel",     "capslock",   "caption",     "carry",
         "case",       "century",    "chr",        "class",      "classlib",    "clear",
         "clock",      "clos",       "close",      "collate",    "color",       "comm",
         "command",    "commands",   "compatible", "confirm",    "console",     "copy",
         "create",     "curdir",     "currency",   "cursor",     "database",    "databases",
         "date",       "debug",      "decimals",   "default",    "define",      "dele",
         "delete",     "deleted",    "delimite",   "delimiters", "development", "device",
         "dim",        "dimension",  "display",    "do",         "dohistory",   "echo",
         "edit",       "else",       "empty",      "endcase",    "enddo",       "endfor",
         "endif",      "endproc",    "endscan",    "eof",        "escape",      "event",
         "events",     "exact",      "exclusive",  "fclose",     "fcount",      "fcreate",
         "field",      "fields",     "file",       "files",      "fill",        "filter",
         "fixed",      "fopen",      "for",        "format",     "fputs",       "from",
         "fullpath",   "func",       "functi",     "function",   "fwrite",      "gath",
         "gather",     "get",        "go",         "headings",   "help",        "helpfilter",
         "hours",      "if",         "index",      "insert",     "intensity",   "into",
         "key",        "keycomp",    "library",    "local",      "locate",      "lock",
         "logerrors",  "macdesktop", "machelp",    "mackey",     "margin",      "mark",
         "memo",       "memowidth",  "memvar",     "menu",       "message",     "modal",
         "modi",       "modify",     "mouse",      "multilocks", "near",        "next",
         "nocptrans",  "not",        "notify",     "nowait",     "odometer",    "of",
         "off",        "on",         "optimize",   "or",         "order",       "otherwise",
         "palette",    "para",       "parameter",  "parameters", "path",        "pdsetup",
         "point",      "printer",    "private",    "proc",       "proced",      "procedure",
         "prompt",     "public",     "push",       "quit",       "read",        "readborder",
         "recno",      "refresh",    "region",     "regional",   "rela",        "relati",
         "relation",   "release",    "repl",       "repla",      "replace",     "reprocess",
         "resource",   "retu",       "return",     "rgb",        "safety",      "say",
         "scan",       "scat",       "scatt",      "scatter",    "scheme",      "schemes",
         "scoreboard", "screen",     "seek",       "sele",       "select",      "separator",
         "set",        "shadows",    "skip",       "space",      "status",      "step",
         "sticky",     "store",      "str",        "sysmenu",    "table",       "tag",
         "talk",       "text",       "textmerge",  "this",       "thisform",    "to",
         "top",        "topic",      "trbetween",  "typeahead",  "udfparms",    "unique",
         "use",        "val",        "view",       "volume",     "wait",        "while",
         "window",     "with",       "xcmdfile",   "year"},
        TQuillFoxproSyn::tkKey);
    return table;
  }

  static const TQuillDispatchTable<TQuillFoxproSyn>& Dispatch() {
    using S = TQuillFoxproSyn;
    static const TQuillDispatchTable<S> table = [] {
      TQuillDispatchTable<S> t(&S::UnknownChar, &S::NullProc, &S::SpaceProc,
                               &S::LineEnd);  // # $ \ ` } and 127-255
      // Only characters set here get a handler of their own: '{' opens a brace string, '@' gives a
      // keyword token, '*' and '&' may open comments, and each character in the last string is a
      // single symbol.
      t.Set('*', &S::StarProc)
          .Set('&', &S::AmpersandProc)
          .Set('"', &S::DoubleQuoteProc)
          .Set('\'', &S::QuoteProc)
          .Set('{', &S::BraceProc)
          .Set('.', &S::PointProc)
          .Set("0-9", &S::NumberProc)
          .Set("A-Z_a-z", &S::IdentProc)
          .Set('@', &S::AtProc)
          .Set('=', &S::EqualProc)
          .Set('>', &S::GreaterProc)
          .Set('<', &S::LowerProc)
          .Set("-!%()+,/:;?[]^|~", &S::SymbolChar);
      return t;
    }();
    return table;
  }
};

std::string TQuillFoxproSyn::ClassLanguageName() { return QLS_LangFoxpro; }

// No comment or key style is given here, only the file filter and the keyword table.
TQuillFoxproSyn::TQuillFoxproSyn()
    : TQuillLineScriptSyn({}, QLS_FilterFoxpro, TQuillFoxproTables::Keywords()) {
  // Builds the shared dispatch table at construction rather than on the first Next.
  TQuillFoxproTables::Dispatch();
}

void TQuillFoxproSyn::Next() {
  // The token starts at Run; the handler picked from the byte there moves Run past it.
  FTokenPos = Run;
  TQuillFoxproTables::Dispatch()
      .Call<&TQuillFoxproSyn::IdentProc, &TQuillFoxproSyn::SpaceProc, &TQuillFoxproSyn::SymbolChar>(
          this, UAt(Run));
}

void TQuillFoxproSyn::NumberProc() {
  // A number continues over digits, '.', and E, F, X in either case, so "12.5E2" stays one token.
  static const TQuillCharTable chars = QuillCharTable(".0-9EFXefx");
  NumberRun(chars, true);
}

// Only a '*' at position 0 makes the line a comment: "* note" is all comment, while "a * b" and an
// indented "  * note" scan the star as a symbol.
void TQuillFoxproSyn::StarProc() { Run == 0 ? CommentToEol() : SymbolChar(); }

// A '&' followed by a second '&' comments out the rest of the line from the first '&', wherever it
// stands; a lone '&' is a symbol.
void TQuillFoxproSyn::AmpersandProc() { At(Run + 1) == '&' ? CommentToEol() : SymbolChar(); }

void TQuillFoxproSyn::PointProc() {
  // Each form is tried after the dot without regard to case; ".t." matches "T." and Symbol(3)
  // takes all three characters, while ".TRUE." matches none of them and leaves only the dot.
  for (std::string_view op : {"T.", "F.", "AND.", "NOT.", "OR."})
    if (LookingAtNoCase(Run + 1, op)) return Symbol(1 + static_cast<int>(op.size()));
  // With no dotted form the dot is a single symbol, so ".5" scans as '.' and then 5.
  SymbolChar();
}

}  // namespace ql
