#include "importexport/DuplicateTransactionsWindow.h"

#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <algorithm>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/WindowGeometry.h"
#include "ui/WindowFrames.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/currency/Currency.h"
#include "platform/listbox/CellGraphics.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/ReadingOrder.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

namespace {

constexpr const char* kPrefix = "DuplicatesWindow";

// A legend swatch: its fill is the colour the list paints that side's cells with.
QFrame* makeSwatch(QWidget* parent, const QColor& fill) {
  auto* swatch = new QFrame(parent);
  swatch->setFrameShape(QFrame::NoFrame);
  swatch->setAutoFillBackground(true);
  QPalette p = swatch->palette();
  p.setColor(QPalette::Window, fill);
  swatch->setPalette(p);
  return swatch;
}

QColor fillOf(const QFrame* swatch) { return swatch->palette().color(QPalette::Window); }
QColor textOf(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

void setTextColour(QLabel* label, const QColor& colour) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
}

// Every word capitalised, whatever the language: the legend's own rule.
QString plainTitleCase(const QString& text) {
  QString out = text;
  bool start = true;
  for (QChar& c : out) {
    if (c.isSpace()) {
      start = true;
    } else if (start) {
      c = c.toUpper();
      start = false;
    }
  }
  return out;
}

bool isNewSide(int column) { return column == 3 || column == 5 || column == 7; }
bool isExistingSide(int column) { return column == 4 || column == 6 || column == 8; }

}  // namespace

