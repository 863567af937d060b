// The next Tab stop of a form.
#include "transactions/KeyboardPath.h"

#include <QWidget>

namespace Transactions {

namespace {

bool takesTab(const QWidget* w, const QWidget* within) {
  // The whole TabFocus bit is tested, so StrongFocus passes and ClickFocus does not. isVisibleTo
  // ignores whether the form itself is shown yet.
  return !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
         w->isVisibleTo(within) && w->isEnabled();
}

}  // namespace

QWidget* NextTabStop(QWidget* from, QWidget* within) {
  if (!from || !within) return nullptr;
  // Qt's focus chain is a ring through the whole window, so coming back to the start ends the
  // search.
  for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
    if (within->isAncestorOf(w) && takesTab(w, within)) return w;
  return nullptr;
}

QWidget* FocusAfterSplits(bool hasLines, QWidget* category, QWidget* split, QWidget* within,
                          QWidget* fallback) {
  // An unusable category falls through to the stop after Split.
  if (!hasLines && category && within && takesTab(category, within)) return category;
  QWidget* next = NextTabStop(split, within);
  return next ? next : fallback;
}

}  // namespace Transactions
