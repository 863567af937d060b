// The register page's own work: its refill, running balances, projected reminder rows with
// their balances, the sort commands and the search, on the page's model and list. The main
// window keeps forwarders of these names for the other subsystems that call them.
#include <QApplication>
#include <QScopedValueRollback>
#include <QSet>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "app/App.h"
#include "app/Resources.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/FreedRoom.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/register/ProjectedRows.h"
#include "mainwindow/register/RegisterPaneLogic.h"
#include "mainwindow/register/RegisterSelection.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/searchfield/SearchField.h"
#include "platform/services/Clock.h"
#include "platform/text/FlatHash.h"
#include "platform/timer/Timer.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/HideShowListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

namespace {

// Room a register's steps freed goes back once the program rests, so that refills and entries
// do not leave the program larger than before them (by the rows replaced, some MiB a 100,000
// rows).
void giveBackFreedRoom() { Data::GiveBackFreedRoomAtRest(app().MainDatabase); }

bool isProjectedTag(const QVariant& tag) {
  return tag.toString().contains(QLatin1String("reminder;"), Qt::CaseInsensitive);
}

// What a refresh keeps a row by: its tag, and for a projected row its date as well. Every
// occurrence of a reminder carries the reminder's tag; the date tells them apart.
QString keepKey(const RegisterListBox& list, int row, const QString& tag) {
  if (!tag.contains(QLatin1String("reminder;"), Qt::CaseInsensitive)) return tag;
  QDate date;
  if (list.Model && list.RowFromSource(row)) {
    const int source = list.RowSource(row);
    if (source >= 0 && source < list.Model->size()) date = list.Model->row(source).date;
  }
  const QString day = date.isValid()
                          ? date.toString(QStringLiteral("yyyy-MM-dd"))
                          : list.CellTagRef(row, int(list.Columns().date)).toString().left(10);
  return tag + u'@' + day;
}

// Shows the list again however the refill ends.
class HiddenWhileFilling {
 public:
  explicit HiddenWhileFilling(QWidget* w) : mWidget(w), mWasVisible(!w->isHidden()) {
    mWidget->setUpdatesEnabled(false);
  }
  ~HiddenWhileFilling() {
    mWidget->setUpdatesEnabled(true);
    if (mWasVisible) mWidget->show();
  }
  HiddenWhileFilling(const HiddenWhileFilling&) = delete;
  HiddenWhileFilling& operator=(const HiddenWhileFilling&) = delete;

 private:
  QWidget* mWidget;
  bool mWasVisible;
};

void ensurePictures() {
  static bool done = false;
  if (done) return;
  done = true;
  UI::SetRegisterPictures({paperclip20x20(), DownArrow20x201x(), reminder_20()});
}

// The register's date window: code 0 has no bounds at all.
void registerDates(QDate& start, QDate& end) {
  if (Preferences::RegisterTxRange == 0) {
    start = end = QDate();
    return;
  }
  const Register::DateRange r = Register::ProcessTxRangeSettings(Preferences::RegisterTxRange, 4);
  start = r.first.date();
  end = r.last.date();
}

}  // namespace

