/** @file QuillEditHighlighter.cpp  Attributes, the attribute list, the class list and persistence.
 */
#include "QuillEditHighlighter.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ql {

namespace {

// Compares byte by byte after folding only ASCII a-z to upper case, so "abc" against "ABD" gives
// 'C'-'D' = -1. Bytes above 127 compare as unsigned values, and when one string is a prefix of the
// other the shorter one sorts first.
int CompareText(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'a' && ca <= 'z') ca -= 32;
    if (cb >= 'a' && cb <= 'z') cb -= 32;
    if (ca != cb) return ca - cb;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

/// The outside IDE's 16-colour palette; an index outside it is a failed import.
TColor IdePalette(int Index) {
  static constexpr TColor palette[16] = {clBlack, clMaroon,  clGreen, clOlive, clNavy, clPurple,
                                         clTeal,  clSilver,  clGray,  clRed,   clLime, clYellow,
                                         clBlue,  clFuchsia, clAqua,  clWhite};
  // Any index outside 0..15 throws. LoadFromBorlandRegistry's catch turns that into a false
  // return, which makes ImportBorlandSettings roll back.
  if (Index < 0 || Index > 15) throw Exception(Format("Invalid colour index %d", Index));
  return palette[Index];
}

// The whole text must be used by std::stoi, so "12x" stops after 2 of 3 characters and throws.
// Empty, non-numeric and out-of-range text throws the same Exception.
int StrToInt(const std::string& S) {
  try {
    size_t used = 0;
    int v = std::stoi(S, &used);
    if (used == S.size()) return v;
  } catch (const std::exception&) {
  }
  throw Exception(Format("'%s' is not a valid integer value", S.c_str()));
}

// Only "0" and "false" in any letter case count as false. Any other text, such as "no", counts as
// true.
bool IsTrue(const std::string& S) {
  std::string up = S;
  for (char& c : up)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return S != "0" && up != "FALSE";
}

}  // namespace

// ---- TQuillHighlighterAttributes ----

TQuillHighlighterAttributes::TQuillHighlighterAttributes(const std::string& AName) : FName(AName) {}

// The name is copied as well, but Changed fires only when a colour or the style differs, so a
// rename alone sends no notification. The error names the source's class when it is a highlighter,
// and "nil" when Source is null.
void TQuillHighlighterAttributes::Assign(const TObject* Source) {
  auto* src = dynamic_cast<const TQuillHighlighterAttributes*>(Source);
  if (!src) {
    const char* from = Source ? "object" : "nil";
    if (auto* h = dynamic_cast<const TQuillCustomHighlighter*>(Source)) from = h->ClassName();
    throw Exception(Format("Cannot assign a %s to a %s", from, ClassName()));
  }
  FName = src->FName;
  bool changed =
      FBackground != src->FBackground || FForeground != src->FForeground || FStyle != src->FStyle;
  FBackground = src->FBackground;
  FForeground = src->FForeground;
  FStyle = src->FStyle;
  if (changed) Changed();
}

void TQuillHighlighterAttributes::Changed() {
  if (OnChange) OnChange(this);
}

// The setters skip equal values, so a notification always means a real change.
void TQuillHighlighterAttributes::SetBackground(TColor Value) {
  if (FBackground == Value) return;
  FBackground = Value;
  Changed();
}

void TQuillHighlighterAttributes::SetForeground(TColor Value) {
  if (FForeground == Value) return;
  FForeground = Value;
  Changed();
}

