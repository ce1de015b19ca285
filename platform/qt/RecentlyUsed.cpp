/** @file RecentlyUsed.cpp  The freedesktop recently-used list through QDomDocument. */
#include "RecentlyUsed.h"

#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QMimeDatabase>
#include <QUrl>

#include "QtConvert.h"
#include "platform/base/SafeFile.h"

namespace ql {

namespace {

// Skeleton used when no list exists yet: an xbel root that declares the two namespace prefixes
// that the bookmark and mime elements added below are written with.
const char* const kEmptyList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    "></xbel>\n";

// Returns the first direct child with that tag, or a null element when there is none; callers test
// the result with isNull.
QDomElement ChildNamed(const QDomElement& Parent, const QString& Name) {
  return Parent.firstChildElement(Name);
}

// Creates the element in Doc and appends it as Parent's last child; QDomElement is a handle into
// the tree, so passing Parent by value still changes the document.
QDomElement AddChild(QDomDocument& Doc, QDomElement Parent, const QString& Name) {
  QDomElement e = Doc.createElement(Name);
  Parent.appendChild(e);
  return e;
}

/// The bookmark's list of programs, made when the bookmark has none.
QDomElement Applications(QDomDocument& Doc, QDomElement Bookmark, const QString& File) {
  // Each level (info, metadata, mime type, applications) is reused when present and made only when
  // missing, so repeated calls for one bookmark never add a second copy; the first metadata child
  // is taken whatever its owner.
  QDomElement info = ChildNamed(Bookmark, "info");
  if (info.isNull()) info = AddChild(Doc, Bookmark, "info");
  QDomElement meta = ChildNamed(info, "metadata");
  if (meta.isNull()) {
    meta = AddChild(Doc, info, "metadata");
    meta.setAttribute("owner", "http://freedesktop.org");
  }
  // The mime type is written only the first time, from QMimeDatabase's guess for the file; an
  // existing entry is never updated.
  if (ChildNamed(meta, "mime:mime-type").isNull())
    AddChild(Doc, meta, "mime:mime-type")
        .setAttribute("type", QMimeDatabase().mimeTypeForFile(File).name());
  QDomElement apps = ChildNamed(meta, "bookmark:applications");
  if (apps.isNull()) apps = AddChild(Doc, meta, "bookmark:applications");
  return apps;
}

}  // namespace

bool AddToRecentlyUsed(const std::string& Xbel, const std::string& File, const std::string& App,
                       const std::string& Exec) {
  QDomDocument doc;
  QFile f(QStr(Xbel));
  if (f.exists()) {
    // A file that exists but cannot be opened or is not well-formed XML makes the call return
    // false before anything is written, so such a list is never overwritten.
    if (!f.open(QIODevice::ReadOnly) || !doc.setContent(&f)) return false;
    f.close();
  } else {
    // No file yet: start from the skeleton; nothing reaches disk until the save at the end.
    doc.setContent(QByteArray(kEmptyList));
  }
  QDomElement root = doc.documentElement();
  // A well-formed document whose root is not xbel is also left untouched.
  if (root.tagName() != "xbel") return false;

  QString href = QString::fromUtf8(QUrl::fromLocalFile(QStr(File)).toEncoded());
  QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
  QDomElement bookmark;
  // With duplicate bookmarks for one href, the last one wins; earlier duplicates stay unchanged.
  for (QDomElement b = root.firstChildElement("bookmark"); !b.isNull();
       b = b.nextSiblingElement("bookmark"))
    if (b.attribute("href") == href) bookmark = b;
  // "added" is set only for a new bookmark, while "modified" and "visited" are refreshed on every
  // call.
  if (bookmark.isNull()) {
    bookmark = AddChild(doc, root, "bookmark");
    bookmark.setAttribute("href", href);
    bookmark.setAttribute("added", now);
  }
  bookmark.setAttribute("modified", now);
  bookmark.setAttribute("visited", now);

  QDomElement apps = Applications(doc, bookmark, QStr(File));
  QDomElement app;
  // Programs are matched by name, and again the last match wins.
  for (QDomElement a = apps.firstChildElement("bookmark:application"); !a.isNull();
       a = a.nextSiblingElement("bookmark:application"))
    if (a.attribute("name") == QStr(App)) app = a;
  // "exec" is written only for a new program entry; an existing one keeps its old command. Exec
  // "prog" gives "'prog %u'".
  if (app.isNull()) {
    app = AddChild(doc, apps, "bookmark:application");
    app.setAttribute("name", QStr(App));
    app.setAttribute("exec", QStr("'" + Exec + " %u'"));
  }
  app.setAttribute("modified", now);
  // A missing count starts from "0", so the first use records 1; "4" becomes 5, and non-numeric
  // text converts to 0 and becomes 1.
  app.setAttribute("count", app.attribute("count", "0").toInt() + 1);

  // Only EFileStreamError turns into false; any other exception reaches the caller.
  try {
    // The list of the user's files is theirs alone when new; an existing list keeps its mode.
    SafeWriteFile(Xbel, doc.toByteArray(2).toStdString(), {TInPlace::ipAllowed, 0600, false});
  } catch (const EFileStreamError&) {
    return false;
  }
  return true;
}

}  // namespace ql
