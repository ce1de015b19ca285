/** @file Launchers.h  The program's freedesktop launchers: on the desktop, in the application
 * menu, and an "Open With" entry for text files. */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ql {

enum class TLauncherPlace { Desktop, StartMenu, SendTo };

/// A value of type string with the Desktop Entry escapes (\\ \n \t \r, \s for a leading blank).
std::string DesktopEscape(const std::string& Value);
/// One argument of an Exec= key, quoted by the Desktop Entry rules and escaped as a string.
std::string DesktopExecArg(const std::string& Arg);
/// The arguments of an Exec= value with both levels of escape undone (field codes such as
/// "%f" stay as written); nullopt for an unterminated quote.
std::optional<std::vector<std::string>> DesktopExecArgs(const std::string& Value);

/// "Quillet-1.01.desktop", or "Quillet-1.01-SendTo.desktop" for the "Open With" entry.
std::string LauncherFileName(TLauncherPlace Place);
/// The launcher file's text for the program at Program.
std::string LauncherText(TLauncherPlace Place, const std::string& Program);
/// True when Path is a launcher whose Exec= runs Program.
bool LauncherRuns(const std::string& Path, const std::string& Program);
/// Writes the launcher whole (temporary file and rename), executable on the desktop, and
/// installs the icon under DataHome. Raises EFileStreamError with the system's reason.
void WriteLauncher(const std::string& Path, TLauncherPlace Place, const std::string& Program,
                   const std::string& DataHome);
/// The icon file the launchers name ("quillet" in the hicolor theme).
std::string LauncherIconPath(const std::string& DataHome);

}  // namespace ql
