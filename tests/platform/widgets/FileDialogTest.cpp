// The prompt service's file chooser: the size, type and date of its files read whole beside the
// names, which take the rest of the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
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

}  // namespace