void TQuillHighlighterAttributes::SetStyle(TFontStyles Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

// Bit 1 is bold, 2 italic, 4 underline and 8 strike-out, so bold plus underline stores as 5.
int TQuillHighlighterAttributes::GetStyleFromInt() const {
  return ((FStyle & fsBold) ? 1 : 0) | ((FStyle & fsItalic) ? 2 : 0) |
         ((FStyle & fsUnderline) ? 4 : 0) | ((FStyle & fsStrikeOut) ? 8 : 0);
}

// The first call replaces the whole style and the later ones add bits, so each step can fire
// OnChange. A value of 7 may notify up to three times. Bits above 8 are ignored.
void TQuillHighlighterAttributes::SetStyleFromInt(int Value) {
  SetStyle((Value & 1) ? fsBold : 0);
  if (Value & 2) SetStyle(FStyle | fsItalic);
  if (Value & 4) SetStyle(FStyle | fsUnderline);
  if (Value & 8) SetStyle(FStyle | fsStrikeOut);
}

// Takes a snapshot of the current colours and style as the defaults. SetAttributesOnChange calls
// it.
void TQuillHighlighterAttributes::InternalSaveDefaultValues() {
  FBackgroundDefault = FBackground;
  FForegroundDefault = FForeground;
  FStyleDefault = FStyle;
}

// The subkey is named after the attribute, and only the values present in it are applied.
// Reopening the remembered path as an absolute key returns the registry to the parent, so the next
// attribute opens a sibling. When the subkey is missing, the method returns false without moving.
bool TQuillHighlighterAttributes::LoadFromRegistry(TBetterRegistry& Reg) {
  std::string key = Reg.CurrentPath();
  if (!Reg.OpenKeyReadOnly(FName)) return false;
  if (Reg.ValueExists("Background")) SetBackground(Reg.ReadInteger("Background"));
  if (Reg.ValueExists("Foreground")) SetForeground(Reg.ReadInteger("Foreground"));
  if (Reg.ValueExists("Style")) SetStyleFromInt(Reg.ReadInteger("Style"));
  Reg.OpenKey("\\" + key, false);
  return true;
}

bool TQuillHighlighterAttributes::SaveToRegistry(TBetterRegistry& Reg) {
  std::string key = Reg.CurrentPath();
  if (!Reg.OpenKey(FName, true)) return false;
  Reg.WriteInteger("Background", FBackground);
  Reg.WriteInteger("Foreground", FForeground);
  Reg.WriteInteger("Style", GetStyleFromInt());
  Reg.OpenKey("\\" + key, false);
  return true;
}

// Either format may fail on a missing key or value, or on a bad number. Each of these, and every
// throw, comes back as false. A failure can still leave a setter's change applied.
bool TQuillHighlighterAttributes::LoadFromBorlandRegistry(HKEY RootKey, const std::string& AttrKey,
                                                          const std::string& AttrName,
                                                          bool OldStyle) {
  try {
    TBetterRegistry reg;
    reg.SetRootKey(RootKey);
    if (OldStyle) {
      if (!reg.OpenKeyReadOnly(AttrKey) || !reg.ValueExists(AttrName)) return false;
      std::string rest = reg.ReadString(AttrName);
      std::string field[8];
      // Splits the comma-separated value into field[1..7]; field[0] is unused. Missing fields stay
      // empty, and StrToInt then throws on them.
      for (int i = 1; i <= 7; ++i) {
        size_t comma = rest.find(',');
        field[i] = rest.substr(0, comma);
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
      }
      // Field 5 "1" means the window default and field 7 is then not parsed. Otherwise field 7 is
      // a palette index. Example "x,y,BI,0,1,4,z": the background becomes clWindow, the foreground
      // IdePalette(4) = clNavy, and the style bold plus italic.
      SetBackground(field[5] == "1" ? clWindow : IdePalette(StrToInt(field[7])));
      SetForeground(field[4] == "1" ? clWindowText : IdePalette(StrToInt(field[6])));
      TFontStyles style = 0;
      if (field[3].find('B') != std::string::npos) style |= fsBold;
      if (field[3].find('I') != std::string::npos) style |= fsItalic;
      if (field[3].find('U') != std::string::npos) style |= fsUnderline;
      SetStyle(style);
      return true;
    }
    // The new format keeps one subkey per attribute, and all seven values must exist before
    // anything is set.
    if (!reg.OpenKeyReadOnly(AttrKey + "\\" + AttrName)) return false;
    static const char* const names[7] = {
        "Foreground Color",   "Background Color",  "Bold", "Italic", "Underline",
        "Default Foreground", "Default Background"};
    for (const char* n : names)
      if (!reg.ValueExists(n)) return false;
    int fore = reg.ReadInteger(names[0]);
    int back = reg.ReadInteger(names[1]);
    bool bold = IsTrue(reg.ReadString(names[2])), italic = IsTrue(reg.ReadString(names[3])),
         underline = IsTrue(reg.ReadString(names[4]));
    bool defFore = IsTrue(reg.ReadString(names[5])), defBack = IsTrue(reg.ReadString(names[6]));
    SetBackground(defBack ? clWindow : IdePalette(back));
    SetForeground(defFore ? clWindowText : IdePalette(fore));
    SetStyle((bold ? fsBold : 0) | (italic ? fsItalic : 0) | (underline ? fsUnderline : 0));
    return true;
  } catch (...) {
    return false;
  }
}

// ---- TQuillHighlighterList ----

TQuillHighlighterClass TQuillHighlighterList::GetItem(int Index) const {
  // Out-of-range indices give nullptr instead of throwing.
  return Index >= 0 && Index < Count() ? FItems[Index] : nullptr;
}

// A null highlighter matches nothing. Otherwise the result is the first class whose IsInstance
// accepts it.
int TQuillHighlighterList::FindByClass(const TQuillCustomHighlighter* Highlighter) const {
  for (int i = 0; i < Count(); ++i)
    if (Highlighter && FItems[i]->IsInstance(Highlighter)) return i;
  return -1;
}

// The language name must match exactly, with case counted.
int TQuillHighlighterList::FindByName(const std::string& Name) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[i]->GetLanguageName() == Name) return i;
  return -1;
}

