/** @file QuillTableSyn.h  What a language scanned through its character dispatch table answers
 * like the others: its class facts, the attribute of each token kind, the five default
 * attributes, the standard identifier characters, the names of kinds and ranges, and the token
 * procedures for the end of the line, line breaks, blanks and single characters.
 *
 * Self, the language class, has the static SClassName, ClassLanguageName() and
 * ClassCapabilities(), and token kinds named tkNull, tkSpace, tkSymbol and tkUnknown. Its
 * constructor creates the attributes, fills FKindAttributes (by token kind), FDefaultAttributes
 * (comment, identifier, keyword, string, whitespace) and the name tables, and calls Finish.
 */
#pragma once

#include <array>
#include <span>
#include <string>

#include "QuillAttributeLookup.h"
#include "QuillEditHighlighter.h"
#include "QuillHighlighterHashEntries.h"
#include "QuillStringEnd.h"

namespace ql {

template <class Self, size_t KindCount>
class TQuillTableSyn : public TQuillScanHighlighter {
 public:
  const char* ClassName() const override { return Self::SClassName; }
  std::string GetLanguageName() const override { return Self::ClassLanguageName(); }
  TQuillHighlighterCapabilities GetCapabilities() const override {
    return Self::ClassCapabilities();
  }
  TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const override {
    return QuillAttributeOfKind(FDefaultAttributes, Index);
  }
  /// '0'-'9', 'A'-'Z', '_' and 'a'-'z'.
  TQuillIdentChars GetIdentChars() const override { return QuillIdentCharsOf(IdentTable()); }
  std::string GetTokenKindName(int Kind) const override { return NameIn(FKindNames, Kind); }
  std::string GetRangeName(TQuillRange Range) const override { return NameIn(FRangeNames, Range); }

 protected:
  using TProc = void (Self::*)();

  static const TQuillCharTable& IdentTable() {
    static const TQuillCharTable t = QuillCharTable("0-9A-Z_a-z");
    return t;
  }
  /// A dispatch table with Default for every character, then the end of the line at NUL,
  /// blank runs for 1..32 and line-break tokens for CR and LF.
  static TQuillDispatchTable<Self> BaseDispatch(TProc Default) {
    return TQuillDispatchTable<Self>(Default, &Self::NullProc, &Self::SpaceProc, &Self::LineEnd);
  }
  /// The attributes report their changes and keep their current look as the default.
  void Finish(const char* Filter) {
    SetAttributesOnChange(TNotifyEvent::Bind<&TQuillCustomHighlighter::DefHighlightChange>(
        static_cast<TQuillCustomHighlighter*>(this)));
    FNullKind = Self::tkNull;
    FKindAttributes.resize(KindCount);
    SetDefaultFilter(Filter);
  }

  void NullProc() { TQuillScanHighlighter::NullProc(); }
  void LineEnd() { LineEndProc(Self::tkSpace); }
  void SpaceProc() { SpaceRun(Self::tkSpace); }
  void UnknownChar() { UnknownProc(Self::tkUnknown); }
  void SymbolChar() { UnknownProc(Self::tkSymbol); }
  /// A string from the quote at Run (QuillStringEnd: no escapes, three quotes open one).
  void QuoteRun(char Quote) {
    FTokenID = Self::tkString;
    Run = QuillStringEnd(FLine, FLineLen, Run, Quote);
  }
  /// The character at Run and the characters of Chars after it.
  void CharsRun(int Kind, const TQuillCharTable& Chars) {
    FTokenID = Kind;
    ++Run;
    SkipWhile(Chars);
  }
  /// An identifier from Run, its kind from Keywords (a keyword table or keyword buckets).
  template <class TKeywords>
  void IdentRun(const TKeywords& Keywords) {
    int len = 0;
    FTokenID = KeywordKindAtRun(Keywords, len);
    Run += len;
    SkipWhile(IdentTable());
  }

  std::array<TQuillHighlighterAttributes*, 5> FDefaultAttributes{};
  std::span<const char* const> FKindNames;
  /// A language without states keeps the one name of its only range.
  std::span<const char* const> FRangeNames = kNoRangeNames;

 private:
  static constexpr const char* kNoRangeNames[] = {"rsUnknown"};
  static std::string NameIn(std::span<const char* const> Names, intptr_t Index) {
    return Index >= 0 && static_cast<size_t>(Index) < Names.size() ? Names[Index]
                                                                   : std::to_string(Index);
  }
};

}  // namespace ql