DuplicateTransactionsWindow::DuplicateTransactionsWindow(
    qint64 accountId, const QList<qint64>& newIds, const QList<qint64>& existingIds,
    const std::optional<QList<qint64>>& splitIds, QWidget* parent)
    : ButtonResultWindow(parent), mAccountId(accountId) {
  setObjectName(QStringLiteral("DuplicateTransactionsWindow"));
  setWindowTitle(Strings::kDuplicateTransaction());
  Platform::AnchorLayout* layout = SetUpResizableFrame(QSize(764, 546), QSize(64, 64));
  // Left only through OK: no close or minimise box, a zoom box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMaximizeButtonHint);
  using namespace Platform;

  OKButton = new CustomPushButton(Strings::kOK(), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  layout->Place(OKButton, {664, 505, 80, 22}, AnchorRight | AnchorBottom);

  Label1 = new QLabel(Strings::kPossibleDuplicateTransactionsFound(), this);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->Place(Label1, {20, 14, 724, 57}, AnchorLTR);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  layout->Place(OKCancelButtonsContainer1, {523, 80, 221, 32}, AnchorTop | AnchorRight);
  // Return belongs to OK alone: the bulk buttons are plain.
  for (QPushButton* b : {static_cast<QPushButton*>(OKCancelButtonsContainer1->OKButton()),
                         static_cast<QPushButton*>(OKCancelButtonsContainer1->CancelButton())}) {
    b->setDefault(false);
    b->setAutoDefault(false);
  }
  OKButton->setDefault(true);

  TxList = new CustomListBox(this);
  TxList->setObjectName(QStringLiteral("TxList"));
  TxList->HasHeader(true);
  TxList->ColumnsResizable(true);
  TxList->RowSelectionType(Platform::ListBox::SelectionSingle);
  TxList->HasBorder(true);
  TxList->AutoHideScrollbars(true);
  // The columns are as wide as their texts, within the list's width (the widest cut with
  // "…"); a column the user widens past the edge is reached by scrolling sideways.
  TxList->ScrollBarHorizontal(true);
  TxList->HasCustomBgColor = true;
  TxList->HasCustomTextColor = true;
  TxList->HasCustomTextSize = true;
  TxList->HasCustomVerticalGridLines = true;
  layout->Place(TxList, {20, 124, 724, 368}, AnchorAll);

  lblAccount = new AmpersandSafeLabel(QString(), this);
  lblAccount->setObjectName(QStringLiteral("lblAccount"));
  QFont accountFont = lblAccount->font();
  accountFont.setBold(true);
  accountFont.setUnderline(true);
  accountFont.setPointSize(16);
  lblAccount->setFont(accountFont);
  // As wide as the room before the buttons: a long name ends in "…" there.
  layout->Place(lblAccount, {20, 84, 484, 20}, AnchorLTR);

  rectOriginal = makeSwatch(this, QColor(0, 252, 255));
  rectOriginal->setObjectName(QStringLiteral("rectOriginal"));
  layout->Place(rectOriginal, {194, 503, 190, 29}, AnchorLeft | AnchorBottom);
  lblOriginal = new QLabel(QLatin1Char('*') + plainTitleCase(Strings::kExistingTransaction()),
                           rectOriginal);
  lblOriginal->setObjectName(QStringLiteral("lblOriginal"));
  lblOriginal->setAlignment(Qt::AlignCenter);
  lblOriginal->setGeometry(10, 4, 169, 20);
  setTextColour(lblOriginal, QColor(4, 50, 255));

  rectNew = makeSwatch(this, QColor(0, 143, 81));
  rectNew->setObjectName(QStringLiteral("rectNew"));
  layout->Place(rectNew, {20, 503, 170, 29}, AnchorLeft | AnchorBottom);
  lblNew = new QLabel(QLatin1Char('*') + plainTitleCase(Strings::kNewTransaction()), rectNew);
  lblNew->setObjectName(QStringLiteral("lblNew"));
  lblNew->setAlignment(Qt::AlignCenter);
  lblNew->setGeometry(10, 4, 149, 20);
  setTextColour(lblNew, QColor(255, 255, 255));

  // Tab goes as the eye does: Clear and All on their line, the list, then OK.
  UI::TabInReadingOrder(*this, {OKButton, OKCancelButtonsContainer1->OKButton(),
                                OKCancelButtonsContainer1->CancelButton(), TxList});

  TxList->onCellBackgroundPaint = [this](Platform::CellGraphics& g, int row, int column) {
    if (row < 0 || row >= TxList->RowCount()) return false;
    if (isNewSide(column) || isExistingSide(column)) {
      g.ForeColor(fillOf(isNewSide(column) ? rectNew : rectOriginal));
      g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
  };
  TxList->onCellTextPaint = [this](Platform::CellGraphics& g, int row, int column, int, int) {
    if (isNewSide(column)) {
      g.ForeColor(textOf(lblNew));
    } else if (isExistingSide(column)) {
      g.ForeColor(textOf(lblOriginal));
    } else if (column == 2) {
      // The amounts follow the appearance at each paint.
      const bool dark = app().IsBlackMode();
      const bool debit = TxList->Cell(row, column).contains(QLatin1Char('-'));
      g.ForeColor(Preferences::ToQColor(
          debit ? (dark ? Preferences::DebitColorDark : Preferences::DebitColor)
                : (dark ? Preferences::CreditColorDark : Preferences::CreditColor)));
    }
    return false;
  };

  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { SetAllChecks(true); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { SetAllChecks(false); });

  // Filled while it is built, so the list is complete when the constructor returns; a failed
  // query has been shown and leaves the construction.
  Populate(newIds, existingIds, splitIds);
}

void DuplicateTransactionsWindow::Populate(const QList<qint64>& newIds,
                                           const QList<qint64>& existingIds,
                                           const std::optional<QList<qint64>>& splitIds) {
  TxList->ColumnCount(9);
  TxList->Heading(0, QStringLiteral(" "));
  TxList->Heading(1, QStringLiteral("#"));
  const QStringList headings{Strings::kAmount(),        Strings::kNewDate(),
                             Strings::kExistingDate(),  Strings::kNewPayee(),
                             Strings::kExistingPayee(), Strings::kNewMemo(),
                             Strings::kExistingMemo()};
  for (int c = 0; c < headings.size(); ++c) TxList->Heading(c + 2, UI::SmartTitleCase(headings[c]));
  TxList->ColumnType(0, Platform::ListBox::TypeCheckBox);

  Data::CWDatabase& db = *app().MainDatabase;
  lblAccount->SetText(db.GenerateAccountName(mAccountId, false));

  const QString select = QStringLiteral(
      "SELECT ID, AccountID, Number, Withdrawal, Deposit, TransactionDate, PayeeID, Memo FROM "
      "Transactions WHERE ID = ?");
  // Arrays of different lengths never come from a scan; the shortest bounds the pairs.
  qsizetype count = std::min(newIds.size(), existingIds.size());
  if (splitIds) count = std::min(count, splitIds->size());
  QList<ImportExport::PairedRows> sides;
  QHash<qint64, QString> payeeNames;
  // The pairs' reads share one transaction: each would otherwise take the file's lock anew.
  Data::Transaction reads(db);
  for (qsizetype i = 0; i < count; ++i) {
    auto fresh = db.SQLSelectSafe(select, {newIds[i]});
    if (fresh->AfterLastRow()) continue;  // deleted since the scan: not listed
    auto kept = db.SQLSelectSafe(select, {existingIds[i]});
    const bool keptFound = !kept->AfterLastRow();
    const auto text = [](Platform::RecordSet& rs, bool found, const char* column) {
      return found ? rs.Field(QLatin1String(column)).StringValue() : QString();
    };
    const auto date = [](Platform::RecordSet& rs, bool found) {
      if (!found) return QString();
      const QDate d = rs.Field(QStringLiteral("TransactionDate")).DateValue();
      return d.isValid() ? UI::SafeShortDate(d) : QString();
    };
    const auto payee = [&](Platform::RecordSet& rs, bool found) {
      if (!found) return QString();
      // A statement names a few payees many times: each name is asked of the file once.
      const qint64 id = rs.Field(QStringLiteral("PayeeID")).IntegerValue();
      auto known = payeeNames.constFind(id);
      if (known == payeeNames.cend()) known = payeeNames.insert(id, db.GetPayeeName(id));
      return *known;
    };
    const auto amountOf = [](Platform::RecordSet& rs) {
      auto withdrawal = rs.Field(QStringLiteral("Withdrawal"));
      return withdrawal.IsNull() ? rs.Field(QStringLiteral("Deposit")).DoubleValue()
                                 : -withdrawal.DoubleValue();
    };
    const auto side = [&](Platform::RecordSet& rs, bool found) {
      ImportExport::PairedRow r;
      if (!found) return r;
      r.id = rs.Field(QStringLiteral("ID")).IntegerValue();
      r.accountId = rs.Field(QStringLiteral("AccountID")).IntegerValue();
      r.day = rs.Field(QStringLiteral("TransactionDate")).StringValue().left(10);
      r.amount = amountOf(rs);
      r.payeeId = rs.Field(QStringLiteral("PayeeID")).IntegerValue();
      r.memo = rs.Field(QStringLiteral("Memo")).StringValue();
      r.number = rs.Field(QStringLiteral("Number")).StringValue();
      return r;
    };
    const double amount = amountOf(*fresh);

    ImportExport::DuplicatePair pair;
    pair.newId = fresh->Field(QStringLiteral("ID")).IntegerValue();
    pair.existingId = existingIds[i];
    if (splitIds) pair.splitId = (*splitIds)[i];
    sides.append({side(*fresh, true), side(*kept, keptFound), pair.splitId.value_or(0)});

    TxList->AddRow(QStringList{
        QString(), text(*fresh, true, "Number"),
        UI::FormatAmount(Platform::Currency::fromDouble(amount), false, -1, {}, {}),
        date(*fresh, true), date(*kept, keptFound), payee(*fresh, true), payee(*kept, keptFound),
        text(*fresh, true, "Memo"), text(*kept, keptFound, "Memo")});
    const int row = TxList->LastIndex();
    TxList->RowTag(row, pair.rowTagText());
    if (const auto tag = pair.splitTagText()) TxList->CellTag(row, 0, *tag);
    mPairs.push_back(pair);
  }
  reads.commit();
  // A row the account already holds in every detail is ticked: OK as the window opens keeps
  // a file imported twice from counting twice.
  const QList<bool> ticks = ImportExport::ExactCopyTicks(mAccountId, sides);
  for (int row = 0; row < ticks.size() && row < TxList->RowCount(); ++row)
    TxList->CellCheck(row, 0, ticks[row]);

  FitColumns();
}

void DuplicateTransactionsWindow::FitColumns() {
  // The check box its own width; the numbers, amounts and dates as wide as their texts; the
  // payees and memos share the rest, a text short of room ending in "…" inside its column, never
  // at the list's edge. The list keeps the rule as the window is resized.
  TxList->ColumnWidths(QStringLiteral("25,*,*,*,*,*,*,*,*"));
  QList<bool> empty;
  QHash<int, int> shortHeadings;
  for (int c = 0; c < TxList->ColumnCount(); ++c) {
    bool none = true;
    for (int row = 0; row < TxList->RowCount() && none; ++row)
      none = TxList->CellRef(row, c).isEmpty();
    empty.append(none);
    shortHeadings.insert(c, UI::ShortHeadingWidth(*TxList, c));
  }
  UI::KeepTextsWhole(*TxList, ImportExport::DuplicatesColumnRoles(empty, shortHeadings));
}

void DuplicateTransactionsWindow::resizeEvent(QResizeEvent* event) {
  ButtonResultWindow::resizeEvent(event);
}

void DuplicateTransactionsWindow::showEvent(QShowEvent* event) {
  ButtonResultWindow::showEvent(event);
  const bool first = !mShown;
  mShown = true;
  // The pairs' payees and memos whole while the screen has room.
  UI::WidenForColumns(*this, *TxList, mWidthSet);
  if (!first || mWidthSet == -1) return;
  // At the width its pairs took, centred on the screen of the window it was opened from: grown
  // from where it was put first, it stood against the screen's edge (a frame the user left
  // stays where it was).
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  for (const QWidget* w : UI::windowList())
    if (!owner && w != this && w->isVisible() && w->windowHandle()) owner = w;
  const QScreen* screen = owner && owner->screen() ? owner->screen() : this->screen();
  if (!screen) return;
  setGeometry(UI::OpeningFrame(size(), std::nullopt, UI::NormalFrameBeside(owner),
                               screen->availableGeometry(), minimumSize()));
  UI::ReadFrameOnceFramed(*this);
}

void DuplicateTransactionsWindow::Open() {
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kAll()));
  OKCancelButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kClear()));

  // The list's appearance is chosen once, here.
  const bool dark = app().IsBlackMode();
  TxList->CustomBgColor = Preferences::ToQColor(dark ? Preferences::BackColorDark : Preferences::BackColor);
  TxList->CustomBgColor2 =
      Preferences::ToQColor(dark ? Preferences::BackColorDark2 : Preferences::BackColor2);
  TxList->CustomGridLineColor = dark ? QColor(76, 76, 76) : QColor(231, 233, 237);
  TxList->CustomTextColor =
      Preferences::ToQColor(dark ? Preferences::TextColorDark : Preferences::TextColor_);
  TxList->DefaultRowHeight(int(UI::GetTextSizePreferenceRowHeight()));
  TxList->CustomTextSize = UI::GetTextSizePreference(false);
  TxList->Bold(Preferences::TextBold);
  // Fitted again in the text size just set, so no cell is cut.
  FitColumns();
  TxList->InvalidateCell(-1, -1);

  const auto settings = Preferences::FrameSettingsOf(QLatin1String(kPrefix));
  if (const auto frame = Preferences::StoredFrameToApply(settings, minimumWidth(), minimumHeight(),
                                                         Preferences::MainScreenAvailableArea())) {
    setGeometry(int(frame->left), int(frame->top), int(frame->width), int(frame->height));
    mWidthSet = -1;  // the frame the user left it with keeps its width
  } else {
    mWidthSet = width();
  }
}

