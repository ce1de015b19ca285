/** @file QuillEditPrintHeaderFooter.cpp  Header and footer items, their macros and drawing. */
#include "QuillEditPrintHeaderFooter.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <locale>
#include <sstream>

#include "QuillEditPrintMargins.h"
#include "editor/QuillEditMiscProcs.h"
#include "platform/qt/Printers.h"

namespace ql {

namespace {

// Macro names are compared after upper-casing, so "$pagenum$" matches too; the cast to unsigned
// char keeps bytes above 127 valid input for std::toupper.
std::string Upper(std::string S) {
  for (char& c : S) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return S;
}

/// The date and time texts of T in the user's locale: its short date and its time.
void DateTimeTexts(std::time_t T, std::string& Date, std::string& Time) {
  // localtime_r converts T to the local time zone, in the tm that std::put_time reads below.
  std::tm tm{};
  localtime_r(&T, &tm);
  std::ostringstream date, time;
  // std::locale("") takes the user's locale from the environment and throws std::runtime_error
  // when the system knows no such locale.
  try {
    date.imbue(std::locale(""));
    time.imbue(std::locale(""));
  } catch (const std::runtime_error&) {
    // An unknown locale in the environment: the classic one stays.
  }
  // %x and %X are the locale's own date and time formats.
  date << std::put_time(&tm, "%x");
  time << std::put_time(&tm, "%X");
  Date = date.str();
  Time = time.str();
}

// Splits at every "/" and keeps empty parts, so "a//b/" gives "a", "", "b", "". The result always
// has at least one element, even for an empty string, which LoadFromString relies on when it reads
// f[0].
std::vector<std::string> SplitSlashes(const std::string& S) {
  std::vector<std::string> parts;
  size_t p = 0;
  for (size_t q; (q = S.find('/', p)) != std::string::npos; p = q + 1)
    parts.push_back(S.substr(p, q - p));
  parts.push_back(S.substr(p));
  return parts;
}

// A field counts only when all its characters form the number. "12" gives 12, while "12x" and ""
// give 0. A missing field gives 0, and so does a value outside int's range, for which std::stoi
// throws.
int IntField(const std::vector<std::string>& Fields, size_t Index) {
  if (Index >= Fields.size()) return 0;
  try {
    size_t used = 0;
    int v = std::stoi(Fields[Index], &used);
    return used == Fields[Index].size() ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

/// Saves the canvas's font, pen and brush and puts them back.
class TCanvasState {
 public:
  // The values are copied on construction and written back by the destructor, so the drawing in
  // between may change the font, the colours and the clear flags freely.
  explicit TCanvasState(TPrintCanvas& C)
      : FC(C),
        FFont(C.Font),
        FBrush(C.BrushColor),
        FPen(C.PenColor),
        FBrushClear(C.BrushClear),
        FPenClear(C.PenClear) {}
  ~TCanvasState() {
    FC.Font = FFont, FC.BrushColor = FBrush, FC.PenColor = FPen;
    FC.BrushClear = FBrushClear, FC.PenClear = FPenClear;
  }
  TCanvasState(const TCanvasState&) = delete;
  TCanvasState& operator=(const TCanvasState&) = delete;

 private:
  TPrintCanvas& FC;
  TFont FFont;
  TColor FBrush, FPen;
  bool FBrushClear, FPenClear;
};

}  // namespace

std::string THeaderFooterItem::GetText(int NumPages, int PageNum, bool Roman,
                                       const std::string& Title, const std::string& ATime,
                                       const std::string& ADate) const {
  if (Text.find_first_not_of(' ') == std::string::npos) return "";
  // Returns false for an unknown name, so the caller can keep the text as written.
  auto expand = [&](const std::string& Macro, std::string& Out) {
    std::string m = Upper(Macro);
    if (m == "$PAGENUM$")
      Out += Roman ? IntToRoman(PageNum) : std::to_string(PageNum);
    else if (m == "$PAGECOUNT$")
      Out += std::to_string(NumPages);
    else if (m == "$TITLE$")
      Out += Title;
    else if (m == "$DATE$")
      Out += ADate;
    else if (m == "$TIME$")
      Out += ATime;
    else if (m == "$DATETIME$")
      Out += ADate + " " + ATime;
    else if (m == "$TIMEDATE$")
      Out += ATime + " " + ADate;
    else
      return false;
    return true;
  };
  std::string out;
  size_t p = 0;
  // Each pass takes the text from p to the next pair of "$" signs; without a pair, the rest is
  // copied and the loop ends. Example: for "Cost $5 $PAGENUM$" on page 3, "$5 $" is no macro, so
  // "$5 " is copied and p stops at the second "$". That "$" then opens "$PAGENUM$", and the result
  // is "Cost $5 3".
  while (p < Text.size()) {
    size_t open = Text.find('$', p);
    size_t close = open == std::string::npos ? open : Text.find('$', open + 1);
    if (close == std::string::npos) {
      out += Text.substr(p);
      break;
    }
    out += Text.substr(p, open - p);
    if (expand(Text.substr(open, close - open + 1), out)) {
      p = close + 1;
    } else {
      // Not a macro: keep what precedes the closing "$", which opens the next candidate.
      out += Text.substr(open, close - open);
      p = close;
    }
  }
  return out;
}

// Fields 1 and 5 are written as fixed values, and LoadFromString skips them.
std::string THeaderFooterItem::AsString() const {
  return EncodeString(Text) + "/1/" + std::to_string(Font.Color) + "/" +
         std::to_string(Font.Height()) + "/" + EncodeString(Font.Name) + "/0/" +
         std::to_string(Font.PixelsPerInch) + "/" + std::to_string(Font.Size()) + "/" +
         std::to_string(Font.Style) + "/" + std::to_string(LineNumber) + "/" +
         std::to_string(static_cast<int>(Alignment));
}

void THeaderFooterItem::LoadFromString(const std::string& Value) {
  std::vector<std::string> f = SplitSlashes(Value);
  Text = DecodeString(f[0]);
  Font.Color = IntField(f, 2);
  // The height is set first. A nonzero size in field 7 is set later, after the pixels per inch, so
  // it wins over the height.
  Font.SetHeight(IntField(f, 3));
  // Without a name field, the font keeps the name it had, which is DefaultFont's when
  // THeaderFooter loads it.
  if (f.size() > 4) Font.Name = DecodeString(f[4]);
  if (int ppi = IntField(f, 6); ppi > 0) Font.PixelsPerInch = ppi;
  if (int size = IntField(f, 7); size != 0) Font.SetSize(size);
  // Only the four low style bits are kept.
  Font.Style = static_cast<TFontStyles>(IntField(f, 8) & 15);
  LineNumber = IntField(f, 9);
  int align = IntField(f, 10);
  // Any alignment number other than right or centre reads as left.
  Alignment =
      align == hfaRight || align == hfaCenter ? static_cast<THeaderFooterAlign>(align) : hfaLeft;
}

THeaderFooter::THeaderFooter(THeaderFooterType Type) : FType(Type) {
  DefaultFont.Name = "Arial";
  DefaultFont.Color = clBlack;
  DefaultFont.SetSize(10);
}

THeaderFooter::~THeaderFooter() = default;

int THeaderFooter::Add(const std::string& Text, const TFont* Font, THeaderFooterAlign Alignment,
                       int LineNumber) {
  auto item = std::make_unique<THeaderFooterItem>();
  item->Text = Text;
  item->Font = Font ? *Font : DefaultFont;
  item->Alignment = Alignment;
  item->LineNumber = LineNumber;
  // The index is the item count at the time of adding. Delete matches on it, so it does not follow
  // the item's position in FItems, which InitPrint reorders.
  item->Index = Count();
  FItems.push_back(std::move(item));
  return FItems.back()->Index;
}

void THeaderFooter::Delete(int Index) {
  // Items are matched by their Index, not by position, and the remaining items keep their Index.
  std::erase_if(FItems, [Index](const auto& item) { return item->Index == Index; });
}

void THeaderFooter::Clear() { FItems.clear(); }

void THeaderFooter::SetPixPrInch(int Value) {
  for (auto& item : FItems) {
    // The point size is read before the pixels per inch change and set again after, so the size in
    // points survives the change.
    int points = item->Font.Size();
    item->Font.PixelsPerInch = Value;
    item->Font.SetSize(points);
  }
}

void THeaderFooter::Assign(const THeaderFooter& Source) {
  FType = Source.FType;
  FrameTypes = Source.FrameTypes;
  ShadedColor = Source.ShadedColor;
  LineColor = Source.LineColor;
  // Items are re-added through Add, so they get fresh indices 0, 1, 2… in the source's order, each
  // with a copy of its own font.
  Clear();
  for (const auto& item : Source.FItems)
    Add(item->Text, &item->Font, item->Alignment, item->LineNumber);
  DefaultFont = Source.DefaultFont;
  RomanNumbers = Source.RomanNumbers;
  MirrorPosition = Source.MirrorPosition;
}

std::string THeaderFooter::AsString() const {
  std::string s;
  // "/" goes only between items, never before the first.
  for (const auto& item : FItems) s += (s.empty() ? "" : "/") + EncodeString(item->AsString());
  return s;
}

void THeaderFooter::LoadFromString(const std::string& Value) {
  Clear();
  // Without this, SplitSlashes of an empty string would yield one empty part and so one item.
  if (Value.empty()) return;
  for (const std::string& part : SplitSlashes(Value)) {
    THeaderFooterItem item;
    // Each item starts from DefaultFont, so any font field that LoadFromString leaves alone keeps
    // DefaultFont's value.
    item.Font = DefaultFont;
    item.LoadFromString(DecodeString(part));
    Add(item.Text, &item.Font, item.Alignment, item.LineNumber);
  }
}

void THeaderFooter::InitPrint(TPrintCanvas& Canvas, int NumPages, const std::string& Title,
                              TQuillEditPrintMargins* Margins, std::time_t Now) {
  // CalcHeight sets the canvas font for each item; saved puts the old state back on return.
  TCanvasState saved(Canvas);
  DateTimeTexts(Now, FDate, FTime);
  FNumPages = NumPages;
  FMargins = Margins;
  FTitle = Title;
  // The stable sort keeps the items of one line in the order they were added, which is the order
  // Print draws them in. The sort and FixLines change FItems itself, so Get(Position) sees the
  // sorted order afterwards.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& a, const auto& b) { return a->LineNumber < b->LineNumber; });
  // FixLines must run before CalcHeight, which indexes FLineInfo by LineNumber - 1.
  FixLines();
  CalcHeight(Canvas);
}

void THeaderFooter::FixLines() {
  FLineInfo.clear();
  int previous = 0;
  for (auto& item : FItems) {
    if (FLineInfo.empty() || item->LineNumber != previous) {
      previous = item->LineNumber;
      FLineInfo.emplace_back();
    }
    item->LineNumber = static_cast<int>(FLineInfo.size());
  }
}

void THeaderFooter::CalcHeight(TPrintCanvas& Canvas) {
  // Print skips the whole header or footer when the frame height is not positive.
  if (FItems.empty()) {
    FFrameHeight = -1;
    return;
  }
  int lineTop = 0, current = 0;
  FFrameHeight = 0;
  for (auto& item : FItems) {
    if (item->LineNumber != current) {
      current = item->LineNumber;
      lineTop = FFrameHeight;
    }
    Canvas.Font = item->Font;
    TTextMetric tm = Canvas.TextMetrics();
    TLineInfo& line = FLineInfo[static_cast<size_t>(current - 1)];
    line.LineHeight = std::max(line.LineHeight, tm.Height);
    line.MaxBaseDist = std::max(line.MaxBaseDist, tm.Height - tm.Descent);
    FFrameHeight = std::max(FFrameHeight, lineTop + tm.Height);
  }
  FFrameHeight += 2 * FMargins->PixHFInternalMargin;
}

void THeaderFooter::DrawFrame(TPrintCanvas& Canvas) {
  if (FrameTypes == 0) return;
  const TQuillEditPrintMargins& m = *FMargins;
  Canvas.PenColor = LineColor;
  Canvas.BrushColor = ShadedColor;
  Canvas.BrushClear = !(FrameTypes & ftShaded);
  Canvas.PenClear = !(FrameTypes & ftBox);
  // A header's frame ends at PixHeader and extends upward; a footer's frame starts at PixFooter
  // and extends downward.
  int top = FType == hftHeader ? m.PixHeader - FFrameHeight : m.PixFooter;
  if (FrameTypes & (ftBox | ftShaded))
    Canvas.Rectangle({m.PixLeft, top, m.PixRight, top + FFrameHeight});
  if (FrameTypes & ftLine) {
    // The line lies on the frame's edge that faces the text: the bottom of a header and the top of
    // a footer.
    int y = FType == hftHeader ? m.PixHeader : m.PixFooter;
    Canvas.Line(m.PixLeft, y, m.PixRight, y);
  }
}

void THeaderFooter::Print(TPrintCanvas& Canvas, int PageNum) {
  // This also holds before the first InitPrint, since FFrameHeight starts at -1; drawing relies on
  // the margins and line info that InitPrint sets.
  if (FFrameHeight <= 0) return;
  TCanvasState saved(Canvas);
  DrawFrame(Canvas);
  // The items' text is drawn with the brush clear, over whatever DrawFrame filled.
  Canvas.BrushClear = true;
  const TQuillEditPrintMargins& m = *FMargins;
  // y starts at the top of the frame plus the internal margin, matching how CalcHeight stacked the
  // lines.
  int y = (FType == hftFooter ? m.PixFooter : m.PixHeader - FFrameHeight) + m.PixHFInternalMargin;
  int current = 1;
  for (auto& item : FItems) {
    Canvas.Font = item->Font;
    // After FixLines the line numbers run consecutively from 1, so one step of the previous line's
    // height reaches the next line.
    if (item->LineNumber != current) {
      y += FLineInfo[static_cast<size_t>(current - 1)].LineHeight;
      current = item->LineNumber;
    }
    std::string text = item->GetText(FNumPages, PageNum, RomanNumbers, FTitle, FTime, FDate);
    THeaderFooterAlign align = item->Alignment;
    // Centred items stay put; only left and right alignment swap on even pages.
    if (MirrorPosition && PageNum % 2 == 0 && align != hfaCenter)
      align = align == hfaLeft ? hfaRight : hfaLeft;
    int width = Canvas.TextWidth(text);
    // Right-aligned text ends at PixRightTextIndent, and centred text is centred between the two
    // indents.
    int x = align == hfaLeft    ? m.PixLeftTextIndent
            : align == hfaRight ? m.PixRightTextIndent - width
                                : (m.PixLeftTextIndent + m.PixRightTextIndent - width) / 2;
    // All items of one line share its baseline, MaxBaseDist below the line's top, whatever their
    // fonts.
    Canvas.TextOutBaseline(x, y + FLineInfo[static_cast<size_t>(current - 1)].MaxBaseDist, text);
  }
}

}  // namespace ql
