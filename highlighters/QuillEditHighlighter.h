/** @file QuillEditHighlighter.h  The highlighter framework: attributes, the per-line token
 * protocol, ranges, the placeable-highlighter list and registry persistence.
 *
 * Scanning a document, line by line:
 *
 *   hl.ResetRange();                       // or hl.SetRange(range stored for the line)
 *   hl.SetLine(text, lineIndex);           // the first token is current on return
 *   while (!hl.GetEol()) {
 *     hl.GetTokenPos(); hl.GetTokenView(); hl.GetTokenKind(); hl.GetTokenAttribute();
 *     hl.Next();
 *   }
 *   TQuillRange next = hl.GetRange();        // the range in force at the start of the next line
 *
 * The text given to SetLine is not copied: it must stay valid until the next SetLine. For the
 * highlighter a line ends at its first NUL byte. Tokens are (position, length) pairs into the
 * line; they follow each other without gaps and the end-of-line token comes last. The range is
 * the only state carried from one line to the next, so scanning a line from the range stored
 * for it always gives the same tokens.
 *
 * Adding a language: derive from TQuillScanHighlighter (below), create the attributes in the
 * constructor (AddAttribute, then SetAttributesOnChange), build a static TQuillDispatchTable and
 * a TQuillKeywordTable (QuillHighlighterHashEntries.h), implement Next and the token procedures,
 * fill FKindAttributes (each kind's attribute), implement GetDefaultAttribute, the names for dumps
 * (GetTokenKindName, GetRangeName), and add a row to RegisterBuiltinHighlighters
 * (QuillHighlighterAll.cpp). Identifiers are looked up with KeywordKindAtRun, which reads them
 * sixteen bytes at once; a Next whose frequent tokens cost too much can call them directly
 * through a TQuillHotDispatch.
 */
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QuillEditMethodChain.h"
#include "platform/base/Classes.h"
#include "platform/base/Graphics.h"
#include "platform/base/Registry.h"

namespace ql {

/// The lexical state at a line boundary: an ordinal private to each language.
using TQuillRange = intptr_t;

/// A 256-character set (identifier characters).
using TQuillIdentChars = std::bitset<256>;

/// The registry class used by the highlighters' persistence.
using TBetterRegistry = TRegistry;

enum TQuillHighlighterCapability { hcUserSettings, hcRegistry };

/// A set of TQuillHighlighterCapability.
class TQuillHighlighterCapabilities {
 public:
  constexpr TQuillHighlighterCapabilities() = default;
  constexpr TQuillHighlighterCapabilities(std::initializer_list<TQuillHighlighterCapability> caps) {
    for (auto c : caps) FBits |= static_cast<uint8_t>(1u << c);
  }
  constexpr bool Contains(TQuillHighlighterCapability c) const { return FBits & (1u << c); }
  friend constexpr bool operator==(TQuillHighlighterCapabilities,
                                   TQuillHighlighterCapabilities) = default;

 private:
  uint8_t FBits = 0;
};

/// The appearance of one token class of one language.
class TQuillHighlighterAttributes : public TObject {
 public:
  explicit TQuillHighlighterAttributes(const std::string& AName);
  ~TQuillHighlighterAttributes() override = default;

  virtual const char* ClassName() const { return "TQuillHighlighterAttributes"; }
  /// From another attribute: name, colours and style, one Changed if the appearance differed.
  /// Any other source raises "Cannot assign a X to a Y".
  virtual void Assign(const TObject* Source);
  /// Calls OnChange if set.
  virtual void Changed();
  /// Imports one attribute's colours from an outside IDE's settings; false on any failure.
  virtual bool LoadFromBorlandRegistry(HKEY RootKey, const std::string& AttrKey,
                                       const std::string& AttrName, bool OldStyle);

  bool LoadFromRegistry(TBetterRegistry& Reg);
  bool SaveToRegistry(TBetterRegistry& Reg);

  TColor Background() const { return FBackground; }
  TColor Foreground() const { return FForeground; }
  TFontStyles Style() const { return FStyle; }
  void SetBackground(TColor Value);
  void SetForeground(TColor Value);
  void SetStyle(TFontStyles Value);
  const std::string& Name() const { return FName; }