void RegisterPage::RefreshRegister() {
  RegisterPage* page = this;
  RegisterListBox* list = RegisterList;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!list || !db) return;
  ensurePictures();
  HiddenWhileFilling guard(list);
  HideShowListBox::ResetHiddenRows(*list);
  if (page->sfRegister) page->sfRegister->setText(QString());
  mProjectedRows.clear();
  mShownAccount = mAccount;
  ++mFills;

  // The sorted column and direction first, so the fill writes the rows in that order.
  list->ColumnCount(mAccount == 0 ? 11 : 10);
  list->UseRegisterColumnPreferences();
  const int column =
      int(std::clamp<qint64>(Preferences::RegisterSortColumn, 0, list->ColumnCount() - 1));
  list->SortedColumn(column);
  list->ColumnSortDirection(column, Preferences::RegisterSortDescending ? -1 : 1);

  QDate start, end;
  registerDates(start, end);
  UI::RegisterFillFlags flags;
  flags.resetScroll = true;
  flags.hideReconciled = Preferences::RegisterHideReconciled;
  flags.hideCleared = Preferences::RegisterHideCleared;
  try {
    // The rows come in the list's order, so the sort of the header press below moves none.
    UI::PopulateRegisterList(mAccount, -1, -1, *list, start, end, flags);
    RefreshFutureReminders();
    // The sort restored as by a click on its header: the header-press handler keeps the
    // choice. The balances are walked once, in the final order, and the sort-done step the
    // press started need not walk them again.
    list->PressHeader(column);
    // A long read and the order made of its rows leave their freed room among the rows; the
    // walk's effects and the width fit's measures, and at the first fill the list's record of
    // each row (2 MiB of a 48,000-row register, in one block that room cannot hold), would take
    // new room beside it: it goes back first.
    if (Register::LastFillConnections() > 0) Data::GiveBackFreedRoomNow(*db);
    // Set before the walk: the balance reads yield, and the sort-done step may run inside them.
    mBalancesFresh = true;
    RefreshBalances(true, true);
  } catch (const Data::CWDatabaseException&) {
    // Already shown; the rows read so far stay.
  }
  FinishRefresh(true);
  // A refill leaves freed room behind (the rows it replaced, the steps' own lists): it goes
  // back to the system once the program rests, when it is worth it. The ranks of its order
  // stay for the next sort.
  giveBackFreedRoom();
}

bool RegisterPage::ShowHiddenStatuses() {
  RegisterListBox* list = RegisterList;
  if (!list || !Model.holdsEveryStatus() || !list->ShowsModelRows() ||
      HideShowListBox::HiddenRowCount(*list) > 0 || Preferences::OnlyDownloadedTransactions)
    return false;
  bool any = false;
  for (int i = 0; i < Model.size() && !any; ++i) {
    const Register::RegisterRow& r = Model.row(i);
    const bool recorded = r.kind == Register::RowKind::Own ||
                          r.kind == Register::RowKind::Incoming ||
                          r.kind == Register::RowKind::SplitLine;
    const bool hidden =
        r.status == 2 ? Preferences::RegisterHideCleared || Preferences::RegisterHideReconciled
                      : r.status == 1 && Preferences::RegisterHideCleared;
    any = recorded && !hidden;
  }
  if (!any) return false;
  Model.setHiddenStatuses(Preferences::RegisterHideCleared, Preferences::RegisterHideReconciled);
  HiddenWhileFilling guard(list);
  list->FilterRows([&](const Platform::ListRow& r) { return Model.visible(r.source); });
  list->Sort();
  mBalancesFresh = true;
  RefreshBalances(false, true);
  FinishRefresh(true);
  return true;
}

void RegisterPage::ChooseRefreshedRow(bool showNewest) {
  RegisterListBox* list = RegisterList;
  const bool choose = list && app().MainDatabase && mAccount != -1;
  // One selection and one scroll: the row Show wants, else the chosen row, else the newest end.
  const int wanted = choose && mWantedTransaction > 0 ? RowOfTransaction(mWantedTransaction) : -1;
  const int chosen = wanted >= 0 ? wanted : choose ? RefreshRowChoice() : -1;
  if (chosen >= 0) {
    list->ListIndex(-1);
    list->ListIndex(chosen);
    list->ScrollPosition(std::max(0, chosen - 5));
    mProgramsChoice = list->RowTagRef(chosen);
  } else if (showNewest && list && list->RowCount() > 0) {
    list->ListIndex(-1);
    list->ScrollPosition(Preferences::RegisterSortDescending ? 0 : list->RowCount() - 1);
  }
}

