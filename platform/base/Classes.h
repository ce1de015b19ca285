/** @file Classes.h  The abstract string list and a plain string list.
 *
 * Strings are byte strings: a line holds the file's bytes exactly as read.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Events.h"
#include "Guards.h"
#include "SysUtils.h"

namespace ql {

class EStringListError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EStringListError"; }
};

/// Abstract list of byte strings with an object per item, an update counter and the
/// whole-text property. Descendants supply storage through the virtual operations.
class TStrings : public TObject {
 public:
  ~TStrings() override = default;

  virtual std::string Get(int Index) const = 0;
  virtual int GetCount() const = 0;
  virtual void Put(int Index, const std::string& S);
  virtual TObject* GetObject(int Index) const;
  virtual void PutObject(int Index, TObject* O);
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  virtual int Add(const std::string& S);
  virtual void AddStrings(const TStrings& Strings);
  virtual void Assign(const TStrings& Source);
  virtual int IndexOf(const std::string& S) const;

  int Count() const { return GetCount(); }
  std::string operator[](int Index) const { return Get(Index); }

  /// Every line followed by CR LF.
  virtual std::string GetText() const;
  /// Replaces all lines by those of Text, split at CR LF, CR or LF, in one update bracket.
  virtual void SetText(const std::string& Text);

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

 protected:
  /// Called with true when the update counter leaves 0 and false when it returns to 0.
  virtual void SetUpdateState(bool Updating) { (void)Updating; }

 private:
  int FUpdateCount = 0;
};

/// A plain list of strings (recent files, history lists, test fixtures).
class TStringList : public TStrings {
 public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> items);
  std::string Get(int Index) const override;
  int GetCount() const override { return static_cast<int>(FItems.size()); }
  void Put(int Index, const std::string& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* O) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;

  TNotifyEvent OnChange;

 protected:
  void SetUpdateState(bool Updating) override;

 private:
  void Changed();
  void CheckIndex(int Index, int Limit) const;
  struct Item {
    std::string S;
    TObject* O = nullptr;
  };
  std::vector<Item> FItems;
};

/// Defers a string list's change notifications to the end of the scope.
using TStringsUpdateGuard = TBracketGuard<TStrings, &TStrings::BeginUpdate, &TStrings::EndUpdate>;

}  // namespace ql
