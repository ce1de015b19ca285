/** @file FileUtils.h  File tests of the file system: existence, size, free space. */
#pragma once

#include <cstdint>
#include <string>

namespace ql {

bool FileExists(const std::string& Name);
bool DirectoryExists(const std::string& Name);
/// Size in bytes, or -1 when the file cannot be examined.
int64_t FileSizeOf(const std::string& Name);
/// Free bytes available to the user on the file system that holds Path (a file or a folder;
/// a file that does not exist yet is measured by its folder). -1 when unknown.
int64_t DiskFreeFor(const std::string& Path);
/// The mount point of the file system holding Path ("/" when unknown).
std::string MountPointOf(const std::string& Path);

/// Creates a folder and the missing folders above it, each readable by its owner only.
/// True when the folder exists afterwards; otherwise errno tells why.
bool ForcePrivateDirectories(const std::string& Dir);

std::string ExtractFileName(const std::string& Path);
/// The folder a path's last element lies in, as the system reads it: "." for a bare name, "/"
/// for an element of the root. For making files beside another one.
std::string FolderOfPath(const std::string& Path);
std::string ExtractFilePath(const std::string& Path);  ///< folder with trailing '/'
std::string ExtractFileDir(const std::string& Path);   ///< folder without trailing '/'
std::string ExtractFileExt(const std::string& Path);   ///< ".ext" of the name part, or ""
std::string LowerCase(const std::string& S);
std::string UpperCase(const std::string& S);

}  // namespace ql
