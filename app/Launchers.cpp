/** @file Launchers.cpp  Desktop Entry files for the program, written whole, and read back to
 * tell whether they still run this program. */
#include "Launchers.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "Main.h"
#include "platform/base/SafeFile.h"

namespace ql {

namespace {

// Characters that force an Exec= argument into quotes; inside them the first four take a
// backslash.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";
// An argument holding any of these characters, or an empty argument, is wrapped in double quotes
// by DesktopExecArg; "%" is absent because it is doubled whether or not the argument is quoted.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// The text types the "Open With" entry offers Quillet for.
constexpr const char* kTextTypes =
    "text/plain;text/html;text/css;text/xml;application/xml;text/x-csrc;text/x-chdr;"
    "text/x-c++src;text/x-c++hdr;text/javascript;text/x-java;text/x-python;text/x-perl;"
    "text/x-pascal;text/x-sql;application/x-php;text/x-tcl;application/x-shellscript;"
    "text/x-fortran;text/x-asm;text/x-basic;text/rtf;";

// The scalable icon WriteLauncher saves at LauncherIconPath.
const char* const kIconSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
    "  <rect x=\"8\" y=\"4\" width=\"32\" height=\"40\" rx=\"3\" fill=\"#fdfdfd\" "
    "stroke=\"#20406b\" stroke-width=\"2\"/>\n"
    "  <path d=\"M14 14h20M14 20h14M14 26h18M14 32h10\" stroke=\"#2060b0\" stroke-width=\"2.5\" "
    "stroke-linecap=\"round\"/>\n"
    "  <path d=\"M42 6 28 34l-2 6 5-4L44 8z\" fill=\"#e08010\" stroke=\"#804000\"/>\n"
    "</svg>\n";

// Strips only trailing CR and blanks, so a line from a CR LF file compares equal to its LF form;
// leading blanks stay.
std::string_view Trim(std::string_view S) {
  while (!S.empty() && (S.back() == '\r' || S.back() == ' ')) S.remove_suffix(1);
  return S;
}

std::string Unescape(std::string_view V) {
  std::string out;
  out.reserve(V.size());
  for (size_t i = 0; i < V.size(); ++i) {
    if (V[i] != '\\' || i + 1 == V.size()) {
      out += V[i];
      continue;
    }
    switch (V[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      default:  // "\\" and anything the rules do not name keep the character
        out += V[i];
    }
  }
  return out;
}

/// The Exec= value of the "Desktop Entry" group of a launcher file, if any.
std::optional<std::string> ExecValue(const std::string& Path) {
  std::ifstream f(Path, std::ios::binary);
  if (!f) return std::nullopt;
  std::string line;
  bool inEntry = false;
  // Only keys inside the [Desktop Entry] group count: inEntry starts false and every group header
  // sets it afresh, so keys before the first header or in any later group are skipped, and the
  // first Exec found wins.
  while (std::getline(f, line)) {
    std::string_view l = Trim(line);
    if (!l.empty() && l.front() == '[') {
      inEntry = l == "[Desktop Entry]";
    } else if (size_t eq = l.find('='); inEntry && eq != std::string_view::npos) {
      // Blanks around the "=" are allowed and mean nothing.
      std::string_view key = Trim(l.substr(0, eq)), value = l.substr(eq + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      // The value comes back still escaped, with blanks after "=" and trailing CR and blanks
      // removed; DesktopExecArgs undoes the escapes.
      if (key == "Exec") return std::string(value);
    }
  }
  return std::nullopt;
}

}  // namespace

// Only a blank in the first position becomes \s, so " a b" is written as \sa b; blanks further in
// stay as they are.
std::string DesktopEscape(const std::string& Value) {
  std::string out;
  for (size_t i = 0; i < Value.size(); ++i) {
    char c = Value[i];
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else if (c == ' ' && i == 0)
      out += "\\s";
    else
      out += c;
  }
  return out;
}

// Builds the value in two layers. Trace for /a$b: the "$" gets a backslash and forces quotes,
// giving "/a\$b" with its quotes; DesktopEscape then doubles the backslash, so the file holds
// "/a\\$b". A plain /usr/bin/q passes through unchanged, and an empty argument becomes a pair of
// quotes.
std::string DesktopExecArg(const std::string& Arg) {
  std::string quoted;
  bool needQuotes = Arg.empty();
  for (char c : Arg) {
    if (kReserved.find(c) != std::string_view::npos) needQuotes = true;
    if (kEscapedInQuotes.find(c) != std::string_view::npos) quoted += '\\';
    quoted += c == '%' ? std::string("%%") : std::string(1, c);
  }
  // An argument with reserved characters needs quotes; the string escapes come on top.
  return DesktopEscape(needQuotes ? '"' + quoted + '"' : quoted);
}

// Reverses DesktopExecArg: Unescape first, then split on unquoted blanks, tabs and newlines.
// Continuing the trace, "/a\\$b" %f unescapes to "/a\$b" %f and splits into /a$b and %f. A quote
// only toggles quoting, so a"b c"d is the single argument ab cd, and "" alone still yields an
// empty argument because it sets inArg.
std::optional<std::vector<std::string>> DesktopExecArgs(const std::string& Value) {
  std::string v = Unescape(Value);
  std::vector<std::string> args;
  std::string cur;
  bool inArg = false, quoted = false;
  for (size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    char next = i + 1 < v.size() ? v[i + 1] : '\0';
    if (c == '%' && next == '%') {
      cur += '%';
      inArg = true;
      ++i;
    } else if (quoted && c == '\\' && kEscapedInQuotes.find(next) != std::string_view::npos) {
      cur += next;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      inArg = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\n')) {
      if (inArg) args.push_back(cur);
      cur.clear();
      inArg = false;
    } else {
      cur += c;
      inArg = true;
    }
  }
  // An open quote at the end makes the whole value unreadable, and LauncherRuns then answers
  // false.
  if (quoted) return std::nullopt;
  if (inArg) args.push_back(cur);
  return args;
}

// Desktop and StartMenu get the same file name; only SendTo has its own suffix.
std::string LauncherFileName(TLauncherPlace Place) {
  std::string base = std::string(AppName) + "-" + AppVersion;
  return base + (Place == TLauncherPlace::SendTo ? "-SendTo.desktop" : ".desktop");
}

// The program's folder becomes the Path= working directory, and Exec= holds the quoted program
// followed by the %f field code. SendTo is hidden from menus with NoDisplay and lists kTextTypes;
// the other places list categories instead.
std::string LauncherText(TLauncherPlace Place, const std::string& Program) {
  std::string folder = std::filesystem::path(Program).parent_path().string();
  std::string t =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.4\n"
      "Name=" +
      std::string(AppName) +
      "\n"
      "GenericName=Text Editor\n"
      "Comment=Edit text files with syntax colours\n"
      "Exec=" +
      DesktopExecArg(Program) +
      " %f\n"
      "Path=" +
      DesktopEscape(folder) +
      "\n"
      "Icon=quillet\n"
      "Terminal=false\n";
  if (Place == TLauncherPlace::SendTo)
    t += std::string("NoDisplay=true\nMimeType=") + kTextTypes + "\n";
  else
    t += "Categories=Development;TextEditor;\n";
  return t;
}

// Compares the first Exec argument with Program as plain strings, so another spelling of the same
// path counts as not running it; a missing file, no Exec= key or an unterminated quote also gives
// false.
bool LauncherRuns(const std::string& Path, const std::string& Program) {
  std::optional<std::string> exec = ExecValue(Path);
  if (!exec) return false;
  std::optional<std::vector<std::string>> args = DesktopExecArgs(*exec);
  return args && !args->empty() && args->front() == Program;
}

std::string LauncherIconPath(const std::string& DataHome) {
  return DataHome + "/icons/hicolor/scalable/apps/quillet.svg";
}

// The icon is written first and its failure swallowed; errors from making either folder only land
// in ec. The launcher goes through TSafeFileWriter, and chmod sets the mode on the committed file
// only after Commit.
void WriteLauncher(const std::string& Path, TLauncherPlace Place, const std::string& Program,
                   const std::string& DataHome) {
  std::string icon = LauncherIconPath(DataHome);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(icon).parent_path(), ec);
  try {
    SafeWriteFile(icon, kIconSvg);
  } catch (const EFileStreamError&) {
    // A launcher without its picture still starts the program.
  }
  std::filesystem::create_directories(std::filesystem::path(Path).parent_path(), ec);
  TSafeFileWriter w(Path);
  std::string text = LauncherText(Place, Program);
  w.Write(text.data(), text.size());
  w.Commit();
  // File managers run a desktop launcher only when it is executable.
  ::chmod(w.TargetName().c_str(), Place == TLauncherPlace::Desktop ? 0755 : 0644);
}

}  // namespace ql
