/** @file QuillEditTextBuffer.cpp  The text buffer. */
#include "QuillEditTextBuffer.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <utility>

#include "QuillEditFiler.h"

namespace ql {

namespace {
const std::string kEmpty;
}

TQuillEditStringList::TQuillEditStringList() { SetTabWidth(8); }

TQuillEditStringList::~TQuillEditStringList() {
  // Tearing down fires nothing.
  OnChange = nullptr;
  OnChanging = nullptr;
}

template <typename F>
void TQuillEditStringList::Bracket(F&& Body) {
  TStringsUpdateGuard update(*this);
  Body();
}

void TQuillEditStringList::SetUpdateState(bool Updating) {
  if (Updating) {
    OnChanging(this);
  } else {
    OnChange(this);
  }
}

void TQuillEditStringList::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index > Limit)
    throw EQuillEditStringList(Format("Invalid stringlist index %d", Index));
}

std::string TQuillEditStringList::Get(int Index) const { return GetRef(Index); }

const std::string& TQuillEditStringList::GetRef(int Index) const {
  if (Index < 0 || Index >= GetCount()) return kEmpty;
  return FList[static_cast<size_t>(Index)].Content;
}

const TQuillEditStringRec* TQuillEditStringList::Record(int Index) const {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  return &FList[static_cast<size_t>(Index)];
}

void TQuillEditStringList::Put(int Index, const std::string& S) {
  if (Index == 0 && GetCount() == 0) {
    Add(S);
    return;
  }
  CheckIndex(Index, GetCount() - 1);
  Bracket([&] {
    TQuillEditStringRec& rec = FList[static_cast<size_t>(Index)];
    int longest = FIndexOfLongestLine;
    int32_t longestLength = longest >= 0 ? FList[static_cast<size_t>(longest)].ExpandedLength : -1;
    rec.Content = S;
    rec.ExpandedLength = -1;
    rec.Flags = sfExpandedLengthUnknown;
    FIndexOfLongestLine = -1;
    if (longest >= 0) {
      // A known longest line stays known: typing must not cost a pass over every line.
      ExpandedLengthOf(rec);
      if (rec.ExpandedLength > longestLength ||
          (rec.ExpandedLength == longestLength && Index <= longest))
        FIndexOfLongestLine = Index;
      else if (longest != Index)
        FIndexOfLongestLine = longest;
    }
    OnPutted(Index);
  });
}

TObject* TQuillEditStringList::GetObject(int Index) const {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  return FList[static_cast<size_t>(Index)].Data;
}

void TQuillEditStringList::PutObject(int Index, TObject* O) {
  CheckIndex(Index, GetCount() - 1);
  Bracket([&] { FList[static_cast<size_t>(Index)].Data = O; });
}

TQuillEditRange TQuillEditStringList::GetRange(int Index) const {
  if (Index < 0 || Index >= GetCount()) return 0;
  return FList[static_cast<size_t>(Index)].Range;
}

void TQuillEditStringList::PutRange(int Index, TQuillEditRange Range) {
  CheckIndex(Index, GetCount() - 1);
  Bracket([&] { FList[static_cast<size_t>(Index)].Range = Range; });
}

// The vector's storage is kept at exactly FCapacity records, so growth follows our own rule.
void TQuillEditStringList::Reserve(size_t Records) {
  if (Records < FList.size()) Records = FList.size();
  if (Records == FList.capacity()) {
    FCapacity = static_cast<int>(Records);
    return;
  }
  TQuillEditStringRecList list;
  list.reserve(Records);
  for (auto& rec : FList) list.push_back(std::move(rec));
  FList.swap(list);
  FCapacity = static_cast<int>(Records);
}

void TQuillEditStringList::SetCapacity(int NewCapacity) {
  Reserve(NewCapacity < 0 ? 0 : static_cast<size_t>(NewCapacity));
}

void TQuillEditStringList::Grow() { GrowFor(static_cast<size_t>(FCapacity) + 1); }

void TQuillEditStringList::GrowFor(size_t Records) {
  if (Records <= static_cast<size_t>(FCapacity)) return;
  size_t capacity = static_cast<size_t>(FCapacity);
  size_t grown = capacity + (capacity > 64 ? capacity / 4 : 16);
  Reserve(std::max(Records, grown));
}

