// The sidebar tree of the main window: its top-level folders, the fills of a folder as it
// opens (saved reports, the accounts folder with one folder per account type, a type's
// accounts, the favourites), the remembered open folders, the balance column, a click as
// navigation, the context menu of account and saved-report rows, and the bar that marks the
// row of the account shown.
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPainter>
#include <optional>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/Resources.h"
#include "core/strings/Strings.h"
#include "core/text/WebAddress.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/TransactionAccounts.h"
#include "data/preferences/Preferences.h"
#include "entities/AccountWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/ReportsPage.h"
#include "mainwindow/sidebar/SidebarAccountsWindow.h"
#include "mainwindow/sidebar/SidebarKeys.h"
#include "mainwindow/sidebar/SidebarRows.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "platform/listbox/KeyText.h"
#include "platform/listbox/ListBoxParts.h"
#include "platform/services/Clock.h"
#include "platform/services/Yield.h"
#include "platform/statusbar/StatusBar.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"

namespace {

using Tag = SidebarTag;

// The type folders' captions, pictures and remembered states, by type code.
struct TypeFolder {
  QString (*caption)(const QString&);
  QPixmap (*picture)();
  bool* expanded;
};
const TypeFolder& typeFolder(int type) {
  static const TypeFolder kFolders[] = {
      {&Strings::kBankAccounts, &bank16, &Preferences::ShortcutsBankExpanded},
      {&Strings::kCreditCards, &credit16, &Preferences::ShortcutsCreditCardExpanded},
      {&Strings::kCashAccounts, &cash16, &Preferences::ShortcutsCashExpanded},
      {&Strings::kLoanAccounts, &loan16, &Preferences::ShortcutsLoanExpanded},
      {&Strings::kOtherAssets, &otherasset, &Preferences::ShortcutsOtherAssetExpanded},
      {&Strings::kOtherLiabilities, &otherliability, &Preferences::ShortcutsOtherLiabilityExpanded},
      {&Strings::kInvestmentAccounts, &investments16, &Preferences::ShortcutsInvestmentExpanded}};
  return kFolders[type];
}

bool* folderSetting(const Tag& tag) {
  switch (tag.kind) {
    case Tag::FavoritesFolder:
      return &Preferences::ShortcutsFavoritesExpanded;
    case Tag::AccountsFolder:
      return &Preferences::ShortcutsAccountsExpanded;
    case Tag::ReportsFolder:
      return &Preferences::ShortcutsReportsExpanded;
    case Tag::TypeFolder:
      return tag.id >= 0 && tag.id < Data::kAccountTypeCount ? typeFolder(int(tag.id)).expanded
                                                             : nullptr;
    default:
      return nullptr;
  }
}

const QString kOpenAccounts = QStringLiteral("(Closed IS NULL OR Closed = '0')");

// Where the shown account lives in the sidebar when its row is folded away: its type folder (-1
// for all transactions) or none, read once per account and file until the sidebar fills again.
struct ShownAccountHome {
  const Data::CWDatabase* db = nullptr;
  qint64 id = -1;
  int type = -1;
  bool keptOut = false;
};
ShownAccountHome gShownAccountHome;

const ShownAccountHome& shownAccountHome(Data::CWDatabase& db, qint64 id) {
  ShownAccountHome& home = gShownAccountHome;
  if (home.db == &db && home.id == id) return home;
  home = {&db, id, -1, false};
  if (id < 1) return home;
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT Type FROM Accounts WHERE ID = ? AND ") + kOpenAccounts +
          QStringLiteral(" AND (HideSidebar IS NULL OR HideSidebar = '0' OR HideSidebar = 0)"),
      {id});
  if (rs && rs->RecordCount() > 0)
    home.type = int(rs->Field(QStringLiteral("Type")).IntegerValue());
  else
    home.keptOut = true;
  return home;
}

// The name's cell tag of an account holding a transaction imported in this run.
const QString kImportMark = QStringLiteral("imported");

