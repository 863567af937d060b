// The bill-pay windows over the program's openers, against the local OFX server: one
// connection, one linked checking account, the bank's payees and payment records.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "DirectConnectFixture.h"
#include "app/App.h"
#include "online/directconnect/OnlineBillPayPayeeWindow.h"
#include "online/directconnect/OnlineBillPayPaymentWindow.h"
#include "online/directconnect/OnlineBillPayWindow.h"
#include "program/ProgramWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"
#include "datawindows/SmallControls.h"
#include "platform/timer/Timer.h"

// Runs the bill-pay windows through the program's own menu command against a local bank server.
// SetUp keeps the opener table, installs the real openers, links one account and gives the server
// two payees; TearDown closes the windows before that table and the base fixture go. A test opens
// the window with openBillPay, acts on its buttons, and judges the result by the requests the
// server received, read through requestKinds, lastRequest and field, and by the rows that rowsOf
// returns. Dialogs shown modally pass through settle before they are used.
class OnlineBillPayTest : public DirectConnectTest {
 protected:
  void SetUp() override {
    DirectConnectTest::SetUp();
    // A copy, taken before InstallProgramWindows changes the shared table; TearDown assigns it
    // back through the same reference.
    mSaved = UI::windowOpeners();
    Program::InstallProgramWindows();
    connection = addConnection();
    checking = linked(QStringLiteral("Checking"));
    server.recordedPayments = true;
    server.payees = {{"P1", "Water & Power", "Springfield", "IL", "62701", "555-0101"},
                     {"P2", "City Gas", "Shelbyville", "IL", "62565", "555-0102"}};
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->close();
    // Deferred deletions wait for the event loop, so they are carried out here, while the database
    // and server of the base fixture still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UI::windowOpeners() = mSaved;
    DirectConnectTest::TearDown();
  }

  // An account of the base currency linked to the connection (or another).
  qint64 linked(const QString& name, const QString& service = QStringLiteral("BANKING"),
                qint64 to = -1) {
    // A negative connection id means the fixture's own, so SetUp must have added the connection
    // before it links the account.
    const qint64 id = addLinkedAccount(to < 0 ? connection : to, name, service);
    db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET CurrencyID = (SELECT ID FROM Currencies "
                                      "WHERE BaseCurrency = 1) WHERE ID = ?"),
                       {id}, Data::CommitFlag::No);
    return id;
  }

  // Tools > Online bill pay; the window once its first synchronisation has ended.
  OnlineBillPayWindow* openBillPay() {
    // Counted before the command runs, so the wait below covers the two downloads of this opening,
    // payees and payments. The first account listed must therefore be one that sends both; with no
    // account listed there is nothing to wait for.
    const int before = int(server.requests().size());
    EXPECT_TRUE(app()._ToolsOnlineBillPay_Action());
    OnlineBillPayWindow* w = openWindow();
    if (!w) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    if (w->AccountPopup->count() > 0) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests().size() >= before + 2 && !w->ProgressWheel1->isVisible(); }));
    }
    return w;
  }
  static OnlineBillPayWindow* openWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<OnlineBillPayWindow*>(w); b && b->isVisible()) return b;
    return nullptr;
  }

  // The bank request of each body since `from`: PAYEESYNCRQ, PMTRQ, ...
  QStringList requestKinds(qsizetype from = 0) const {
    static const char* kKinds[] = {"PAYEESYNCRQ", "PMTSYNCRQ", "PMTMODRQ",  "PMTCANCRQ",
                                   "PAYEEMODRQ",  "PAYEEDELRQ", "PMTRQ", "PAYEERQ"};
    QStringList out;
    const QList<QByteArray> all = server.requests();
    for (qsizetype i = from; i < all.size(); ++i) {
      QString kind = QStringLiteral("?");
      // The first name found wins and a body with none of them gives "?". The angle brackets keep
      // PMTRQ from matching inside PMTSYNCRQ or PMTMODRQ.
      for (const char* k : kKinds)
        if (all[i].contains(QByteArray("<") + k + ">")) {
          kind = QLatin1String(k);
          break;
        }
      out << kind;
    }
    return out;
  }
  static QString field(const QByteArray& body, const QString& tag) {
    // The value ends at the next tag or line end, so no closing tag is needed. The first
    // occurrence counts, a missing tag gives an empty text, and entities such as &amp; stay
    // encoded.
    const QRegularExpression re(QStringLiteral("<%1>([^<\\r\\n]*)").arg(tag));
    return re.match(QString::fromUtf8(body)).captured(1).trimmed();
  }
  QByteArray lastRequest(const char* kind) const {
    const QList<QByteArray> all = server.requests();
    // Searched from the newest back; an empty result means that no such request was sent during
    // the whole test.
    for (qsizetype i = all.size() - 1; i >= 0; --i)
      if (all[i].contains(QByteArray("<") + kind + ">")) return all[i];
    return {};
  }
  static QStringList rowsOf(const CustomListBox* list) {
    QStringList out;
    for (int r = 0; r < list->RowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < list->ColumnCount(); ++c) cells << list->Cell(r, c);
      out << cells.join(u'|');
    }
    return out;
  }
  // A dialog shown modally: active, its payee download done.
  static void settle(QWidget* d) {
    EXPECT_TRUE(TestSupport::activateWindow(d));
    if (auto* p = qobject_cast<OnlineBillPayPaymentWindow*>(d)) {
      EXPECT_TRUE(QTest::qWaitFor([p] { return p->Timer1->RunMode() == 0; }));
    }
  }
  static void typeInto(QWidget* field, const QString& text) {
    // A plain QLineEdit selects its text on tab focus, so typing replaces it. A field that already
    // has the focus gets no such event, which is why callers select its text first.
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, text);
  }
  static void shot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("CW_SHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
  }

  qint64 connection = -1;
  qint64 checking = -1;
  UI::WindowOpeners mSaved;
};
