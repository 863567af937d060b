// The securities manager, its list and its commands.
#include "entities/investments/InvestmentManagerWindow.h"

#include <QCloseEvent>
#include <QDate>
#include <QSignalBlocker>

#include "app/FileTypes.h"
#include "app/WebPages.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "datawindows/DataWindows.h"
#include "entities/CategoryRecord.h"
#include "entities/investments/Holdings.h"
#include "entities/investments/InvestmentWindow.h"
#include "entities/investments/PortfolioWidth.h"
#include "entities/investments/Prices.h"
#include "entities/investments/StockSplitWindow.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/ExportFile.h"
#include "ui/FieldRoom.h"
#include "ui/FigureWidths.h"
#include "ui/FormTextSize.h"
#include "ui/ListUtilities.h"
#include "ui/WindowOpeners.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/register/RegisterFill.h"

namespace {

// The key under which the window's frame is stored. Open and closeEvent must use the same one, or
// the frame is not found again.
constexpr char kPrefix[] = "InvestmentManagerWindow";
constexpr int kHelpPage = 12;
constexpr int kDesignedWidth = 841;

// Asked anew at each use instead of being kept. The result can be null, so each method tests it
// before reading from it.
Data::CWDatabase* db() { return UI::shell().MainDatabase(); }

// A figure at the money type's ends is beyond what the type holds, and says so.
QString formatted(const Money& m) {
  return MoneyText::totalText(m.AsCurr(), [](Platform::Currency c) {
    return UI::FormatAmount(c, true, 4);
  });
}
// Percentages pass through Money so that they get the same four decimals, and the same wording
// when beyond the type, as the amounts.
QString formattedPercent(double percent) { return formatted(Money().LoadA(percent)); }

}  // namespace

