/** @file HtmlTools.h  The text side of the HTML tools: the new-page outline, the author's name
 * and the tag stripper. */
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ql {

/// The page outline of New Web Page: 17 lines ending in CR LF, the body's three empty lines
/// being lines 13 to 15.
std::string WebPageOutline(const std::string& Author);

/// The user's full name: the first comma-separated field of a GECOS entry.
std::string GecosFullName(const char* Gecos);
/// The full name of the user running the program from the password database; "" when none.
std::string UserFullName();

/// Removes tags and comments and decodes &nbsp; &amp; &quot; &lt; &gt; and &#39;. A "<" without
/// a later ">" keeps the rest; an entity without ";" or of another name stays as typed. One
/// pass over the text; OnTenth runs after each tenth of the scan (len + 1 positions counting
/// the end), for a progress bar.
std::string StripHtmlTags(std::string_view Source, const std::function<void()>& OnTenth = {});

}  // namespace ql
