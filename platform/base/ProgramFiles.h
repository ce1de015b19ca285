/** @file ProgramFiles.h  Where the program finds the files it ships (the manual, the helper
 * programs): beside the executable in the build folder, under the install prefix once installed. */
#pragma once

#include <string>

namespace ql {

/// ExeDir/Name when that exists (the program runs from its build folder), else Name in
/// InstalledDir, a folder relative to ExeDir (the program is installed, and the prefix holds its
/// files as `cmake --install` laid them out). The installed place also when neither exists, so a
/// message can say where the file was looked for. The path is lexically normal ("/usr/bin/.."
/// is "/usr").
std::string ShippedFile(const std::string& ExeDir, const std::string& InstalledDir,
                        const std::string& Name);

/// The user manual of the program in ExeDir (share/doc/quillet/manual.html once installed).
std::string ManualFile(const std::string& ExeDir);

/// quillet-export's PDF printer (libexec/quillet/quillet-export-pdf once installed).
std::string ExportPdfHelper(const std::string& ExeDir);

}  // namespace ql