// Builds the controls and connects them but reads no data. The first fill comes from Open, when
// the account chooser gets its selection.
InvestmentManagerWindow::InvestmentManagerWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("InvestmentManagerWindow"));
  setWindowTitle(Strings::kPortfolio());
  mLayout = SetUpResizableFrame(QSize(kDesignedWidth, 626), QSize(815, 400));
  using namespace Platform;

  InvestmentList = new CustomListBox(this);
  InvestmentList->setObjectName(QStringLiteral("InvestmentList"));
  InvestmentList->HasHeader(true);
  InvestmentList->RowSelectionType(ListBox::SelectionMultiple);
  InvestmentList->ScrollBarVertical(true);
  InvestmentList->ScrollBarHorizontal(true);
  InvestmentList->HasBorder(true);
  // These flags go with the text size and colours that PopulateInvestmentList sets on every fill.
  InvestmentList->HasCustomBgColor = true;
  InvestmentList->HasCustomTextColor = true;
  InvestmentList->HasCustomTextSize = true;
  // The rectangles here and below are positions in the designed frame of 841 by 626. The anchors
  // say which edges a control follows on resizing: the list stretches with all four, the controls
  // below keep their distance to the bottom.
  mLayout->Place(InvestmentList, QRect(20, 14, 800, 504), AnchorAll);
  DownloadButton = new CustomPushButton(Strings::kDownloadPrices(), this);
  DownloadButton->setObjectName(QStringLiteral("DownloadButton"));
  mLayout->Place(DownloadButton, QRect(58, 584, 169, 22), AnchorLeft | AnchorBottom);
  EditButton = new CustomPushButton(Strings::kEdit(), this);
  EditButton->setObjectName(QStringLiteral("EditButton"));
  mLayout->Place(EditButton, QRect(557, 584, 90, 22), AnchorRight | AnchorBottom);
  AddButton = new CustomPushButton(Strings::kAdd(), this);
  AddButton->setObjectName(QStringLiteral("AddButton"));
  mLayout->Place(AddButton, QRect(735, 584, 90, 22), AnchorRight | AnchorBottom);
  DeleteButton = new CustomPushButton(Strings::kDelete(), this);
  DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
  mLayout->Place(DeleteButton, QRect(651, 584, 81, 22), AnchorRight | AnchorBottom);
  SplitButton = new CustomPushButton(Strings::kSplitShares(), this);
  SplitButton->setObjectName(QStringLiteral("SplitButton"));
  mLayout->Place(SplitButton, QRect(231, 584, 170, 22), AnchorLeft | AnchorBottom);
  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setToolTip(Strings::kHelp());
  mLayout->Place(HelpButton, QRect(19, 582, 34, 20), AnchorLeft | AnchorBottom);
  Label1 = new ColonLabel(Strings::kShowInvestments(), this);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  mLayout->Place(Label1, QRect(449, 530, 219, 20), AnchorRight | AnchorBottom);
  ShowPopup = new SafePopupMenu(this);
  ShowPopup->setObjectName(QStringLiteral("ShowPopup"));
  // The order of these two rows matters: PopulateInvestmentList reads index 1 as the entire list,
  // and AddButton_Action selects index 1 to get it.
  ShowPopup->AddRow(Strings::kInPortfolio());
  ShowPopup->AddRow(Strings::kEntireList());
  // Set before the change signal is connected, so this does not fill the list yet.
  ShowPopup->setCurrentIndex(0);
  mLayout->Place(ShowPopup, QRect(680, 530, 140, 20), AnchorRight | AnchorBottom);
  ColonLabel1 = new ColonLabel(Strings::kAccount(), this);
  mLayout->Place(ColonLabel1, QRect(20, 530, 65, 20), AnchorLeft | AnchorBottom);
  AccountPopup = new SafePopupMenu(this);
  AccountPopup->setObjectName(QStringLiteral("AccountPopup"));
  mLayout->Place(AccountPopup, QRect(87, 529, 140, 20), AnchorLeft | AnchorBottom);
  btnExport = new CustomPushButton(Strings::kExport(), this);
  btnExport->setObjectName(QStringLiteral("btnExport"));
  mLayout->Place(btnExport, QRect(406, 585, 117, 22), AnchorLeft | AnchorBottom);
  // In a dialog, Qt can otherwise treat one of these buttons as the default and press it on Enter.
  for (CustomPushButton* b :
       {DownloadButton, EditButton, AddButton, DeleteButton, SplitButton, btnExport})
    b->setAutoDefault(false);

  QWidget* order[] = {InvestmentList, AccountPopup, ShowPopup,  DownloadButton, SplitButton,
                      btnExport,      AddButton,    EditButton, DeleteButton,   HelpButton};
  // Links each control to the next one, so ten controls take nine calls. They must run front to
  // back for the chain to come out as listed.
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  // The callbacks capture this, and the list is a child of the window, so they do not outlive it.
  InvestmentList->onDoubleClick = [this] { InvestmentList_DoubleClick(); };
  InvestmentList->onCellTextPaint = [this](Platform::CellGraphics& g, int row, int column, int,
                                           int) {
    const bool dark = UI::shell().IsBlackMode();
    if (column == 6 || column == 7) {
      // The sign is read from the shown text because the totals row has no tags in these columns.
      // A change to how negative amounts are written must keep the minus sign, or losses take the
      // credit colour. Zero counts as credit.
      const bool debit = InvestmentList->Cell(row, column).contains(QLatin1Char('-'));
      g.ForeColor(Preferences::ToQColor(
          debit ? (dark ? Preferences::DebitColorDark : Preferences::DebitColor)
                : (dark ? Preferences::CreditColorDark : Preferences::CreditColor)));
    }
    if (!SecurityOfRow(row)) g.Bold(true);
    return false;
  };
  // Numbers sort by value, names by text; the totals row stays last either way.
  InvestmentList->onCompareRows = [this](int a, int b, int column, int& result) {
    const bool totalA = !SecurityOfRow(a), totalB = !SecurityOfRow(b);
    // The totals row must end up last in both directions, so its result is turned round for a
    // descending sort. If a is the totals row, the result is 1 when ascending and -1 when
    // descending.
    const int sign =
        InvestmentList->ColumnSortDirection(column) == Platform::ListBox::SortDescending ? -1 : 1;
    if (totalA || totalB) {
      result = totalA == totalB ? 0 : (totalA ? sign : -sign);
      return true;
    }
    // Returning false leaves the symbol and name columns to the list's own comparison.
    if (column < 2) return false;
    // The tags hold the raw numbers. Compared as text, "10" would come before "9". A cell without
    // a tag counts as 0.
    const QVariant& x = InvestmentList->CellTagRef(a, column);
    const QVariant& y = InvestmentList->CellTagRef(b, column);
    const double dx = x.isValid() ? x.toDouble() : 0.0, dy = y.isValid() ? y.toDouble() : 0.0;
    result = dx < dy ? -1 : (dx > dy ? 1 : 0);
    return true;
  };

  connect(DownloadButton, &QPushButton::clicked, this,
          &InvestmentManagerWindow::DownloadButton_Action);
  connect(EditButton, &QPushButton::clicked, this, &InvestmentManagerWindow::EditButton_Action);
  connect(AddButton, &QPushButton::clicked, this, &InvestmentManagerWindow::AddButton_Action);
  connect(DeleteButton, &QPushButton::clicked, this, &InvestmentManagerWindow::DeleteButton_Action);
  connect(SplitButton, &QPushButton::clicked, this, &InvestmentManagerWindow::SplitButton_Action);
  connect(HelpButton, &CustomHelpButton::Action, this, &InvestmentManagerWindow::HelpButton_Action);
  connect(btnExport, &QPushButton::clicked, this, &InvestmentManagerWindow::btnExport_Action);
  // A selection made in code is handled as the user's choice.
  connect(ShowPopup, &QComboBox::currentIndexChanged, this, [this](int index) {
    // An index of -1 means that nothing is chosen, as while a chooser is empty, and must not start
    // a fill.
    if (index >= 0) ShowPopup_Change();
  });
  connect(AccountPopup, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) AccountPopup_Change();
  });
}

