// The preferences dialog: where its controls sit on each page, the height per page, filling
// from and storing into the settings in the current appearance, Reset, the colour picker, the
// days arrows and field, the folder buttons, and the restart note.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QTest>

#include "DataWindowsTestSupport.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "datawindows/PreferencesForm.h"
#include "datawindows/PreferencesWindow.h"
#include "ui/AppShell.h"
#include "ui/WindowOpening.h"

namespace P = Preferences;

namespace {

// Drives the real dialog through its modal loop. A test puts values into the process-wide
// Preferences variables, then calls edit, which opens the window and hands it to the test's lambda
// from the modal handler; once the dialog has closed, the test reads the variables again. Another
// modal window opened meanwhile, such as the colour dialog, goes to picker. Answers to message
// boxes and folder dialogs must be queued in prompts before the click that asks for them. The
// folder row's arithmetic is tested without a window.
class AppearanceShell : public UI::AppShell {
 public:
  // Reads the flag at each call, so a test chooses the appearance by setting dark before it opens
  // the dialog.
  bool IsBlackMode() const override { return dark; }
  bool dark = false;
};

class PreferencesWindowTest : public DataWindowsTest::WindowTest {
 protected:
  // The shell is set last, so nothing in the base's own set-up can replace it. The defaults are
  // restored first because tests below rely on them, for example the deposit colour 0, 128, 0.
  void SetUp() override {
    WindowTest::SetUp();
    P::ResetAllToDefaults();
    UI::setShell(&appearance);
  }
  // The preferences are globals that outlive the fixture, so what a test stored is put back for
  // the next one.
  void TearDown() override {
    WindowTest::TearDown();
    P::ResetAllToDefaults();
  }
  // Shows the dialog; `act` works in it. Answers the dialog's result.
  qint64 edit(const std::function<void(PreferencesWindow*)>& act) {
    // Runs for a modal widget while OpenWindow below is still waiting, which is why act must do
    // all its work on the window here. The cast tells the dialog from a window opened on top of
    // it.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* prefs = qobject_cast<PreferencesWindow*>(w)) {
        act(prefs);
        // Lets OpenWindow return when act leaves the dialog open, either by design or because a
        // failed ASSERT left the lambda early. Without it the modal loop would go on waiting.
        // Cancel is used since it stores nothing.
        if (prefs->isVisible()) prefs->OKCancelButtonsContainer1->CancelButton()->click();
      } else if (picker) {
        picker(w);
      }
    });
    // The window lives on this stack frame, so a pointer kept from act must not be used after edit
    // returns. The result is 0 after OK and 1 after Cancel.
    PreferencesWindow window;
    return UI::OpenWindow(&window, true, true, nullptr);
  }
  // A page change animates the window's height, so geometry read before the animation ends would
  // be some value in between. A failed wait leaves this helper only; the calling test goes on.
  static void showTab(PreferencesWindow* w, int tab) {
    w->tabMain->setCurrentIndex(tab);
    ASSERT_TRUE(waitUntil([&] { return !w->isAnimating(); }));
    settle();
  }
  static void ok(PreferencesWindow* w) { w->OKCancelButtonsContainer1->OKButton()->click(); }
  // A widget's own geometry is relative to its parent. Converting to window coordinates lets
  // controls nested in pages and containers be compared with the tab panel and with each other.
  static QRect inWindow(const QWidget* widget) { return QRect(windowPos(widget), widget->size()); }

  AppearanceShell appearance;
  // Empty by default, in which case another modal widget is left alone. It may be replaced while
  // the dialog is open, since the handler looks it up at each call.
  std::function<void(QWidget*)> picker;
};

