/** @file ScriptedDialogs.h  Answers the program's modal questions in order and records them. */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/Dialogs.h"

namespace ql::test {

/// While alive, every dialog is answered from the queue; a dialog with no answer left
/// fails the test and is cancelled.
class ScriptedDialogs {
 public:
  ScriptedDialogs() {
    DialogSeam::ClearHistory();
    DialogSeam::SetResponder([this](const TDialogRequest& r) { return Answer(r); });
  }
  ~ScriptedDialogs() {
    DialogSeam::SetResponder(nullptr);
    EXPECT_TRUE(FAnswers.empty()) << FAnswers.size() << " scripted answers were not used";
  }
  ScriptedDialogs& Then(int Result, const std::string& Value = "", int FilterIndex = 0) {
    FAnswers.push_back({Result, Value, FilterIndex});
    FActions.push_back(nullptr);
    return *this;
  }
  /// Answers Result after running Action while the dialog is open: what another program
  /// does in the moment the user takes to answer.
  ScriptedDialogs& ThenDo(int Result, std::function<void()> Action) {
    Then(Result);
    FActions.back() = std::move(Action);
    return *this;
  }
  /// A colour dialog confirmed with Color.
  ScriptedDialogs& ThenColor(TColor Color) {
    TDialogAnswer a{IDOK, "", 0};
    a.Color = Color;
    FAnswers.push_back(a);
    FActions.push_back(nullptr);
    return *this;
  }
  const std::vector<TDialogRequest>& Shown() const { return DialogSeam::History(); }
  /// "caption | text | flags" of each shown dialog, for compact asserts.
  std::vector<std::string> Log() const {
    std::vector<std::string> out;
    for (const auto& r : Shown())
      out.push_back(r.Caption + " | " + r.Text + " | " + std::to_string(r.Flags));
    return out;
  }

 private:
  TDialogAnswer Answer(const TDialogRequest& r) {
    if (FAnswers.empty()) {
      ADD_FAILURE() << "Unexpected dialog: " << r.Caption << " | " << r.Text;
      return {IDCANCEL, {}, 0};
    }
    TDialogAnswer a = FAnswers.front();
    FAnswers.pop_front();
    std::function<void()> action = std::move(FActions.front());
    FActions.pop_front();
    if (action) action();
    return a;
  }
  std::deque<TDialogAnswer> FAnswers;
  std::deque<std::function<void()>> FActions;
};

}  // namespace ql::test