// The import arrow in the indent before a name of `depth`, its right edge where the name's room
// begins; no taller than the row.
QRect importArrowPlace(int depth, int rowHeight) {
  const int side = std::min(20, rowHeight);
  const int nameRoom = (depth + 1) * Platform::ListBoxDelegate::kIndent;
  return QRect(nameRoom - side, (rowHeight - side) / 2, side, side);
}

// The arrow in its own colour (an invalid one), or on a highlighted row in the colour of the
// row's text, which is chosen to stand out from the highlight.
QPixmap importArrow(const QColor& colour) {
  static QHash<QRgb, QPixmap> tinted;
  if (!colour.isValid()) return DownArrow20x201x();
  auto it = tinted.find(colour.rgba());
  if (it == tinted.end()) {
    QPixmap picture = DownArrow20x201x();
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(picture.rect(), colour);
    p.end();
    it = tinted.insert(colour.rgba(), picture);
  }
  return *it;
}

// Every account's balance as of a day, read at once while a window's sidebar is refilled or
// its accounts folder opens, which show many accounts: the passes read in parts over lent
// connections instead of account by account. A folder opened by itself reads its own
// accounts. Read again when the file changed since.
class EveryBalance {
 public:
  explicit EveryBalance(const MainWindow* window) : mWindow(window), mOuter(sOpen) {
    sOpen = this;
  }
  ~EveryBalance() { sOpen = mOuter; }
  EveryBalance(const EveryBalance&) = delete;
  EveryBalance& operator=(const EveryBalance&) = delete;

  static bool open(const MainWindow* window) { return find(window) != nullptr; }

  // The balances of the window's open scope; nothing outside one.
  static const QHash<qint64, Platform::Currency>* of(const MainWindow* window,
                                                       Data::CWDatabase& db, const QDate& asOf) {
    EveryBalance* e = find(window);
    if (!e) return nullptr;
    const std::pair<qint64, qint64> stamp = db.ChangeStamp();
    if (!e->mRead || e->mAsOf != asOf || e->mStamp != stamp) {
      e->mRead = false;
      e->mBalances.clear();
      // Stamped before: a change made while the read lets other work run is seen next time.
      const auto every = db.GetEveryAccountBalance(asOf);
      for (auto it = every.cbegin(); it != every.cend(); ++it)
        e->mBalances.insert(it.key(), it->balance);
      e->mRead = true;
      e->mAsOf = asOf;
      e->mStamp = stamp;
    }
    return &e->mBalances;
  }

 private:
  static EveryBalance* find(const MainWindow* window) {
    EveryBalance* e = sOpen;
    while (e && e->mWindow != window) e = e->mOuter;
    return e;
  }

  static inline EveryBalance* sOpen = nullptr;
  const MainWindow* mWindow;
  EveryBalance* mOuter;
  bool mRead = false;
  QDate mAsOf;
  std::pair<qint64, qint64> mStamp;
  QHash<qint64, Platform::Currency> mBalances;
};

}  // namespace

SidebarTag MainWindow::SidebarRowTag(int row) const {
  if (row < 0 || row >= ShortcutsList->RowCount()) return {};
  return SidebarTag::fromVariant(ShortcutsList->RowTag(row));
}

void MainWindow::connectNavigationControls() {
  ShortcutsList->onExpandRow = [this](int row) { ShortcutsList_ExpandRow(row); };
  ShortcutsList->onCollapseRow = [this](int row) { ShortcutsList_CollapseRow(row); };
  ShortcutsList->onMouseDown = [this](int x, int y) { return ShortcutsList_MouseDown(x, y); };
  ShortcutsList->onKeyDown = [this](const QString& key) { return ShortcutsList_KeyDown(key); };
  // The bar's row is drawn again whenever the selection comes to it or leaves it.
  connect(ShortcutsList->selectionModel(), &QItemSelectionModel::selectionChanged,
          ShortcutsList->viewport(), qOverload<>(&QWidget::update));
  ShortcutsList->onCellBackgroundPaint = [this](Platform::CellGraphics& g, int row, int column) {
    return ShortcutsList_CellBackgroundPaint(g, row, column);
  };
  // A row cut short keeps its name and balance in its tooltip.
  Sidebar::KeepRowTips(*ShortcutsList);
  connect(StatusBar1, &Platform::StatusBar::ClickedPart, this, &MainWindow::StatusBar1_ClickedPart);
  // The bar lies along the page panel's bottom edge and is drawn over it.
  StatusBar1->raise();
}

