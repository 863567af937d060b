// The register's row of command buttons, its investment rows' texts and its end under the
// window manager: the demo's Brokerage and Wallet at the default size, maximized and at
// 1024×700.
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

namespace {

enum class Size { Default, Maximized, Small };

class RegisterButtonRowTest : public ColumnsRoomTest {
 protected:
  static void sizeTo(MainWindow* w, Size size) {
    if (size == Size::Maximized)
      maximizeAndWait(w);
    else if (size == Size::Small)
      restoreAndSize(w, 1024, 700);
    else
      restoreAndSize(w, MainWindow::kDesignWidth, 0);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
  }
  static void open(MainWindow* w, const QString& name) {
    clickSidebarRow(w, name);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
  }
  static QRect inWindow(const QWidget* control, const MainWindow* w) {
    return {control->mapTo(w, QPoint()), control->size()};
  }
  static void savePicture(const QString& what, Size size) {
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("%1-%2").arg(what).arg(int(size)));
  }
};

// Every command button that shows stands whole, over no other button and before Advanced
// Find; those with no room are what "»" lists, in their order, and Portfolio chosen there opens
// as its button does.
TEST_F(RegisterButtonRowTest, theCommandButtonsShowWholeAndTheRestAreBehindTheExtensionButton) {
  MainWindow* w = openDemo(false);
  RegisterPage& page = *w->registerPage();
  for (const Size size : {Size::Default, Size::Maximized, Size::Small}) {
    SCOPED_TRACE(int(size));
    sizeTo(w, size);
    for (const char* account : {"Brokerage", "Checking"}) {
      SCOPED_TRACE(account);
      open(w, QString::fromLatin1(account));
      const QList<MyBevelButton*> row = page.CommandRow();
      EXPECT_EQ(row.contains(page.PortfolioButton), QByteArray(account) == "Brokerage");
      QList<const QWidget*> shown;
      QStringList behind;
      for (MyBevelButton* b : row) {
        if (b->isVisible())
          shown << b;
        else
          behind << b->text().remove(QChar(0x25BE)).trimmed();
      }
      EXPECT_EQ(shown.size(), page.CommandButtonsShown());
      // The shown ones are the first of the row.
      for (int i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], row[i]);
      EXPECT_EQ(page.MoreButton->isVisible(), !behind.isEmpty());
      if (page.MoreButton->isVisible()) shown << page.MoreButton;
      shown << w->btnFind;
      const QRect pageRect = inWindow(&page, w);
      for (int i = 0; i < shown.size(); ++i) {
        const QRect a = inWindow(shown[i], w);
        EXPECT_TRUE(pageRect.contains(a)) << shown[i]->objectName().toStdString();
        for (int j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(a.intersects(inWindow(shown[j], w)))
              << shown[i]->objectName().toStdString() << " over "
              << shown[j]->objectName().toStdString();
      }
      if (!behind.isEmpty()) {
        QStringList listed;
        Pages::SetPopupAnswer([&](QWidget* under, const QList<Pages::PopupItem>& items) {
          EXPECT_EQ(under, page.MoreButton);
          for (const auto& item : items) listed << item.text;
          return std::optional<int>();
        });
        page.MoreButton->Push();
        Pages::SetPopupAnswer({});
        EXPECT_EQ(listed, behind);
      }
      savePicture(QStringLiteral("buttons-%1").arg(QLatin1String(account)), size);
    }
  }
  // Narrow enough that Portfolio has no room, its item opens the securities as its button does.
  sizeTo(w, Size::Small);
  open(w, QStringLiteral("Brokerage"));
  ASSERT_FALSE(page.PortfolioButton->isVisible()) << page.CommandButtonsShown();
  int portfolio = -1;
  Pages::SetPopupAnswer([&](QWidget*, const QList<Pages::PopupItem>& items) {
    for (const auto& item : items)
      if (item.text == page.PortfolioButton->text()) portfolio = item.tag;
    return portfolio >= 0 ? std::optional<int>(portfolio) : std::nullopt;
  });
  bool opened = false;
  QObject::connect(page.PortfolioButton, &MyBevelButton::Action, [&] { opened = true; });
  // The securities' window opens modal: closed as soon as it shows.
  QString shownTitle;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shownTitle = modal->windowTitle();
      modal->close();
    }
  });
  closer.start(50);
  page.MoreButton->Push();
  closer.stop();
  Pages::SetPopupAnswer({});
  EXPECT_GE(portfolio, 0);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(shownTitle.isEmpty());
  QApplication::closeAllWindows();
}

// The demo's cash deposits into Brokerage name no security: they read as their payee, and no
// row of the register starts with a bare ":".
TEST_F(RegisterButtonRowTest, brokerageRowsNeverShowAnEmptyNameBeforeTheColon) {
  MainWindow* w = openDemo(false);
  open(w, QStringLiteral("Brokerage"));
  RegisterListBox& list = *w->registerPage()->RegisterList;
  const int payee = Preferences::PayeeColumnIndex();
  const int number = Preferences::NumberColumnIndex();
  int deposits = 0;
  for (int row = 0; row < list.RowCount(); ++row) {
    const QString text = list.Cell(row, payee);
    EXPECT_FALSE(text.trimmed().startsWith(QLatin1Char(':'))) << row << " " << text.toStdString();
    if (list.Cell(row, number) == Strings::kDeposit()) {
      ++deposits;
      EXPECT_EQ(text, QStringLiteral("Harbor Brokerage")) << row;
    }
  }
  EXPECT_GT(deposits, 0);
  QApplication::closeAllWindows();
}

// A register as it opens (at its end, or at the row a refresh selects), and scrolled to its
// end with the wheel, shows its top row whole under the heading; at the end its newest row
// shows whole at the bottom.
TEST_F(RegisterButtonRowTest, aRegisterAtItsEndShowsItsTopRowWhole) {
  MainWindow* w = openDemo(false);
  RegisterListBox& list = *w->registerPage()->RegisterList;
  for (const Size size : {Size::Default, Size::Maximized, Size::Small}) {
    SCOPED_TRACE(int(size));
    sizeTo(w, size);
    for (const char* account : {"Wallet", "Checking", "Brokerage"}) {
      SCOPED_TRACE(account);
      open(w, QString::fromLatin1(account));
      for (const bool byWheel : {false, true}) {
        if (byWheel) {
          list.verticalScrollBar()->setValue(0);
          const QPoint at = list.viewport()->rect().center();
          QScrollBar& bar = *list.verticalScrollBar();
          for (int notch = 0; notch < 5000 && bar.value() < bar.maximum(); ++notch) {
            QWheelEvent wheel(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(list.viewport(), &wheel);
          }
        }
        QScrollBar& bar = *list.verticalScrollBar();
        if (bar.maximum() == 0) continue;  // every row in view
        if (byWheel) {
          ASSERT_EQ(bar.value(), bar.maximum());
          const QRect last = list.visualRect(list.model()->index(list.RowCount() - 1, 0));
          EXPECT_LT(last.bottom(), list.viewport()->height());
        }
        const QModelIndex top = list.indexAt(QPoint(1, 0));
        ASSERT_TRUE(top.isValid());
        EXPECT_EQ(list.visualRect(top).top(), 0) << byWheel;
      }
      savePicture(QStringLiteral("end-%1").arg(QLatin1String(account)), size);
    }
  }
  QApplication::closeAllWindows();
}

}  // namespace
