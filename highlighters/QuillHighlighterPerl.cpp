/** @file QuillHighlighterPerl.cpp  Scanning Perl: four classes of words by exact spelling,
 * punctuation variables, quoted strings, comments and operators, one line at a time. */
#include "QuillHighlighterPerl.h"

#include "QuillEditStrConst.h"
#include "QuillLineScan.h"

namespace ql {

// Builds the Perl scanner's static tables once, on first use, and shares them across every
// TQuillPerlSyn instance; being a friend of the class lets it take pointers to the private
// scanning procs.
struct TQuillPerlTables {
  // Looks up a scanned word by exact spelling; any word not added below keeps the default kind
  // tkIdentifier given to the table's constructor.
  static const TQuillKeywordTable& Keywords() {
    using S = TQuillPerlSyn;
    // The table is built inside a lambda so that a function-local static holds it, which C++
    // initialises exactly once, even when the first calls come from several threads.
    static const TQuillKeywordTable table = [] {
      TQuillKeywordTable t(QuillHashRuleP(), 2167, S::tkIdentifier);
      for (std::string_view w : {"abs",
                                 "accept",
                                 "alarm",
                                 "atan2",
                                 "bind",
                                 "binmode",
                                 "bless",
                                 "caller",
                                 "chdir",
                                 "chmod",
                                 "chomp",
                                 "chop",
                                 "chown",
                                 "chr",
                                 "chroot",
                                 "close",
                                 "closedir",
                                 "connect",
                                 "cos",
                                 "crypt",
                                 "dbmclose",
                                 "dbmopen",
                                 "defined",
                                 "delete",
                                 "die",
                                 "do",
                                 "dump",
                                 "each",
                                 "else",
                                 "elsif",
                                 "endgrent",
                                 "endhostent",
                                 "endnetent",
                                 "endprotoent",
                                 "endpwent",
                                 "endservent",
                                 "eof",
                                 "eval",
                                 "exec",
                                 "exists",
                                 "exit",
                                 "exp",
                                 "fcntl",
                                 "fileno",
                                 "flock",
                                 "for",
                                 "foreach",
                                 "fork",
                                 "format",
                                 "formline",
                                 "getc",
                                 "getgrent",
                                 "getgrgid",
                                 "getgrnam",
                                 "gethostbyaddr",
                                 "gethostbyname",
                                 "gethostent",
                                 "getlogin",
                                 "getnetbyaddr",
                                 "getnetbyname",
                                 "getnetent",
                                 "getpeername",
                                 "getpgrp",
                                 "getppid",
                                 "getpriority",
                                 "getprotobyname",
                                 "getprotobynumber",
                                 "getprotoent",
                                 "getpwent",
                                 "getpwnam",
                                 "getpwuid",
                                 "getservbyname",
                                 "getservbyport",
                                 "getservent",
                                 "getsockname",
                                 "getsockopt",
                                 "glob",
                                 "gmtime",
                                 "goto",
                                 "grep",
                                 "hex",
                                 "if",
                                 "import",
                                 "index",
                                 "int",
                                 "ioctl",
                                 "join",
                                 "keys",
                                 "kill",
                                 "last",
                                 "lc",
                                 "lcfirst",
                                 "length",
                                 "link",
                                 "listen",
                                 "local",
                                 "localtime",
                                 "log",
                                 "lstat",
                                 "m",
                                 "map",
                                 "mkdir",
                                 "msgctl",
                                 "msgget",
                                 "msgrcv",
                                 "msgsnd",
                                 "my",
                                 "next",
                                 "no",
                                 "oct",
                                 "open",
                                 "opendir",
                                 "ord",
                                 "pack",
                                 "package",
                                 "pipe",
                                 "pop",
                                 "pos",
                                 "print",
                                 "push",
                                 "q",
                                 "qq",
                                 "quotemeta",
                                 "qw",
                                 "qx",
                                 "rand",
                                 "read",
                                 "readdir",
                                 "readlink",
                                 "recv",
                                 "redo",
                                 "ref",
                                 "rename",
                                 "require",
                                 "reset",
                                 "return",
                                 "reverse",
                                 "rewinddir",
                                 "rindex",
                                 "rmdir",
                                 "scalar",
                                 "seek",
                                 "seekdir",
                                 "select",
                                 "semctl",
                                 "semget",
                                 "semop",
                                 "send",
                                 "setgrent",
                                 "sethostent",
                                 "setnetent",
                                 "setpgrp",
                                 "setpriority",
                                 "setprotoent",
                                 "setpwent",
                                 "setservent",
                                 "setsockopt",
                                 "shift",
                                 "shmctl",
                                 "shmget",
                                 "shmread",
                                 "shmwrite",
                                 "shutdown",
                                 "sin",
                                 "sleep",
                                 "socket",
                                 "socketpair",
                                 "sort",
                                 "splice",
                                 "split",
                                 "sprintf",
                                 "sqrt",
                                 "srand",
                                 "stat",
                                 "study",
                                 "sub",
                                 "substr",
                                 "symlink",
                                 "syscall",
                                 "sysread",
                                 "system",
                                 "syswrite",
                                 "tell",
                                 "telldir",
                                 "tie",
                                 "time",
                                 "times",
                                 "tr",
                                 "truncate",
                                 "uc",
                                 "ucfirst",
                                 "umask",
                                 "undef",
                                 "unless",
                                 "unlink",
                                 "unpack",
                                 "unshift",
                                 "untie",
                                 "use",
                                 "utime",
                                 "values",
                                 "vec",
                                 "wait",
                                 "waitpid",
                                 "wantarray",
                                 "warn",
                                 "while",
                                 "write"})
        t.Add(w, S::tkKey);
      // Word operators such as "eq" and "cmp" get their own kind, so they draw with OperatorAttri
      // rather than in the reserved-word style.
      for (std::string_view w :
           {"and", "cmp", "eq", "ge", "gt", "le", "lt", "ne", "not", "or", "xor"})
        t.Add(w, S::tkOperator);
      for (std::string_view w : {"constant", "diagnostics", "integer", "less", "locale", "sigtrap",
                                 "strict", "subs", "vars"})
        t.Add(w, S::tkPragma);
      // Each of these entries includes its sigil, so only a word scanned from a '$', '%' or '@'
      // that IdentProc hands to Word can match; "@INC" is a variable while a bare "INC" stays an
      // identifier.
      for (std::string_view w : {"$ACCUMULATOR",
                                 "$ARG",
                                 "$ARGV",
                                 "$BASETIME",
                                 "$CHILD_ERROR",
                                 "$DEBUGGING",
                                 "$EFFECTIVE_GROUP_ID",
                                 "$EFFECTIVE_USER_ID",
                                 "$EGID",
                                 "$ENV",
                                 "$ERRNO",
                                 "$EUID",
                                 "$EVAL_ERROR",
                                 "$EXECUTABLE_NAME",
                                 "$FORMAT_FORMFEED",
                                 "$FORMAT_LINES_LEFT",
                                 "$FORMAT_LINES_PER_PAGE",
                                 "$FORMAT_LINE_BREAK_CHARACTERS",
                                 "$FORMAT_NAME",
                                 "$FORMAT_PAGE_NUMBER",
                                 "$FORMAT_TOP_NAME",
                                 "$GID",
                                 "$INPLACE_EDIT",
                                 "$INPUT_LINE_NUMBER",
                                 "$INPUT_RECORD_SEPARATOR",
                                 "$LAST_PAREN_MATCH",
                                 "$LIST_SEPARATOR",
                                 "$MATCH",
                                 "$MULTILINE_MATCHING",
                                 "$NR",
                                 "$OFMT",
                                 "$ORS",
                                 "$OS_ERROR",
                                 "$OUTPUT_AUTOFLUSH",
                                 "$OUTPUT_FIELD_SEPARATOR",
                                 "$PERLDB",
                                 "$PERL_VERSION",
                                 "$PID",
                                 "$POSTMATCH",
                                 "$PREMATCH",
                                 "$PROCESS_ID",
                                 "$PROGRAM_NAME",
                                 "$REAL_GROUP_ID",
                                 "$REAL_USER_ID",
                                 "$RS",
                                 "$SIG",
                                 "$SUBSCRIPT_SEPARATOR",
                                 "$SUBSEP",
                                 "$SYSTEM_FD_MAX",
                                 "$UID",
                                 "$WARNING",
                                 "%INC",
                                 "@ARGV",
                                 "@INC"})
        t.Add(w, S::tkVariable);
      return t;
    }();
    return table;
  }

