/** @file QuillHighlighterSQL.h  The SQL highlighter and its seven dialects. */
#pragma once

#include <memory>
#include <span>

#include "QuillKeywordBuckets.h"
#include "QuillKindTableHighlighter.h"

namespace ql {

enum TSQLDialect {
  sqlStandard,
  sqlInterbase6,
  sqlMSSQL7,
  sqlMySQL,
  sqlOracle,
  sqlSybase,
  sqlIngres
};

class TQuillSQLSyn : public TQuillKindTableHighlighter {
 public:
  enum TtkTokenKind {
    tkComment,
    tkDatatype,
    tkDefaultPackage,
    tkException,
    tkFunction,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkPLSQL,
    tkSQLPlus,
    tkString,
    tkSymbol,
    tkUnknown,
    tkVariable
  };
  enum TRangeState { rsUnknown, rsComment, rsString };

  /// One word class of a dialect: its kind and its comma-separated words.
  struct TWordList {
    int Kind;
    const char* Words;
  };

  static constexpr const char* SClassName = "TQuillSQLSyn";
  static std::string ClassLanguageName();
  /// The word classes of a dialect, in the order they are added.
  static std::span<const TWordList> DialectWords(TSQLDialect Dialect);

  TQuillSQLSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }

  TQuillIdentChars GetIdentChars() const override;
  /// True for words of the data type, default package, exception, function, reserved word and
  /// PL/SQL classes of the current dialect.
  bool IsKeyword(const std::string& AKeyword) const override;
  void Next() override;

  TSQLDialect SQLDialect() const { return FDialect; }
  /// Rebuilds the keyword buckets for the dialect and notifies the hooked editors; setting the
  /// current dialect again does nothing.
  void SetSQLDialect(TSQLDialect Value);

  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* DataTypeAttri;
  TQuillHighlighterAttributes* DefaultPackageAttri;
  TQuillHighlighterAttributes* ExceptionAttri;
  TQuillHighlighterAttributes* FunctionAttri;
  TQuillHighlighterAttributes* IdentifierAttri;
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* PLSQLAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* SQLPlusAttri;
  TQuillHighlighterAttributes* StringAttri;
  TQuillHighlighterAttributes* SymbolAttri;
  TQuillHighlighterAttributes* VariableAttri;

 private:
  friend struct TQuillSQLTables;
  void AssignOpProc() { Symbol(At(Run + 1) == '=' ? 2 : 1); }  // '!', '%', '*', '^'
  void QuotedNameProc();
  void StringProc();
  void StringBody();
  void CommentBody();
  void AndProc() { SymbolForms({"&&", "&="}); }
  void PlusProc() { SymbolForms({"++", "+="}); }
  void MinusProc();
  void SlashProc();
  void NumberProc();
  void VariableOrSymbolProc();  // ':' and '@'
  void LowerProc() { SymbolForms({"<<=", "<<", "<="}); }
  void EqualProc() { SymbolForms({"==", "=>"}); }
  void GreaterProc() { SymbolForms({">=", ">>"}); }
  void OrProc() { SymbolForms({"||", "|="}); }
  void IdentProc();

  TSQLDialect FDialect = sqlStandard;
  std::unique_ptr<TQuillKeywordBuckets> FKeywords;
  const TQuillHashRule* FRule;  ///< the identifier and hash tables of the dialect
};

}  // namespace ql