// Visits the pages in turn within one open dialog, so each set of places is also checked after a
// move from another page's height.
TEST_F(PreferencesWindowTest, eachPageHoldsItsControlsAtTheirPlaces) {
  edit([&](PreferencesWindow* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Preferences"));
    EXPECT_EQ(w->size(), QSize(680, 475));
    EXPECT_EQ(w->tabMain->geometry(), QRect(20, 0, 640, 400));
    EXPECT_EQ(w->tabMain->currentIndex(), 0);
    EXPECT_EQ(w->tabMain->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(w->tabMain->tabText(1), QStringLiteral("Appearance"));
    EXPECT_EQ(w->tabMain->tabText(2), QStringLiteral("Advanced"));
    EXPECT_EQ(windowPos(w->OKCancelButtonsContainer1), QPoint(439, 427));
    EXPECT_EQ(windowPos(w->HelpButton), QPoint(20, 433));
    // The dialog offers no close button in its title bar; it is left through OK or Cancel.
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);

    EXPECT_EQ(inWindow(w->UseTransactionFormCheck), QRect(40, 48, 610, 20));
    EXPECT_EQ(w->UseTransactionFormCheck->text(),
              QStringLiteral("Use form to add and edit transaction"));
    EXPECT_EQ(inWindow(w->chkPlaySounds), QRect(40, 227, 610, 20));
    EXPECT_EQ(inWindow(w->lblStartPage), QRect(40, 260, 95, 20));
    EXPECT_EQ(w->lblStartPage->text(), QStringLiteral("Start page:"));
    EXPECT_EQ(inWindow(w->Canvas1), QRect(40, 283, 346, 107));
    // The first choice starts at the canvas's own corner and the last ends at 363 + 20 = 383,
    // inside the canvas, which ends at 283 + 107 = 390.
    EXPECT_EQ(inWindow(w->chkOverview), QRect(40, 283, 155, 20));
    EXPECT_EQ(inWindow(w->chkLastAccount), QRect(40, 363, 155, 20));
    EXPECT_EQ(w->chkLastAccount->text(), QStringLiteral("Last account"));
    shot(w, QStringLiteral("preferences-general"));

    // A page's height moves the window's bottom edge only: its left, top and width stay.
    const QPoint corner = w->pos();
    showTab(w, 1);
    EXPECT_EQ(w->pos(), corner);
    // The window loses 475 - 417 = 58 points and everything tied to its bottom edge follows: the
    // panel goes from 400 to 342, the buttons from 427 to 369 and Help from 433 to 375.
    EXPECT_EQ(w->height(), 417);
    EXPECT_EQ(w->tabMain->geometry(), QRect(20, 0, 640, 342));
    EXPECT_EQ(windowPos(w->OKCancelButtonsContainer1), QPoint(439, 369));
    EXPECT_EQ(windowPos(w->HelpButton), QPoint(20, 375));
    EXPECT_EQ(inWindow(w->TextColorRect), QRect(40, 72, 108, 22));
    EXPECT_EQ(inWindow(w->BackgroundColorLabel), QRect(167, 49, 128, 20));
    EXPECT_EQ(inWindow(w->DebitColorRect), QRect(167, 127, 108, 22));
    EXPECT_EQ(inWindow(w->btnReset), QRect(299, 127, 135, 22));
    EXPECT_EQ(w->btnReset->text(), QStringLiteral("Reset Colors"));
    EXPECT_EQ(inWindow(w->LargerRadio), QRect(40, 260, 128, 20));
    EXPECT_EQ(inWindow(w->chkBoldText), QRect(40, 289, 128, 20));
    // QRect::bottom() is top + height - 1, so this compares 289 + 20 - 1 = 308 with 341. The last
    // control of the page must not be cut off by the shorter panel.
    EXPECT_LT(inWindow(w->chkBoldText).bottom(), w->tabMain->geometry().bottom());
    EXPECT_EQ(w->TextColorLabel->text(), QStringLiteral("Text color:"));
    shot(w, QStringLiteral("preferences-appearance"));

    showTab(w, 2);
    // The panel stays 75 points shorter than the window on each page: 475 - 400, 417 - 342 and
    // here 300 - 225.
    EXPECT_EQ(w->height(), 300);
    EXPECT_EQ(w->width(), 680);
    EXPECT_EQ(w->tabMain->geometry(), QRect(20, 0, 640, 225));
    // The folder rows reach as far right as they start left (680 - 47 = 633).
    EXPECT_EQ(inWindow(w->BackupField), QRect(47, 72, 467, 22));
    // The field ends at 47 + 467 = 514, a gap of 12 follows, and the button ends at 526 + 107 =
    // 633. The button sits one point higher than its field.
    EXPECT_EQ(inWindow(w->BroweseButton), QRect(526, 71, 107, 22));
    EXPECT_EQ(w->BroweseButton->text(), QStringLiteral("Select..."));
    EXPECT_EQ(inWindow(w->Label1), QRect(37, 106, 170, 20));
    EXPECT_EQ(inWindow(w->txtBackupDays), QRect(213, 106, 45, 22));
    // The arrows follow the days field closely: 213 + 45 = 258, then 2 points of gap.
    EXPECT_EQ(inWindow(w->udaBackupDays), QRect(260, 106, 13, 23));
    EXPECT_EQ(inWindow(w->Label2), QRect(278, 106, 55, 20));
    EXPECT_EQ(inWindow(w->DataFolderField), QRect(47, 170, 467, 22));
    EXPECT_EQ(inWindow(w->DataFolderBroweseButton), QRect(526, 169, 107, 22));
    EXPECT_LE(inWindow(w->DataFolderBroweseButton).right(), w->tabMain->geometry().right());
    EXPECT_TRUE(w->DataFolderField->isVisible());
    EXPECT_LT(inWindow(w->DataFolderField).bottom(), w->tabMain->geometry().bottom());
    shot(w, QStringLiteral("preferences-advanced"));

    showTab(w, 0);
    // The height belongs to the page and is not added up over changes: after 417 and 300 the first
    // page has its 475 again.
    EXPECT_EQ(w->height(), 475);
  });
}

