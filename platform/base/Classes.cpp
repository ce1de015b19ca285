/** @file Classes.cpp  The abstract string list and a plain string list. */
#include "Classes.h"

namespace ql {

void TStrings::Put(int Index, const std::string& S) {
  TObject* O = GetObject(Index);
  BeginUpdate();
  try {
    Delete(Index);
    Insert(Index, S);
    PutObject(Index, O);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TObject* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, TObject*) {}

int TStrings::Add(const std::string& S) {
  int n = GetCount();
  Insert(n, S);
  return n;
}

void TStrings::AddStrings(const TStrings& Strings) {
  BeginUpdate();
  try {
    for (int i = 0; i < Strings.GetCount(); ++i) {
      int n = Add(Strings.Get(i));
      PutObject(n, Strings.GetObject(i));
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::Assign(const TStrings& Source) {
  if (&Source == this) return;
  BeginUpdate();
  try {
    Clear();
    AddStrings(Source);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

int TStrings::IndexOf(const std::string& S) const {
  for (int i = 0; i < GetCount(); ++i)
    if (Get(i) == S) return i;
  return -1;
}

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
  BeginUpdate();
  try {
    Clear();
    size_t p = 0, n = Text.size();
    while (p < n) {
      size_t q = p;
      while (q < n && Text[q] != '\r' && Text[q] != '\n') ++q;
      Add(Text.substr(p, q - p));
      if (q < n && Text[q] == '\r') {
        ++q;
        if (q < n && Text[q] == '\n') ++q;
      } else if (q < n) {
        ++q;
      }
      p = q;
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::BeginUpdate() {
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

TStringList::TStringList(std::initializer_list<std::string> items) {
  for (const auto& s : items) FItems.push_back({s, nullptr});
}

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

void TStringList::SetUpdateState(bool Updating) {
  if (!Updating) Changed();
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

}  // namespace ql
