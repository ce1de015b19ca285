/** @file RecentlyUsed.h  The desktop's list of recently used files (freedesktop
 * recently-used.xbel), shared with every other program that keeps it. */
#pragma once

#include <string>

namespace ql {

/// Records that the program App (started by Exec) used File: a bookmark for the file is added,
/// or its times and the program's use count updated; other programs' entries stay as they are.
/// The list is replaced through a temporary file and a rename. A list that cannot be read or
/// parsed as such a list is left alone and false is returned.
bool AddToRecentlyUsed(const std::string& Xbel, const std::string& File, const std::string& App,
                       const std::string& Exec);

}  // namespace ql