void DuplicateTransactionsWindow::closeEvent(QCloseEvent* event) {
  Preferences::StoreFrameOf(*this, QLatin1String(kPrefix));
  ButtonResultWindow::closeEvent(event);
}

void DuplicateTransactionsWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    OKButton_Action();
    return;
  }
  ButtonResultWindow::keyPressEvent(event);
}

std::vector<ImportExport::DuplicatePair> DuplicateTransactionsWindow::TickedPairs() const {
  std::vector<ImportExport::DuplicatePair> pairs = mPairs;
  for (int row = 0; row < int(pairs.size()) && row < TxList->RowCount(); ++row)
    pairs[row].ticked = TxList->CellCheck(row, 0);
  return pairs;
}

void DuplicateTransactionsWindow::SetAllChecks(bool checked) {
  for (int row = 0; row < TxList->RowCount(); ++row) TxList->CellCheck(row, 0, checked);
}

void DuplicateTransactionsWindow::OKButton_Action() {
  QList<qint64> deleted;
  try {
    // The copies taken out are told by the resolving, heard with the rest of the run's change
    // when it ends.
    deleted = ImportExport::ResolveDuplicates(*app().MainDatabase, mAccountId, TickedPairs(),
                                              Preferences::DontClearImportedTransaction);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper and rolled back; the ticks stay for another try
  }
  // Only a committed pass takes rows out of the run's imported ids.
  for (qint64 id : deleted) app().ImportedTransactionIDs.removeOne(id);
  ButtonResult = 0;
  close();
}