  TColor BackgroundDefault() const { return FBackgroundDefault; }
  TColor ForegroundDefault() const { return FForegroundDefault; }
  TFontStyles StyleDefault() const { return FStyleDefault; }
  bool GetBackgroundColorStored() const { return FBackground != FBackgroundDefault; }
  bool GetForegroundColorStored() const { return FForeground != FForegroundDefault; }
  bool GetFontStyleStored() const { return FStyle != FStyleDefault; }

  /// Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
  int GetStyleFromInt() const;
  void SetStyleFromInt(int Value);
  /// The current appearance becomes the default.
  void InternalSaveDefaultValues();

  TNotifyEvent OnChange;

 private:
  TColor FBackground = clNone;
  TColor FBackgroundDefault = clNone;
  TColor FForeground = clNone;
  TColor FForegroundDefault = clNone;
  std::string FName;
  TFontStyles FStyle = 0;
  TFontStyles FStyleDefault = 0;
};

class TQuillCustomHighlighter;

/// A highlighter class: what the placeable list records for each language.
struct TQuillHighlighterClassInfo {
  const char* ClassName;
  std::string (*GetLanguageName)();
  TQuillHighlighterCapabilities (*GetCapabilities)();
  std::unique_ptr<TQuillCustomHighlighter> (*Create)();
  bool (*IsInstance)(const TQuillCustomHighlighter*);  ///< instance of this class or a descendant
};
using TQuillHighlighterClass = const TQuillHighlighterClassInfo*;

/// The class reference of highlighter T (T needs SClassName, ClassLanguageName, ClassCapabilities).
template <class T>
TQuillHighlighterClass QuillClassOf() {
  static const TQuillHighlighterClassInfo info{
      T::SClassName, &T::ClassLanguageName, &T::ClassCapabilities,
      []() -> std::unique_ptr<TQuillCustomHighlighter> { return std::make_unique<T>(); },
      [](const TQuillCustomHighlighter* h) { return dynamic_cast<const T*>(h) != nullptr; }};
  return &info;
}

/// The global list of highlighter classes.
class TQuillHighlighterList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TQuillHighlighterClass GetItem(int Index) const;
  /// Position of the first class of which Highlighter is an instance; -1 if none.
  int FindByClass(const TQuillCustomHighlighter* Highlighter) const;
  /// Position of the first class whose language name equals Name exactly; -1 if none.
  int FindByName(const std::string& Name) const;
  void Add(TQuillHighlighterClass Class);

 private:
  std::vector<TQuillHighlighterClass> FItems;
};

/// The placeable highlighters; the built-in languages are registered on first use.
TQuillHighlighterList& GetPlaceableHighlighters();
/// Adds the class unless it is already there.
void RegisterPlaceableHighlighter(TQuillHighlighterClass Class);
/// Registers every built-in language (one row per language, QuillHighlighterAll.cpp).
void RegisterBuiltinHighlighters();

/// Indices of GetDefaultAttribute.
enum {
  QUILL_ATTR_COMMENT = 0,
  QUILL_ATTR_IDENTIFIER = 1,
  QUILL_ATTR_KEYWORD = 2,
  QUILL_ATTR_STRING = 3,
  QUILL_ATTR_WHITESPACE = 4
};

/// The abstract highlighter.
class TQuillCustomHighlighter : public TObject {
 public:
  static constexpr const char* SClassName = "TQuillCustomHighlighter";
  static std::string ClassLanguageName() { return "<Unknown>"; }
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillCustomHighlighter();
  ~TQuillCustomHighlighter() override;
  TQuillCustomHighlighter(const TQuillCustomHighlighter&) = delete;
  TQuillCustomHighlighter& operator=(const TQuillCustomHighlighter&) = delete;

  virtual const char* ClassName() const { return SClassName; }

  virtual int GetAttribCount() const;
  /// In alphabetical order of the names; null outside 0..count-1.
  virtual TQuillHighlighterAttributes* GetAttribute(int Index) const;
  /// 0 comment, 1 identifier, 2 keyword, 3 string, 4 whitespace; null otherwise.
  virtual TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const = 0;
  virtual std::string GetDefaultFilter() const { return FDefaultFilter; }
  virtual TQuillIdentChars GetIdentChars() const;
  virtual std::string GetSampleSource() const { return ""; }
  virtual bool IsFilterStored() const { return true; }
  virtual void SetDefaultFilter(const std::string& Value) { FDefaultFilter = Value; }
  virtual void SetSampleSource(const std::string& Value) { (void)Value; }
  virtual TQuillHighlighterCapabilities GetCapabilities() const { return ClassCapabilities(); }
  virtual std::string GetLanguageName() const { return ClassLanguageName(); }

