/** @file EventRecorder.h  Records a buffer's events in order as one line of text. */
#pragma once

#include <string>

#include "editor/QuillEditTextBuffer.h"

namespace qltest {

/// Subscribes to every event of a buffer; Log() reads e.g. "Changing Added(0) Change".
class EventRecorder {
 public:
  explicit EventRecorder(ql::TQuillEditStringList& list) {
    list.OnChanging = [this](ql::TObject*) { Note("Changing"); };
    list.OnChange = [this](ql::TObject*) { Note("Change"); };
    list.OnCleared = [this](ql::TObject*) { Note("Cleared"); };
    list.OnAdded = [this](int i) { Note("Added(" + std::to_string(i) + ")"); };
    list.OnInserted = [this](int i) { Note("Inserted(" + std::to_string(i) + ")"); };
    list.OnDeleted = [this](int i) { Note("Deleted(" + std::to_string(i) + ")"); };
    list.OnPutted = [this](int i) { Note("Putted(" + std::to_string(i) + ")"); };
  }
  std::string Take() {
    std::string s = log_;
    log_.clear();
    return s;
  }

 private:
  void Note(const std::string& s) { log_ += log_.empty() ? s : " " + s; }
  std::string log_;
};

/// The buffer's lines joined with "|", e.g. "a|b|".
inline std::string Lines(const ql::TQuillEditStringList& list) {
  std::string s;
  for (int i = 0; i < list.Count(); ++i) s += list.GetRef(i) + "|";
  return s;
}

}  // namespace qltest