namespace ImportExport {

UI::ColumnRoles DuplicatesColumnRoles(const QList<bool>& empty,
                                      const QHash<int, int>& shortHeadings) {
  constexpr int kAll = 1 << 28;
  const QList<int> payees{5, 6}, memos{7, 8};
  UI::ColumnRoles roles({1, 2, 3, 4}, payees + memos, payees);
  const auto isEmpty = [&](int c) { return c < empty.size() && empty[c]; };
  if (std::none_of(roles.texts.begin(), roles.texts.end(), isEmpty)) return roles;
  // A column without a text gives its heading's room to the texts that have one: they claim
  // their whole texts first, the payees and memos alike.
  roles.readFirst.clear();
  for (const int c : roles.texts) {
    if (isEmpty(c)) {
      roles.yields.insert(c, shortHeadings.value(c));
    } else {
      roles.readFirst.append(c);
      roles.claim.insert(c, kAll);
    }
  }
  return roles;
}

void InstallDuplicatesWindow() {
  UI::windowOpeners().Register<UI::MakeDuplicatesWindow>(
      QStringLiteral("DuplicateTransactionsWindow"),
      [](qint64 accountId, const QList<qint64>& newIds,
         const QList<qint64>& existingIds) -> ButtonResultWindow* {
        return new DuplicateTransactionsWindow(accountId, newIds, existingIds);
      });
}

}  // namespace ImportExport
