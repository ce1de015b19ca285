/** @file LanguageTestSupport.h  Table checks of one language: first tokens with their attribute,
 * whole-line token lists, and the attribute list with its defaults. */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HighlighterTestSupport.h"

namespace ql::test {

struct FirstToken {
  const char* Line;
  int Kind;
  std::string Text;
  const char* AttrName;  ///< the attribute that paints it; null for none
};

/// Scans each line from the reset range and checks its first token and that token's attribute.
inline void CheckFirstTokens(TQuillCustomHighlighter& h, const std::vector<FirstToken>& Rows) {
  for (const FirstToken& r : Rows) {
    SCOPED_TRACE(r.Line);
    h.ResetRange();
    h.SetLine(r.Line, 0);
    EXPECT_EQ(h.GetTokenKindName(h.GetTokenKind()), h.GetTokenKindName(r.Kind));
    EXPECT_EQ(h.GetToken(), r.Text);
    TQuillHighlighterAttributes* a = h.GetTokenAttribute();
    EXPECT_EQ(a ? a->Name() : std::string("(none)"), r.AttrName ? r.AttrName : "(none)");
  }
}

/// The whole line from the reset range, as (kind, text) pairs.
inline void CheckTokens(TQuillCustomHighlighter& h, std::string_view Line,
                        const std::vector<std::pair<int, std::string>>& Expected) {
  std::vector<std::pair<std::string, std::string>> got, want;
  h.ResetRange();
  for (h.SetLine(Line, 0); !h.GetEol(); h.Next())
    got.emplace_back(h.GetTokenKindName(h.GetTokenKind()), h.GetToken());
  for (const auto& [kind, text] : Expected) want.emplace_back(h.GetTokenKindName(kind), text);
  EXPECT_EQ(got, want) << Line;
}

struct AttrDefault {
  std::string Name;
  TColor Foreground;
  TFontStyles Style;
};

/// The attribute list in its (alphabetical) order, with foregrounds and styles; no backgrounds.
inline void CheckAttributes(const TQuillCustomHighlighter& h,
                            const std::vector<AttrDefault>& Want) {
  ASSERT_EQ(h.GetAttribCount(), static_cast<int>(Want.size()));
  for (int i = 0; i < h.GetAttribCount(); ++i) {
    const TQuillHighlighterAttributes* a = h.GetAttribute(i);
    SCOPED_TRACE(Want[static_cast<size_t>(i)].Name);
    EXPECT_EQ(a->Name(), Want[static_cast<size_t>(i)].Name);
    EXPECT_EQ(a->Foreground(), Want[static_cast<size_t>(i)].Foreground);
    EXPECT_EQ(a->Style(), Want[static_cast<size_t>(i)].Style);
    EXPECT_EQ(a->Background(), clNone);
  }
}

}  // namespace ql::test
