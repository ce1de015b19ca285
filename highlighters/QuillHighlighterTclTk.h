/** @file QuillHighlighterTclTk.h  The Tcl/Tk highlighter, with two replaceable keyword lists. */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "QuillEditHighlighter.h"
#include "QuillHighlighterHashEntries.h"

namespace ql {

class TQuillTclTkSyn : public TQuillScanHighlighter {
 public:
  enum TtkTokenKind {
    tkComment,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkSecondKey,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown
  };
  /// No token opens a comment over lines; a caller that sets one of the comment ranges gets
  /// the line scanned as its continuation up to the closer.
  enum TRangeState { rsUnknown, rsAnsi, rsPasStyle, rsCStyle };

  static constexpr const char* SClassName = "TQuillTclTkSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillTclTkSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TQuillHighlighterCapabilities GetCapabilities() const override { return ClassCapabilities(); }

  TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const override;
  bool IsKeyword(const std::string& AKeyword) const override;
  void Next() override;
  std::string GetTokenKindName(int Kind) const override;
  std::string GetRangeName(TQuillRange Range) const override;
  /// The keyword list is stored as the value "KeyWords" (one word per line) beside the
  /// attributes.
  bool LoadFromRegistry(HKEY RootKey, const std::string& Key) override;
  bool SaveToRegistry(HKEY RootKey, const std::string& Key) override;

  /// The keyword lists: upper-case words in ordinal order, without duplicates.
  const std::vector<std::string>& KeyWords() const { return FKeyWords.Words(); }
  const std::vector<std::string>& SecondKeyWords() const { return FSecondKeyWords.Words(); }
  /// Turns every word of Value to upper case (in Value itself), takes the list and repaints.
  void SetKeyWords(TStrings& Value) { SetWords(FKeyWords, Value); }
  void SetSecondKeyWords(TStrings& Value) { SetWords(FSecondKeyWords, Value); }

  /// A word list and its index: where the words of each first character begin, and which
  /// lengths occur among them, so that most words that are not listed cost one look.
  class TWordList {
   public:
    void Assign(std::vector<std::string> Words);
    const std::vector<std::string>& Words() const { return FWords; }
    /// Whether the upper-case form of (p, Len) is listed.
    bool Contains(const char* p, size_t Len) const {
      if (Len == 0) return false;
      auto first = static_cast<unsigned char>(p[0]);
      if (first >= 'a' && first <= 'z') first = static_cast<unsigned char>(first - 32);
      if (Len < 64 && !((FLengths[first] >> Len) & 1)) return false;
      return Listed(p, Len, first);
    }

   private:
    /// Contains, past the look at the lengths.
    bool Listed(const char* p, size_t Len, unsigned char First) const;

    std::vector<std::string> FWords;
    std::array<uint32_t, 257> FStart{};
    std::array<uint64_t, 256> FLengths{};  ///< bit n: a word of length n (n < 64)
  };

  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* IdentifierAttri;
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* SecondKeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* StringAttri;
  TQuillHighlighterAttributes* SymbolAttri;

 private:
  friend struct TQuillTclTkTables;
  void SetWords(TWordList& Words, TStrings& Value);
  void NullProc() { TQuillScanHighlighter::NullProc(); }
  void LineEnd() { LineEndProc(tkSpace); }
  void SpaceProc() { SpaceRun(tkSpace); }
  void BlankRun() { SpaceRunInline(tkSpace); }
  void UnknownChar() { UnknownProc(tkUnknown); }
  void SymbolChar() { UnknownProc(tkSymbol); }
  void IdentProc();
  void CommentProc();  // '#' and '/'
  void StringProc();
  void NumberProc();
  void CommentContinued();  // a line entered in one of the comment ranges

  /// Both lists for the scan: the words of the first list, then those of the second.
  void IndexWords();

  TWordList FKeyWords;
  TWordList FSecondKeyWords;
  TQuillKeywordIndex FWordIndex;
};

}  // namespace ql
