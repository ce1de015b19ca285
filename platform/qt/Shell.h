/** @file Shell.h  The desktop's services: open a file or address with its default handler,
 * move a file to the trash, the recent-documents list, the user's folders. Behind an interface
 * so tests see what would have been opened. */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ql {

class TShell {
 public:
  virtual ~TShell() = default;
  /// Opens a local file with the desktop's default handler (no shell in between).
  virtual bool OpenFile(const std::string& Path);
  /// Opens a local file at a named place inside it (a page's anchor).
  virtual bool OpenFileAt(const std::string& Path, const std::string& Fragment);
  /// Opens an address (http:, https:, file:) with the desktop's default handler.
  virtual bool OpenUrl(const std::string& Url);
  /// Moves a file to the desktop trash; false with Error set on failure.
  virtual bool MoveToTrash(const std::string& Path, std::string& Error);
  /// Adds a file to the desktop's recently-used list; failure is ignored.
  virtual void AddRecentDocument(const std::string& Path);
  /// The user's desktop folder (as `xdg-user-dir DESKTOP` names it); "" when unknown.
  virtual std::string DesktopFolder();
  /// The user's data folder ($XDG_DATA_HOME, else ~/.local/share); "" when unknown.
  virtual std::string DataHome();
  /// Starts a program of its own, not waiting for it; false when it could not be started.
  virtual bool StartProgram(const std::string& Program, const std::vector<std::string>& Args);
};

/// The shell in use; tests install their own.
TShell& Shell();
void SetShell(std::unique_ptr<TShell> S);

}  // namespace ql
