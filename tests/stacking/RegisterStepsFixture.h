// Steps the register's window tests take as a user does: an account opened through the sidebar,
// a heading's edge dragged with the mouse, the program started again with the settings it left.
#pragma once

#include <QCoreApplication>
#include <QHeaderView>
#include <QList>
#include <QString>
#include <QTest>

#include "ColumnsRoomFixture.h"
#include "ProgramRuns.h"
#include "WindowStack.h"
#include "mainwindow/register/RegisterColumns.h"
#include "ui/controls/RegisterListBox.h"

class RegisterStepsTest : public ColumnsRoomTest {
 protected:
  static void openThroughSidebar(MainWindow* w, const QString& name) {
    clickSidebarRow(w, name);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
  }
  // The right edge of the column's heading dragged by dx, as the mouse drags it.
  static void dragHeadingEdge(CustomListBox& list, int column, int dx) {
    QHeaderView& header = *list.header();
    const QPoint at(header.sectionViewportPosition(column) + header.sectionSize(column) - 1,
                    header.height() / 2);
    QWidget* viewport = header.viewport();
    QTest::mouseMove(viewport, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(viewport, at + QPoint(dx * step / 4, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at + QPoint(dx, 0));
  }
  // ...in the register, and the drag taken: its width in the settings and the register laid out
  // once the mouse let go. False when the settings did not take it.
  static bool dragRegisterHeading(CustomListBox& list, int column, int dx) {
    const qint64* setting = RegisterPane::widthPreferenceOf(column);
    if (!setting) return false;
    const qint64 before = *setting;
    dragHeadingEdge(list, column, dx);
    list.viewport()->update();
    if (!QTest::qWaitFor([&] { return *setting != before; }, 5000)) return false;
    QCoreApplication::processEvents();
    return true;
  }
  static QList<int> widthsNow(const CustomListBox& list) {
    QList<int> out;
    for (int col = 0; col < list.ColumnCount(); ++col) out << list.ColumnWidthActual(col);
    return out;
  }
  // The program as the user starts it again: the window closed, the settings it left.
  MainWindow* startAgain(MainWindow* w) {
    w->close();
    QCoreApplication::processEvents();
    const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
    TearDown();
    SetUp();
    ProgramRuns::takeSettingsLeft(left);
    return openDemo(false);
  }
};