namespace {}  // namespace

void MainWindow::PopulateShortcutsList() {
  ++mShortcutRefills;
  const UI::WaitCursorScope wait;
  // The folders' fills each write the balance column; during a refill it is written once, at
  // the end, over every row.
  struct Defer {
    bool& flag;
    bool was;
    explicit Defer(bool& f) : flag(f), was(f) { flag = true; }
    ~Defer() { flag = was; }
  };
  mAccountBalanceDict.clear();
  gShownAccountHome = {};
  // A file opened since may have come back to a kept balance's change stamp.
  mBalanceTallies.clear();
  CustomListBox* list = ShortcutsList;
  list->ColumnCount(2);
  list->ColumnAlignment(1, Platform::ListBox::AlignRight);
  list->ColumnAlignmentOffset(1, -6);
  list->ColumnWidths(QStringLiteral("65%,35%"));
  list->DeleteAllRows();
  list->HasCustomTextSize = true;
  list->CustomTextSize = UI::GetTextSizePreference(false);
  list->TextSize(int(list->CustomTextSize));
  list->DefaultRowHeight(int(UI::GetTextSizePreferenceRowHeight()));
  list->Bold(Preferences::TextBold);

  Data::CWDatabase* db = app().MainDatabase.get();
  // A folder the user left closed keeps the width its rows need, from the first layout of a
  // file or text size as after a fold in the run: the sidebar is as wide as its tree at a start
  // too. Its rows are read once with every folder open and closed again as the user left them.
  std::vector<std::pair<bool*, bool>> folders;
  if (db && (mFoldedNeeds.file != db || mFoldedNeeds.textSize != int(list->CustomTextSize))) {
    for (const Tag::Kind kind : {Tag::FavoritesFolder, Tag::AccountsFolder, Tag::ReportsFolder})
      folders.emplace_back(folderSetting(Tag::folder(kind)), false);
    for (int type = 0; type < Data::kAccountTypeCount; ++type)
      folders.emplace_back(folderSetting(Tag::typeFolder(type)), false);
    bool folded = false;
    for (auto& [setting, was] : folders) {
      was = *setting;
      folded = folded || !was;
    }
    if (!folded) folders.clear();
    for (auto& [setting, was] : folders) *setting = true;
  }
  try {
    {
      const Defer defer(mDeferSidebarBalances);
      const EveryBalance every(this);
      if (db) fillShortcutFolders(*db);
    }
    PopulateShortcutsListBalances();
    if (!folders.empty()) {
      (void)SidebarWidthNeeded();
      {
        const Defer defer(mDeferSidebarBalances);
        for (int row = list->RowCount() - 1; row >= 0; --row) {
          const bool* setting = list->RowIsFolder(row) ? folderSetting(SidebarRowTag(row)) : nullptr;
          for (const auto& [kept, was] : folders)
            if (kept == setting && !was && list->Expanded(row)) list->Expanded(row, false);
        }
      }
      for (const auto& [setting, was] : folders) *setting = was;
      folders.clear();
      KeepSidebarTextsWhole();
    }
    if (reportsPage()) reportsPage()->PopulateSavedReportList();
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the refill stops there and the rows added so far stay.
  }
  for (const auto& [setting, was] : folders) *setting = was;
}

