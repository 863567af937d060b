// File > New account in a running main window, typed as a French user types an opening
// balance: what reaches the data file and what the sidebar then shows.
#include <sqlite3.h>

#include <QApplication>
#include <QLocale>
#include <QTest>

#include "../WindowLifeFixture.h"
#include "TestSupport.h"
#include "entities/AccountWindow.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomListBox.h"

namespace {

class NewAccountBalanceTest : public ProgramWindowsTest {
 protected:
  void TearDown() override {
    QLocale::setDefault(QLocale::c());
    ProgramWindowsTest::TearDown();
  }
  // The account's ID and opening balance as the file holds them, through a connection of its own.
  static std::pair<qint64, double> storedBalance(const QString& path, const QString& name) {
    sqlite3* file = nullptr;
    std::pair<qint64, double> out{-1, 0};
    if (sqlite3_open_v2(path.toUtf8().constData(), &file, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(file, "SELECT ID, InitialBalance FROM Accounts WHERE Name = ?", -1, &st,
                         nullptr);
      const QByteArray n = name.toUtf8();
      sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW)
        out = {sqlite3_column_int64(st, 0), sqlite3_column_double(st, 1)};
      sqlite3_finalize(st);
    }
    sqlite3_close(file);
    return out;
  }
  static QString sidebarFigure(MainWindow* w, qint64 account) {
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->SidebarRowTag(row) == SidebarTag::account(account))
        return w->ShortcutsList->Cell(row, 1);
    return {};
  }
};

TEST_F(NewAccountBalanceTest, aBalanceGroupedWithAPlainBlankIsStoredAndShownAsTyped) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  const QString path = makeDataFile(QStringLiteral("Maison.cwd"));
  app().InitialFilename = path;
  MainWindow* w = startWindow();
  app().InitialFilename.clear();
  int editors = 0;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* editor = qobject_cast<Entities::AccountWindow*>(shown);
    ASSERT_TRUE(editor);
    ++editors;
    ASSERT_TRUE(TestSupport::activateWindow(editor));
    QTest::keyClicks(editor->NameField, QStringLiteral("Livret"));
    CustomAmountField* balance = editor->InitialBalanceField;
    balance->setFocus(Qt::TabFocusReason);
    QTest::keyClick(balance, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(balance, QStringLiteral("2 500,75"));
    QTest::keyClick(balance, Qt::Key_Tab);
    EXPECT_EQ(balance->text(), QStringLiteral("2500,75"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A refusal would leave the editor open; closing it keeps the test from waiting.
    if (editor->isVisible()) editor->close();
  });
  ASSERT_TRUE(app()._FileNewAccount_Action());
  EXPECT_EQ(editors, 1);
  const auto [id, stored] = storedBalance(path, QStringLiteral("Livret"));
  ASSERT_GT(id, 0) << "recorded";
  EXPECT_DOUBLE_EQ(stored, 2500.75);
  // The sidebar shows the figure grouped in the locale's own way: compared without blanks.
  QString figure;
  EXPECT_TRUE(QTest::qWaitFor([&] {
    figure = sidebarFigure(w, id);
    figure.remove(QLatin1Char(' ')).remove(QChar(0x202f)).remove(QChar(0x00a0));
    return figure.contains(QStringLiteral("2500,75"));
  })) << figure.toStdString();
}

}  // namespace