void RegisterPage::FinishRefresh(bool showNewest) {
  MainWindow* w = Window();
  RegisterListBox* list = RegisterList;
  Data::CWDatabase* db = app().MainDatabase.get();
  const bool choose = list && db && mAccount != -1;
  // A refresh keeping the view selects its own row and scroll place after this; it chooses as
  // here only when its row is gone, on the same rows (no row is taken out below).
  if (mChoiceLeftToKeeper && mWantedTransaction <= 0 && !Preferences::OnlyDownloadedTransactions)
    mChoiceLeft = true;
  else
    ChooseRefreshedRow(showNewest);
  if (!choose) return;

  if (Preferences::OnlyDownloadedTransactions) {
    // From the bottom, so a removal never shifts a row still to be visited. A split line is
    // judged by its transaction's mark.
    for (int r = list->RowCount() - 1; r >= 0; --r) {
      const QString tag = list->RowTagRef(r).toString();
      if (tag.isEmpty()) continue;
      if (tag.contains(QLatin1String("reminder"), Qt::CaseInsensitive)) {
        list->RemoveRow(r);
        continue;
      }
      auto rs = db->SQLSelectSafe(
          QStringLiteral("SELECT PlaidTransactionID FROM Transactions WHERE ID = ?"),
          {RegisterPane::downloadedLookupId(tag)});
      if (!rs->AfterLastRow() &&
          rs->Field(QStringLiteral("PlaidTransactionID")).IntegerValue() == 0)
        list->RemoveRow(r);
    }
  }

  if (w->AccountNameLabel) {
    w->AccountNameLabel->SetText(mAccount == 0 ? UI::SmartTitleCase(Strings::kAllTransactions())
                                               : db->GenerateAccountName(mAccount, false));
  }
}

int RegisterPage::RefreshRowChoice() {
  RegisterListBox* list = RegisterList;
  if (!list) return -1;
  const int dateColumn = int(Preferences::DateColumnIndex());
  const QDate todayDate = Platform::Clock::now().date();
  const QString today = todayDate.toString(QStringLiteral("yyyy-MM-dd"));
  // Dates of four-digit years compare as their "yyyy-MM-dd" texts do.
  const qint64 plainFirst = QDate(1000, 1, 1).toJulianDay();
  const qint64 plainLast = QDate(9999, 12, 31).toJulianDay();
  const qint64 todayDay = todayDate.toJulianDay();
  const bool todayPlain = todayDay >= plainFirst && todayDay <= plainLast;
  const bool fromModel = list->Model == &Model && list->CellSource();
  const bool sortedByDate = Preferences::RegisterSortColumn == dateColumn;
  // The values' date states in one walk in their own order, which reads memory in sequence.
  std::vector<signed char> stateOf;
  if (fromModel && sortedByDate) {
    stateOf.resize(size_t(Model.size()));
    for (int i = 0; i < Model.size(); ++i) {
      const Register::RegisterRow& row = Model.row(i);
      signed char state = -1;
      if (row.kind != Register::RowKind::BalanceOnly && row.kind != Register::RowKind::BlankEntry &&
          row.date.isValid()) {
        const qint64 day = row.date.toJulianDay();
        if (todayPlain && day >= plainFirst && day <= plainLast)
          state = day > todayDay ? 1 : 0;
        else
          state = UI::SafeSQLDate(row.date) > today ? 1 : 0;
      }
      stateOf[size_t(i)] = state;
    }
  }
  const auto dateState = [&](int r) -> int {
    if (fromModel && list->RowFromSource(r)) {
      const int source = list->RowSource(r);
      if (source >= 0 && source < int(stateOf.size())) return stateOf[size_t(source)];
    }
    const QString date = list->CellTagRef(r, dateColumn).toString();
    return date.isEmpty() ? -1 : date > today ? 1 : 0;
  };
  const auto isTransaction = [&](int r) {
    const QVariant& tag = list->RowTagRef(r);
    // A transaction's whole-number tag is no projected row's.
    if (tag.typeId() == QMetaType::LongLong) return true;
    const QString text = tag.isValid() ? tag.toString() : QString();
    return !text.isEmpty() && !isProjectedTag(text);
  };
  return RegisterPane::chooseRefreshRowBy(list->RowCount(), sortedByDate,
                                          Preferences::RegisterSortDescending, isTransaction,
                                          dateState);
}