  // Maps the first character of a token to the proc that scans it; like the keywords, it is built
  // once in a function-local static.
  static const TQuillDispatchTable<TQuillPerlSyn>& Dispatch() {
    using S = TQuillPerlSyn;
    static const TQuillDispatchTable<S> table = [] {
      // Starts from the line-based base table, with SymbolChar as the proc for characters that the
      // calls below leave unset.
      auto t = S::LineDispatch<S>(&S::SymbolChar);
      // The letter ranges skip 'x' so that it reaches IdentProc, where "x=" or a lone "x" at line
      // end becomes a symbol. '.' shares NumberOrPointProc with the digits because it may start a
      // number such as ".5" or an operator such as "..". The grave accent and bytes 127 to 255
      // become unknown tokens.
      t.Set('"', &S::InterpolatedProc)
          .Set('#', &S::CommentProc)
          .Set("A-Z_a-wyz", &S::Word)  // the others open variables or the operator x
          .Set("$%@x", &S::IdentProc)
          .Set('\'', &S::LiteralProc)
          .Set(".0-9", &S::NumberOrPointProc)
          .Set("-!&*+/:<=>^|", &S::OperatorProc)
          .Set('`', &S::UnknownChar)
          .Set(127, 255, &S::UnknownChar);
      return t;
    }();
    return table;
  }