// The steps build on each other: the choosers need their rows before they can be measured, and the
// stored frame must be restored before the opening width is worked out from it.
void InvestmentManagerWindow::Open() {
  try {
    // Also fills the list, through the selection it makes. Errors of that fill are caught in
    // ShowPopup_Change, so what arrives here comes from reading the accounts.
    AccountPopup_Open();
  } catch (const Data::CWDatabaseException&) {
    // shown; the window opens with what it has
  }
  // Its captions (with their colons, once open) and choosers (with their rows) at the text size
  // its rows and headings take, with their room.
  if (UI::ApplyFormTextSize(*this)) {
    // Controls, measurements and resulting places are matched by index, so all three must keep
    // this order.
    QWidget* const row[] = {ColonLabel1, AccountPopup, Label1, ShowPopup};
    std::vector<Investments::FootControl> controls;
    for (QWidget* w : row) {
      // Null for the two choosers, which are not labels. They are measured as choosers and never
      // count as right-aligned.
      const auto* label = qobject_cast<const QLabel*>(w);
      controls.push_back({w->geometry(), UI::LineHeightOf(*w), label ? UI::TextWidthOf(*w) : UI::ChooserWidthOf(*w),
                          label && (label->alignment() & Qt::AlignRight)});
    }
    const std::vector<QRect> places = Investments::PortfolioFootRow(controls);
    for (size_t i = 0; i < places.size(); ++i) mLayout->SetCurrentGeometry(row[i], places[i]);
  }
  // A width the user dragged holds; one the window chose is chosen again for the texts at the
  // text size of the day, about the centre it had.
  const bool stored = Preferences::RestoreStoredFrame(*this, QLatin1String(kPrefix), &mState);
  // Kept for showEvent, which leaves a window with a stored place where it is.
  mPlaceStored = stored;
  const Investments::OpeningWidth opening = Investments::PortfolioOpeningWidth(
      stored, width(), Investments::WidthOwnerOf(Preferences::InvestmentManagerWindowWidthBy),
      kDesignedWidth);
  if (opening.width != width()) {
    const QRect at = geometry();
    // Half of the difference goes to each side. A window at x 100 that goes from 841 to 941 wide
    // moves to 100 + (841 - 941) / 2 = 50.
    setGeometry(at.x() + (at.width() - opening.width) / 2, at.y(), opening.width, at.height());
  }
  // Remembers the width the window chose for itself, or -1 when the opening width is not to be
  // widened. WidenForColumns is handed it on showing and after each fill, and closeEvent uses it
  // to record whose width it was.
  mWidthSet = opening.widens ? width() : -1;
}

