/** @file QuillHighlighterSQL.h  The SQL highlighter and its seven dialects. */
#pragma once

#include <array>
#include <span>

#include "QuillEditHighlighter.h"
#include "QuillHighlighterHashEntries.h"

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

class TQuillSQLSyn : public TQuillScanHighlighter {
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

  TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const override;
  TQuillHighlighterAttributes* GetTokenAttribute() const override;
  TQuillIdentChars GetIdentChars() const override;
  /// True for words of the data type, default package, exception, function, reserved word and
  /// PL/SQL classes of the current dialect.
  bool IsKeyword(const std::string& AKeyword) const override;
  void Next() override;
  std::string GetTokenKindName(int Kind) const override;
  std::string GetRangeName(TQuillRange Range) const override;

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
  void Symbol(int Len) {
    Run += Len;
    FTokenID = tkSymbol;
  }
  void NullProc() { TQuillScanHighlighter::NullProc(); }
  void LineEnd() { LineEndProc(tkSpace); }
  void SpaceProc() { SpaceRun(tkSpace); }
  void UnknownChar() { UnknownProc(tkUnknown); }
  void SymbolChar() { Symbol(1); }
  void AssignOpProc();  // '!', '%', '*', '^': alone or with '='
  void QuotedNameProc();
  void StringProc();
  void StringBody();
  void CommentBody();
  void AndProc();
  void PlusProc();
  void MinusProc();
  void SlashProc();
  void NumberProc();
  void VariableOrSymbolProc();  // ':' and '@'
  void LowerProc();
  void EqualProc();
  void GreaterProc();
  void OrProc();
  void IdentProc();
  int WordKind(const char* p, const char* End, int& Len) const;

  std::array<TQuillHighlighterAttributes*, tkVariable + 1> FKindAttributes{};
  TSQLDialect FDialect = sqlStandard;
  TQuillHashEntryList FKeywords;
  const TQuillHashRule* FRule;  ///< the identifier and hash tables of the dialect
};

}  // namespace ql
