// The rules of a main window's page navigation that need no window: which navigation tab a page
// marks, which page a tab asks for, and how the page history grows and is stepped through.
#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

#include "ui/PageCodes.h"

namespace PageNavigation {

// Navigation tab codes: 0 Accounts, 1 Reminders, 2 Budget, 3 Reports, 4 Invoices, 5 Overview.
// The tab a page marks, or -1 for the empty pages (which leave the marked tab as it is).
int TabOfPage(qint64 page);
// The page a click on a tab's caption asks for (the Accounts tab always the accounts list).
qint64 PageOfTab(int tab);

// Whether a page code is one of the file's pages (1 to 7).
inline bool IsFilePage(qint64 page) { return page >= kReminders && page <= kOverview; }

// The history keeps at most this many entries; the oldest go first.
inline constexpr int kMaxHistory = 100;

// One page shown: the page, its account and its saved report.
struct Entry {
  qint64 AccountID = -1;
  qint64 Page = 0;
  qint64 ReportID = -1;
  bool operator==(const Entry&) const = default;
};

// Records a page shown into the history at index: nothing when it is the entry already
// current; otherwise the entries after the current one (left by going back) are dropped, the
// entry is appended and becomes current, and the oldest entries go beyond kMaxHistory.
// Answers whether an entry was added.
template <typename E>
bool Record(QList<E>& history, qint64& index, const E& entry) {
  if (index >= 0 && index < history.size()) {
    const E& current = history.at(index);
    if (current.Page == entry.Page && current.AccountID == entry.AccountID &&
        current.ReportID == entry.ReportID)
      return false;
    history.erase(history.begin() + index + 1, history.end());
  } else if (index < 0) {
    history.clear();
  }
  history.append(entry);
  while (history.size() > kMaxHistory) history.removeFirst();
  index = history.size() - 1;
  return true;
}

// One step back (direction -1) or forward (+1): the entry to replay with index moved onto it,
// or none at either end (index unchanged).
template <typename E>
std::optional<E> Step(const QList<E>& history, qint64& index, int direction) {
  const qint64 next = index + (direction < 0 ? -1 : 1);
  if (next < 0 || next >= history.size()) return std::nullopt;
  index = next;
  return history.at(next);
}

}  // namespace PageNavigation