void InvestmentManagerWindow::showEvent(QShowEvent* event) {
  ButtonResultWindow::showEvent(event);
  // The securities' names whole while the screen has room, as its figures are.
  UI::WidenForColumns(*this, *InvestmentList, mWidthSet);
  // With no place of its own it opens centred on its owner, title bar counted, as every other
  // window does, at the width it took.
  const bool first = !mShown;
  // A show event can come again, for instance after hiding. Without this flag the window would
  // jump back over its owner each time.
  mShown = true;
  // Runs after the widening, since centring needs the final width. A stored place or a maximized
  // window is left alone.
  if (first && !mPlaceStored && !isMaximized())
    if (const QWidget* owner = UI::OwnerToOpenOver(this)) UI::PlaceOverOwner(*this, owner);
}

// Fills the account chooser, then makes one selection with signals on, which fills the list
// exactly once through AccountPopup_Change.
void InvestmentManagerWindow::AccountPopup_Open() {
  Data::CWDatabase* file = db();
  {
    // Without the blocker, adding and removing rows would send change signals and refill the list
    // along the way. It is released at the end of this block, before the final selection.
    const QSignalBlocker quiet(AccountPopup);
    AccountPopup->clear();
    if (file) {
      UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, true, false);
      // Goes from the last row to the first, because removing a row shifts the ones after it. Only
      // accounts of type 6 stay.
      for (int row = AccountPopup->count() - 1; row >= 0; --row)
        if (file->GetAccountType(AccountPopup->itemData(row).toLongLong()) != 6)
          AccountPopup->removeItem(row);
    }
    // Inserted after the filtering, which would otherwise remove it. It carries no account id;
    // ChosenAccountID recognizes it by its position at row 0.
    AccountPopup->insertItem(0, QLatin1Char('<') + Strings::kAll() + QLatin1Char('>'));
    // Clears the selection so that choosing row 0 below is a change too. Without it, Qt would send
    // no signal for an unchanged index and the list would stay empty.
    AccountPopup->setCurrentIndex(-1);
  }
  // The register's account when it is listed; else all accounts, so the list is never left
  // empty for want of a chosen row.
  const qint64 current = UI::shell().CurrentAccountID();
  int chosen = 0;
  // Starts at 1 because row 0 stands for all accounts and has no id to compare.
  for (int row = 1; row < AccountPopup->count(); ++row)
    if (AccountPopup->itemData(row).toLongLong() == current) {
      chosen = row;
      break;
    }
  AccountPopup->setCurrentIndex(chosen);
}

qint64 InvestmentManagerWindow::ChosenAccountID() const {
  const int row = AccountPopup->currentIndex();
  // Covers both no selection (-1) and the row for all accounts (0). The -1 returned is what
  // LoadHoldings takes as every account.
  if (row <= 0) return -1;
  return AccountPopup->itemData(row).toLongLong();
}

// The id is kept as the tag of the name cell, so it moves with the row when the list is sorted.
// Nothing comes back for a row out of range or for the totals row, and the rest of the class tells
// the totals row by exactly that.
std::optional<qint64> InvestmentManagerWindow::SecurityOfRow(int row) const {
  if (row < 0 || row >= InvestmentList->RowCount()) return std::nullopt;
  const QVariant tag = InvestmentList->CellTag(row, 1);
  if (!tag.isValid() || tag.isNull()) return std::nullopt;
  return tag.toLongLong();
}

// Gives the ids in the order shown, without the totals row. What is listed depends on both
// choosers, so a download prices only the securities they let through.
QList<qint64> InvestmentManagerWindow::ListedSecurities() const {
  QList<qint64> out;
  for (int row = 0; row < InvestmentList->RowCount(); ++row)
    if (const auto id = SecurityOfRow(row)) out << *id;
  return out;
}