void MainWindow::fillShortcutFolders(Data::CWDatabase& db) {
  CustomListBox* list = ShortcutsList;
  // Appends a top-level folder; its tag comes before its state, because opening it fills it
  // at once by that tag.
  auto addFolder = [list](const QString& caption, const QPixmap& picture, Tag::Kind kind) {
    list->AddFolder(caption.toUpper());
    const int row = list->LastIndex();
    list->CellBold(row, 0, true);
    list->RowPicture(row, picture);
    list->RowTag(row, Tag::folder(kind).toVariant());
    list->Expanded(row, *folderSetting(Tag::folder(kind)));
  };
  auto any = [](Data::RecordSetPtr rs) { return rs && !rs->AfterLastRow(); };

  const bool favouriteAccount = any(db.SQLSelectSafe(
      QStringLiteral("SELECT ID FROM Accounts WHERE " CW_NOT_CATEGORY " AND Favorite = '1' AND ") +
      kOpenAccounts + QStringLiteral(" LIMIT 1")));
  const bool favouriteReport = any(
      db.SQLSelectSafe(QStringLiteral("SELECT ID FROM SavedReports WHERE Favorite = '1' LIMIT 1")));
  if (favouriteAccount || favouriteReport)
    addFolder(Strings::kFavorites(), star16(), Tag::FavoritesFolder);

  if (any(db.SQLSelectSafe(
          QStringLiteral("SELECT ID, Closed FROM Accounts WHERE " CW_NOT_CATEGORY " AND ") +
          kOpenAccounts + QStringLiteral(" ORDER BY UPPER(Name) LIMIT 1")))) {
    addFolder(Strings::kAccounts(), accounts16(), Tag::AccountsFolder);
    if (Preferences::ShortcutsAccountsExpanded) {
      // Opening a type folder adds rows: the count is read again before every row.
      for (int row = 0; row <= list->RowCount() - 1; ++row) {
        const Tag tag = SidebarRowTag(row);
        if (tag.kind == Tag::TypeFolder) list->Expanded(row, *folderSetting(tag));
      }
    }
  }

  if (any(db.SQLSelect(QStringLiteral("SELECT ID FROM SavedReports ORDER BY UPPER(Name) LIMIT 1"))))
    addFolder(Strings::kSavedReports(), reports16(), Tag::ReportsFolder);
}

void MainWindow::ShortcutsList_ExpandRow(int row) {
  // Balances up to the end of today, or with no date limit.
  QDate asOf;
  if (Preferences::ShowTodaysBalance) asOf = Platform::Clock::now().date();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  CustomListBox* list = ShortcutsList;
  list->SortedColumn(0);
  list->ColumnSortDirection(0, Platform::ListBox::SortAscending);
  const Tag tag = SidebarRowTag(row);

  switch (tag.kind) {
    case Tag::ReportsFolder: {
      auto rs =
          db->SQLSelect(QStringLiteral("SELECT ID, Name FROM SavedReports ORDER BY UPPER(Name)"));
      if (!rs) return;
      for (; !rs->AfterLastRow(); rs->MoveNext()) {
        list->AddRow(rs->Field(QStringLiteral("Name")).StringValue());
        list->RowTag(list->LastIndex(),
                     Tag::report(rs->Field(QStringLiteral("ID")).IntegerValue()).toVariant());
      }
      Preferences::ShortcutsReportsExpanded = true;
      return;
    }
    case Tag::FavoritesFolder: {
      const auto rows = Sidebar::BuildAccountRows(
          *db,
          QStringLiteral("SELECT * FROM Accounts WHERE ") + kOpenAccounts +
              QStringLiteral(" AND " CW_NOT_CATEGORY " AND Favorite = '1' ORDER BY UPPER(Name)"),
          {}, asOf, importedAccounts(*db), EveryBalance::of(this, *db, asOf));
      for (const Sidebar::AccountRow& account : rows) AddSidebarAccountRow(account);
      list->Sort();
      if (auto reports = db->SQLSelect(QStringLiteral(
              "SELECT ID, Name FROM SavedReports WHERE Favorite = '1' ORDER BY UPPER(Name)"))) {
        for (; !reports->AfterLastRow(); reports->MoveNext()) {
          list->AddRow(reports->Field(QStringLiteral("Name")).StringValue());
          list->RowTag(
              list->LastIndex(),
              Tag::report(reports->Field(QStringLiteral("ID")).IntegerValue()).toVariant());
        }
      }
      PopulateShortcutsListBalances();
      Preferences::ShortcutsFavoritesExpanded = true;
      return;
    }
    case Tag::AccountsFolder: {
      // Its type folders open within.
      std::optional<EveryBalance> every;
      if (!EveryBalance::open(this)) every.emplace(this);
      list->AddRow(UI::SmartTitleCase(Strings::kAllTransactions()));
      const int all = list->LastIndex();
      list->RowPicture(all, allaccounts1x());
      list->RowTag(all, Tag::account(0).toVariant());
      list->CellTag(all, 1, QStringLiteral("0"));
      for (int type = 0; type < Data::kAccountTypeCount; ++type) {
        // A type gets its folder only when one of its open accounts is shown in the sidebar,
        // so no folder is left empty.
        auto rs = db->SQLSelectSafe(
            QStringLiteral("SELECT ID FROM Accounts WHERE Type = ? AND ") + kOpenAccounts +
                QStringLiteral(
                    " AND (HideSidebar IS NULL OR HideSidebar = '0' OR HideSidebar = 0) LIMIT 1"),
            {type});
        if (!rs || rs->RecordCount() == 0) continue;
        const TypeFolder& folder = typeFolder(type);
        list->AddFolder(UI::SmartTitleCase(folder.caption(QString())));
        const int folderRow = list->LastIndex();
        list->RowPicture(folderRow, folder.picture());
        list->RowTag(folderRow, Tag::typeFolder(type).toVariant());
        // Keyed from the start, so the type folders keep their type order under every sort.
        list->CellTag(folderRow, 1, QString::number(type));
        list->Expanded(folderRow, *folder.expanded);
      }
      break;
    }
    case Tag::TypeFolder: {
      if (tag.id < 0 || tag.id >= Data::kAccountTypeCount) return;
      *typeFolder(int(tag.id)).expanded = true;
      if (!list->CellTag(row, 1).isValid()) list->CellTag(row, 1, QString::number(tag.id));
      const auto rows =
          Sidebar::BuildAccountRows(*db,
                                    QStringLiteral("SELECT * FROM Accounts WHERE Type = ? AND ") +
                                        kOpenAccounts + QStringLiteral(" ORDER BY UPPER(Name)"),
                                    {tag.id}, asOf, importedAccounts(*db),
                                    EveryBalance::of(this, *db, asOf));
      for (const Sidebar::AccountRow& account : rows) {
        // A hidden account is not listed, but its balance is kept for the favourites.
        if (account.hidden)
          CacheSidebarBalance(account.id, account.balance);
        else
          AddSidebarAccountRow(account);
      }
      break;
    }
    default:
      return;
  }
  list->Sort();
  PopulateShortcutsListBalances();
  Preferences::ShortcutsAccountsExpanded = true;
}