void RegisterPage::RefreshBalances(bool sidebar, bool registerList) {
  MainWindow* w = Window();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  RegisterListBox* list = RegisterList;
  if (registerList && list && mAccount != 0) {
    const QDate asOf =
        Preferences::RegisterTxRange == 3 ? Preferences::RegisterTxRangeEndDate : QDate();
    // The page owns its cleared balance: it is stored here, never by the walk.
    // Each balance is read once: the walk's, as of no date, is also the projected rows' start
    // and, unless today's is asked for, the one the sidebar caches.
    const Platform::Currency balance =
        UI::PopulateRegisterListBalances(mAccount, *list, asOf, &mClearedBalance);
    PopulateFutureBalances(asOf.isValid() ? nullptr : &balance);
    const QDate cachedAsOf =
        Preferences::ShowTodaysBalance ? Platform::Clock::now().date() : QDate();
    const Platform::Currency cached =
        cachedAsOf == asOf ? balance : db->GetAccountBalance(mAccount, false, cachedAsOf);
    w->mAccountBalanceDict.insert(mAccount, QVariant::fromValue(cached.count()));
    w->UpdateStatusBar();
  } else if (registerList && list) {
    w->RefreshAllAccountsBalances();
    // No balance column here, and no balance walk to fit the figures: their columns show
    // them whole all the same.
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    UI::KeepTextsWhole(*list, UI::RegisterColumnRoles(*list, c, 0));
  }
  if (sidebar) w->PopulateShortcutsListBalances();
}

void RegisterPage::RefreshFutureReminders() {
  RegisterListBox* list = RegisterList;
  if (!list || Preferences::ShowFutureTransactions == 0 || mAccount == 0) return;
  for (int r = list->RowCount() - 1; r >= 0; --r)
    if (isProjectedTag(list->RowTagRef(r))) list->RemoveRow(r);
  addProjectedRows();
  list->Sort();
}

void RegisterPage::addProjectedRows() {
  const QDateTime now = Platform::Clock::now();
  const QDateTime horizon(
      Register::ProjectionHorizon(std::clamp<qint64>(Preferences::ShowFutureTransactions, 1, 3),
                                  now.date()),
      now.time());
  QDate start, end;
  registerDates(start, end);
  PopulateFutureReminders(*RegisterList, QDateTime(start, QTime(0, 0)), horizon, mAccount);
}

void RegisterPage::PopulateFutureReminders(CustomListBox& list, const QDateTime&,
                                           const QDateTime& endDate, qint64 accountId) {
  if (Preferences::ShowFutureTransactions == 0) return;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  ensurePictures();
  std::vector<Register::RegisterRow> rows =
      Register::BuildProjectedRows(*db, accountId, endDate.date());
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  // The register's model holds them too, so the list goes on showing its values.
  Register::RegisterModel* model = UI::ModelOf(list);
  const int first = model ? model->replaceProjected(rows) : -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    list.InsertRow(0, QString());
    UI::WriteRegisterRow(list, 0, rows[i], c, model ? first + int(i) : -1);
  }
  mProjectedRows.insert(mProjectedRows.end(), rows.begin(), rows.end());
}