  // The current token. Not virtual: they read the scan state every language keeps alike, and
  // are asked once or more per token.
  bool GetEol() const { return FTokenID == FNullKind; }
  std::string GetToken() const { return std::string(GetTokenView()); }
  /// The current token's text without a copy (valid until the next SetLine).
  std::string_view GetTokenView() const {
    return std::string_view(FLine + FTokenPos, static_cast<size_t>(Run - FTokenPos));
  }
  /// The attribute of the current token's kind (FKindAttributes); null for the end of the line.
  TQuillHighlighterAttributes* GetTokenAttribute() const {
    auto kind = static_cast<size_t>(static_cast<unsigned>(FTokenID));
    return kind < FKindAttributes.size() ? FKindAttributes[kind] : nullptr;
  }
  int GetTokenKind() const { return FTokenID; }
  int GetTokenPos() const { return FTokenPos; }

  virtual TQuillRange GetRange() const { return 0; }
  virtual bool IsKeyword(const std::string& AKeyword) const {
    (void)AKeyword;
    return false;
  }
  virtual void Next() = 0;
  /// Keeps a view of NewValue (not copied; valid until the next SetLine) and scans the first token.
  virtual void SetLine(std::string_view NewValue, int LineNumber) = 0;
  virtual void SetRange(TQuillRange Value) { (void)Value; }
  virtual void ResetRange() {}
  virtual bool UseUserSettings(int SettingIndex) {
    (void)SettingIndex;
    return false;
  }
  virtual void EnumUserSettings(TStrings& Settings) { Settings.Clear(); }
  virtual bool LoadFromRegistry(HKEY RootKey, const std::string& Key);
  virtual bool SaveToRegistry(HKEY RootKey, const std::string& Key);

  /// Names for dumps: "tkKey", "rsAnsiC"; the decimal ordinal when unknown.
  virtual std::string GetTokenKindName(int Kind) const { return std::to_string(Kind); }
  virtual std::string GetRangeName(TQuillRange Range) const { return std::to_string(Range); }

  /// From another highlighter: attributes of equal name (case-sensitive), and the sample
  /// source when Source is of this highlighter's own class.
  virtual void Assign(const TObject* Source);

  void NextToEol() {
    while (!GetEol()) Next();
  }

  void AddAttribute(std::unique_ptr<TQuillHighlighterAttributes> Attr);
  /// Convenience: creates, adds and returns an attribute.
  TQuillHighlighterAttributes* AddAttribute(const std::string& Name, TColor Foreground = clNone,
                                            TColor Background = clNone, TFontStyles Style = 0);
  /// Every attribute reports to Event; the current appearances become the defaults.
  void SetAttributesOnChange(const TNotifyEvent& Event);
  void HookAttrChangeEvent(const TNotifyEvent& Event) { FAttrChangeHooks.Add(Event); }
  void UnhookAttrChangeEvent(const TNotifyEvent& Event) { FAttrChangeHooks.Remove(Event); }
  TQuillNotifyEventChain& AttrChangeHooks() { return FAttrChangeHooks; }
  void DefHighlightChange(TObject* Sender);

 protected:
  // The scan state: the line (not copied), the scan position, the current token's start and
  // kind, and the kind that ends the line.
  const char* FLine = "";
  int FLineLen = 0;
  int Run = 0;
  int FTokenPos = 0;
  int FTokenID = 0;
  int FNullKind = 0;
  /// Each token kind's attribute, by kind (null where the kind is not painted).
  std::vector<TQuillHighlighterAttributes*> FKindAttributes;