void MainWindow::CacheSidebarBalance(qint64 id, const Platform::Currency& balance) {
  mAccountBalanceDict.insert(id, QVariant::fromValue(balance.count()));
}

QSet<qint64> MainWindow::importedAccounts(Data::CWDatabase& db) const {
  // Marked when one of this run's imported transactions moves it, as the import's end decides.
  return Data::ImportMarkedAccounts(app(), db);
}

void MainWindow::AddSidebarAccountRow(const Sidebar::AccountRow& account) {
  CustomListBox* list = ShortcutsList;
  list->AddRow(account.caption);
  const int row = list->LastIndex();
  list->RowTag(row, Tag::account(account.id).toVariant());
  CacheSidebarBalance(account.id, account.balance);
  list->CellTag(row, 1, account.sortKey);
  // The import arrow takes the place of the parent's folder; it is drawn in the row's indent
  // (ShortcutsList_CellBackgroundPaint), so the name keeps the edge of the other names.
  if (account.imported)
    list->CellTag(row, 0, kImportMark);
  else if (account.parent)
    list->RowPicture(row, folder16());
}

void MainWindow::ShortcutsList_CollapseRow(int row) {
  if (bool* setting = folderSetting(SidebarRowTag(row))) *setting = false;
  // The rows are gone, the width they took stays: the sidebar is as wide as its tree.
  if (mDeferSidebarBalances) return;
  KeepSidebarTextsWhole();
}

