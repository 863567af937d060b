// The page tests' fixture: a main window shown at a chosen content size, a real data file in the
// test's folder, pop-up menus answered from a script with a record of what they offered, and
// where a control lies in the window.
#pragma once

#include <QApplication>
#include <QMenuBar>
#include <QPalette>
#include <QTest>
#include <QTimer>
#include <memory>

#include "TestSupport.h"
#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "mainwindow/pages/ReportsPage.h"

namespace PagesTest {

class PageFixture : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    Preferences::ResetAllToDefaults();
    // A fixture before may have installed the program's report starters; a page test starts
    // without them.
    ReportsPage::SetReportBuilder({});
    ReportsPage::SetDrillDownReports({}, {});
    ReportsPage::SetChartRedrawer({});
    Pages::SetPopupAnswer([this](QWidget* control, const QList<Pages::PopupItem>& items) {
      menus.append({control, items});
      if (popupAnswers.isEmpty()) return std::optional<int>();
      return popupAnswers.takeFirst();
    });
  }
  void TearDown() override {
    Pages::SetPopupAnswer({});
    window.reset();
    app().MainDatabase.reset();
    app().CloudSignedIn = false;
    IsolatedTest::TearDown();
  }

  void makeWindow() { window = std::make_unique<MainWindow>(); }

  // Shows the window with its content area at the given size.
  void showAt(int width, int height) {
    if (!window) makeWindow();
    window->show();
    // The first activation places the window and the splitters: under load it can come late
    // and move them in the middle of a measurement, so it is waited for.
    if (!window->isActiveWindow()) {
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 30000));
    }
    window->resize(width, height + window->menuBar()->height());
    // The rules of a size's last change (the page splitters, the sidebar) run once the window
    // has kept it for a moment; a measurement taken before them could see them land midway.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const auto* resized = window->findChild<QTimer*>(QStringLiteral("ResizedTimer"));
          return !resized || !resized->isActive();
        },
        30000));
    QCoreApplication::processEvents();
    ASSERT_EQ(window->centralWidget()->size(), QSize(width, height));
  }

  void showPage(int page) {
    window->MainPanel->setCurrentIndex(page);
    QCoreApplication::processEvents();
  }

  // The control's rectangle in the window's content coordinates.
  QRect inWindow(const QWidget* control) const {
    return QRect(control->mapTo(window->centralWidget(), QPoint(0, 0)), control->size());
  }

  void openFile(const QString& name = QStringLiteral("Household.cwd")) {
    auto db = std::make_shared<Data::CWDatabase>();
    db->setDatabaseFile(tempPath(name));
    ASSERT_TRUE(db->CreateDatabaseFile());
    for (const QString& sql : Data::schemaCreateTableStatements())
      db->SQLExecuteSafe(sql, Data::CommitFlag::No);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Hollenmark (ID) VALUES (1)"),
                       Data::CommitFlag::No);
    app().MainDatabase = db;
  }

  struct Menu {
    QWidget* control;
    QList<Pages::PopupItem> items;
  };
  QList<Menu> menus;
  QList<std::optional<int>> popupAnswers;
  std::unique_ptr<MainWindow> window;
};

// The dark appearance the picture tests switch to.
inline QPalette DarkPalette(const QPalette& light) {
  QPalette p = light;
  p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
  p.setColor(QPalette::ButtonText, Qt::white);
  // The roles a dark system palette sets too: field hints and frames stay visible.
  p.setColor(QPalette::PlaceholderText, QColor(0x8C, 0x8C, 0x8C));
  p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
  p.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
  p.setColor(QPalette::Mid, QColor(0x38, 0x38, 0x38));
  p.setColor(QPalette::Dark, QColor(0x60, 0x60, 0x60));
  p.setColor(QPalette::AlternateBase, QColor(0x28, 0x28, 0x28));
  return p;
}

// Where a page control lies at the design size in window content coordinates: the page area
// starts 70 points higher than in the design, and grows 70 points, so a control anchored to the
// top and bottom grows with it and one anchored to the bottom alone keeps its design place.
inline QRect atDesignSize(const QRect& design, Platform::Anchors anchors) {
  QRect r = design.translated(0, -70);
  if (anchors & Platform::AnchorBottom) {
    if (anchors & Platform::AnchorTop)
      r.setHeight(r.height() + 70);
    else
      r.translate(0, 70);
  }
  return r;
}

// And when the window is dw wider and dh taller than the design.
inline QRect atLargerSize(const QRect& design, Platform::Anchors anchors, int dw, int dh) {
  QRect r = atDesignSize(design, anchors);
  using namespace Platform;
  if ((anchors & AnchorRight) && (anchors & AnchorLeft))
    r.setWidth(r.width() + dw);
  else if (anchors & AnchorRight)
    r.translate(dw, 0);
  if ((anchors & AnchorBottom) && (anchors & AnchorTop))
    r.setHeight(r.height() + dh);
  else if (anchors & AnchorBottom)
    r.translate(0, dh);
  return r;
}

}  // namespace PagesTest
