/** @file Clipboard.cpp  The system clipboard through QClipboard. */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "QtConvert.h"

namespace ql {

namespace {

// Backend over the application's QClipboard; every query reads the clipboard's current mime data
// again, so answers follow whatever any program last put there.
class TSystemClipboard : public TClipboardBackend {
 public:
  bool SetContents(const std::string& Text, const std::string& Mime,
                   const std::string& Data) override {
    QClipboard* cb = QGuiApplication::clipboard();
    // With no clipboard object from the application there is nothing to fill, so the call reports
    // failure.
    if (!cb) return false;
    // Text and the optional Mime data go into one QMimeData, so the single setMimeData call below
    // replaces both together; the clipboard takes ownership of it.
    auto* md = new QMimeData;
    md->setText(QStr(Text));
    if (!Mime.empty())
      md->setData(QStr(Mime), QByteArray(Data.data(), static_cast<qsizetype>(Data.size())));
    cb->setMimeData(md);
    return true;
  }
  bool HasText() const override {
    const QMimeData* md = Contents();
    return md && md->hasText();
  }
  bool HasFormat(const std::string& Mime) const override {
    const QMimeData* md = Contents();
    return md && md->hasFormat(QStr(Mime));
  }
  std::string Text() const override {
    const QMimeData* md = Contents();
    return md && md->hasText() ? StdStr(md->text()) : std::string();
  }
  bool Data(const std::string& Mime, std::string& Out) const override {
    const QMimeData* md = Contents();
    if (!md || !md->hasFormat(QStr(Mime))) return false;
    QByteArray b = md->data(QStr(Mime));
    Out.assign(b.constData(), static_cast<size_t>(b.size()));
    return true;
  }

 private:
  // Shared by all the readers: null when there is no clipboard or it holds no mime data, and each
  // reader treats null as empty.
  static const QMimeData* Contents() {
    QClipboard* cb = QGuiApplication::clipboard();
    return cb ? cb->mimeData() : nullptr;
  }
};

TSystemClipboard SystemClipboard;
// Null means the system clipboard is in use.
TClipboardBackend* Current = nullptr;

}  // namespace

TClipboardBackend& Clipboard() { return Current ? *Current : SystemClipboard; }

TClipboardBackend* SetClipboard(TClipboardBackend* Value) {
  // Taken through Clipboard(), so when no replacement was set this is the address of the system
  // clipboard rather than null; handing it back to SetClipboard later puts the system clipboard in
  // place again.
  TClipboardBackend* previous = &Clipboard();
  Current = Value;
  return previous;
}

}  // namespace ql