QList<MainWindow::SidebarMenuItem> MainWindow::SidebarMenuItems(const SidebarTag& tag) const {
  QList<SidebarMenuItem> items;
  auto caption = [](const QString& text) { return UI::SmartTitleCase(text); };
  if (tag.kind == Tag::Account) {
    const bool real = tag.id >= 1;
    const bool website = real && !app().MainDatabase->GetAccountWebsite(tag.id).trimmed().isEmpty();
    items.append(
        {QStringLiteral("GoToWebsiteShortcuts"), caption(Strings::kGoToWebsite()), website});
    items.append(
        {QStringLiteral("FileAttachmentShortcuts"), caption(Strings::kFileAttachment()), real});
    items.append({QStringLiteral("EditAccountShortcuts"), caption(Strings::kEditAccount()), real});
  } else if (tag.kind == Tag::Report) {
    items.append(
        {QStringLiteral("EditSavedReportsShortcuts"), caption(Strings::kEditSavedReports()), true});
  }
  return items;
}

bool MainWindow::ShortcutsList_MouseDown(int x, int y) {
  CustomListBox* list = ShortcutsList;
  // The scroll bar's strip is the list's own.
  if (x >= list->width() - list->VerticalScrollbarWidth()) return false;
  const int row = list->RowFromXY(x, y);
  const Tag tag = SidebarRowTag(row);
  if (row >= 0 && tag.isFolder()) {
    list->Expanded(row, !list->Expanded(row));
    return true;
  }
  if (tag.kind != Tag::Account && tag.kind != Tag::Report) return true;
  if (!list->IsContextualClick()) {
    OpenSidebarRow(row);
    return true;
  }
  const QList<SidebarMenuItem> items = SidebarMenuItems(tag);
  QString chosen;
  if (SidebarMenuChooser) {
    chosen = SidebarMenuChooser(items);
  } else {
    QMenu menu;
    for (const SidebarMenuItem& item : items) {
      QAction* action = menu.addAction(item.caption);
      action->setObjectName(item.name);
      action->setEnabled(item.enabled);
    }
    if (QAction* action = menu.exec(list->mapToGlobal(QPoint(x, y)))) chosen = action->objectName();
  }
  if (!chosen.isEmpty()) SidebarMenuAction(tag, chosen);
  return true;
}