TEST_F(PreferencesWindowTest, okStoresTheControlsAndCancelNothing) {
  // A size of 5 shows as the Larger choice but is written back as 2 on OK, so the stored number
  // shows whether a save took place.
  P::TextSize = 5;
  P::BudgetStart = true;
  P::BackupDays = 30;
  P::BackupFolder = QStringLiteral("/backups");
  const qint64 cancelled = edit([&](PreferencesWindow* w) {
    EXPECT_TRUE(w->LargerRadio->isChecked());
    EXPECT_TRUE(w->chkBudget->isChecked());
    EXPECT_FALSE(w->chkOverview->isChecked());
    EXPECT_EQ(w->txtBackupDays->text(), QStringLiteral("30"));
    EXPECT_EQ(w->BackupField->text(), QStringLiteral("/backups"));
    EXPECT_TRUE(w->BackupField->isReadOnly());
    EXPECT_TRUE(w->DataFolderField->isReadOnly());
    w->chkPlaySounds->setChecked(true);
    // Closes the window inside act, so edit finds it hidden and does not click Cancel a second
    // time.
    w->OKCancelButtonsContainer1->CancelButton()->click();
  });
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(P::PlaySounds);

  const qint64 stored = edit([&](PreferencesWindow* w) {
    w->chkPlaySounds->setChecked(true);
    w->chkReminders->setChecked(true);
    w->LargerRadio->setChecked(true);  // the start page stays chosen: two groups
    EXPECT_TRUE(w->chkReminders->isChecked());
    w->txtBackupDays->clear();  // an empty field keeps the stored number
    // Queued before the click, because the folder dialog is asked and answered while click() is
    // still running.
    prompts->answerFile(QStringLiteral("/new/data"));
    w->DataFolderBroweseButton->click();
    EXPECT_EQ(w->DataFolderField->text(), QStringLiteral("/new/data"));
    ok(w);
  });
  EXPECT_EQ(stored, 0);
  EXPECT_TRUE(P::PlaySounds);
  EXPECT_TRUE(P::RemindersStart);
  // Checking Reminders cleared the Budget choice, as start pages exclude each other, and OK writes
  // the cleared one too.
  EXPECT_FALSE(P::BudgetStart);
  EXPECT_EQ(P::TextSize, 2);
  EXPECT_EQ(P::BackupDays, 30);
  EXPECT_EQ(P::DataFolder, QStringLiteral("/new/data"));
  // The variable alone would not prove a save; the setting must also read back in its text form.
  EXPECT_EQ(P::LoadPref(QStringLiteral("PlaySounds")), QStringLiteral("True"));
  // An ASSERT, since first() on an empty list below would be undefined.
  ASSERT_EQ(prompts->asked.size(), 1);  // the folder dialog only: no restart note
  EXPECT_EQ(prompts->asked.first().fileRequest.mode, Platform::FileRequest::Mode::Folder);
}

// A folder path longer than its field shows its start and its last folder around "…", the whole
// path in the tool tip; OK stores the whole path, not what the field shows.
TEST_F(PreferencesWindowTest, aLongFolderPathShowsItsEndsAndOkStoresItWhole) {
  const QString backups =
      QStringLiteral(
          "/tmp/trial9b/xdg/data/com.coinwick.coinwick2025/profiles/default/kept/copies/backup");
  P::BackupFolder = backups;
  P::DataFolder = QStringLiteral("/data");
  edit([&](PreferencesWindow* w) {
    showTab(w, 2);
    // How much of the middle is dropped depends on the font's widths, so the test fixes the two
    // ends and not the whole shown text.
    const QString shown = w->BackupField->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/tmp/trial9b/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…/backup"))) << shown.toStdString();
    EXPECT_EQ(w->BackupField->toolTip(), backups);
    EXPECT_EQ(w->DataFolderField->shownText(), QStringLiteral("/data"));
    // The tool tip is there for a shortened path; one that fits gets none.
    EXPECT_TRUE(w->DataFolderField->toolTip().isEmpty());
    ok(w);
  });
  EXPECT_EQ(P::BackupFolder, backups);
  EXPECT_EQ(P::DataFolder, QStringLiteral("/data"));
}