void TQuillEditStringList::InsertItem(int Index, std::string&& S) {
  if (GetCount() >= FCapacity) Grow();
  TQuillEditStringRec& rec =
      Index == GetCount() ? FList.emplace_back() : *FList.emplace(FList.begin() + Index);
  rec.Content = std::move(S);
  FIndexOfLongestLine = -1;
}

int TQuillEditStringList::Add(const std::string& S) {
  int index = GetCount();
  Bracket([&] {
    InsertItem(index, std::string(S));
    OnAdded(index);
  });
  return index;
}

void TQuillEditStringList::Insert(int Index, const std::string& S) {
  CheckIndex(Index, GetCount());
  Bracket([&] {
    InsertItem(Index, std::string(S));
    OnInserted(Index);
  });
}

void TQuillEditStringList::InsertLines(int Index, int NumLines) {
  if (NumLines <= 0) return;
  CheckIndex(Index, GetCount());
  Bracket([&] {
    // Growing by a share of the size keeps a run of insertions linear (an exact fit moved
    // every record on every call).
    GrowFor(static_cast<size_t>(GetCount()) + static_cast<size_t>(NumLines));
    TQuillEditStringRec zero;
    zero.Range = 0;
    zero.ExpandedLength = 0;
    zero.Flags = 0;
    FList.insert(FList.begin() + Index, static_cast<size_t>(NumLines), zero);
    OnAdded(Index);
  });
}

void TQuillEditStringList::InsertStrings(int Index, const TStrings& Strings) {
  int n = Strings.GetCount();
  if (n <= 0) return;
  CheckIndex(Index, GetCount());
  Bracket([&] {
    InsertLines(Index, n);
    for (int i = 0; i < n; ++i) Put(Index + i, Strings.Get(i));
  });
}

void TQuillEditStringList::AddStrings(const TStrings& Strings) {
  int n = Strings.GetCount();
  if (n <= 0) return;
  Bracket([&] {
    FIndexOfLongestLine = -1;
    int first = GetCount();
    size_t need = static_cast<size_t>(first) + static_cast<size_t>(n);
    if (need > static_cast<size_t>(FCapacity)) Reserve((need + 15) / 16 * 16);
    for (int i = 0; i < n; ++i) {
      TQuillEditStringRec rec;
      rec.Content = Strings.Get(i);
      rec.Data = Strings.GetObject(i);
      FList.push_back(std::move(rec));
    }
    OnAdded(first);
  });
}

void TQuillEditStringList::Delete(int Index) {
  CheckIndex(Index, GetCount() - 1);
  Bracket([&] {
    FList.erase(FList.begin() + Index);
    FIndexOfLongestLine = -1;
    OnDeleted(Index);
  });
}

void TQuillEditStringList::DeleteLines(int Index, int NumLines) {
  if (NumLines <= 0) return;
  CheckIndex(Index, GetCount() - 1);
  int count = GetCount();
  if (NumLines > count - Index) NumLines = count - Index;
  auto first = FList.begin() + Index;
  if (Index + NumLines < count) {
    Bracket([&] { FList.erase(first, first + NumLines); });
  } else {
    FList.erase(first, FList.end());
  }
  FIndexOfLongestLine = -1;
  OnDeleted(Index);
}

void TQuillEditStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1, GetCount() - 1);
  CheckIndex(Index2, GetCount() - 1);
  Bracket([&] {
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
    if (FIndexOfLongestLine == Index1) {
      FIndexOfLongestLine = Index2;
    } else if (FIndexOfLongestLine == Index2) {
      FIndexOfLongestLine = Index1;
    }
  });
}

void TQuillEditStringList::Clear() {
  if (!FList.empty()) {
    Bracket([&] {
      TQuillEditStringRecList().swap(FList);
      FCapacity = 0;
      OnCleared(this);
    });
  }
  FIndexOfLongestLine = -1;
}

