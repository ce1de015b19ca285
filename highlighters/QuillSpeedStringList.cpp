/** @file QuillSpeedStringList.cpp  The hashed word set of the HP48 highlighter. */
#include "QuillSpeedStringList.h"

#include <algorithm>

namespace ql {

// Take finds the entry by its current FName, so the entry must be taken out before renaming and
// inserted again afterwards into the new name's bucket.
void TSpeedListObject::SetName(const std::string& Value) {
  if (Value == FName) return;
  TSpeedStringList* list = FSpeedList;
  if (!list) {
    FName = Value;
    return;
  }
  std::unique_ptr<TSpeedListObject> self = list->Take(this);
  FName = Value;
  list->Insert(std::move(self));
}

// Each byte is folded in as two nibbles, low then high, into a 32-bit accumulator that is
// truncated to 16 bits at the end.
uint16_t TSpeedStringList::Crc(std::string_view Name) {
  uint32_t h = 0;
  for (unsigned char a : Name) {
    uint32_t b = (h >> 4) ^ (((h ^ a) & 15) * 4225);
    h = (b >> 4) ^ ((((a >> 4) ^ b) & 15) * 4225);
  }
  return static_cast<uint16_t>(h);
}

// The entry is appended to the end of its bucket, and every prefix count is rebuilt after each
// insert.
void TSpeedStringList::Insert(std::unique_ptr<TSpeedListObject> Entry) {
  Entry->FSpeedList = this;
  FBuckets[static_cast<size_t>(Bucket(Entry->FName))].push_back(std::move(Entry));
  Recount();
}

// Returns null when Entry is not in the bucket of its name. Otherwise the caller gets ownership,
// and the entry no longer points to this list.
std::unique_ptr<TSpeedListObject> TSpeedStringList::Take(TSpeedListObject* Entry) {
  auto& bucket = FBuckets[static_cast<size_t>(Bucket(Entry->FName))];
  auto it = std::find_if(bucket.begin(), bucket.end(),
                         [Entry](const auto& e) { return e.get() == Entry; });
  if (it == bucket.end()) return nullptr;
  std::unique_ptr<TSpeedListObject> taken = std::move(*it);
  bucket.erase(it);
  taken->FSpeedList = nullptr;
  Recount();
  return taken;
}

// FStart[0] stays 0. Bucket 0 never receives an entry, because Bucket returns 1..127, so FStart[1]
// is 0 as well.
void TSpeedStringList::Recount() {
  for (size_t b = 0; b < FBuckets.size(); ++b)
    FStart[b + 1] = FStart[b] + static_cast<int>(FBuckets[b].size());
}

TSpeedListObject* TSpeedStringList::Add(const std::string& Name, TObject* Data) {
  auto entry = std::make_unique<TSpeedListObject>(Name);
  entry->Data = Data;
  TSpeedListObject* result = entry.get();
  Insert(std::move(entry));
  return result;
}

// Among entries with the same name, the one added earliest in the bucket is found.
TSpeedListObject* TSpeedStringList::Find(std::string_view Name) const {
  for (const auto& e : FBuckets[static_cast<size_t>(Bucket(Name))])
    if (e->FName == Name) return e.get();
  return nullptr;
}

// The entry that Take returns is destroyed at the end of this statement.
void TSpeedStringList::Delete(TSpeedListObject* Entry) { Take(Entry); }

void TSpeedStringList::Clear() {
  for (auto& b : FBuckets) b.clear();
  FStart.fill(0);
  OnChange(nullptr);
}

// upper_bound picks the last bucket b with FStart[b] <= Index, which skips empty buckets. For
// example, with two entries in bucket 1 and one in bucket 5, Index 2 gives b = 5 and slot 0.
TSpeedListObject* TSpeedStringList::Get(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  size_t b =
      static_cast<size_t>(std::upper_bound(FStart.begin(), FStart.end(), Index) - FStart.begin()) -
      1;
  return FBuckets[b][static_cast<size_t>(Index - FStart[b])].get();
}

// Empty lines in the middle are added as empty names, but text ending in a line break adds no
// entry after it: "a\n\nb" gives "a", "" and "b", while "a\n" gives only "a".
void TSpeedStringList::SetText(std::string_view Text) {
  Clear();
  while (!Text.empty()) {
    size_t end = Text.find('\n');
    std::string_view line = Text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Add(std::string(line));
    if (end == std::string_view::npos) break;
    Text.remove_prefix(end + 1);
  }
}

// Each name is followed by '\n'. The order is bucket by bucket, not the order in which names were
// added.
std::string TSpeedStringList::GetText() const {
  std::string text;
  for (const auto& b : FBuckets)
    for (const auto& e : b) (text += e->FName) += '\n';
  return text;
}

}  // namespace ql
