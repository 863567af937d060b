/*
 * Shows the accounts a bank login offers and lets the user link each to an account of the data
 * file or unlink it. Clicks and keys only note a row and column and start a short timer;
 * Timer1_Action then picks linkRow or unlinkRow, which write the Accounts table and bring the row
 * up to date. mRowsCompleted holds the linked row numbers and mLinkedAccounts the ids of their
 * accounts, so both must change together with the tag in column 2.
 */
#include "online/directconnect/DirectConnectAccountsWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <memory>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "online/directconnect/DirectConnectPickAccountWindow.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/listbox/KeyText.h"
#include "platform/prompts/Prompts.h"
#include "ui/NamedQuestions.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

using DirectConnect::OfxAccount;

DirectConnectAccountsWindow::DirectConnectAccountsWindow(const QList<OfxAccount>& accounts,
                                                         qint64 connectionId, bool linkKnown,
                                                         QWidget* parent)
    : ButtonResultWindow(parent), mAccounts(accounts), mOFXConnectionID(connectionId) {
  setWindowTitle(QStringLiteral("Direct Connect"));
  // No close box: Finished is the way out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(600, 398);

  Label1 = new QLabel(Strings::kCoinwickHasFoundAccounts(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(20, 20, 560, 40);
  Label1->setWordWrap(true);

  AccountList = new CustomListBox(this);
  AccountList->setObjectName(QStringLiteral("AccountList"));
  AccountList->setGeometry(20, 72, 560, 281);
  AccountList->ColumnCount(3);
  AccountList->ColumnWidths(QStringLiteral("*,100,*"));
  AccountList->InitialValue(Strings::kOnlineAccount() + u'\t' + u' ' + u'\t' + Strings::kAccount());
  AccountList->HasHeader(true);
  AccountList->ScrollBarVertical(true);
  AccountList->ColumnsResizable(false);
  AccountList->RowSelectionType(Platform::ListBox::SelectionSingle);
  AccountList->RequiresSelection(false);
  AccountList->setFocusPolicy(Qt::StrongFocus);

  DoneButton = new CustomPushButton(Strings::kFinished(), this);
  // Object names are set on the controls so that they can be found by name from outside this
  // class.
  DoneButton->setObjectName(QStringLiteral("DoneButton"));
  DoneButton->setGeometry(500, 365, 80, 20);
  // Neither default nor auto-default, so Return in the list is left to AccountList_KeyDown and
  // does not press Finished.
  DoneButton->setAutoDefault(false);
  DoneButton->setDefault(false);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(100);
  // One shot per start: each click or key press leads to one action, and starting again within the
  // 100 ms only restarts the wait.
  Timer1->setSingleShot(true);

  AccountList->onOpen = [this] { AccountList_Open(); };
  AccountList->onChange = [this] { AccountList_Change(); };
  AccountList->onCellBackgroundPaint = [this](Platform::CellGraphics& g, int row, int column) {
    return AccountList_CellBackgroundPaint(g, row, column);
  };
  AccountList->onCellTextPaint = [this](Platform::CellGraphics& g, int row, int column, int x,
                                        int y) {
    return AccountList_CellTextPaint(g, row, column, x, y);
  };
  AccountList->onMouseDown = [this](int x, int y) { return AccountList_MouseDown(x, y); };
  AccountList->onKeyDown = [this](const QString& key) { return AccountList_KeyDown(key); };
  // The ring around the keyboard row is painted only while the list has focus, so gaining or
  // losing focus needs a repaint.
  AccountList->onGotFocus = [this] { AccountList->InvalidateCell(-1, -1); };
  AccountList->onLostFocus = [this] { AccountList->InvalidateCell(-1, -1); };
  connect(Timer1, &QTimer::timeout, this, &DirectConnectAccountsWindow::Timer1_Action);
  connect(DoneButton, &QPushButton::clicked, this, &DirectConnectAccountsWindow::DoneButton_Action);

  Data::CWDatabase* db = app().MainDatabase.get();
  for (qsizetype i = 0; i < mAccounts.size(); ++i) {
    const OfxAccount& a = mAccounts[i];
    // Row i is made from mAccounts[i], and linkRow relies on that match. Trimming removes the
    // joining space when the name or the number is empty.
    AccountList->AddRow(QStringList{(a.name + u' ' + a.accountnumber).trimmed(),
                                    QStringLiteral(" "), QStringLiteral(" ")});
    // When linkKnown is false, or no data file is open, the rows start out unlinked whatever the
    // Accounts table holds.
    if (!linkKnown || !db) continue;
    // Both sides are put in upper case, so a number stored as ab12 matches AB12 from the bank.
    // Only the first account found is taken.
    Data::RecordSetPtr rs = db->SQLSelectSafe(
        QStringLiteral("SELECT ID, Name FROM Accounts WHERE UPPER(OfxAccountNumber) = ?"),
        {a.accountnumber.toUpper()});
    if (!rs || rs->AfterLastRow()) continue;
    const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
    mRowsCompleted.append(i);
    mLinkedAccounts.append(id);
    AccountList->Cell(int(i), 2, rs->Field(QStringLiteral("Name")).StringValue());
    // The tag carries the account id that unlinkRow later reads; the cell's text is only for
    // display.
    AccountList->CellTag(int(i), 2, id);
  }
}

void DirectConnectAccountsWindow::AccountList_Open() {
  AccountList->AutoHideScrollbars(true);
  // Sorting is turned off because mRowsCompleted and mAccounts go by row number; a reordered list
  // would link the wrong bank account.
  for (int c = 0; c < 3; ++c) AccountList->HeaderType(c, Platform::ListBox::HeaderNotSortable);
}

void DirectConnectAccountsWindow::AccountList_Change() {
  // Keeps the list without a selected row. The check also ends the recursion should clearing the
  // selection report another change.
  if (AccountList->ListIndex() != -1) AccountList->ListIndex(-1);
}

bool DirectConnectAccountsWindow::AccountList_CellBackgroundPaint(Platform::CellGraphics& g,
                                                                  int row, int column) {
  if (column < 0 || column > 2 || row < 0 || row > AccountList->RowCount() - 1) return false;
  g.ForeColor(QColor(255, 255, 255));
  g.FillRect(0, 0, g.Width(), g.Height());
  // The middle column is drawn as a button, 4 pixels in from each side: in a cell 100 wide it
  // covers 92. The keyboard ring lies one pixel further out, at 3 with a width of 94.
  if (column == 1) {
    g.ForeColor(QColor(76, 121, 204));
    g.FillRoundRect(4, 1, g.Width() - 8, g.Height() - 2, 5, 5);
    if (row == mKeyRow && AccountList->hasFocus()) {
      g.ForeColor(QColor(24, 56, 120));
      g.DrawRoundRect(3, 0, g.Width() - 6, g.Height(), 5, 5);
    }
  }
  return true;
}

bool DirectConnectAccountsWindow::AccountList_CellTextPaint(Platform::CellGraphics& g, int row,
                                                            int column, int, int) {
  if (column == 0 || column == 2) {
    g.ForeColor(QColor(0, 0, 0));
    // Only the colour is set here; the list draws the account names itself.
    return false;
  }
  if (column != 1) return false;
  g.ForeColor(QColor(255, 255, 255));
  const QString label = RowCompleted(row) ? Strings::kUnlink() : Strings::kLink();
  // Weight and size are set before the label is measured, so the centring uses the font it is
  // drawn in. A label 40 wide in a cell of 100 starts at 50 - 20 = 30.
  g.Bold(true);
  g.TextSize(10);
  g.DrawString(label, g.Width() / 2 - g.StringWidth(label) / 2, g.Height() / 2 + g.TextHeight() / 4);
  return false;
}

bool DirectConnectAccountsWindow::AccountList_MouseDown(int x, int y) {
  // A press on the scroll bar's strip is not taken, so scrolling does not link or unlink a row.
  if (x >= AccountList->width() - AccountList->VerticalScrollbarWidth()) return false;
  Row = AccountList->RowFromXY(x, y);
  Column = AccountList->ColumnFromXY(x, y);
  // The action waits for the timer, so this handler returns before a question or the account
  // picker opens.
  Timer1->start();
  return true;
}

bool DirectConnectAccountsWindow::AccountList_KeyDown(const QString& key) {
  const int code = Platform::keyCode(key);
  const qint64 rows = AccountList->RowCount();
  if (rows == 0) return false;
  if (code == Platform::Keys::Up || code == Platform::Keys::Down) {
    // Held within the list: Up on row 0 stays at 0, and with three rows Down on row 2 stays at 2.
    mKeyRow = qBound<qint64>(0, mKeyRow + (code == Platform::Keys::Up ? -1 : 1), rows - 1);
    AccountList->InvalidateCell(-1, -1);
    return true;
  }
  if (key == u" " || code == Platform::Keys::Return || code == Platform::Keys::Enter) {
    // Acts as a click on the button of the keyboard row. Bounded again, so the row lies within the
    // list whatever mKeyRow holds.
    Row = qBound<qint64>(0, mKeyRow, rows - 1);
    Column = 1;
    Timer1->start();
    return true;
  }
  return false;
}

void DirectConnectAccountsWindow::Timer1_Action() {
  // A click is stored unchecked, so a press outside the rows or on a name column is dropped here.
  if (Row < 0 || Row > AccountList->RowCount() - 1) return;
  if (Column != 1) return;
  if (!RowCompleted(Row))
    linkRow();
  else
    unlinkRow();
}

void DirectConnectAccountsWindow::linkRow() {
  // At most one picker is open at a time; a second request brings the open one to the front.
  for (QWidget* w : UI::windowList()) {
    if (qobject_cast<DirectConnectPickAccountWindow*>(w) && w->isVisible()) {
      w->raise();
      w->activateWindow();
      return;
    }
  }
  const OfxAccount bank = mAccounts.value(Row);
  auto pick = std::make_unique<DirectConnectPickAccountWindow>(
      mLinkedAccounts, bank.accountServiceType, bank.name, bank.accountnumber);
  UI::OpenWindow(pick.get(), true, false, this);
  // A ButtonResult of 0 is the confirmed choice; anything else leaves the row and the database as
  // they were.
  if (!pick || pick->ButtonResult != 0) return;
  const qint64 id = pick->RowTag;
  const QDate start = pick->StartDate.date();
  Data::CWDatabase& db = *app().MainDatabase;
  {
    // Bank texts go in as bound values, so a quote in them is stored as sent.
    Data::Transaction t(db);
    // Each update is told not to commit by itself, so the six link columns become lasting together
    // at the commit below.
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET OFXConnectionID = ? WHERE ID = ?"),
                      {mOFXConnectionID, id}, Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET OfxAccountNumber = ? WHERE ID = ?"),
                      {bank.accountnumber, id}, Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET OfxRoutingNumber = ? WHERE ID = ?"),
                      {bank.routingnumber, id}, Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET OfxBankAccountType = ? WHERE ID = ?"),
                      {bank.bankAccountType, id}, Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET OfxAccountServiceType = ? WHERE ID = ?"),
                      {bank.accountServiceType, id}, Data::CommitFlag::No);
    // SQL ignores case in column names, so this is the OfxLastDate that LookupAccountConnection
    // reads. The chosen day is thus where the first download starts.
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET OFXLastDate = ? WHERE ID = ?"),
                      {start.toString(QStringLiteral("yyyy-MM-dd")), id}, Data::CommitFlag::No);
    t.commit();
  }
  // The window's own state changes only after the commit, so a row does not show a link that was
  // not stored.
  mRowsCompleted.append(Row);
  mLinkedAccounts.append(id);
  AccountList->Cell(int(Row), 2, db.GenerateAccountName(id, false));
  AccountList->CellTag(int(Row), 2, id);
  AccountList->InvalidateCell(int(Row), 1);
  AccountList->InvalidateCell(int(Row), 2);
}