// Add keeps duplicates. RegisterPlaceableHighlighter is the path that filters them.
void TQuillHighlighterList::Add(TQuillHighlighterClass Class) { FItems.push_back(Class); }

// The list registers the built-ins lazily on first use. The flag is set before the call, so
// re-entering from within it returns the list without registering again.
TQuillHighlighterList& GetPlaceableHighlighters() {
  static TQuillHighlighterList list;
  static bool registered = false;
  if (!registered) {
    registered = true;
    RegisterBuiltinHighlighters();
  }
  return list;
}

void RegisterPlaceableHighlighter(TQuillHighlighterClass Class) {
  TQuillHighlighterList& list = GetPlaceableHighlighters();
  // Classes are compared by pointer, so re-registering is a no-op and registration order is kept.
  for (int i = 0; i < list.Count(); ++i)
    if (list.GetItem(i) == Class) return;
  list.Add(Class);
}

// ---- TQuillCustomHighlighter ----

TQuillCustomHighlighter::TQuillCustomHighlighter() : FAttrChangeHooks(this) {}

TQuillCustomHighlighter::~TQuillCustomHighlighter() = default;

int TQuillCustomHighlighter::GetAttribCount() const { return static_cast<int>(FAttributes.size()); }

TQuillHighlighterAttributes* TQuillCustomHighlighter::GetAttribute(int Index) const {
  return Index >= 0 && Index < GetAttribCount() ? FAttributes[Index].get() : nullptr;
}

// The default identifier set is every byte from '!' through 255, which leaves out space and
// control characters.
TQuillIdentChars TQuillCustomHighlighter::GetIdentChars() const {
  TQuillIdentChars set;
  for (int c = '!'; c <= 255; ++c) set.set(c);
  return set;
}

// The attributes stay sorted by case-insensitive name, so indices are alphabetical, not in the
// order they were added. Adding "String" and then "Comment" puts Comment at index 0. "Comment" and
// "comment" collide, and the throw leaves the list unchanged.
void TQuillCustomHighlighter::AddAttribute(std::unique_ptr<TQuillHighlighterAttributes> Attr) {
  auto pos = std::lower_bound(
      FAttributes.begin(), FAttributes.end(), Attr->Name(),
      [](const auto& a, const std::string& n) { return CompareText(a->Name(), n) < 0; });
  if (pos != FAttributes.end() && CompareText((*pos)->Name(), Attr->Name()) == 0)
    throw EStringListError("String list does not allow duplicates");
  FAttributes.insert(pos, std::move(Attr));
}

TQuillHighlighterAttributes* TQuillCustomHighlighter::AddAttribute(const std::string& Name,
                                                                   TColor Foreground,
                                                                   TColor Background,
                                                                   TFontStyles Style) {
  // The colours are set before insertion, while OnChange is still empty, so nothing is notified.
  // The returned pointer is owned by FAttributes.
  auto attr = std::make_unique<TQuillHighlighterAttributes>(Name);
  attr->SetForeground(Foreground);
  attr->SetBackground(Background);
  attr->SetStyle(Style);
  TQuillHighlighterAttributes* result = attr.get();
  AddAttribute(std::move(attr));
  return result;
}

// Only attributes that already exist get the handler and the default snapshot. Any added after
// this call get neither.
void TQuillCustomHighlighter::SetAttributesOnChange(const TNotifyEvent& Event) {
  for (auto& a : FAttributes) {
    a->OnChange = Event;
    a->InternalSaveDefaultValues();
  }
}

// Every attribute's change is funnelled into the highlighter's own hook list.
void TQuillCustomHighlighter::DefHighlightChange(TObject* Sender) {
  (void)Sender;
  FAttrChangeHooks.Fire();
}

