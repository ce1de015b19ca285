/** @file Shell.cpp  Desktop services over QDesktopServices and QFile. */
#include "Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "QtConvert.h"
#include "RecentlyUsed.h"
#include "platform/base/UserFolders.h"

namespace ql {

namespace {
// The function-local static builds the default shell on first use, so Shell() works without any
// setup.
std::unique_ptr<TShell>& Current() {
  static std::unique_ptr<TShell> s = std::make_unique<TShell>();
  return s;
}
}  // namespace

TShell& Shell() { return *Current(); }
void SetShell(std::unique_ptr<TShell> S) {
  // Null restores a fresh default instead of leaving none; a reference taken from Shell() before
  // this call refers to the replaced object, which is destroyed here.
  Current() = S ? std::move(S) : std::make_unique<TShell>();
}

bool TShell::OpenFile(const std::string& Path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QStr(Path)));
}

bool TShell::OpenFileAt(const std::string& Path, const std::string& Fragment) {
  QUrl u = QUrl::fromLocalFile(QStr(Path));
  // The fragment is set after fromLocalFile, so a "#" inside Path stays part of the file name.
  u.setFragment(QStr(Fragment));
  return QDesktopServices::openUrl(u);
}

bool TShell::OpenUrl(const std::string& Url) {
  // StrictMode makes malformed input invalid rather than repaired, so it returns false without
  // launching anything.
  QUrl u(QStr(Url), QUrl::StrictMode);
  if (!u.isValid()) return false;
  return QDesktopServices::openUrl(u);
}

bool TShell::MoveToTrash(const std::string& Path, std::string& Error) {
  // Without the data folder Qt 6.4 "succeeds" by moving the file into ./files: make sure
  // the trash has a home first.
  QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty() || !QDir().mkpath(data)) {
    Error = "The trash folder cannot be created.";
    return false;
  }
  QFile f(QStr(Path));
  // On failure, Error carries Qt's message for this file.
  if (!f.moveToTrash()) {
    Error = StdStr(f.errorString());
    return false;
  }
  return true;
}

std::string TShell::DesktopFolder() {
  return StdStr(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

std::string TShell::DataHome() {
  // Without HOME, from the password database: never "/" as Qt would take.
  return ql::DataHome();
}

bool TShell::StartProgram(const std::string& Program, const std::vector<std::string>& Args) {
  QStringList args;
  for (const std::string& a : Args) args << QStr(a);
  // Arguments go over as a list, so no shell splits or expands them; the child outlives this
  // process.
  return QProcess::startDetached(QStr(Program), args);
}

void TShell::AddRecentDocument(const std::string& Path) {
  QString data = QStr(DataHome());
  // An unknown data folder, or one that cannot be made, ends the call silently, matching the
  // ignored-failure contract.
  if (data.isEmpty() || !QDir().mkpath(data)) return;
  // The absolute path gives one href whatever the working folder; the list's result is discarded.
  QString absolute = QFileInfo(QStr(Path)).absoluteFilePath();
  AddToRecentlyUsed(StdStr(data + "/recently-used.xbel"), StdStr(absolute), "Quillet", "quillet");
}

}  // namespace ql
