/** @file HtmlStrip.cpp  Strip HTML Tags: one pass, writing into an output that a closing ">"
 * winds back to where its tag (or comment) began. */
#include <array>

#include "HtmlTools.h"

namespace ql {

namespace {

struct TEntity {
  std::string_view Name;
  char Decoded;
};

// Compared in this order against what stands just before the ";".
constexpr std::array<TEntity, 6> kEntities{
    {{"nbsp", ' '}, {"amp", '&'}, {"quot", '"'}, {"lt", '<'}, {"gt", '>'}, {"#39", '\''}}};

bool EndsWith(const std::string& Out, size_t End, std::string_view Name) {
  return End >= Name.size() && std::string_view(Out).substr(End - Name.size(), Name.size()) == Name;
}

}  // namespace

std::string StripHtmlTags(std::string_view Source, const std::function<void()>& OnTenth) {
  const size_t len = Source.size();
  // The scan also reads the end of the text as one more position, as a terminating zero.
  auto at = [&](size_t i) { return i < len ? Source[i] : '\0'; };
  std::string out(len + 1, '\0');
  size_t o = 0, tagStart = 0, commentStart = 0, entityStart = 0;
  bool inTag = false, inComment = false, inEntity = false;
  const size_t tenth = (len + 1) / 10;
  size_t countdown = tenth;
  for (size_t i = 0; i <= len; ++i) {
    const char c = at(i);
    out[o] = c;
    if (c == '<' && i + 1 < len) {
      inTag = true;
      tagStart = o;
      if (at(i + 1) == '!' && at(i + 2) == '-' && at(i + 3) == '-') {
        inComment = true;
        commentStart = o;
      }
    }
    if (c == '&' && i + 1 < len) {
      inEntity = true;
      entityStart = o;
    }
    ++o;
    if (c == '>') {
      if (inTag) {
        o = tagStart;
        inTag = false;
      }
      if (inComment && i >= 2 && at(i - 1) == '-' && at(i - 2) == '-') {
        o = commentStart;
        inComment = false;
      }
      // An entity whose "&" went with the tag is no entity any more.
      if (inEntity && entityStart >= o) inEntity = false;
    }
    if (c == ';' && inEntity) {
      for (const TEntity& e : kEntities) {
        if (EndsWith(out, o - 1, e.Name)) {
          out[entityStart] = e.Decoded;
          o = entityStart + 1;
          break;
        }
      }
      inEntity = false;
    }
    if (tenth && --countdown == 0) {
      countdown = tenth;
      if (OnTenth) OnTenth();
    }
  }
  // The end position was copied too; the text is what stands before it.
  out.resize(o > 0 ? o - 1 : 0);
  return out;
}

}  // namespace ql