bool MainWindow::ShortcutsList_KeyDown(const QString& key) {
  CustomListBox* list = ShortcutsList;
  const int row = Sidebar::KeyRow(list->ListIndex(), SidebarCurrentRow());
  if (row < 0 || row >= list->RowCount()) return false;
  const bool command = QApplication::keyboardModifiers() &
                       (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  switch (Sidebar::PressOf(Platform::keyCode(key), command, SidebarRowTag(row))) {
    case Sidebar::RowPress::Toggle:
      list->Expanded(row, !list->Expanded(row));
      return true;
    case Sidebar::RowPress::Open:
      OpenSidebarRow(row);
      return true;
    case Sidebar::RowPress::None:
      break;
  }
  return false;
}

void MainWindow::OpenSidebarRow(int row) {
  if (SidebarRowWaitsForEntry(row)) return;
  const Tag tag = SidebarRowTag(row);
  if (tag.kind == Tag::Account || tag.kind == Tag::Report) {
    // The bar alone marks the opened row; the arrows go on from it.
    ShortcutsList->ListIndex(row);
    ShortcutsList->ListIndex(-1);
  }
  if (tag.kind == Tag::Account) {
    SwitchPage(PageNavigation::kRegister, tag.id, -1, false);
  } else if (tag.kind == Tag::Report) {
    SwitchPage(PageNavigation::kReports, -1, tag.id, false);
  }
  // A row of any other kind leads nowhere; above all it never closes the file.
}

void MainWindow::SidebarMenuAction(const SidebarTag& tag, const QString& name) {
  // Items are offered enabled only where they apply; a choice is checked again all the same.
  if (name.compare(QLatin1String("EditAccountShortcuts"), Qt::CaseInsensitive) == 0) {
    if (tag.kind != Tag::Account || tag.id < 1) return;
    TakeBesideEntry(MainWindowLife::EntryCommand::SidebarEditAccount,
                    [id = tag.id] { Entities::EditAccountsInTurn(id); });
  } else if (name.compare(QLatin1String("GoToWebsiteShortcuts"), Qt::CaseInsensitive) == 0) {
    if (tag.kind != Tag::Account || tag.id < 1) return;
    const QString website = app().MainDatabase->GetAccountWebsite(tag.id);
    if (!website.trimmed().isEmpty() && !WebAddress::Open(website)) Platform::beep();
  } else if (name.compare(QLatin1String("FileAttachmentShortcuts"), Qt::CaseInsensitive) == 0) {
    if (tag.kind != Tag::Account || tag.id < 1) return;
    ShowAttachments(tag.id, 0);
  } else if (name.compare(QLatin1String("EditSavedReportsShortcuts"), Qt::CaseInsensitive) == 0) {
    app().HandleToolsSavedReports();
    if (MainWindow* current = Current()) current->PopulateShortcutsList();
  }
}

int MainWindow::SidebarCurrentRow() const {
  if (CurrentPage != PageNavigation::kRegister) return -1;
  // An account listed twice (favourites and its type) is marked on its first row only.
  const qint64 id = CurrentAccountID();
  const auto folder = [this](int row) {
    return Sidebar::FolderRow{row, ShortcutsList->Expanded(row)};
  };
  int own = -1;
  for (int row = 0; row < ShortcutsList->RowCount() && own < 0; ++row)
    if (SidebarRowTag(row) == SidebarTag::account(id)) own = row;
  // Folded away, the account's bar stands on the folder that hides it.
  bool keptOut = false;
  Sidebar::FolderRow typeFolder, accounts;
  if (own < 0 && app().MainDatabase) {
    const ShownAccountHome& home = shownAccountHome(*app().MainDatabase, id);
    keptOut = home.keptOut;
    for (int row = 0; row < ShortcutsList->RowCount(); ++row) {
      const Tag tag = SidebarRowTag(row);
      if (tag.kind == Tag::AccountsFolder) accounts = folder(row);
      if (home.type >= 0 && tag == SidebarTag::typeFolder(home.type)) typeFolder = folder(row);
    }
  }
  return Sidebar::BarRow(Sidebar::ShownAccountRow(own, keptOut, typeFolder, accounts),
                         ShortcutsList->ListIndex());
}

bool MainWindow::ShortcutsList_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column) {
  if (row < 0 || row >= ShortcutsList->RowCount()) return false;
  QPainter& p = g.painter();
  const int w = g.Width();
  const int h = g.Height();
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  if (row == SidebarCurrentRow()) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QRgb(0x006FF5)));
    // One bar across both columns: rounded 5 points in from the left edge, and 1 point short of
    // the right edge.
    // A row without a balance (or whose balance gives way) has its name across both columns:
    // the bar ends in it.
    if (column == 0 &&
        (ShortcutsList->CellRef(row, 1).isEmpty() || ShortcutsList->TextRoom(row, 1) == 0))
      p.drawRoundedRect(QRectF(5, 0, w - 6, h), 5, 5);
    else if (column == 0)
      p.drawRoundedRect(QRectF(5, 0, w + 20, h), 5, 5);
    else
      p.drawRoundedRect(QRectF(-20, 0, w + 19, h), 5, 5);
  }
  if (row != 0 && ShortcutsList->CellBold(row, 0)) {
    const bool dark = IsBlackMode();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, w, 1), QColor(QRgb(dark ? 0x3D3D3D : 0xCFD2DA)));
    p.fillRect(QRect(0, 1, w, 1), QColor(QRgb(dark ? 0x565656 : 0xE8EBF3)));
  }
  bool handled = false;
  if (column == 0 && ShortcutsList->CellTagRef(row, 0) == kImportMark) {
    // On a highlighted row the arrow takes the colour of the row's name, white on the bar.
    QColor colour;
    if (ShortcutsList->Selected(row)) {
      // The selection drawn here, under the arrow, as the list would draw it over it.
      p.fillRect(QRect(0, 0, w, h), ShortcutsList->GetHighlightColor2());
      colour = ShortcutsList->GetHighlightTextColor2();
      handled = true;
    } else if (row == SidebarCurrentRow()) {
      colour = QColor(Qt::white);
    }
    p.drawPixmap(importArrowPlace(ShortcutsList->RowDepth(row), h), importArrow(colour));
  }
  p.restore();
  return handled;
}