// Looks for the row without an id instead of relying on its position. Gives -1 when the list has
// no totals, as when no security is listed.
int InvestmentManagerWindow::TotalsRow() const {
  for (int row = 0; row < InvestmentList->RowCount(); ++row)
    if (!SecurityOfRow(row)) return row;
  return -1;
}

// Asks only whether one such row exists, which LIMIT 1 lets the database answer early. An
// accountId of -1 looks in all accounts. A failing query raises, so callers need a handler.
bool InvestmentManagerWindow::CheckInvestmentInUse(qint64 securityId, qint64 accountId) {
  Data::CWDatabase* file = db();
  if (!file) return false;
  QString sql = QStringLiteral("SELECT 1 FROM Transactions WHERE InvestmentID = ?");
  QVariantList args{securityId};
  if (accountId != -1) {
    sql += QStringLiteral(" AND AccountID = ?");
    args << accountId;
  }
  sql += QStringLiteral(" LIMIT 1");
  return !file->SQLSelectSafe(sql, args)->AfterLastRow();
}

// Rebuilds the list from the database on every call. The selection goes with the old rows, so
// callers that want it back note the row first and call selectRow afterwards. Database errors are
// passed on to the caller.
void InvestmentManagerWindow::PopulateInvestmentList() {
  CustomListBox& list = *InvestmentList;
  list.ColumnCount(8);
  const QString headings[] = {Strings::kSymbol(),   Strings::kName(),  Strings::kPrice(),
                              Strings::kQuantity(), Strings::kTotal(), Strings::kCostBasis(),
                              Strings::kGain()};
  for (int c = 0; c < 7; ++c) list.Heading(c, UI::SmartTitleCase(headings[c]));
  list.Heading(7, QStringLiteral("% ") + UI::SmartTitleCase(Strings::kGain()));
  for (int c = 0; c < 8; ++c) list.HeaderType(c, Platform::ListBox::HeaderSortable);
  list.DeleteAllRows();
  // Must be set before the line below, which takes the heading size from it.
  list.CustomTextSize = UI::GetTextSizePreference(false);
  // The headings in the rows' size, as the register's are.
  list.TextSize(int(list.CustomTextSize));
  list.DefaultRowHeight(int(UI::GetTextSizePreferenceRowHeight()));
  const bool dark = UI::shell().IsBlackMode();
  list.CustomTextColor =
      Preferences::ToQColor(dark ? Preferences::TextColorDark : Preferences::TextColor_);
  list.CustomBgColor =
      Preferences::ToQColor(dark ? Preferences::BackColorDark : Preferences::BackColor);
  list.CustomBgColor2 =
      Preferences::ToQColor(dark ? Preferences::BackColorDark2 : Preferences::BackColor2);
  list.Bold(Preferences::TextBold);
  for (int c = 2; c < 8; ++c) list.ColumnAlignment(c, Platform::ListBox::AlignRight);

  Data::CWDatabase* file = db();
  // Without an open file the list stays empty but already has its headings, colours and sizes.
  if (!file) return;
  const Investments::HoldingsShown shown = ShowPopup->currentIndex() == 1
                                               ? Investments::HoldingsShown::EntireList
                                               : Investments::HoldingsShown::InPortfolio;
  // Loads everything before the bulk change begins, so a failing query cannot leave that change
  // open. The old rows are already gone by then, and the list stays empty.
  const Investments::Holdings holdings = Investments::LoadHoldings(*file, ChosenAccountID(), shown);
  list.BeginBulkRowChanges();
  for (const Investments::Holding& h : holdings.rows) {
    list.AddRow(h.security.symbol);
    const int row = list.LastIndex();
    list.Cell(row, 1, h.security.name);
    // This tag is the row's identity; without it SecurityOfRow would take the row for the totals.
    list.CellTag(row, 1, h.security.id);
    list.Cell(row, 2, formatted(Money().LoadA(h.security.price)));
    // From here on each cell gets its text for reading and its raw number as tag for sorting.
    list.CellTag(row, 2, h.security.price);
    list.Cell(row, 3, formatted(h.shares));
    list.CellTag(row, 3, h.shares.AsDbl());
    list.Cell(row, 4, formatted(h.marketValue));
    list.CellTag(row, 4, h.marketValue.AsDbl());
    list.Cell(row, 5, formatted(h.costBasis));
    list.CellTag(row, 5, h.costBasis.AsDbl());
    list.Cell(row, 6, formatted(h.gain));
    list.CellTag(row, 6, h.gain.AsDbl());
    list.Cell(row, 7, formattedPercent(h.percentGain));
    list.CellTag(row, 7, h.percentGain);
  }
  // The totals row gets no tag in the name column, which is what marks it. Price and quantity stay
  // blank, since those of different securities do not add up.
  if (holdings.totals) {
    list.AddRow(QString());
    const int row = list.LastIndex();
    list.Cell(row, 4, formatted(holdings.totals->marketValue));
    list.Cell(row, 5, formatted(holdings.totals->costBasis));
    list.Cell(row, 6, formatted(holdings.totals->gain));
    list.Cell(row, 7, formattedPercent(holdings.totals->percentGain));
    for (int c = 0; c < 8; ++c) list.CellBold(row, c, true);
  }
  list.EndBulkRowChanges();
  // The new rows arrive in name order, so a sort the user chose earlier has to be applied again.
  if (list.SortedColumn() >= 0) list.Sort();
  QStringList widths;
  // Measured only now because the widths depend on the rows just added. Each column gets 10 more
  // than its measured width.
  for (int c = 0; c < 8; ++c) widths << QString::number(list.SmartColumnWidth(c, -1) + 10);
  // Long security names give way (shortened) so the gain columns at the end stay in view; a
  // wide window gives the names the room left.
  widths[1] = QStringLiteral("*");
  list.ColumnWidths(widths.join(QLatin1Char(',')));
  // The figures whole in the font in use; the names read first, their thirty characters taking
  // what the figures' headings hold beyond their figures, and the rest of the room.
  UI::ColumnRoles roles({0, 2, 3, 4, 5, 6, 7}, {1}, {1});
  roles.claim.insert(1, UI::ReadWholeWidth(list, 1));
  // Where the figures alone fill the list, the names keep their first three letters and "…",
  // as a register's payees do, the list scrolling sideways to the rest.
  roles.firstLetters.insert(1, UI::ShortHeadingWidth(list, 1, 3));
  UI::KeepTextsWhole(list, roles);
  // The first fill happens in Open, before the window is visible. showEvent does the widening for
  // that one.
  if (isVisible()) UI::WidenForColumns(*this, list, mWidthSet);
}

