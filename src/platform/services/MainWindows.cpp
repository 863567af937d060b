/*
 * Builds change records and delivers them to the open main windows. The windows arrive from the
 * host as plain QObjects, and a dynamic_cast keeps those that implement MainWindowFace. Delivery
 * is direct: FileChanged runs on one window after another before the call returns.
 */
#include "platform/services/MainWindows.h"

#include <QPointer>
#include <algorithm>

#include "platform/services/Host.h"

namespace Platform {

FileChange FileChange::Accounts(QList<qint64> ids, QList<qint64> added,
                                QList<qint64> changesBefore) {
  // std::unique drops only neighbouring duplicates, so the sort must come first: {7, 3, 7} becomes
  // {3, 7}.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  FileChange c;
  c.accounts = std::move(ids);
  c.added = std::move(added);
  c.changesBefore = std::move(changesBefore);
  return c;
}

FileChange FileChange::Whole(bool refillSidebar) {
  FileChange c;
  c.whole = true;
  c.refillSidebar = refillSidebar;
  return c;
}

QList<MainWindowFace*> mainWindows() {
  QList<MainWindowFace*> out;
  for (QObject* o : host().MainWindowObjects())
    if (auto* w = dynamic_cast<MainWindowFace*>(o)) out.append(w);
  return out;
}

void tellMainWindows(const QList<QObject*>& windows, const FileChange& change,
                     const MainWindowFace* except) {
  // Guarded before the first call, because a window's FileChanged may destroy a later one, whose
  // QPointer then reads null.
  QList<QPointer<QObject>> open;
  for (QObject* o : windows) open.append(o);
  for (const QPointer<QObject>& o : open) {
    auto* w = o ? dynamic_cast<MainWindowFace*>(o.data()) : nullptr;
    if (w && w != except) w->FileChanged(change);
  }
}

void tellMainWindows(const FileChange& change, const MainWindowFace* except) {
  tellMainWindows(host().MainWindowObjects(), change, except);
}

}  // namespace Platform