void TQuillCustomHighlighter::Assign(const TObject* Source) {
  auto* src = dynamic_cast<const TQuillCustomHighlighter*>(Source);
  if (!src) {
    const char* from = Source ? "object" : "nil";
    if (auto* a = dynamic_cast<const TQuillHighlighterAttributes*>(Source)) from = a->ClassName();
    throw Exception(Format("Cannot assign a %s to a %s", from, ClassName()));
  }
  // Attributes are paired by exact, case-sensitive name. Unmatched attributes on either side are
  // left alone.
  for (int i = 0; i < GetAttribCount(); ++i) {
    TQuillHighlighterAttributes* mine = GetAttribute(i);
    for (int j = 0; j < src->GetAttribCount(); ++j)
      if (src->GetAttribute(j)->Name() == mine->Name()) mine->Assign(src->GetAttribute(j));
  }
  // The sample text is copied only between highlighters of the same class.
  if (std::strcmp(src->ClassName(), ClassName()) == 0) SetSampleSource(src->GetSampleSource());
}

bool TQuillCustomHighlighter::LoadFromRegistry(HKEY RootKey, const std::string& Key) {
  TBetterRegistry reg;
  reg.SetRootKey(RootKey);
  if (!reg.OpenKeyReadOnly(Key)) return false;
  // Loading stops at the first attribute whose subkey is missing. Attributes before it keep their
  // loaded values.
  for (int i = 0; i < GetAttribCount(); ++i)
    if (!GetAttribute(i)->LoadFromRegistry(reg)) return false;
  return true;
}

bool TQuillCustomHighlighter::SaveToRegistry(HKEY RootKey, const std::string& Key) {
  TBetterRegistry reg;
  reg.SetRootKey(RootKey);
  if (!reg.OpenKey(Key, true)) return false;
  for (int i = 0; i < GetAttribCount(); ++i)
    if (!GetAttribute(i)->SaveToRegistry(reg)) return false;
  return true;
}

void TQuillCustomHighlighter::EnumBorlandVersions(const std::string& IdeKey, TStrings& Settings) {
  TBetterRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  // When the key is absent, Settings is left as it was.
  if (reg.OpenKeyReadOnly(IdeKey)) reg.GetKeyNames(Settings);
}

bool TQuillCustomHighlighter::ImportBorlandSettings(
    int SettingIndex, const std::vector<TQuillBorlandElement>& Elements,
    bool (*OldFormat)(const std::string& Version), const std::string& OldKey,
    const std::string& NewKey) {
  TStringList versions;
  EnumUserSettings(versions);
  if (SettingIndex < 0 || SettingIndex >= versions.Count()) return false;
  // The attributes are copied by position so that a failed import can restore them index by index.
  // This needs the attribute list to stay unchanged during the import.
  std::vector<std::unique_ptr<TQuillHighlighterAttributes>> saved;
  for (int i = 0; i < GetAttribCount(); ++i) {
    saved.push_back(std::make_unique<TQuillHighlighterAttributes>(GetAttribute(i)->Name()));
    saved.back()->Assign(GetAttribute(i));
  }
  std::string version = versions[SettingIndex];
  bool old = OldFormat(version);
  bool ok = true;
  for (const TQuillBorlandElement& e : Elements) {
    std::string oldName = e.OldName;
    // The old format stores names with underscores, so "Reserved word" is looked up as
    // "Reserved_word".
    std::replace(oldName.begin(), oldName.end(), ' ', '_');
    ok = old ? e.Attr->LoadFromBorlandRegistry(HKEY_CURRENT_USER, OldKey + version + "\\Highlight",
                                               oldName, true)
             : e.Attr->LoadFromBorlandRegistry(
                   HKEY_CURRENT_USER, NewKey + version + "\\Editor\\Highlight", e.NewName, false);
    if (!ok) break;
  }
  // One failing element rolls back every attribute, not just the elements already loaded.
  if (!ok)
    for (int i = 0; i < GetAttribCount(); ++i) GetAttribute(i)->Assign(saved[i].get());
  return ok;
}

// ---- TQuillScanHighlighter ----

