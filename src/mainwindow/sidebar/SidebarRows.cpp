// Building the sidebar's account rows from the data file.
#include "mainwindow/sidebar/SidebarRows.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include "data/AccountOrder.h"
#include "data/CWDatabase.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "ui/controls/CustomListBox.h"

namespace Sidebar {

// One pass over the statement's records. Name, parent state and any balance not in `known` are
// asked of `db` by the account's id, so the statement must deliver that id in ID. HideSidebar is
// read from the record too, beside ID, Type and ParentCategoryID.
std::vector<AccountRow> BuildAccountRows(Data::CWDatabase& db, const QString& sql,
                                         const QVariantList& params, const QDate& asOf,
                                         const QSet<qint64>& imported,
                                         const QHash<qint64, Platform::Currency>* known) {
  std::vector<AccountRow> rows;
  auto rs = db.SQLSelectSafe(sql, params);
  // Without a record set the loop does not run, and the caller gets an empty list.
  for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
    AccountRow row;
    row.id = rs->Field(QStringLiteral("ID")).IntegerValue();
    row.fullName = db.GenerateAccountName(row.id, true);
    row.caption = rs->Field(QStringLiteral("ParentCategoryID")).IntegerValue() > 0
                      ? SidebarTags::IndentedCaption(row.fullName)
                      : row.fullName;
    row.sortKey =
        Data::AccountListKey(rs->Field(QStringLiteral("Type")).IntegerValue(), row.fullName);
    row.parent = db.IsParentAccount(row.id);
    row.hidden = rs->Field(QStringLiteral("HideSidebar")).BooleanValue();
    row.imported = imported.contains(row.id);
    // Asked with contains() and not by value, so a known balance of zero is taken as it is and not
    // read again.
    row.balance = known && known->contains(row.id) ? known->value(row.id)
                                                   : db.GetAccountBalance(row.id, false, asOf);
    rows.push_back(std::move(row));
  }
  return rows;
}

// The indent does not count as characters: five blanks and "Savings" with 3 give five blanks and
// "Sav…". "Car" stays whole, while "Cash" becomes "Cas…".
QString NameStart(const QString& caption, qsizetype characters) {
  qsizetype lead = 0;
  while (lead < caption.size() && caption[lead].isSpace()) ++lead;
  if (caption.size() - lead <= characters) return caption;
  return caption.left(lead + characters) + QChar(0x2026);
}

// The smaller of the two name widths counts, since a short name can be narrower than its start
// with "…". Balance 60 beside name 80 and start 30 needs 90; balance 50 beside name 20 and start
// 30 needs 70; the result is 90.
int BalancesLeast(const std::vector<RowWidths>& rows) {
  int least = 0;
  for (const RowWidths& r : rows)
    if (r.balance > 0) least = std::max(least, r.balance + std::min(r.name, r.nameStart));
  return least;
}

// With `least` 90 and `rowEnd` 200, a `sight` of 180 hides the balances and one of 220 shows them.
// A `least` of 0 leaves only the test of the row's end.
bool BalancesShow(int least, int rowEnd, int sight) { return rowEnd <= sight && least <= rowEnd; }

// Both widths are measured in one pass and kept together, so a call with the other `firstLetters`
// finds its answer in the same memo.
int BalancesLeastOf(const CustomListBox& list, RowsMeasure& memo, bool firstLetters) {
  // 0 stands for a list without a text size of its own; it differs from the -1 a fresh memo starts
  // with.
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  const QString font = list.listFont().key();
  if (memo.serial == list.ContentSerial() && memo.textSize == size && memo.font == font)
    return firstLetters ? memo.leastBesideFirstLetters : memo.least;
  std::vector<RowWidths> rows, firsts;
  rows.reserve(size_t(list.RowCount()));
  firsts.reserve(size_t(list.RowCount()));
  for (int row = 0; row < list.RowCount(); ++row) {
    // A row without a balance sets no demand, so its texts need no measuring.
    if (list.CellRef(row, 1).isEmpty()) continue;
    const QString& caption = list.CellRef(row, 0);
    const int name = list.CellWidthNeeded(row, 0, size);
    const int balance = list.CellWidthNeeded(row, 1, size);
    // The row's indent, arrow and picture stay; its text shrinks to its start.
    const int beside = name - list.TextWidthNeeded(caption, 0, size);
    // A cell 120 wide whose text takes 90 has 30 beside it; with a start 25 wide the name needs at
    // least 55.
    rows.push_back({name, beside + list.TextWidthNeeded(NameStart(caption), 0, size), balance});
    firsts.push_back(
        {name, beside + list.TextWidthNeeded(NameStart(caption, kNameFirstLetters), 0, size),
         balance});
  }
  memo = {list.ContentSerial(), size, font, BalancesLeast(rows), BalancesLeast(firsts)};
  return firstLetters ? memo.leastBesideFirstLetters : memo.least;
}

// `rowWidth` serves both as the width in sight and as the room a name gets once no balance shows.
int NameRoomOf(const CustomListBox& list, int room, int rowWidth, RowsMeasure& memo) {
  // The balance is drawn at its column's right end, which a sidebar narrower than the column
  // leaves out of sight.
  int rowEnd = 0;
  // A hidden column takes no part in the row's width, so it must not push the row's end out of
  // sight.
  for (int column = 0; column < list.ColumnCount(); ++column)
    if (!list.header()->isSectionHidden(column)) rowEnd += list.ColumnWidthActual(column);
  return NameRoomBesideBalances(
      room, rowWidth, BalancesShow(BalancesLeastOf(list, memo, true), rowEnd, rowWidth));
}

QString RowTip(const QString& caption, const QString& balance, bool nameCut, bool balanceLeftOut) {
  if (!nameCut && !balanceLeftOut) return {};
  // The caption carries a sub-account's indent, which would only shift the text in a tooltip.
  const QString name = caption.trimmed();
  return balance.isEmpty() ? name : name + QStringLiteral("  ") + balance;
}

namespace {

// The tooltips of the rows the sidebar does not show whole.
class RowTips : public QObject {
 public:
  // The list is the parent, so the filter is deleted with the list it refers to.
  explicit RowTips(CustomListBox& list) : QObject(&list), mList(list) {}

  // Each tooltip event of the viewport ends here, with or without a tip, so the view's own tooltip
  // handling does not follow. Other events pass through.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || watched != mList.viewport()) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    // Below the last row the index is invalid and its row is -1, which gives an empty tip.
    const int row = mList.indexAt(help->pos()).row();
    const QString tip = row >= 0 && row < mList.RowCount() ? tipOf(row) : QString();
    // Hiding takes away the tip of the row the pointer came from.
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, mList.viewport());
    }
    return true;
  }

 private:
  // The name is cut when its cell needs more than its room. A balance counts as left out when its
  // column gives it no room at all.
  QString tipOf(int row) const {
    const int size = mList.HasCustomTextSize ? int(mList.CustomTextSize) : 0;
    const QString& balance = mList.CellRef(row, 1);
    const bool nameCut = mList.TextRoom(row, 0) < mList.CellWidthNeeded(row, 0, size);
    const bool leftOut = !balance.isEmpty() && mList.TextRoom(row, 1) == 0;
    return RowTip(mList.CellRef(row, 0), balance, nameCut, leftOut);
  }

  CustomListBox& mList;
};

}  // namespace

// The filter sits on the viewport because an item view gets its tooltip events there. Each call
// adds another filter, so one call per list is enough.
void KeepRowTips(CustomListBox& list) { list.viewport()->installEventFilter(new RowTips(list)); }

}  // namespace Sidebar
