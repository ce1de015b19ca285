/** @file Classes.cpp  The abstract string list and a plain string list. */
#include "Classes.h"

namespace ql {

// Insert is not given an object, so the line's object is saved beforehand and put back after the
// re-insert, all inside one update.
void TStrings::Put(int Index, const std::string& S) {
  TObject* O = GetObject(Index);
  TStringsUpdateGuard update(*this);
  Delete(Index);
  Insert(Index, S);
  PutObject(Index, O);
}

// The base class stores no objects: reads give null and writes are ignored.
TObject* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, TObject*) {}

// Appends at GetCount, so the returned index is the new last line.
int TStrings::Add(const std::string& S) {
  int n = GetCount();
  Insert(n, S);
  return n;
}

void TStrings::AddStrings(const TStrings& Strings) {
  TStringsUpdateGuard update(*this);
  for (int i = 0; i < Strings.GetCount(); ++i) {
    int n = Add(Strings.Get(i));
    PutObject(n, Strings.GetObject(i));
  }
}

void TStrings::Assign(const TStrings& Source) {
  // Without this check, Clear would empty the source before AddStrings could copy it.
  if (&Source == this) return;
  TStringsUpdateGuard update(*this);
  Clear();
  AddStrings(Source);
}

int TStrings::IndexOf(const std::string& S) const {
  for (int i = 0; i < GetCount(); ++i)
    if (Get(i) == S) return i;
  return -1;
}

// Every line, the last one included, ends with CR LF; the exact size is reserved first so the
// string is allocated once.
std::string TStrings::GetText() const {
  std::string out;
  size_t total = 0;
  int n = GetCount();
  for (int i = 0; i < n; ++i) total += Get(i).size() + 2;
  out.reserve(total);
  for (int i = 0; i < n; ++i) {
    out += Get(i);
    out += "\r\n";
  }
  return out;
}

void TStrings::SetText(const std::string& Text) {
  std::vector<std::string> lines = SplitLines(Text);
  if (lines.back().empty()) lines.pop_back();  // a final break ends the last line
  TStringsUpdateGuard update(*this);
  Clear();
  for (const std::string& line : lines) Add(line);
}

// The calls nest: SetUpdateState runs only when the count goes from 0 to 1 and from 1 to 0, and an
// EndUpdate without a matching BeginUpdate is ignored.
void TStrings::BeginUpdate() {
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

TStringList::TStringList(std::initializer_list<std::string> items) {
  for (const auto& s : items) FItems.push_back({s, nullptr});
}

// Limit is inclusive. Insert passes GetCount() so a line can be added at the end; the other
// methods pass GetCount() - 1.
void TStringList::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index > Limit)
    throw EStringListError(Format("List index out of bounds (%d)", Index));
}

std::string TStringList::Get(int Index) const {
  CheckIndex(Index, GetCount() - 1);
  return FItems[static_cast<size_t>(Index)].S;
}

void TStringList::Put(int Index, const std::string& S) {
  CheckIndex(Index, GetCount() - 1);
  FItems[static_cast<size_t>(Index)].S = S;
  Changed();
}

TObject* TStringList::GetObject(int Index) const {
  CheckIndex(Index, GetCount() - 1);
  return FItems[static_cast<size_t>(Index)].O;
}

void TStringList::PutObject(int Index, TObject* O) {
  CheckIndex(Index, GetCount() - 1);
  FItems[static_cast<size_t>(Index)].O = O;
}

void TStringList::Insert(int Index, const std::string& S) {
  CheckIndex(Index, GetCount());
  FItems.insert(FItems.begin() + Index, Item{S, nullptr});
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index, GetCount() - 1);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

// Changes made during an update raise no event, so a single Changed is sent when the last
// EndUpdate arrives.
void TStringList::SetUpdateState(bool Updating) {
  if (!Updating) Changed();
}

// OnChange fires only when no update is open and a handler is set.
void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

}  // namespace ql