/// The last sixteen bytes of the line into FTail, or the whole of a shorter line with NULs after
/// it; the second half of FTail stays NUL.
[[gnu::always_inline]] inline void TQuillScanHighlighter::FillTail() {
  // Lines of 16 bytes or more copy their last 16 bytes, and FTailBase records where those bytes
  // start.
  const char* p = FLine;
  const auto n = static_cast<unsigned>(FLineLen);
  if (n >= 16) {
    FTailBase = FLineLen - 16;
    std::memcpy(FTail, p + FTailBase, 16);
    return;
  }
  FTailBase = 0;
  // Overlapping loads of the short line, without a loop or a call.
  uint64_t lo = 0, hi = 0;
  if (n >= 8) {
    std::memcpy(&lo, p, 8);
    std::memcpy(&hi, p + n - 8, 8);
    // Little-endian: hi holds p[n-8..n-1], and shifting out 16-n bytes leaves p[8..n-1]. For n=10
    // the 6 bytes p[2..7] are dropped. At n=8 the shift would be 64 bits, so hi is set to 0
    // instead.
    hi = n > 8 ? hi >> (8 * (16 - n)) : 0;
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    // The two loads overlap on equal bytes, so OR-ing them is exact. For n=6, b holds p[2..5]
    // shifted into positions 2..5.
    lo = a | (uint64_t{b} << (8 * (n - 4)));
  } else if (n > 0) {
    const auto at = [p](unsigned i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
    // Three bytes cover lengths 1 to 3. For n=3 they land at positions 0, 1 and 2; for n=2 and n=1
    // the positions repeat the same bytes.
    lo = at(0) | (at(n / 2) << (8 * (n / 2))) | (at(n - 1) << (8 * (n - 1)));
  }
  std::memcpy(FTail, &lo, 8);
  std::memcpy(FTail + 8, &hi, 8);
}

void TQuillScanHighlighter::SetLine(std::string_view NewValue, int LineNumber) {
  // A null view is read as an empty line.
  FLine = NewValue.data() ? NewValue.data() : "";
  FLineLen = static_cast<int>(NewValue.size());
  FillTail();
  // The line ends at its first NUL.
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const auto n = static_cast<unsigned>(FLineLen);
  int nul = -1;
  // Only blocks that end before the line's end are scanned. For n=40 these are the blocks at 0 and
  // 16, and the tail covers 24..39, so together they cover every byte.
  for (unsigned i = 0; i + 16 < n; i += 16) {
    const auto m = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(FLine + i)), zero)));
    if (m) {
      nul = static_cast<int>(i) + __builtin_ctz(m);
      break;
    }
  }
  if (nul < 0) {  // the last sixteen bytes, or the short line, are in the tail
    // A short line's tail is read back from its two halves, not from the stores of them (a
    // load over two stores waits for both).
    long long lo, hi;
    std::memcpy(&lo, FTail, 8);
    std::memcpy(&hi, FTail + 8, 8);
    const __m128i tail =
        n >= 16 ? _mm_load_si128(reinterpret_cast<const __m128i*>(FTail)) : _mm_set_epi64x(hi, lo);
    const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(tail, zero))) &
                       (n >= 16 ? 0xffffu : (1u << n) - 1);
    if (m) nul = FTailBase + __builtin_ctz(m);
  }
#else
  const void* found = std::memchr(FLine, 0, NewValue.size());
  const int nul = found ? static_cast<int>(static_cast<const char*>(found) - FLine) : -1;
#endif
  if (nul >= 0) {
    FLineLen = nul;
    // The tail is rebuilt so that it matches the shortened line.
    FillTail();
  }
  FLineNumber = LineNumber;
  Run = 0;
  // Run restarts at 0, and Next scans the first token.
  Next();
}

void TQuillScanHighlighter::SpaceRun(int SpaceKind) {
  FTokenID = SpaceKind;
  ++Run;
  // Indentation: eight blanks at a time.
  for (uint64_t w; FLineLen - Run >= 8; Run += 8) {
    std::memcpy(&w, FLine + Run, 8);
    if (w != 0x2020202020202020u) break;
  }
  Run = BlankEnd(Run);
}

void TQuillScanHighlighter::LineEndProc(int SpaceKind, bool CrLfPair) {
  FTokenID = SpaceKind;
  // With CrLfPair set, a CR directly followed by an LF forms one token of two characters. Anything
  // else consumes one character.
  if (CrLfPair && At(Run) == '\r' && At(Run + 1) == '\n') ++Run;
  ++Run;
}

void TQuillScanHighlighter::QuotedProc(char Quote, bool Escapes, int Kind) {
  FTokenID = Kind;
  ++Run;
  while (Run < FLineLen) {
    char c = FLine[Run];
    // A backslash before the quote or another backslash skips both characters. Any other backslash
    // is an ordinary character.
    if (Escapes && c == '\\' && (At(Run + 1) == Quote || At(Run + 1) == '\\')) {
      Run += 2;
      continue;
    }
    ++Run;
    // The loop ends just past the closing quote, or at the line's end when the quote is
    // unterminated. For 'a\'b' with Quote ' the token is 6 characters long.
    if (c == Quote) break;
  }
}

}  // namespace ql
