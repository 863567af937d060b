// The register page's decisions over a snapshot of its rows.
#include "mainwindow/register/RegisterPaneLogic.h"

namespace RegisterPane {

namespace {

bool isProjected(const QString& tag) {
  return tag.contains(QLatin1String("reminder;"), Qt::CaseInsensitive);
}

// Skips leading spaces and stops at the first character that is not a digit: " 12;34" gives 12. A
// sign is not read, so "-1" gives 0, as does an empty text.
qint64 leadingNumber(QStringView text) {
  qint64 v = 0;
  qsizetype i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  for (; i < text.size() && text[i].isDigit(); ++i) v = v * 10 + text[i].digitValue();
  return v;
}

}  // namespace

RowKind kindOf(const RowRef& row) {
  if (!row.exists) return RowKind::None;
  if (!row.hasTag) return RowKind::Blank;
  // Has to come before the test for ";": "reminder;5" contains one too and would be taken for a
  // split line.
  if (isProjected(row.tag)) return RowKind::Projected;
  return row.tag.contains(QLatin1Char(';')) ? RowKind::SplitLine : RowKind::Transaction;
}

qint64 tagNumber(const QString& tag) { return leadingNumber(tag); }

qint64 reminderIdOf(const QString& tag) {
  const qsizetype at = tag.indexOf(QLatin1String("reminder;"), 0, Qt::CaseInsensitive);
  // 9 is the length of "reminder;", so reading starts right after it: for "reminder;5" the rest is
  // "5".
  return at < 0 ? 0 : leadingNumber(QStringView(tag).mid(at + 9));
}

// With no row, or the blank one, everything is off except the set items.
ContextEnabling contextMenuEnabling(const RowRef& selected, qint64 currentAccountId,
                                    const QString& payeeWebsite) {
  ContextEnabling e;
  const RowKind kind = kindOf(selected);
  const bool tagged =
      kind == RowKind::Transaction || kind == RowKind::SplitLine || kind == RowKind::Projected;
  e.editReminder = kind == RowKind::Projected;
  e.fileAttachment = tagged;
  e.acceptDownloaded = tagged;
  e.goToTransfer = tagged && currentAccountId != 0;
  e.goToWebsite = tagged && !payeeWebsite.isEmpty();
  // A projected tag such as "reminder;5" starts with no number and gives 0, so there is no
  // transaction to mark.
  e.markCleared = tagged && tagNumber(selected.tag) != 0;
  e.setItems = kind != RowKind::Projected;
  return e;
}

OpenDecision decideOpen(bool fromKey, const RowRef& selected, const RowRef& underPointer,
                        bool pointerOnPaperclip, bool rowHasAttachments) {
  OpenDecision d;
  // The target decides reminders and attachments only. The last step goes back to the selected
  // row, so a double click over the blank row still opens a tagged row that is selected.
  const RowRef& target = fromKey ? selected : underPointer;
  const RowKind kind = kindOf(target);
  if (kind == RowKind::Projected) {
    d.action = OpenAction::ViewReminder;
    d.reminderId = reminderIdOf(target.tag);
    return d;
  }
  // Attachments need the pointer, so a key never opens them. A split line leads to those of its
  // transaction: "12;34" gives 12.
  if (!fromKey && (kind == RowKind::Transaction || kind == RowKind::SplitLine) &&
      pointerOnPaperclip && rowHasAttachments) {
    d.action = OpenAction::OpenAttachments;
    d.transactionId = tagNumber(target.tag);
    return d;
  }
  const RowKind selectedKind = kindOf(selected);
  d.action = selectedKind == RowKind::None || selectedKind == RowKind::Blank
                 ? OpenAction::NewEntry
                 : OpenAction::OpenSelected;
  return d;
}

KeyAction keyAction(int code) {
  switch (code) {
    case 3:
    case 13:
      return KeyAction::Open;
    case 8:
    case 127:
      return KeyAction::Delete;
    default:
      return KeyAction::NotHandled;
  }
}

int chooseRefreshRow(const std::vector<RefreshRow>& rows, bool sortedByDate, bool descending,
                     const QString& today) {
  // The date pass comes first and does not ask whether the row is a transaction. Descending with
  // dates 12, 11, 9 and 8 and today the 10th, it picks the 9, row 2. If no row borders on a later
  // date, the choice falls to the transaction nearest the top when descending, or nearest the
  // bottom when ascending.
  return chooseRefreshRowBy(
      int(rows.size()), sortedByDate, descending,
      [&](int r) { return rows[size_t(r)].hasTag && !isProjected(rows[size_t(r)].tag); },
      [&](int r) {
        const QString& date = rows[size_t(r)].date;
        // Compares year-month-day texts, whose text order is date order.
        return date.isEmpty() ? -1 : date > today ? 1 : 0;
      });
}

qint64 downloadedLookupId(const QString& tag) {
  // Tested first so that digits standing before "reminder;" cannot pass for a transaction id.
  if (isProjected(tag)) return 0;
  return leadingNumber(tag);
}

bool forecastTakesRegisterRows(qint64 chosenAccountId, qint64 registerAccountId) {
  // The test above 0 matters when both are 0: a register of every account is equal to that choice
  // but is not one account's rows.
  return chosenAccountId > 0 && chosenAccountId == registerAccountId;
}

QList<EditItem> editMenuItems(qint64 currentAccountId, bool investmentAccount) {
  QList<EditItem> items = {EditItem::EditTransaction};
  if (currentAccountId != 0) items << EditItem::EditAccount;
  items << EditItem::Separator << EditItem::Delete << EditItem::Separator << EditItem::MarkCleared
        << EditItem::MarkUncleared << EditItem::Separator;
  if (!investmentAccount)
    items << EditItem::SetPayee << EditItem::SetCategory << EditItem::SetNumber
          << EditItem::SetTags;
  items << EditItem::SetMemo << EditItem::SetDate;
  return items;
}

bool anyPassRecorded(const QList<qint64>& results) {
  for (qint64 r : results)
    if (r == 0 || r == 2) return true;
  return false;
}

}  // namespace RegisterPane