  using THot =
      TQuillHotDispatch<TQuillPerlSyn, &Dispatch, &TQuillPerlSyn::BlankRun, &TQuillPerlSyn::Word,
                        &TQuillPerlSyn::IdentProc, &TQuillPerlSyn::SymbolChar,
                        &TQuillPerlSyn::OperatorProc, &TQuillPerlSyn::NumberOrPointProc>;
  // Pairs the Dispatch table with six procs, which are named both as template arguments and as the
  // constructor arguments in the definition below.
  static const THot kHot;
};

// Out-of-class definition of the static member declared above; its six pointers are listed in the
// same positions as the template's proc arguments that follow Dispatch.
const TQuillPerlTables::THot TQuillPerlTables::kHot{
    &TQuillPerlSyn::SpaceProc,  &TQuillPerlSyn::Word,         &TQuillPerlSyn::IdentProc,
    &TQuillPerlSyn::SymbolChar, &TQuillPerlSyn::OperatorProc, &TQuillPerlSyn::NumberOrPointProc};

namespace {
// Names each token kind by index, so the order must match TtkTokenKind: tkNull has the value 3 and
// is therefore the fourth name.
constexpr const char* kTokenNames[] = {"tkComment", "tkIdentifier", "tkKey",     "tkNull",
                                       "tkNumber",  "tkOperator",   "tkPragma",  "tkSpace",
                                       "tkString",  "tkSymbol",     "tkUnknown", "tkVariable"};
/// The characters that form a two-character variable after '$'.
const TQuillCharTable& PunctuationVariableTable() {
  // The ranges are '!' to '+', '-' to '/', '0' to '9', ':' to '@' and '[' to ']', plus '_', '`',
  // '|' and '~'; so "$_", "$0", "$@" and "$/" each scan as a two-character variable.
  static const TQuillCharTable t = QuillCharTable("!-+--/0-9:-@[-]_`|~");
  return t;
}
const TQuillCharTable& NumberTable() {
  // Covers digits, hex letters, 'x' and 'X', '_', '.' and '-', so "0x1F", "1_000" and "3.14" each
  // scan as one token; NumberOrPointProc limits where '-' and '.' may continue a number.
  static const TQuillCharTable t = QuillCharTable("-.0-9A-FX_a-fx");
  return t;
}
}  // namespace

std::string TQuillPerlSyn::ClassLanguageName() { return QLS_LangPerl; }

// The first member of the initializer is kTokenNames, indexed by token kind; tkNull, tkSpace,
// tkSymbol and tkUnknown are handed to the base class by kind.
TQuillPerlSyn::TQuillPerlSyn()
    : TQuillKindTableHighlighter({kTokenNames,
                                  {},
                                  tkNull,
                                  tkSpace,
                                  tkSymbol,
                                  tkUnknown,
                                  0,
                                  "$%0-9@A-Z_a-z",
                                  QLS_FilterPerl}) {
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  InvalidAttri = AddAttribute(QLS_AttrIllegalChar);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  OperatorAttri = AddAttribute(QLS_AttrOperator);
  PragmaAttri = AddAttribute(QLS_AttrPragma, clNone, clNone, fsBold);
  SpaceAttri = AddAttribute(QLS_AttrSpace, clWindow);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  VariableAttri = AddAttribute(QLS_AttrVariable, clNone, clNone, fsBold);
  // The first list has one entry per token kind, in TtkTokenKind order. tkNull has no attribute,
  // and tkUnknown, which the dispatch table gives to the grave accent and to bytes 127 to 255,
  // draws with InvalidAttri.
  FinishAttributes({CommentAttri, IdentifierAttri, KeyAttri, nullptr, NumberAttri, OperatorAttri,
                    PragmaAttri, SpaceAttri, StringAttri, SymbolAttri, InvalidAttri, VariableAttri},
                   {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri});
  // Calling both builders here makes the function-local statics exist once construction ends,
  // instead of being built during the first Next.
  TQuillPerlTables::Keywords();
  TQuillPerlTables::Dispatch();
}

// Records where the token starts, then picks its scanning proc from the token's first character.
void TQuillPerlSyn::Next() {
  const int run = Run;
  FTokenPos = run;
  // At or past the line end no character is read; NullProc handles the end of the line instead.
  if (run >= FLineLen) return NullProc();
  // The cast turns bytes above 127 into the values 128 to 255 rather than negative ones, which
  // matches the table entries set for 127 to 255.
  TQuillPerlTables::kHot.Call(this, static_cast<unsigned char>(FLine[run]));
}

/// A double-quoted string; a backslash keeps the character after it inside. Three quotes in a
/// row open a string at the third.
void TQuillPerlSyn::InterpolatedProc() {
  FTokenID = tkString;
  // For """ab" Run moves to the third quote before stepping past it, so the first two quotes are
  // not scanned as an empty string of their own.
  if (At(Run + 1) == '"' && At(Run + 2) == '"') Run += 2;
  // Stepping past the opening quote keeps the scan from taking it as the closing one.
  ++Run;
  QuillScanQuoted(FLine, FLineLen, Run, '"', true);
}

/// A single-quoted string: no escapes.
void TQuillPerlSyn::LiteralProc() {
  FTokenID = tkString;
  // Skips the opening apostrophe, so the scan starts inside the string and cannot end on that
  // apostrophe.
  ++Run;
  QuillScanQuoted(FLine, FLineLen, Run, '\'', false);
}

void TQuillPerlSyn::NumberOrPointProc() {
  // A '.' is an operator when another '.' or '=' follows, or when a letter or '_' follows, as in
  // "$obj.name"; otherwise it starts a number such as ".5".
  if (FLine[Run] == '.') {
    char n = At(Run + 1);
    // ".." gives a two-character symbol and "..." a three-character one.
    if (n == '.') return Symbol(At(Run + 2) == '.' ? 3 : 2);
    if (n == '=') return Symbol(2);
    if ((n >= 'A' && n <= 'Z') || (n >= 'a' && n <= 'z') || n == '_') return Symbol(1);
  }
  // A '-' belongs to the number only before an exponent letter, a '.' not before "..".
  FTokenID = tkNumber;
  // The first character is already known to be a digit or '.', so the loop starts testing at the
  // next one.
  ++Run;
  const TQuillCharTable& t = NumberTable();
  for (; Run < FLineLen && t[UAt(Run)]; ++Run) {
    char c = FLine[Run], n = At(Run + 1);
    // Trace "0x1F-2": the '-' is followed by '2', so the token stops as "0x1F" and the '-' is
    // scanned next as an operator.
    if (c == '-' && n != 'e' && n != 'E') break;
    // Trace "1..5": the first '.' is followed by another, so the number is "1" and ".." is left
    // for the next token.
    if (c == '.' && n == '.') break;
  }
}

void TQuillPerlSyn::IdentProc() {
  char c = FLine[Run], n = At(Run + 1);
  // "$^" followed by one of the listed letters, as in "$^W", is a three-character variable, and
  // "$^" at line end is a two-character one; any other character after it leaves the whole run to
  // Word.
  if (c == '$' && n == '^') {
    // Checking the length first keeps the read of FLine[Run + 2] inside the line.
    if (Run + 2 >= FLineLen) return Variable(2);
    for (char w : {'A', 'D', 'F', 'I', 'L', 'P', 'T', 'W', 'X'})
      if (FLine[Run + 2] == w) return Variable(3);
    return Word();
  }
  // The length check comes before UAt, so the table is indexed only with a character inside the
  // line.
  if (c == '$' && Run + 1 < FLineLen && PunctuationVariableTable()[UAt(Run + 1)])
    return Variable(2);
  // '%' or 'x' before '=' gives a two-character symbol such as "x=", and either one at line end is
  // a one-character symbol; otherwise Word scans it, so "%INC", "xor" or a mid-line "x" are looked
  // up as words.
  if ((c == '%' || c == 'x') && (Run + 1 >= FLineLen || n == '=')) return Symbol(n == '=' ? 2 : 1);
  Word();
}

/// A word measured by its hash characters, then continued over letters, digits and '_'.
void TQuillPerlSyn::Word() { KeywordIdent(TQuillPerlTables::Keywords()); }

void TQuillPerlSyn::OperatorProc() {
  // Dispatch routes only the characters "-!&*+/:<=>^|" here, so each of them has a case except
  // '|', which the default takes.
  switch (FLine[Run]) {
    case '!':
      return SymbolForms({"!=", "!~"});
    case '&':
      // Each list places a longer form ahead of any of its own prefixes, as "&&=" before "&&" and
      // "&=".
      return SymbolForms({"&&=", "&&", "&="});
    case '*':
      return SymbolForms({"**=", "**", "*="});
    case '+':
      return SymbolForms({"++", "+="});
    case '-':
      return SymbolForms({"--", "-=", "->"});
    case '/':
      return SymbolForms({"/="});
    case ':':
      return SymbolForms({"::"});
    case '<':
      return SymbolForms({"<<=", "<=>", "<<", "<="});
    case '=':
      return SymbolForms({"==", "=>", "=~"});
    case '>':
      return SymbolForms({">>=", ">>", ">="});
    case '^':
      return SymbolForms({"^="});
    default:  // '|'
      return SymbolForms({"||=", "||", "|="});
  }
}

}  // namespace ql