void RegisterPage::PopulateFutureBalances(const Platform::Currency* allDatesBalance) {
  if (Preferences::ShowFutureTransactions == 0) return;
  RegisterListBox* list = RegisterList;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!list || !db || mAccount == 0) return;
  bool any = false;
  for (int r = 0; r < list->RowCount() && !any; ++r) any = isProjectedTag(list->RowTagRef(r));
  for (qint64 h = 0; h < HideShowListBox::HiddenRowCount(*list) && !any; ++h)
    any = isProjectedTag(HideShowListBox::HiddenRow(*list, h)->RowTag);
  for (int h = 0; h < list->HiddenRowCount() && !any; ++h)
    any = isProjectedTag(list->RowTagOf(list->HiddenRow(h)));
  if (!any || mProjectedRows.empty()) return;

  // Rows a search took out come back first, so each projected row is in the list once; the
  // search hides again at the end.
  const QString search = sfRegister ? sfRegister->text().trimmed() : QString();
  if (list->HiddenRowCount() > 0 || HideShowListBox::HiddenRowCount(*list) > 0)
    UI::FilterRegisterList(*list, QString());
  for (int r = list->RowCount() - 1; r >= 0; --r)
    if (isProjectedTag(list->RowTagRef(r))) list->RemoveRow(r);

  // One direction source: the list's own sort. The block runs outward from the recorded rows,
  // in date order, continuing from the account's balance over all dates.
  const int sorted = list->SortedColumn();
  const bool descending = sorted >= 0 && list->ColumnSortDirection(sorted) == -1;
  std::vector<Register::RegisterRow> rows = mProjectedRows;
  Register::SortRows(rows, Register::SortKey::Date, false);
  Register::ComputeBalances(
      rows, false, Platform::Currency(),
      allDatesBalance ? *allDatesBalance : db->GetAccountBalance(mAccount, false));
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  Register::RegisterModel* model = list->Model;
  const int first = model ? model->replaceProjected(rows) : -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    int at;
    if (descending) {
      list->InsertRow(0, QString());
      at = 0;
    } else {
      list->AddRow(QString());
      at = list->LastIndex();
    }
    UI::WriteRegisterRow(*list, at, rows[i], c, model ? first + int(i) : -1);
  }
  if (!search.isEmpty()) UI::FilterRegisterList(*list, search);
}

void RegisterPage::SortRegister(qint64 column, bool descending) {
  RegisterListBox* list = RegisterList;
  if (!list || column < 0 || column >= list->ColumnCount()) return;
  Preferences::RegisterSortColumn = column;
  Preferences::RegisterSortDescending = descending;
  list->SortedColumn(int(column));
  list->ColumnSortDirection(int(column), descending ? -1 : 1);
  list->Sort();
  RefreshBalances(false, true);
}

bool RegisterPage::AddRecordedRows(const QList<qint64>& added,
                                   const QList<qint64>& changesBefore) {
  RegisterListBox* list = RegisterList;
  Data::CWDatabase* db = app().MainDatabase.get();
  // Beyond this many the refill costs no more than putting the rows in one by one; the
  // downloaded-only filter and the older registry of hidden rows have their own refill.
  constexpr qsizetype kMostAddedInPlace = 5000;
  if (!list || !db || mAccount < 0 || added.isEmpty() || added.size() > kMostAddedInPlace ||
      Preferences::OnlyDownloadedTransactions || list->Model != &Model ||
      HideShowListBox::HiddenRowCount(*list) > 0)
    return false;
  QDate start, end;
  registerDates(start, end);
  // What the entry freed goes back before the sort's and the walk's lists over every row.
  Data::GiveBackFreedRoomNow(*db);
  HiddenWhileFilling guard(list);
  try {
    // The search's hidden rows come back first, so the model's rows are all in the list; the
    // caller searches again.
    if (list->HiddenRowCount() > 0) UI::FilterRegisterList(*list, QString());
    bool placed = false;
    if (!UI::AddRegisterRows(mAccount, std::vector<qint64>(added.begin(), added.end()), *list,
                             start, end, changesBefore, &placed))
      return false;
    mProjectedRows.clear();
    // Every account's register shows no projected rows, as its refill shows none.
    if (Preferences::ShowFutureTransactions != 0 && mAccount != 0) addProjectedRows();
    // Rows put in their places need no sort; the projected ones find theirs with the balances.
    if (!placed) list->Sort();
    mBalancesFresh = true;
    // Every account's register shows no balances, and the sidebar's were read with the change:
    // its figures alone are kept whole.
    if (mAccount == 0)
      UI::KeepTextsWhole(*list,
                         UI::RegisterColumnRoles(*list, UI::RegisterColumns::fromPreferences(), 0));
    else
      RefreshBalances(false, true);
  } catch (const Data::CWDatabaseException&) {
    // Already shown; the refill shows what the file holds.
    return false;
  }
  // The sort's and the walk's lists over every row are freed room now, as after a refill.
  giveBackFreedRoom();
  return true;
}

