// The first window's width for the open file: its sidebar's names and its registers' payees,
// categories and figures read whole, measured on registers filled aside for the purpose with
// their latest rows.
#include "mainwindow/FirstSize.h"

#include <QDate>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "app/App.h"
#include "core/money/AmountReading.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "ui/AmountFormat.h"
#include "ui/ColumnMeasure.h"
#include "ui/FigureWidths.h"
#include "ui/NameCaches.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

namespace {

// The register's list in the design: 870 of the window's 1110 beside the sidebar's 220; the
// page's margins and the splitter take the rest.
constexpr int kDesignedRegisterWidth = 870;
constexpr int kDesignedSidebarWidth = 220;

// What one register's columns take, with every payee and category whole (`whole`) and at its
// least (`least`): its figures as their widest texts, the number no wider than its bound (at
// its least a short number), its payees and categories whole or ten characters (at its least
// one with nothing in its rows its heading's first letter and "…" beside another cut, as
// ReadFirstLeast has it), every other text its heading (at its least its first letter and
// "…"). The running balances are not walked for this: the balance column takes the widest of
// its amounts' figures and the account's balance as the register shows it (`balance`), both no
// narrower than its heading. A register with no rows (`noRows`) shows its headings alone: whole
// and at its least, each column is its heading (FirstSize::EmptyRegisterNeed).
std::pair<int, int> registerNeed(const CustomListBox& list, const UI::RegisterColumns& c,
                                 const UI::ColumnRoles& roles, const QString& balance,
                                 bool noRows) {
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  const auto valid = [&](int column) { return column >= 0 && column < list.ColumnCount(); };
  const bool showsBalance =
      valid(c.balance) && list.ColumnMaxWidthExpression(c.balance).trimmed() != QLatin1String("0");
  const int balanceWidth = showsBalance ? std::max(list.HeadingWidthNeeded(c.balance),
                                                   list.TextWidthNeeded(balance, c.balance, size))
                                        : 0;
  if (noRows) {
    std::vector<int> headings;
    for (const QList<int>* part : {&roles.whole, &roles.readFirst, &roles.texts})
      for (const int column : *part)
        if (column != c.balance && valid(column) &&
            std::find(headings.begin(), headings.end(), column) == headings.end())
          headings.push_back(column);
    for (int& column : headings) column = list.HeadingWidthNeeded(column);
    const int need = FirstSize::EmptyRegisterNeed(headings, balanceWidth);
    return {need, need};
  }
  std::vector<int> measured;
  for (const int column : roles.whole)
    if (column != c.balance && valid(column)) measured.push_back(column);
  for (const int column : roles.readFirst)
    if (valid(column)) measured.push_back(column);
  // The cells alone, headings left out: a column with nothing in its rows is told by them.
  const std::vector<int> cells = UI::ColumnMeasures().widest(list, measured);
  int whole = 0, least = 0, amounts = 0;
  const auto emptyCells = [&](size_t k) {
    return cells[k] <= list.TextWidthNeeded(QString(), measured[k], size);
  };
  // Whether a text read first is cut at the register's least: the empty ones give it their room.
  const int tenCharacters = UI::PayeeLeastWidth(list, c.payee);
  bool readFirstCut = false;
  for (size_t k = 0; k < measured.size(); ++k)
    if (roles.readFirst.contains(measured[k]) && !emptyCells(k))
      readFirstCut = readFirstCut ||
                     cells[k] > std::max(list.HeadingWidthNeeded(measured[k]), tenCharacters);
  for (size_t k = 0; k < measured.size(); ++k) {
    const int column = measured[k];
    const int heading = list.HeadingWidthNeeded(column);
    const int need = std::max(cells[k], heading);
    if (roles.readFirst.contains(column)) {
      whole += need;
      least += FirstSize::ReadFirstLeast(
          heading, need, tenCharacters, emptyCells(k),
          roles.emptyGives.value(column, UI::ShortHeadingWidth(list, column)), readFirstCut);
      continue;
    }
    const int width = roles.atMost.contains(column)
                          ? std::min(need, std::max(roles.atMost.value(column), heading))
                          : need;
    whole += width;
    const bool empty = emptyCells(k);
    least += roles.givesBack.contains(column)
                 ? std::min(width, std::max(roles.givesBack.value(column), heading))
                 : FirstSize::FigureLeast(width, empty, roles.emptyGives.value(column));
    // Their figures, not their headings: a running balance is as wide as the amounts it sums.
    if (column == c.withdrawal || column == c.deposit) amounts = std::max(amounts, cells[k]);
  }
  for (const int column : roles.texts)
    if (valid(column) && std::find(measured.begin(), measured.end(), column) == measured.end()) {
      whole += list.HeadingWidthNeeded(column);
      least += roles.yields.contains(column)
                   ? std::min(list.HeadingWidthNeeded(column), roles.yields.value(column))
                   : list.HeadingWidthNeeded(column);
    }
  // Every account's register shows no balances.
  if (showsBalance) {
    const int width = std::max(balanceWidth, amounts);
    whole += width;
    least += width;
  }
  return {whole, least};
}

// The first day of the account's latest FirstSize::kMeasuredRows rows; none (every row) when it
// has no more than that. The day is the register's own date filter, so rows of that day before
// the bound's are measured too. Every account's register (0): the file's latest rows, which are
// among the latest of each account, each account's read in its index's order (the file has no
// index of its dates alone, so a read of them all in date order would sort the whole file).
QDate measuredFrom(Data::CWDatabase& db, qint64 account) {
  const QString latest = QStringLiteral(
      "SELECT TransactionDate FROM Transactions WHERE AccountID = ? "
      "ORDER BY TransactionDate DESC LIMIT ?");
  if (account != 0) {
    const auto rs = db.SQLSelectSafe(latest + QStringLiteral(" OFFSET ?"),
                                     {account, 1, FirstSize::kMeasuredRows - 1});
    return rs->AfterLastRow() ? QDate() : rs->IdxField(1).DateValue();
  }
  // Each date as stored, which orders them as the index does, and as the register reads it.
  std::vector<std::pair<QString, QDate>> dates;
  const auto accounts = db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Accounts"));
  for (; !accounts->AfterLastRow(); accounts->MoveNext()) {
    const auto rs =
        db.SQLSelectSafe(latest, {accounts->IdxField(1).IntegerValue(), FirstSize::kMeasuredRows});
    for (; !rs->AfterLastRow(); rs->MoveNext())
      dates.emplace_back(rs->IdxField(1).StringValue(), rs->IdxField(1).DateValue());
  }
  if (dates.size() < size_t(FirstSize::kMeasuredRows)) return QDate();
  const auto nth = dates.begin() + (FirstSize::kMeasuredRows - 1);
  std::nth_element(dates.begin(), nth, dates.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  return nth->second;
}

}  // namespace

int MainWindow::FirstWidthWanted() {
  if (mFirstWidthWanted > 0) return mFirstWidthWanted;
  if (!app().MainDatabase || !ShortcutsList || ShortcutsList->RowCount() == 0) return 0;
  // The fills aside may yield to the events: a placing they bring meanwhile keeps the design.
  mFirstWidthWanted = kDesignWidth;
  const int registerWidth = RegistersRoom().first;
  // A file with no rows yet opens at the size its names take in the window's share.
  if (RegistersRoomRows() == 0) {
    mFirstWidthWanted = WindowWidthForSidebarNames(0);
    return mFirstWidthWanted;
  }
  mFirstWidthWanted =
      WindowWidthForSidebarNames(registerWidth > 0 ? PageMargins() + registerWidth : 0);
  return mFirstWidthWanted;
}

int MainWindow::PageMargins() const {
  return kDesignWidth - kDesignedSidebarWidth - kDesignedRegisterWidth;
}

SidebarRoom::MeasuredOn MainWindow::RegistersRoomOnNow() const {
  return {app().MainDatabase.get(), int(UI::GetTextSizePreference(false)),
          bool(Preferences::TextBold)};
}

std::pair<int, int> MainWindow::RegistersRoom() const {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (db && SidebarRoom::MeasureStands(bool(mRegistersRoom), mRegistersRoomOn, RegistersRoomOnNow(),
                                       mRegistersRoomRows > 0,
                                       db->ChangeStamp() != mRegistersRoomStamp))
    return *mRegistersRoom;
  if (!db || !ShortcutsList || ShortcutsList->RowCount() == 0) return {0, 0};
  mRegistersRoomOn = RegistersRoomOnNow();
  // Stamped before: a change made while the fills let other work run is seen next time.
  mRegistersRoomStamp = db->ChangeStamp();
  // Measured once, nothing meanwhile: the fills aside may yield to the events.
  mRegistersRoom = std::pair{0, 0};
  mRegistersRoom = MeasureRegistersRoom();
  return *mRegistersRoom;
}

int MainWindow::RegistersRoomFound() const {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db || !ShortcutsList) return 0;
  // Taken (or being taken, which counts as none found yet): its least room.
  if (mRegistersRoom && SidebarRoom::MeasuredHere(mRegistersRoomOn, RegistersRoomOnNow()))
    return std::max(0, mRegistersRoom->second);
  // Not yet: the measure finds room wherever the sidebar lists an account it measures, with
  // rows or without (then as its first short rows will have them).
  try {
    for (int row = 0; row < ShortcutsList->RowCount(); ++row) {
      const SidebarTag tag = SidebarRowTag(row);
      if (tag.kind == SidebarTag::Account && tag.id > 0 &&
          db->GetAccountType(tag.id) != Data::kInvestment)
        return 1;
    }
  } catch (const Data::CWDatabaseException&) {
    // Already shown: none found.
  }
  return 0;
}

