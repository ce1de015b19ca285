/** @file QuillSpeedStringList.h  A hash set of named entries for fast exact word look-ups (the
 * HP48 highlighter's word lists).
 *
 * Names hash with a nibble-wise 16-bit CRC (reflected CCITT polynomial, initial value 0) into
 * buckets 1..127; Find looks in one bucket only and compares names exactly. The list owns its
 * entries. The text form is one name per line, bucket by bucket.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Events.h"

namespace ql {

class TSpeedStringList;

/// One named entry; Data is an associated object the entry does not own.
class TSpeedListObject {
 public:
  explicit TSpeedListObject(std::string Name) : FName(std::move(Name)) {}
  const std::string& Name() const { return FName; }
  /// Renames the entry; in a list it moves to the new name's bucket.
  void SetName(const std::string& Value);
  TSpeedStringList* SpeedList() const { return FSpeedList; }

  TObject* Data = nullptr;

 private:
  friend class TSpeedStringList;
  std::string FName;
  TSpeedStringList* FSpeedList = nullptr;
};

class TSpeedStringList {
 public:
  static constexpr int BucketCount = 127;
  TSpeedStringList() = default;
  TSpeedStringList(const TSpeedStringList&) = delete;
  TSpeedStringList& operator=(const TSpeedStringList&) = delete;

  static uint16_t Crc(std::string_view Name);
  /// The bucket of a name: 1 + CRC mod 127.
  static int Bucket(std::string_view Name) { return 1 + Crc(Name) % BucketCount; }

  /// Adds an entry and returns it (a name already there is added again).
  TSpeedListObject* Add(const std::string& Name, TObject* Data = nullptr);
  /// The entry with exactly that name; null when none.
  TSpeedListObject* Find(std::string_view Name) const;
  /// Removes and destroys Entry (an entry of this list).
  void Delete(TSpeedListObject* Entry);
  /// Destroys every entry, then calls OnChange.
  void Clear();
  int Count() const { return FStart.back(); }
  /// The entry at a global position (bucket by bucket); null outside 0..Count-1.
  TSpeedListObject* Get(int Index) const;

  /// Clears the list and adds one entry per line of Text (LF or CR LF breaks).
  void SetText(std::string_view Text);
  std::string GetText() const;

  TNotifyEvent OnChange;

 private:
  friend class TSpeedListObject;
  std::unique_ptr<TSpeedListObject> Take(TSpeedListObject* Entry);
  void Insert(std::unique_ptr<TSpeedListObject> Entry);
  void Recount();

  std::array<std::vector<std::unique_ptr<TSpeedListObject>>, BucketCount + 1> FBuckets;
  /// FStart[b]: the number of entries in the buckets before b; the last one is the count.
  std::array<int, BucketCount + 2> FStart{};
};

}  // namespace ql