void RegisterPage::RefreshRegisterKeepingView(const QList<qint64>& added,
                                              const QList<qint64>& changesBefore) {
  refreshKeeping(added, changesBefore, true);
}

void RegisterPage::RefreshRegisterKeepingSelection() { refreshKeeping({}, {}, false); }

void RegisterPage::refreshKeeping(const QList<qint64>& added, const QList<qint64>& changesBefore,
                                  bool keepSearch) {
  RegisterListBox* list = RegisterList;
  if (!list) return;
  MainWindow* w = Window();
  const QString search = sfRegister ? sfRegister->text() : QString();
  const int selectedBefore = list->SelCount();
  // The job's note stands while the user stays where it was said: the refill clears the
  // selection for a moment, and the note comes back when the same rows are selected again.
  MainWindow::DoneNote note;
  if (w && !w->mDoneNote.text.isEmpty()) {
    const MainWindow::DoneNote here = w->doneNoteWhereTheUserIs();
    if (here.page == w->mDoneNote.page && here.accountId == w->mDoneNote.accountId &&
        here.selected == w->mDoneNote.selected && here.listIndex == w->mDoneNote.listIndex)
      note = w->mDoneNote;
  }
  const int scroll = list->ScrollPosition();
  // The row the user last clicked or moved to, where the keyboard goes on from; the topmost
  // selected row when that one is not selected.
  const QModelIndex focus = list->currentIndex();
  const int current =
      focus.isValid() && list->Selected(focus.row()) ? focus.row() : list->ListIndex();
  const QVariant currentTagValue =
      current >= 0 && current < list->RowCount() ? list->RowTagRef(current) : QVariant();
  const QString currentTag = currentTagValue.toString();
  const QString currentKey =
      isProjectedTag(currentTagValue) ? keepKey(*list, current, currentTag) : QString();
  // The selected rows by their tags: a transaction's number as a number, with no text made for
  // each row of a long register; split lines and reminders by their texts.
  Platform::FlatSet<qint64> selectedIds;
  QSet<QString> selectedTags;
  const auto tagKey = [](const QVariant& tag, qint64& id, QString& text) {
    if (tag.typeId() == QMetaType::LongLong || tag.typeId() == QMetaType::Int) {
      id = tag.toLongLong();
      return true;
    }
    text = tag.toString();
    bool number = false;
    id = text.toLongLong(&number);
    return number;
  };
  if (list->SelCount() > 1)
    for (const int r : list->SelectedRows()) {
      qint64 id = 0;
      QString text;
      if (tagKey(list->RowTagRef(r), id, text))
        selectedIds.insert(id);
      else
        selectedTags.insert(keepKey(*list, r, text));
    }
  mChoiceLeft = false;
  if (!AddRecordedRows(added, changesBefore)) {
    // Unless a search runs again after it (and picks its own row), the refill's choice of a
    // row stands only when the kept one is gone.
    const QScopedValueRollback leave(mChoiceLeftToKeeper,
                                     (search.isEmpty() || !keepSearch) && !currentTag.isEmpty());
    RefreshRegister();
  }
  if (keepSearch && !search.isEmpty() && sfRegister) {
    // Without its signal, or the search timer would run the search again later and move the
    // selection.
    const QSignalBlocker quiet(sfRegister);
    sfRegister->setText(search);
    PerformSearch(search);
  }
  // Tags of one type compare as values, with no text made for each row of a long register.
  const auto isCurrent = [&](const QVariant& tag) {
    return tag.typeId() == currentTagValue.typeId() ? tag == currentTagValue
                                                    : tag.toString() == currentTag;
  };
  // A tag that is a number is the current one as its text would be: the current tag's number,
  // when that is how the number is written.
  bool currentIsNumber = false;
  const qint64 currentNumber = currentTag.toLongLong(&currentIsNumber);
  currentIsNumber = currentIsNumber && QString::number(currentNumber) == currentTag;
  // One walk from the end reads each row's tag once, for the current row and the selection. A
  // tag shown twice makes its last row the current one. A transaction's number is read as it
  // is, with no tag made for each row of a long register.
  const bool selection = !selectedIds.empty() || !selectedTags.isEmpty();
  int currentRow = -1;
  std::vector<int> rows;
  if (selection) rows.reserve(selectedIds.size() + size_t(selectedTags.size()));
  for (int r = list->RowCount() - 1; r >= 0 && (selection || currentRow < 0); --r) {
    if (!selection && currentTag.isEmpty()) break;
    qint64 id = 0;
    if (list->RowTagNumber(r, id)) {
      if (currentRow < 0 && currentIsNumber && id == currentNumber) currentRow = r;
      if (selection && selectedIds.contains(id)) rows.push_back(r);
      continue;
    }
    const QVariant tag = list->RowTagRef(r);
    const bool projected = isProjectedTag(tag);
    const QString key = projected ? keepKey(*list, r, tag.toString()) : QString();
    if (currentRow < 0 && !currentTag.isEmpty() &&
        (currentKey.isEmpty() ? isCurrent(tag) : key == currentKey))
      currentRow = r;
    QString text;
    if (selection && (tagKey(tag, id, text) ? selectedIds.contains(id)
                                            : selectedTags.contains(projected ? key : text)))
      rows.push_back(r);
  }
  if (currentRow >= 0)
    list->ListIndex(currentRow);
  else if (std::exchange(mChoiceLeft, false))
    ChooseRefreshedRow(true);
  mChoiceLeft = false;
  // Every selected row still shown, and the current one (with none selected, nothing to keep).
  const bool selectionWhole =
      selectedBefore == 0 || (selection ? int(rows.size()) == selectedBefore : currentRow >= 0);
  if (selection) {
    // Set as ranges in one step: a row at a time costs more with every row selected.
    std::reverse(rows.begin(), rows.end());
    list->SelectRows(std::move(rows));
  }
  // With the search emptied the rows the scroll place counted are others: the kept row is
  // brought into view as a refill brings its chosen row.
  // Rows that came in or went above the current row move the view with it: the user finds it
  // where it was, not pushed below the list's edge.
  if (keepSearch || search.isEmpty())
    list->ScrollPosition(RegisterSelection::keptTopRow(
        scroll, currentRow >= 0 ? current : -1, currentRow,
        list->RowHeight() > 0 ? list->viewport()->height() / list->RowHeight() : 0,
        list->RowCount()));
  else if (currentRow >= 0)
    list->ScrollPosition(std::max(0, list->ListIndex() - 5));
  if (!note.text.isEmpty() && w && w->mDoneNote.text.isEmpty() && selectionWhole) {
    note.selected = list->SelCount();
    note.listIndex = list->ListIndex();
    w->mDoneNote = note;
    w->UpdateStatusBar();
  }
}