  /// One attribute of the IDE colour import: the attribute and its IDE element names.
  struct TQuillBorlandElement {
    TQuillHighlighterAttributes* Attr;
    std::string NewName;  ///< new-format element name
    std::string OldName;  ///< old-format element name (blanks are turned into '_')
  };
  /// Lists the subkeys of IdeKey under HKEY_LOCAL_MACHINE; the list stays as it was when the
  /// key cannot be opened.
  static void EnumBorlandVersions(const std::string& IdeKey, TStrings& Settings);
  /// The all-or-nothing import of UseUserSettings. OldFormat tells per version which format
  /// applies; OldKey / NewKey are the key prefixes the version is appended to.
  bool ImportBorlandSettings(int SettingIndex, const std::vector<TQuillBorlandElement>& Elements,
                             bool (*OldFormat)(const std::string& Version),
                             const std::string& OldKey, const std::string& NewKey);

 private:
  std::vector<std::unique_ptr<TQuillHighlighterAttributes>> FAttributes;  // sorted by name
  TQuillNotifyEventChain FAttrChangeHooks;
  std::string FDefaultFilter;
};

/// What the languages' scanning shares: taking the line, the range, and the token procedures
/// every language uses. A language sets FNullKind (its tkNull ordinal) and
/// FInitialRange in its constructor and implements Next.
class TQuillScanHighlighter : public TQuillCustomHighlighter {
 public:
  void SetLine(std::string_view NewValue, int LineNumber) override;
  TQuillRange GetRange() const override { return FRange; }
  void SetRange(TQuillRange Value) override { FRange = Value; }
  void ResetRange() override { FRange = FInitialRange; }

 protected:
  /// The character at i, NUL at and past the end of the line.
  char At(int i) const { return i < FLineLen ? FLine[i] : '\0'; }
  unsigned char UAt(int i) const { return static_cast<unsigned char>(At(i)); }

  // Shared token scanners; each sets FTokenID and advances Run.
  void NullProc() { FTokenID = FNullKind; }
  /// Characters 1..32 except LF and CR.
  void SpaceRun(int SpaceKind);
  /// SpaceRun written to be inlined into a language's Next, for the blanks between its words.
  void SpaceRunInline(int SpaceKind) {
    FTokenID = SpaceKind;
    Run = BlankEnd(Run + 1);
  }
  /// The end of the characters 1..32 other than LF and CR from r on.
  int BlankEnd(int r) const {
    const char* line = FLine;
    const int len = FLineLen;
    for (; r < len; ++r) {
      const auto c = static_cast<unsigned char>(line[r]);
      if (c > 32 || c == 10 || c == 13) break;
    }
    return r;
  }
  /// One character; CR LF as one two-character token when CrLfPair.
  void LineEndProc(int SpaceKind, bool CrLfPair = true);
  void UnknownProc(int UnknownKind) {
    ++Run;
    FTokenID = UnknownKind;
  }
  /// To the end of the line.
  void ToEol(int Kind) {
    Run = FLineLen;
    FTokenID = Kind;
  }
  /// From the opening Quote at Run to the closing one (included) or the end of the line;
  /// with Escapes a backslash followed by the quote or a backslash is skipped as a pair.
  void QuotedProc(char Quote, bool Escapes, int Kind);
  /// Advances Run while the character is in Set.
  template <class Set>
  void SkipWhile(const Set& set) {
    while (Run < FLineLen && set[static_cast<unsigned char>(FLine[Run])]) ++Run;
  }
  /// Sixteen bytes that may be read at once from position i (0 <= i < FLineLen): the line
  /// from i, with NULs after its end.
  const char* Safe16(int i) const {
    return FLineLen - i >= 16 ? FLine + i : FTail + (i - FTailBase);
  }
  /// The kind of the identifier at Run from a keyword table, index or buckets; Len gets the
  /// length their rule measured.
  template <class TKeywords>
  int KeywordKindAtRun(const TKeywords& Keywords, int& Len) const {
    return Keywords.IdentKindAt(FLine + Run, FLine + FLineLen, Safe16(Run), Len);
  }
  /// True when the line continues at Run with Text.
  bool LookingAt(std::string_view Text) const {
    return static_cast<size_t>(FLineLen - Run) >= Text.size() &&
           std::string_view(FLine + Run, Text.size()) == Text;
  }

  int FLineNumber = 0;
  TQuillRange FRange = 0;
  TQuillRange FInitialRange = 0;

 private:
  /// The last sixteen bytes of the line (all of a shorter one) and sixteen NULs; FTailBase is
  /// where they start in the line.
  alignas(16) char FTail[32] = {};
  int FTailBase = 0;
  void FillTail();
};

}  // namespace ql
