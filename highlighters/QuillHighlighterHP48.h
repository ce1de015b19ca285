/** @file QuillHighlighterHP48.h  The HP48 highlighter: sources that switch between RPL, machine
 * code assembler and SASM sections, scanned as blank-separated words. */
#pragma once

#include <array>
#include <memory>

#include "QuillEditHighlighter.h"
#include "QuillSpeedStringList.h"

namespace ql {

class TQuillHP48Syn : public TQuillScanHighlighter {
 public:
  enum TtkTokenKind {
    tkNull,
    tkAsmKey,
    tkAsm,
    tkAsmComment,
    tksAsmKey,
    tksAsm,
    tksAsmComment,
    tkRplKey,
    tkRpl,
    tkRplComment
  };
  enum TRangeState { rsRpl, rsComRpl, rssasm1, rssasm2, rssasm3, rsAsm, rsComAsm2, rsComAsm1 };
  static constexpr int AttributeCount = tkRplComment + 1;

  static constexpr const char* SClassName = "TQuillHP48Syn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillHP48Syn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TQuillHighlighterCapabilities GetCapabilities() const override { return ClassCapabilities(); }

  /// The ten attributes in token-kind order; they are not in the sorted list.
  int GetAttribCount() const override { return AttributeCount; }
  TQuillHighlighterAttributes* GetAttribute(int Index) const override;
  TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const override;
  void Next() override;
  std::string GetTokenKindName(int Kind) const override;
  std::string GetRangeName(TQuillRange Range) const override;
  /// From another HP48 highlighter: the ten appearances and the asm and RPL word lists.
  void Assign(const TObject* Source) override;
  /// The word lists ("AsmKeyWordList", "RplKeyWordList", one word per line) and the attributes.
  bool LoadFromRegistry(HKEY RootKey, const std::string& Key) override;
  bool SaveToRegistry(HKEY RootKey, const std::string& Key) override;

  TRangeState BaseRange() const { return static_cast<TRangeState>(FInitialRange); }
  /// The range ResetRange starts from.
  void SetBaseRange(TRangeState Value) { FInitialRange = Value; }

  TQuillHighlighterAttributes* AsmKey() const { return FAttribs[tkAsmKey].get(); }
  TQuillHighlighterAttributes* AsmTxt() const { return FAttribs[tkAsm].get(); }
  TQuillHighlighterAttributes* AsmComment() const { return FAttribs[tkAsmComment].get(); }
  TQuillHighlighterAttributes* sAsmKey() const { return FAttribs[tksAsmKey].get(); }
  TQuillHighlighterAttributes* sAsmTxt() const { return FAttribs[tksAsm].get(); }
  TQuillHighlighterAttributes* sAsmComment() const { return FAttribs[tksAsmComment].get(); }
  TQuillHighlighterAttributes* RplKey() const { return FAttribs[tkRplKey].get(); }
  TQuillHighlighterAttributes* RplTxt() const { return FAttribs[tkRpl].get(); }
  TQuillHighlighterAttributes* RplComment() const { return FAttribs[tkRplComment].get(); }

  TSpeedStringList& AsmKeys() { return FAsmKeys; }
  TSpeedStringList& RplKeys() { return FRplKeys; }
  TSpeedStringList& SAsmNoField() { return FSAsmNoField; }

 private:
  bool IsBlank(int i) const { return i < FLineLen && UAt(i) <= 32; }
  /// Whether i is the line start or follows a blank.
  bool AfterBlank(int i) const { return i == 0 || UAt(i - 1) <= 32; }
  /// Whether i is the line end or a blank.
  bool BeforeBlank(int i) const { return i >= FLineLen || UAt(i) <= 32; }
  /// The characters above 32 from Run; Run moves past them.
  std::string_view Word();
  void SkipBlanks();      // characters 1..32
  void SkipSasmBlanks();  // characters below 33 other than LF
  void RplCommentProc();
  void AsmCommentProc();
  void RplProc();
  void AsmProc();
  void RplWord();
  void AsmWord();
  void SasmLabel();
  void SasmOpcode();
  void SasmComment();

  std::array<std::unique_ptr<TQuillHighlighterAttributes>, AttributeCount> FAttribs;
  TSpeedStringList FAsmKeys, FRplKeys, FSAsmNoField;
};

}  // namespace ql