// A folder row takes the page's width as far right as it starts left; a narrower window never
// makes its field narrower than its first 326 points.
TEST(PreferencesFolderRow, reachesAsFarRightAsItStartsLeftAndNeverBelowItsFirstWidth) {
  // Worked for 680: the right edge is 680 - 47 = 633, the button starts at 633 - 107 = 526 and the
  // field is 526 - 12 - 47 = 467 wide. At 539 the same sum gives exactly 326. At 400 it would give
  // 187, so the field is held at 326 and the button stays at 385, past the window's edge.
  const struct {
    int windowWidth, top;
    QRect field, button;
  } cases[] = {
      {680, 72, QRect(47, 72, 467, 22), QRect(526, 71, 107, 22)},
      {680, 170, QRect(47, 170, 467, 22), QRect(526, 169, 107, 22)},
      {539, 72, QRect(47, 72, 326, 22), QRect(385, 71, 107, 22)},
      {400, 72, QRect(47, 72, 326, 22), QRect(385, 71, 107, 22)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windowWidth);
    const PreferencesDialog::FolderRow row = PreferencesDialog::FolderRowPlaces(c.windowWidth, c.top);
    EXPECT_EQ(row.field, c.field);
    EXPECT_EQ(row.button, c.button);
  }
}

// A path too long for the field's first width but not for the page's reads whole.
TEST_F(PreferencesWindowTest, aFolderPathThePageHasRoomForReadsWhole) {
  const QString backups =
      QStringLiteral("/home/someone/.local/share/com.coinwick.coinwick2025/backup");
  P::BackupFolder = backups;
  edit([&](PreferencesWindow* w) {
    showTab(w, 2);
    // Measured with the field's own font, because the same path has another width on a system with
    // other fonts.
    const int needs = w->BackupField->fontMetrics().horizontalAdvance(backups);
    // These two guards keep the case meaningful: the path must exceed the former 326 points and
    // stay below 447. Outside that range the test stops here instead of passing or failing for the
    // wrong reason.
    ASSERT_GT(needs, 326) << "the case needs a path longer than the field was";
    ASSERT_LT(needs, 467 - 20) << "and one the page holds";
    EXPECT_EQ(w->BackupField->shownText(), backups);
    shot(w, QStringLiteral("preferences-advanced-path"));
  });
}

TEST_F(PreferencesWindowTest, theDaysFieldTakesThreeDigitsAndTheArrowsStopAtZero) {
  // One step above the limit, so the first click reaches zero and the second must change nothing.
  P::BackupDays = 1;
  edit([&](PreferencesWindow* w) {
    w->udaBackupDays->downButton()->click();
    EXPECT_EQ(w->txtBackupDays->text(), QStringLiteral("0"));
    w->udaBackupDays->downButton()->click();
    EXPECT_EQ(w->txtBackupDays->text(), QStringLiteral("0"));
    w->txtBackupDays->clear();
    // An empty field counts as zero for the arrows, so one step up gives 1.
    w->udaBackupDays->upButton()->click();
    EXPECT_EQ(w->txtBackupDays->text(), QStringLiteral("1"));
    w->txtBackupDays->clear();
    // Typed key by key so that the field judges each character: the letter is refused, 1, 2 and 3
    // are taken, and 4 would be a fourth digit.
    QTest::keyClicks(w->txtBackupDays, QStringLiteral("12a34"));
    EXPECT_EQ(w->txtBackupDays->text(), QStringLiteral("123"));
    ok(w);
  });
  EXPECT_EQ(P::BackupDays, 123);
}