std::string TQuillEditStringList::GetText() const {
  size_t total = 0;
  for (const auto& rec : FList) total += rec.Content.size() + 2;
  std::string out;
  out.reserve(total);
  for (const auto& rec : FList) {
    out += rec.Content;
    out += "\r\n";
  }
  return out;
}

void TQuillEditStringList::SetTabWidth(int Value) {
  if (Value == FTabWidth) return;
  FTabWidth = Value;
  FConvertTabsProc = GetBestConvertTabsProcEx(Value);
  FIndexOfLongestLine = -1;
  for (auto& rec : FList) {
    rec.ExpandedLength = -1;
    rec.Flags =
        static_cast<TQuillEditStringFlags>((rec.Flags & ~sfHasNoTabs) | sfExpandedLengthUnknown);
  }
}

namespace {
int32_t ClampLength(size_t n) {
  return n > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(n);
}
}  // namespace

std::string TQuillEditStringList::GetExpandedString(int Index) {
  if (Index < 0 || Index >= GetCount()) return std::string();
  const TQuillEditStringRec& rec = FList[static_cast<size_t>(Index)];
  if (rec.Flags & sfHasNoTabs) return rec.Content;
  return ExpandedString(Index);
}

std::string TQuillEditStringList::ExpandedString(int Index) {
  if (Index < 0 || Index >= GetCount()) return std::string();
  TQuillEditStringRec& rec = FList[static_cast<size_t>(Index)];
  if (rec.Content.empty()) {
    rec.ExpandedLength = 0;
    rec.Flags = sfHasNoTabs;
    return std::string();
  }
  bool hasTabs = false;
  std::string out = FConvertTabsProc(rec.Content, FTabWidth, hasTabs);
  rec.ExpandedLength = ClampLength(out.size());
  rec.Flags = hasTabs ? sfHasTabs : sfHasNoTabs;
  return out;
}

// The same cache update as ExpandedString, without building the expanded text.
void TQuillEditStringList::ExpandedLengthOf(TQuillEditStringRec& Rec) const {
  bool hasTabs = false;
  Rec.ExpandedLength = ClampLength(ExpandedLength(Rec.Content, FTabWidth, hasTabs));
  Rec.Flags = hasTabs ? sfHasTabs : sfHasNoTabs;
}

int TQuillEditStringList::GetLengthOfLongestLine() {
  if (FIndexOfLongestLine < 0) {
    int32_t best = 0;
    for (size_t i = 0; i < FList.size(); ++i) {
      TQuillEditStringRec& rec = FList[i];
      if (rec.Flags & sfExpandedLengthUnknown) ExpandedLengthOf(rec);
      if (rec.ExpandedLength > best) {
        best = rec.ExpandedLength;
        FIndexOfLongestLine = static_cast<int>(i);
      }
    }
  }
  if (FIndexOfLongestLine >= 0 && FIndexOfLongestLine < GetCount())
    return FList[static_cast<size_t>(FIndexOfLongestLine)].ExpandedLength;
  return 0;
}

// The lines are read first and then added with one allocation of the record array (the
// capacity the growth rule would have reached), which saves moving every record a few times
// over while the array grows. The events are the same as adding line by line.
void TQuillEditStringList::LoadFromFile(const std::string& FileName) {
  TQuillEditFileReader reader(FileName);
  Bracket([&] {
    Clear();
    std::deque<std::string> lines;
    auto addAll = [&] {
      size_t capacity = static_cast<size_t>(FCapacity);
      while (capacity < lines.size()) capacity += capacity > 64 ? capacity / 4 : 16;
      Reserve(capacity);
      for (auto& line : lines) {
        int index = GetCount();
        InsertItem(index, std::move(line));
        OnAdded(index);
      }
    };
    try {
      std::string line;
      while (reader.ReadLine(line)) lines.push_back(std::move(line));
    } catch (...) {
      addAll();
      throw;
    }
    addAll();
    FLineBreakStyle = reader.LineBreakStyle();
  });
}

void TQuillEditStringList::SaveToFile(const std::string& FileName) const {
  TQuillEditFileWriter writer(FileName);
  writer.SetLineBreakStyle(FLineBreakStyle);
  for (const auto& rec : FList) writer.WriteLine(rec.Content);
  writer.Commit();
}

}  // namespace ql
