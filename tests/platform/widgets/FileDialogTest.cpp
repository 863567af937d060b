// The prompt service's file chooser: the size, type and date of its files read whole beside the
// names, which take the rest of the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "platform/prompts/FileColumns.h"
#include "platform/prompts/Prompts.h"

namespace {

TEST(FileColumnWidths, theOtherColumnsKeepTheirTextsAndTheNameTakesTheRest) {
  const struct {
    const char* name;
    std::vector<int> needs;
    int room, nameLeast;
    std::vector<int> widths;
  } cases[] = {
      // A short name beside room to spare: the blank is the name's, not the date's.
      {"room to spare", {120, 70, 60, 130}, 600, 90, {340, 70, 60, 130}},
      // A long name gives way first, the figures whole.
      {"a long name", {400, 70, 60, 130}, 500, 90, {240, 70, 60, 130}},
      // Down to its least, then the list scrolls sideways.
      {"a narrow list", {400, 70, 60, 130}, 300, 90, {90, 70, 60, 130}},
      // A name shorter than the least needs no more than itself.
      {"a short name in a narrow list", {50, 70, 60, 130}, 200, 90, {50, 70, 60, 130}},
      {"no columns", {}, 300, 90, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Platform::FileColumnWidths(c.needs, c.room, c.nameLeast), c.widths);
  }
}

TEST(FileDialogWidth, theChooserWidensForItsNamesWithinItsScreenAndNeverNarrows) {
  const struct {
    const char* name;
    int width, viewport, need, screenRoom, expected;
  } cases[] = {
      // 624 wide showing 560 of names that need 700: 140 more.
      {"long names, a wide screen", 624, 560, 700, 1350, 764},
      {"up to the screen", 624, 560, 1500, 1000, 1000},
      {"names that fit keep the size", 624, 560, 400, 1350, 624},
      // A dialog already wider than the screen's room is not narrowed by this rule.
      {"a dialog wider than the room", 900, 836, 1200, 800, 900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Platform::FileDialogWidth(c.width, c.viewport, c.need, c.screenRoom), c.expected);
  }
}

// As the trial saw it: a folder with one data file of 256 KiB, the list in its detail view.
TEST(FileDialogTest, theSizeReadsWholeBesideTheNameAndNoColumnStandsBlankBesideIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  {
    QFile file(folder.filePath(QStringLiteral("Demo Database.cwd")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(256 * 1024, 'x'));
  }
  Platform::WidgetPrompts prompts;
  Platform::FileRequest request{Platform::FileRequest::Mode::Open,
                                QStringLiteral("Select file"),
                                folder.path(),
                                {},
                                QStringLiteral("Coinwick Data (*.cwd *.CWD)")};
  bool seen = false;
  const auto look = [&](QFileDialog* dialog) {
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(view);
    dialog->setViewMode(QFileDialog::Detail);
    const auto rows = [&] { return view->model()->rowCount(view->rootIndex()); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() > 0; }, 20000));
    QHeaderView* header = view->header();
    const auto hint = [view](int column) {
      return static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column);
    };
    // Measured once the folder's rows are in, as the dialog measures them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return header->sectionSize(1) >= hint(1); }, 20000))
        << "Size " << header->sectionSize(1) << " for "
        << view->model()->index(0, 1, view->rootIndex()).data().toString().toStdString();
    for (int c = 1; c < header->count(); ++c)
      EXPECT_GE(header->sectionSize(c), hint(c)) << "column " << c;
    // The name, the one column whose text may give way, has every pixel left over.
    int total = 0;
    for (int c = 0; c < header->count(); ++c)
      if (!header->isSectionHidden(c)) total += header->sectionSize(c);
    EXPECT_EQ(total, view->viewport()->width());
    // A wider dialog gives the name the new room.
    const int name = header->sectionSize(0);
    dialog->resize(dialog->width() + 120, dialog->height());
    EXPECT_TRUE(QTest::qWaitFor([&] { return header->sectionSize(0) > name; }, 20000));
    seen = true;
  };
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    look(dialog);
    dialog->reject();
  });
  EXPECT_TRUE(prompts.chooseFiles(request).isEmpty());
  EXPECT_TRUE(seen);
}

// A folder whose names the chooser cuts at its designed width: it opens wider, about its centre,
// within its screen, and the names read whole where the screen holds them.
TEST(FileDialogTest, theChooserWidensForLongNamesWithinItsScreen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString longName =
      QStringLiteral("account_listing_aggregation_with_a_very_long_descriptive_name.ofx");
  {
    QFile file(folder.filePath(longName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  Platform::WidgetPrompts prompts;
  Platform::FileRequest request{Platform::FileRequest::Mode::Open, QStringLiteral("Select file"),
                                folder.path(), {}, QString()};
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    dialog->setViewMode(QFileDialog::Detail);
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(view);
    const QRect free = dialog->screen()->availableGeometry();
    const int need = view->fontMetrics().horizontalAdvance(longName);
    const auto whole = [&] {
      return view->header()->sectionSize(0) >= need ||
             dialog->frameGeometry().width() >= free.width();
    };
    EXPECT_TRUE(QTest::qWaitFor(whole, 20000))
        << "name " << view->header()->sectionSize(0) << " of " << need << ", dialog "
        << dialog->width();
    EXPECT_LE(dialog->frameGeometry().width(), free.width());
    EXPECT_TRUE(free.contains(dialog->frameGeometry().topLeft()));
    seen = true;
    dialog->reject();
  });
  EXPECT_TRUE(prompts.chooseFiles(request).isEmpty());
  EXPECT_TRUE(seen);
}

}  // namespace