TEST_F(PreferencesWindowTest, darkAppearanceShowsResetsAndStoresTheDarkColours) {
  appearance.dark = true;
  // The dark and the light text colour get different values, so a dialog that read or wrote the
  // wrong set would be noticed.
  P::TextColorDark = 0x123456;
  P::TextColor_ = 0x111111;
  // Answers are used up in the order they are queued, so this one belongs to the first click on
  // Reset.
  prompts->answerNo();   // first Reset: not confirmed
  prompts->answerYes();  // second Reset
  edit([&](PreferencesWindow* w) {
    // The settings hold a colour as 0xRRGGBB: 0x123456 is red 0x12, green 0x34 and blue 0x56.
    EXPECT_EQ(w->TextColorRect->FillColor(), QColor(0x12, 0x34, 0x56));
    w->btnReset->click();
    // A declined question leaves the swatch as it was.
    EXPECT_EQ(w->TextColorRect->FillColor(), QColor(0x12, 0x34, 0x56));
    w->btnReset->click();
    EXPECT_EQ(w->TextColorRect->FillColor(), QColor(255, 255, 255));
    EXPECT_EQ(w->BGColorRect->FillColor(), QColor(27, 27, 27));
    EXPECT_EQ(w->DebitColorRect->FillColor(), QColor(158, 18, 0));
    ok(w);
  });
  EXPECT_EQ(prompts->messages().first().text, QStringLiteral("Are you sure you want to proceed?"));
  EXPECT_TRUE(prompts->messages().first().messageRequest.title.isEmpty());
  EXPECT_EQ(P::TextColorDark, 0xFFFFFFu);
  // The swatch's 27, 27, 27 in hexadecimal: 27 is 0x1B.
  EXPECT_EQ(P::BackColorDark, 0x1B1B1Bu);
  EXPECT_EQ(P::TextColor_, 0x111111u);  // the light set keeps its value
}

TEST_F(PreferencesWindowTest, aPickedColourFillsItsSwatchAndReachesTheSettingOnOk) {
  bool flagWhileOpen = false;
  // Filled in by the edit lambda below, because picker is built before the window exists yet has
  // to look at its flag.
  PreferencesWindow* dialog = nullptr;
  picker = [&](QWidget* w) {
    auto* colours = qobject_cast<QColorDialog*>(w);
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->windowTitle(), QStringLiteral("Select Deposit Color"));
    EXPECT_EQ(colours->currentColor(), QColor(0, 128, 0));
    // Read while the colour dialog is still open; the flag is cleared again by the time the click
    // returns.
    flagWhileOpen = dialog->mColorPicker;
    colours->setCurrentColor(QColor(1, 2, 3));
    colours->accept();
  };
  edit([&](PreferencesWindow* w) {
    dialog = w;
    showTab(w, 1);
    // The click opens the colour dialog modally, so picker has run and accepted before mouseClick
    // returns and the swatch can be checked at once.
    QTest::mouseClick(w->CreditColorRect, Qt::LeftButton);
    EXPECT_EQ(w->CreditColorRect->FillColor(), QColor(1, 2, 3));
    EXPECT_FALSE(w->mColorPicker);
    // A cancelled picker keeps the colour.
    picker = [](QWidget* colours) { qobject_cast<QDialog*>(colours)->reject(); };
    QTest::mouseClick(w->DebitColorRect, Qt::LeftButton);
    EXPECT_EQ(w->DebitColorRect->FillColor(), QColor(128, 0, 0));
    ok(w);
  });
  EXPECT_TRUE(flagWhileOpen);
  EXPECT_EQ(P::CreditColor, 0x010203u);
  EXPECT_EQ(P::DebitColor, 0x800000u);
}

TEST_F(PreferencesWindowTest, okAndCancelAreRefusedWhileThePickerIsOpenAndTheCloseBoxDoesNothing) {
  edit([&](PreferencesWindow* w) {
    // Set by hand, so the refusal is tested without a real colour dialog on top.
    w->mColorPicker = true;
    ok(w);
    w->OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_TRUE(w->isVisible());
    // One message for each refused button.
    ASSERT_EQ(prompts->messages().size(), 2);
    EXPECT_EQ(prompts->messages().first().text, Strings::kYouMustCloseTheColorPicker());
    // Cleared before the lambda ends, because edit's closing Cancel would otherwise be refused as
    // well and the dialog would stay open.
    w->mColorPicker = false;
    // Without the picker flag, close() still leaves the dialog showing.
    w->close();
    EXPECT_TRUE(w->isVisible());
  });
}

TEST_F(PreferencesWindowTest, changingTheLightAppearanceNotesTheRestartAfterSaving) {
  edit([&](PreferencesWindow* w) {
    // Toggles whatever is set rather than naming a value. The default is on, hence the False
    // expected at the end.
    w->chkForceLightAppearance->setChecked(!w->chkForceLightAppearance->isChecked());
    ok(w);
  });
  // Exactly one message: the note comes from this change, whereas the OK test above saves other
  // settings without it.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text,
            QStringLiteral("Note: You will need to restart the Coinwick application for your "
                           "setting change to take effect."));
  EXPECT_FALSE(P::ForceLightAppearance);
  EXPECT_EQ(P::LoadPref(QStringLiteral("ForceLightAppearance")), QStringLiteral("False"));
}

}  // namespace