void RegisterPage::tmrSearch_Action() {
  if (sfRegister) PerformSearch(sfRegister->text());
}

void RegisterPage::PerformSearch(const QString& given) {
  RegisterListBox* list = RegisterList;
  if (!list) return;
  if (!UI::FilterRegisterList(*list, given)) {
    list->ScrollPosition(0);
    return;
  }
  mSetFocusSearch = true;
  mBalancesFresh = false;
  mTrimAfterSort = true;
  list->Sort();
  const int sorted = list->SortedColumn();
  const bool descending = sorted >= 0 && list->ColumnSortDirection(sorted) == -1;
  if (list->RowCount() > 0) list->ListIndex(descending ? 0 : list->RowCount() - 1);
  // The list raises no sort event for a sort by code: the sort-done step runs as after a click,
  // so the balances follow the order and the focus request is used up now, not by a later sort.
  SortDoneTimer->RunMode(1);
}

void RegisterPage::SortDoneTimer_Action() {
  if (!mBalancesFresh) RefreshBalances(false, true);
  mBalancesFresh = false;
  if (std::exchange(mTrimAfterSort, false)) giveBackFreedRoom();
  RegisterListBox* list = RegisterList;
  if (!list) return;
  // The selection index set again to its value after the sort; none stays none, and a
  // selection of several rows stays whole.
  if (list->SelCount() <= 1) list->ListIndex(list->ListIndex());
  list->setFocus();
  if (mSetFocusSearch) {
    mSetFocusSearch = false;
    if (sfRegister) sfRegister->setFocus();
  }
}