void DirectConnectAccountsWindow::unlinkRow() {
  // Taken from the tag before anything is cleared, since the tag is the row's only record of which
  // account it is linked to.
  const qint64 id = AccountList->CellTag(int(Row), 2).toLongLong();
  if (!UI::YesNoAbout(
          Strings::kAreYouSureYouWantToProceed(),
          UI::UnlinkAccountNote(AccountList->Cell(int(Row), 2), AccountList->Cell(int(Row), 0)),
          true, Platform::MessageIcon::Information))
    return;
  Data::CWDatabase& db = *app().MainDatabase;
  {
    Data::Transaction t(db);
    // The id is a number turned into text, so joining it to the SQL can add only digits and a
    // sign.
    const QString idText = QString::number(id);
    db.SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET OFXConnectionID = NULL WHERE ID = ") + idText,
        Data::CommitFlag::No);
    db.SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET OFXAccountNumber = NULL WHERE ID = ") + idText,
        Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET OFXLastDate = NULL WHERE ID = ") + idText,
                      Data::CommitFlag::No);
    // Connection, number and last date are cleared together. The routing number and the two type
    // columns keep their values, and linkRow writes them anew.
    t.commit();
  }
  // Needed for DoneButton_Action, which counts on this list to know whether a link is left. It
  // also frees the account in the list given to the next picker.
  mLinkedAccounts.removeOne(id);
  AccountList->Cell(int(Row), 2, QString());
  AccountList->CellTag(int(Row), 2, QString());
  AccountList->CellTag(int(Row), 1, QString());
  AccountList->InvalidateCell(int(Row), 1);
  AccountList->InvalidateCell(int(Row), 2);
  mRowsCompleted.removeOne(Row);
}

void DirectConnectAccountsWindow::DoneButton_Action() {
  // Finished is refused while there are rows but no link. An empty list may be closed, as there is
  // nothing to link.
  if (mLinkedAccounts.isEmpty() && AccountList->RowCount() > 0) {
    Platform::msgBox(Strings::kYouMustLinkAtLeastOneAccount(), {}, Platform::MessageIcon::None);
    return;
  }
  ButtonResult = 0;
  close();
}

void DirectConnectAccountsWindow::Event_Close() {
  // A picker still visible is closed along with this window. One is enough, since linkRow opens no
  // second.
  for (QWidget* w : UI::windowList()) {
    if (qobject_cast<DirectConnectPickAccountWindow*>(w) && w->isVisible()) {
      w->close();
      return;
    }
  }
}

void DirectConnectAccountsWindow::closeEvent(QCloseEvent* event) {
  ButtonResultWindow::closeEvent(event);
  // The base class may refuse the close; the picker is then left open too.
  if (event->isAccepted()) Event_Close();
}