void InvestmentManagerWindow::selectRow(int row) {
  // A row noted before a refill may no longer exist, for instance after a deletion. In that case
  // nothing is selected.
  if (row >= 0 && row < InvestmentList->RowCount()) InvestmentList->ListIndex(row);
}

// Goes through the button, so a double click does nothing while the button is disabled.
void InvestmentManagerWindow::InvestmentList_DoubleClick() { EditButton->click(); }

void InvestmentManagerWindow::EditButton_Action() {
  if (!UI::CheckSelected(*InvestmentList)) return;
  const int index = InvestmentList->ListIndex();
  const std::optional<qint64> id = SecurityOfRow(index);
  if (!id) return;  // the totals row
  InvestmentWindow editor;
  // The id is set before Initialize; AddButton_Action leaves it out, and that is how the two uses
  // of the editor differ.
  editor.ID = *id;
  editor.Initialize();
  UI::OpenWindow(&editor, true, false, nullptr);
  // A result of 0 means that the editor saved. Any other result leaves the list and its selection
  // untouched.
  if (editor.ButtonResult != 0) return;
  // Tells this window's opener that something changed. It is set before the refill, so it holds
  // even if that fails.
  ButtonResult = 0;
  try {
    PopulateInvestmentList();
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  selectRow(index);
}

void InvestmentManagerWindow::AddButton_Action() {
  InvestmentWindow editor;
  editor.Initialize();
  UI::OpenWindow(&editor, true, false, nullptr);
  if (editor.ButtonResult != 0) return;
  ButtonResult = 0;
  Data::CWDatabase* file = db();
  if (!file) return;
  // Must be read before anything else is inserted through this database, as it gives the id of the
  // latest insert only.
  const qint64 added = file->LastRowID();
  try {
    // A new security has no shares yet and would be missing from the portfolio view.
    ShowPopup->setCurrentIndex(1);
    // Needed although the chooser's signal also fills the list: when the entire list was already
    // chosen, the index does not change and no signal comes.
    PopulateInvestmentList();
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  // Searches by id because the new row's position depends on the sort order.
  for (int row = 0; row < InvestmentList->RowCount(); ++row)
    if (SecurityOfRow(row) == added) {
      selectRow(row);
      break;
    }
}

void InvestmentManagerWindow::DeleteButton_Action() {
  // Noted before the deletion so that the same position can be selected in the shorter list.
  const int first = InvestmentList->ListIndex();
  if (!UI::CheckSelected(*InvestmentList)) return;
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDelete(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  Data::CWDatabase* file = db();
  if (!file) return;
  // Collects ids and names up front, so the loop below does not depend on the list, which is
  // refilled when a security turns out to be in use.
  QList<std::pair<qint64, QString>> chosen;
  for (int row = 0; row < InvestmentList->RowCount(); ++row)
    if (InvestmentList->Selected(row))
      if (const auto id = SecurityOfRow(row))  // the totals row deletes nothing
        chosen.append({*id, InvestmentList->Cell(row, 1)});
  try {
    // All chosen securities are deleted or none. If the third of three is in use, the rollback
    // also brings back the first two.
    Data::Transaction transaction(*file);
    for (const auto& [id, name] : chosen) {
      if (CheckInvestmentInUse(id, -1)) {
        Platform::msgBox(Strings::kInvestmentInUse().arg(name));
        transaction.rollback();
        PopulateInvestmentList();
        selectRow(first);
        return;
      }
      file->SQLExecuteSafe(QStringLiteral("DELETE FROM Investments WHERE ID = ?"), {id},
                           Data::CommitFlag::No);
      // The unique id an import filed the security under goes with it.
      if (file->SelectValue(QStringLiteral("SELECT count(*) FROM pragma_table_info("
                                           "'ImportSecurityIds') WHERE name = 'InvestmentID'"))
              .toInt() > 0)
        file->SQLExecuteSafe(QStringLiteral("DELETE FROM ImportSecurityIds WHERE InvestmentID = ?"),
                             {id}, Data::CommitFlag::No);
    }
    transaction.commit();
  } catch (const Data::CWDatabaseException&) {
    return;  // shown; nothing deleted
  }
  // Empty when only the totals row was selected; then nothing was deleted and no change is
  // reported.
  if (!chosen.isEmpty()) ButtonResult = 0;
  try {
    PopulateInvestmentList();
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  selectRow(first);
}

void InvestmentManagerWindow::SplitButton_Action() {
  const int index = InvestmentList->ListIndex();
  if (!UI::CheckSelected(*InvestmentList)) return;
  const std::optional<qint64> id = SecurityOfRow(index);
  if (!id) return;  // the totals row has no shares to split
  StockSplitWindow split(this);
  split.SecurityID = *id;
  UI::OpenWindow(&split, true, false, this);
  if (split.ButtonResult == 0) ButtonResult = 0;
  // Unlike after editing, the list is refilled whatever the split window's result was.
  try {
    PopulateInvestmentList();
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  selectRow(index);
}

void InvestmentManagerWindow::HelpButton_Action() { DataWindows::OpenHelpManual(kHelpPage); }

// The exception ends here because this runs from a Qt signal, and Qt does not support exceptions
// thrown through its signal and event handling.
void InvestmentManagerWindow::ShowPopup_Change() {
  try {
    PopulateInvestmentList();
  } catch (const Data::CWDatabaseException&) {
  }
}

// One refill serves both choosers, since PopulateInvestmentList reads the two of them itself.
void InvestmentManagerWindow::AccountPopup_Change() { ShowPopup_Change(); }

void InvestmentManagerWindow::DownloadButton_Action() {
  Data::CWDatabase* file = db();
  if (!file) return;
  if (Preferences::QuoteHost.trimmed().isEmpty()) {
    Platform::msgBox(Strings::kQuoteHostNotSet().arg(WebPages::PreferencesFileShown()), {},
                     Platform::MessageIcon::Information);
    return;
  }
  const int first = InvestmentList->ListIndex();
  // Taken once before the download, so all prices of a run get the same date even if it passes
  // midnight.
  const QDate today = Platform::Clock::today();
  try {
    // Tied to the try block, so the cursor's scope also ends on the early return and on an
    // exception.
    UI::WaitCursorScope wait;
    const QList<qint64> listed = ListedSecurities();
    QStringList symbols = Investments::SymbolsOf(*file, listed);
    // Only the symbols are thinned out. The list of ids stays complete and is handed to
    // StoreQuotes as it is, so the two must not be matched by position.
    symbols.removeAll(QString());  // an empty symbol is never priced
    if (symbols.isEmpty()) return;
    const QList<Investments::SecurityQuote> quotes =
        Investments::QuoteClient::DownloadInvestmentPrice(symbols, this);
    QStringList refused;
    // Counts as a change only if at least one price was stored. The refused ones are gathered for
    // the message below.
    if (Investments::StoreQuotes(*file, listed, quotes, today, &refused) > 0) ButtonResult = 0;
    // Refilled before the message appears, so the user reads it with the new prices already in
    // view.
    PopulateInvestmentList();
    if (!refused.isEmpty()) Platform::msgBox(Investments::HoldingsPricesRefusedMessage(refused));
  } catch (const Data::CWDatabaseException&) {
    return;  // shown; the run's prices were rolled back
  }
  selectRow(first);
}

void InvestmentManagerWindow::btnExport_Action() {
  UI::ShowWaitCursor(true);
  // The text is taken from the list as it stands, before the file chooser opens. Cancelling there
  // just drops it.
  const QString text = UI::CopyToSpreadsheet(*InvestmentList, false, true, 44);
  UI::ShowWaitCursor(false);
  const FileType& csv = MainFileTypes::CSV();
  const QString path =
      UI::ChooseExportFile(Strings::kExport(), Strings::kExport() + csv.Extension(), csv.Filter());
  if (path.isEmpty()) return;
  Entities::WriteCsvFile(path, text, QStringLiteral("InvestmentManagerWindow.btnExport.Action"));
}

void InvestmentManagerWindow::changeEvent(QEvent* event) {
  // State changes and resizes are both passed to mState, which closeEvent hands over when the
  // frame is stored.
  if (event->type() == QEvent::WindowStateChange) mState.StateChanged(windowState());
  ButtonResultWindow::changeEvent(event);
}

void InvestmentManagerWindow::resizeEvent(QResizeEvent* event) {
  mState.Resized(windowState());
  ButtonResultWindow::resizeEvent(event);
}

void InvestmentManagerWindow::closeEvent(QCloseEvent* event) {
  Preferences::StoreFrameOf(*this, QLatin1String(kPrefix), mState);
  // Records who set the width, the user or the window. Open reads this back to decide whether the
  // width is kept or chosen again to suit the texts.
  Preferences::InvestmentManagerWindowWidthBy = Investments::WidthOwnerValue(
      Investments::WidthOwnerToStore(Preferences::InvestmentManagerWindowWidth, mWidthSet));
  ButtonResultWindow::closeEvent(event);
}

namespace Entities {

// Makes the window available by name, so other code can open it without knowing its class. Must
// run before the first such request. Each call of the registered function creates a new window
// without a parent.
void InstallInvestmentWindows() {
  UI::windowOpeners().Register<UI::MakeResultWindow>(
      QStringLiteral("InvestmentManagerWindow"),
      []() -> ButtonResultWindow* { return new InvestmentManagerWindow; });
}

}  // namespace Entities