bool MainWindow::RegistersRoomTaken() const {
  return mRegistersRoom && SidebarRoom::MeasuredHere(mRegistersRoomOn, RegistersRoomOnNow()) &&
         mRegistersRoomOn.file;
}

std::pair<int, int> MainWindow::MeasureRegistersRoom() const {
  mRegistersRoomRows = 0;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db || !ShortcutsList) return {0, 0};
  const RegisterListBox* shown = registerList();
  // The list shows a model of its rows, as the register does: each row's cells are made only
  // where the measure reads them, and the candidates for the widest come from the values.
  Register::RegisterModel model;
  RegisterListBox list;
  list.Model = &model;
  list.hide();
  if (shown) {
    list.setFont(shown->font());
    list.HasCustomTextSize = shown->HasCustomTextSize;
    list.CustomTextSize = shown->CustomTextSize;
  }
  list.HasHeader(true);
  list.HasBorder(true);
  list.ScrollBarVertical(true);
  list.AutoHideScrollbars(false);
  // The list's border and its scroll bar, as the register shows them.
  const int frame =
      2 * list.frameWidth() +
      list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list.verticalScrollBar());
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  int whole = 0, least = 0, measured = 0;
  qint64 first = 0;
  QString firstBalance;
  // Each fill reads its few rows on the main connection, the names read once for them all; the
  // tags take their heading, so they are not read.
  UI::ResetCachedItems();
  UI::RegisterFillFlags flags;
  flags.mainConnectionOnly = true;
  flags.namesCurrent = true;
  flags.noTags = true;
  flags.startAsStored = true;
  // Emptied for the next fill, in date order: a fill shows its model's rows only in an order of
  // theirs.
  const auto emptied = [&](int columns) {
    list.DeleteAllRows();
    list.ColumnCount(columns);
    list.UseRegisterColumnPreferences();
    list.SortedColumn(c.date);
  };
  // The account's balance as its register shows it, without the currency's sign the sidebar
  // writes beside it; as the sidebar writes it where its figure is not known yet.
  const auto registerBalance = [&](qint64 id, int row) {
    const auto it = mAccountBalanceDict.constFind(id);
    if (it == mAccountBalanceDict.constEnd()) return ShortcutsList->CellRef(row, 1);
    // Its currency's decimals; the base currency's (-1) for an account without one.
    const auto rs = db->SQLSelectSafe(
        QStringLiteral("SELECT c.Decimals FROM Accounts a JOIN Currencies c ON c.ID = "
                       "a.CurrencyID WHERE a.ID = ?"),
        {id});
    const qint64 decimals = rs->AfterLastRow() ? -1 : rs->IdxField(1).IntegerValue();
    return MoneyText::totalText(
        Platform::Currency::fromCount(it->toLongLong()),
        [&](Platform::Currency b) { return UI::FormatAmount(b, false, decimals); });
  };
  try {
    for (int row = 0; row < ShortcutsList->RowCount() && measured < FirstSize::kMeasuredAccounts;
         ++row) {
      const SidebarTag tag = SidebarRowTag(row);
      if (tag.kind != SidebarTag::Account || tag.id <= 0 ||
          db->GetAccountType(tag.id) == Data::kInvestment)
        continue;
      ++measured;
      emptied(10);
      UI::PopulateRegisterList(tag.id, -1, -1, list, measuredFrom(*db, tag.id), QDate(), flags);
      mRegistersRoomRows += list.RowCount();
      if (list.RowCount() == 0) {
        if (first == 0) {
          first = tag.id;
          firstBalance = registerBalance(tag.id, row);
        }
        continue;
      }
      const auto [w, l] = registerNeed(list, c, UI::RegisterColumnRoles(list, c, tag.id),
                                       registerBalance(tag.id, row), false);
      whole = std::max(whole, w);
      least = std::max(least, l);
    }
    // Every account's register, which the sidebar lists too, with its account column: its
    // figures and its payees, categories and account names whole as well.
    if (mRegistersRoomRows > 0) {
      emptied(11);
      UI::PopulateRegisterList(0, -1, -1, list, measuredFrom(*db, 0), QDate(), flags);
      if (list.RowCount() > 0) {
        const auto [w, l] =
            registerNeed(list, c, UI::RegisterColumnRoles(list, c, 0), QString(), false);
        whole = std::max(whole, w);
        least = std::max(least, l);
      }
    }
    // No rows anywhere yet: the first register as it shows, its headings alone. The rows that
    // come later are measured then; the sidebar keeps its width over them (KeptWidth).
    if (mRegistersRoomRows == 0 && first > 0) {
      emptied(10);
      UI::PopulateRegisterList(first, -1, -1, list, QDate(), QDate(), flags);
      // Its headings as the register draws them, the sort mark beside the one it is sorted by.
      const int sorted =
          int(std::clamp<qint64>(Preferences::RegisterSortColumn, 0, list.ColumnCount() - 1));
      list.SortedColumn(sorted);
      list.ColumnSortDirection(sorted, Preferences::RegisterSortDescending ? -1 : 1);
      const auto [w, l] =
          registerNeed(list, c, UI::RegisterColumnRoles(list, c, first), firstBalance, true);
      whole = w;
      least = l;
    }
  } catch (const Data::CWDatabaseException&) {
    // Already shown: the registers measured so far count.
  }
  return whole > 0 ? std::pair{whole + frame, least + frame} : std::pair{0, 0};
}
