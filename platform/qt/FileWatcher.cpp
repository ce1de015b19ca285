/** @file FileWatcher.cpp  Notice of changes on disk to one file, through QFileSystemWatcher. */
#include "FileWatcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include "QtConvert.h"

namespace ql {

namespace {

/// How long a file must rest before a change is told: a program that empties a file and then
/// writes it gives one notice, not one for the empty file.
constexpr int kSettleMs = 200;

}  // namespace

struct TFileWatcher::Impl {
  QFileSystemWatcher Watcher;
  QTimer Settle;
  QString File, Folder;

  /// A file replaced by a rename drops out of the watch list: it is watched again when there.
  void Rewatch() {
    if (!File.isEmpty() && !Watcher.files().contains(File) && QFileInfo::exists(File))
      Watcher.addPath(File);
  }
};

TFileWatcher::TFileWatcher() : FImpl(std::make_unique<Impl>()) {
  FImpl->Settle.setSingleShot(true);
  FImpl->Settle.setInterval(kSettleMs);
  QObject::connect(&FImpl->Settle, &QTimer::timeout, [this] {
    FImpl->Rewatch();
    if (OnChange) OnChange();
  });
  auto changed = [this](const QString&) {
    FImpl->Rewatch();
    FImpl->Settle.start();
  };
  QObject::connect(&FImpl->Watcher, &QFileSystemWatcher::fileChanged, changed);
  QObject::connect(&FImpl->Watcher, &QFileSystemWatcher::directoryChanged, changed);
}

TFileWatcher::~TFileWatcher() = default;

void TFileWatcher::Watch(const std::string& FileName) {
  if (FileName == FFileName) {
    FImpl->Rewatch();
    return;
  }
  FFileName = FileName;
  FImpl->Settle.stop();
  if (!FImpl->Watcher.files().isEmpty()) FImpl->Watcher.removePaths(FImpl->Watcher.files());
  if (!FImpl->Watcher.directories().isEmpty())
    FImpl->Watcher.removePaths(FImpl->Watcher.directories());
  FImpl->File = FileName.empty() ? QString() : QStr(FileName);
  FImpl->Folder = FileName.empty() ? QString() : QFileInfo(FImpl->File).absolutePath();
  if (FileName.empty()) return;
  FImpl->Watcher.addPath(FImpl->Folder);
  FImpl->Rewatch();
}

}  // namespace ql
