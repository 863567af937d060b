// Every import's account step opens centred over the import window the user is in, over the
// main window it is centred on, as the assistant turns to its shorter progress page: while the
// window manager moved the assistant to its new size it may report passing frames (the new size
// at the former top edge, or inside the former frame's corner), and the step stood centred over
// one of those, up to half the change too high (seen after the CSV columns page's Preview, but
// with none as well). The window manager's timing decides when it shows, so each case runs a few
// times.
#include <QPointer>
#include <QScreen>

#include "ImportWindowsFixture.h"
#include "OverTheOwner.h"
#include "importexport/PreviewCSVWindow.h"

namespace {

using namespace ImportWindows;
using OverTheOwner::framed;
using OverTheOwner::whereItsOwnerIs;

class ImportChooserPlacingTest : public ImportWindowsTest {
 protected:
  // The main window at its first size, maximized, or 820×600 where the screen's free area
  // leaves it; its frame once settled.
  QRect putMainWindow(const QString& state) {
    if (state == QLatin1String("maximized")) {
      main->showMaximized();
      EXPECT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }, 20000));
    } else if (state == QLatin1String("820x600")) {
      if (main->isMaximized()) {
        main->showNormal();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !main->isMaximized(); }, 20000));
        EXPECT_TRUE(WindowStack::sizeSettled(main));
      }
      const QSize border = main->frameGeometry().size() - main->size();
      main->resize(QSize(820, 600) - border);
      main->move(main->screen()->availableGeometry().topLeft() + QPoint(120, 60));
      EXPECT_TRUE(QTest::qWaitFor([&] { return main->width() == 820 - border.width(); }, 20000));
    }
    EXPECT_TRUE(WindowStack::sizeSettled(main));
    activate(main);
    return WindowStack::nativeFrame(main);
  }
};

TEST_F(ImportChooserPlacingTest, theAccountStepOpensCentredOverTheImportWindow) {
  struct Case {
    Format format;
    bool preview;  // the CSV columns page's Preview opened and closed before Next
  };
  const Case cases[] = {
      {Format::Qif, false}, {Format::Ofx, false}, {Format::Csv, false}, {Format::Csv, true}};
  for (const char* state : {"first size", "maximized", "820x600"}) {
    SCOPED_TRACE(state);
    const QRect owner = putMainWindow(QString::fromLatin1(state));
    ASSERT_FALSE(owner.isEmpty());
    for (int round = 1; round <= 3; ++round)
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.format)) + (c.preview ? " after a preview" : "") +
                     ", round " + std::to_string(round));
        const QString path = statement(c.format);
        QPointer<ButtonResultWindow> assistant;
        int choosers = 0;
        UI::ScopedModalHandler handler([&](QWidget* w) {
          if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
            ++choosers;
            framed(chooser);
            ASSERT_TRUE(assistant);
            EXPECT_TRUE(whereItsOwnerIs(chooser, WindowStack::nativeFrame(assistant)))
                << "over the import window";
            EXPECT_TRUE(whereItsOwnerIs(chooser, owner)) << "over the main window";
            shoot(chooser, "account step");
            chooser->close();
            return;
          }
          QLineEdit* field = nullptr;
          if (auto* q = qobject_cast<ImportQIFWindow*>(w)) {
            assistant = q, field = q->FilenameField;
            q->BankRadio->setChecked(true);
          } else if (auto* o = qobject_cast<ImportOFXWindow*>(w)) {
            assistant = o, field = o->FilenameField;
          } else if (auto* csv = qobject_cast<ImportCSVWindow*>(w)) {
            assistant = csv, field = csv->FilenameField;
            csv->BankRadio->setChecked(true);
            csv->DatePopup1->setCurrentIndex(2);  // Year/Month/Day
            csv->PayeePopup->setCurrentIndex(2);
            csv->WithdrawalPopup->setCurrentIndex(3);
            csv->DepositPopup->setCurrentIndex(3);
          }
          ASSERT_TRUE(assistant && field) << w->metaObject()->className();
          framed(assistant);
          activate(assistant);
          field->setFocus();
          QTest::keyClicks(field, QDir::toNativeSeparators(path));
          QTest::keyClick(field, Qt::Key_Return);
          if (auto* csv = qobject_cast<ImportCSVWindow*>(w)) {
            ASSERT_EQ(csv->MainPanel->currentIndex(), 2);
            framed(csv);
            if (c.preview) {
              csv->PushButton1->click();
              auto* preview = WindowStack::shown<PreviewCSVWindow>();
              ASSERT_TRUE(preview);
              framed(preview);
              QPointer<PreviewCSVWindow> gone(preview);
              ASSERT_TRUE(WindowStack::pressCloseBox(preview));
              ASSERT_TRUE(
                  QTest::qWaitFor([&] { return gone.isNull() || !gone->isVisible(); }, 20000));
              activate(csv);
            }
            QTest::keyClick(focused(csv), Qt::Key_Return);
          }
          EXPECT_EQ(choosers, 1) << "the account step came";
          QTest::keyClick(focused(assistant), Qt::Key_Escape);
        });
        ASSERT_TRUE(importCommand(c.format));
        EXPECT_EQ(rows(), 0) << "nothing imported without an account";
      }
  }
}

}  // namespace