void RegisterPage::SortDoneTimer2_Action() {
  RegisterListBox* list = RegisterList;
  if (!list) return;
  list->ListIndex(mReminderListIndex >= 0 && mReminderListIndex < list->RowCount()
                      ? int(mReminderListIndex)
                      : -1);
  list->setFocus();
}

// ---- The main window's names for the page's work --------------------------------------------

RegisterListBox* MainWindow::registerList() const {
  RegisterPage* page = registerPage();
  return page ? page->RegisterList : nullptr;
}
void MainWindow::OpenRegisterRow(bool fromKey) {
  if (RegisterPage* page = registerPage()) page->OpenRow(fromKey);
}
void MainWindow::RefreshRegister() {
  if (RegisterPage* page = registerPage()) page->RefreshRegister();
}
void MainWindow::RefreshBalances(bool sidebar, bool registerList) {
  if (RegisterPage* page = registerPage())
    page->RefreshBalances(sidebar, registerList);
  else if (sidebar)
    PopulateShortcutsListBalances();
}
void MainWindow::RefreshFutureReminders() {
  if (RegisterPage* page = registerPage()) page->RefreshFutureReminders();
}
void MainWindow::PopulateFutureReminders(CustomListBox& list, const QDateTime& startDate,
                                         const QDateTime& endDate, qint64 accountId) {
  if (RegisterPage* page = registerPage())
    page->PopulateFutureReminders(list, startDate, endDate, accountId);
}
void MainWindow::PopulateFutureBalances(const Platform::Currency* allDatesBalance) {
  if (RegisterPage* page = registerPage()) page->PopulateFutureBalances(allDatesBalance);
}
void MainWindow::FinishRegisterRefresh() {
  if (RegisterPage* page = registerPage()) page->FinishRefresh(false);
}
void MainWindow::SortRegister(qint64 column, bool descending) {
  if (RegisterPage* page = registerPage()) page->SortRegister(column, descending);
}
bool MainWindow::ShowRegisterHiddenStatuses() {
  RegisterPage* page = registerPage();
  return page && page->ShowHiddenStatuses();
}
void MainWindow::tmrSearch_Action() {
  if (RegisterPage* page = registerPage()) page->tmrSearch_Action();
}
void MainWindow::PerformSearch(const QString& text) {
  if (RegisterPage* page = registerPage()) page->PerformSearch(text);
}
void MainWindow::SortDoneTimer_Action() {
  if (RegisterPage* page = registerPage()) page->SortDoneTimer_Action();
}
void MainWindow::SortDoneTimer2_Action() {
  if (RegisterPage* page = registerPage()) page->SortDoneTimer2_Action();
}
