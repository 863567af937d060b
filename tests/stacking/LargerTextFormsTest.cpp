// Calibrate, the new-file wizard, the reminder's loan page, Add Account and Add Invoice at each
// text size, in en_US and de_DE, opened through the program's own commands on the screen the
// test entry gives: each in the size the user chose, whole, its captions off the form's margin,
// its fields in line, and wholly on the screen's free area.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "ReportStaging.h"
#include "StackingFixture.h"
#include "UiTestSupport.h"
#include "WindowStack.h"
#include "app/menus/AppMenuHandlers.h"
#include "checks/CheckCalibrationWindow.h"
#include "checks/CheckWindows.h"
#include "data/preferences/Preferences.h"
#include "entities/AccountWindow.h"
#include "entities/invoices/InvoiceWindow.h"
#include "entities/reminders/ReminderWindow.h"
#include "platform/animation/AnimationKit.h"
#include "setup/WelcomeWindow.h"
#include "ui/FieldRoom.h"
#include "ui/FormTextSize.h"
#include "ui/ItemWindows.h"
#include "ui/ScreenFit.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using Checks::PrintChecksWindow;
using Checks::winReportDesigner;

class LargerTextFormsTest : public StackingTest {
 protected:
  void TearDown() override {
    Preferences::TextSize = 0;
    StackingTest::TearDown();
  }
  struct State {
    qint64 textSize;
    const char* locale;
  };
  static std::vector<State> states() {
    std::vector<State> out;
    for (const qint64 size : {0, 1, 2})
      for (const char* locale : {"en_US", "de_DE"}) out.push_back({size, locale});
    return out;
  }
  // Sets the state for what runs in `work`, the locale back after it.
  template <typename Work>
  void inEachState(Work work) {
    for (const State& s : states()) {
      SCOPED_TRACE(std::string("text size ") + std::to_string(s.textSize) + " " + s.locale);
      Preferences::TextSize = s.textSize;
      QLocale::setDefault(QLocale(QString::fromLatin1(s.locale)));
      work(s, UI::FormTextPointSize(s.textSize),
           QStringLiteral("%1-%2-%3")
               .arg(s.textSize)
               .arg(QString::fromLatin1(s.locale))
               .arg(QGuiApplication::primaryScreen()->size().width()));
      QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
      Preferences::TextSize = 0;
    }
  }
  // Waited for: a window that grew moves onto the free area once its frame is known.
  static testing::AssertionResult onTheFreeArea(QWidget* w) {
    (void)QTest::qWaitFor([&] { return !WindowStack::nativeFrame(w).isEmpty(); }, 20000);
    (void)QTest::qWaitFor(
        [&] {
          (void)WindowStack::settle();
          return WindowStack::nativeWorkArea().contains(WindowStack::nativeFrame(w));
        },
        20000);
    const QRect frame = WindowStack::nativeFrame(w), area = WindowStack::nativeWorkArea();
    if (area.contains(frame)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
           << frame.height() << " beyond the free area's " << area.width() << "x" << area.height();
  }
  // Where a right-aligned caption's text begins, in `in`'s coordinates.
  static int textLeft(const QLabel* caption, const QWidget* in) {
    return caption->mapTo(in, QPoint(caption->width() - UI::TextWidthOf(*caption), 0)).x();
  }
};

// File > Print checks, Calibrate: the margin's caption in the size chosen begins no further
// left than the help button below it, its field right of it, the buttons whole.
TEST_F(LargerTextFormsTest, calibrationsMarginCaptionKeepsTheHelpButtonsMargin) {
  ASSERT_TRUE(ReportStaging::Open());
  const auto close = qScopeGuard([] { ReportStaging::Close(); });
  inEachState([&](const State&, int points, const QString& name) {
    int reached = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
        QTest::mouseClick(p->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
        return;
      }
      auto* c = qobject_cast<winReportDesigner*>(w);
      if (!c) return;
      ++reached;
      ASSERT_TRUE(QTest::qWaitForWindowExposed(c));
      (void)WindowStack::sizeSettled(c);
      const QWidget& content = *c->Page->widget();
      EXPECT_TRUE(UiTest::FormWholeAtTextSize(content, points));
      EXPECT_GE(textLeft(c->ColonLabel1, &content), c->HelpButton->x());
      EXPECT_GT(c->BottomMarginTextField->x(), c->ColonLabel1->geometry().right());
      EXPECT_TRUE(onTheFreeArea(c));
      shoot(c, QStringLiteral("calibrate-") + name);
      QTest::mouseClick(c->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FilePrintChecks")));
    EXPECT_EQ(reached, 1);
  });
}

// File > New file: every step of the wizard in the size chosen, whole within its step, the
// steps within the window above its buttons, the window on the free area.
TEST_F(LargerTextFormsTest, theSetupWizardsStepsTakeTheTextSizeWhole) {
  Platform::AnimationKit::SetInstant(true);
  const auto back = qScopeGuard([] { Platform::AnimationKit::SetInstant(false); });
  inEachState([&](const State&, int points, const QString& name) {
    int opened = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* setup = dynamic_cast<WelcomeWindow*>(w);
      if (!setup) return;
      ++opened;
      ASSERT_TRUE(QTest::qWaitForWindowExposed(setup));
      (void)WindowStack::settle();
      for (qint64 step = 1; step <= 7; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        QWidget* canvas = setup->StepCanvas(step);
        ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->isVisible(); }, 20000));
        EXPECT_TRUE(UiTest::FormWholeAtTextSize(*canvas, points));
        const QRect inWindow(canvas->mapTo(setup, QPoint(0, 0)), canvas->size());
        EXPECT_TRUE(setup->rect().contains(inWindow))
            << inWindow.width() << "x" << inWindow.height() << " in " << setup->width() << "x"
            << setup->height();
        // The steps end above the line and the buttons under them.
        EXPECT_LE(inWindow.bottom(), setup->Separator2->mapTo(setup, QPoint(0, 0)).y());
        EXPECT_TRUE(onTheFreeArea(setup));
        shoot(setup, QStringLiteral("setup-step-%1-").arg(step) + name);
        if (step < 7) setup->AdvanceStep();
      }
      prompts->answerYes();
      setup->CancelButton->Push();
      main->show();
    });
    prompts->answerYes();
    ASSERT_TRUE(app()._FileNewFile_Action());
    EXPECT_EQ(opened, 1);
  });
}

// A new reminder's loan page: its captions in the size chosen keep the blank the design left
// between them and the box's edge, each whole, its choosers whole beside them.
TEST_F(LargerTextFormsTest, theLoanPagesCaptionsKeepOffTheBoxsEdge) {
  inEachState([&](const State&, int points, const QString& name) {
    int opened = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* r = qobject_cast<ReminderWindow*>(w);
      if (!r) return;
      ++opened;
      ASSERT_TRUE(QTest::qWaitForWindowExposed(r));
      r->LoanRadio->click();
      ASSERT_TRUE(QTest::qWaitFor([&] { return r->RPanel->currentIndex() == 2; }, 20000));
      for (int page = 0; page < r->RPanel->count(); ++page)
        EXPECT_TRUE(UiTest::FormWholeAtTextSize(*r->RPanel->widget(page), points)) << page;
      // The design's column of captions begins 9 inside the box (the page 2 in, the column 7).
      for (const ColonLabel* caption : r->RPanel->widget(2)->findChildren<ColonLabel*>()) {
        if (caption->x() > r->LoanPayeeCombo->x()) continue;
        EXPECT_GE(textLeft(caption, r->RGroup), 9) << caption->text().toStdString();
        EXPECT_LT(caption->geometry().right(), r->LoanPayeeCombo->x());
      }
      EXPECT_TRUE(onTheFreeArea(r));
      shoot(r, QStringLiteral("loan-page-") + name);
      r->close();
    });
    UI::ItemWindowRequest request;
    request.kind = UI::ItemKind::Reminder;
    request.parentWindow = main;
    UI::OpenItemWindow(request);
    EXPECT_EQ(opened, 1);
  });
}

// Add Reminder on the screen the test entry gives, at each text size, from the main window as it
// opens and, on a larger screen, shrunk to 820x600: wholly on the free area, centred on the main
// window where it is shorter than the free area, no wider or taller than it unless its content
// is at its least; its content as wide as its view, so that no caption is ever scrolled out of
// sight, also after the Tab key has gone through every field of each kind's page; the description
// takes the keys from the start.
TEST_F(LargerTextFormsTest, theReminderWindowFitsItsScreenAcrossWithTheDescriptionFocused) {
  const QRect screenArea = main->screen()->availableGeometry();
  for (const bool shrunk : {false, true}) {
    if (shrunk) {
      if (screenArea.width() < 1024) break;
      if (main->isMaximized()) {
        main->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !main->isMaximized(); }, 10000));
      }
      main->resize(820, 600);
      ASSERT_TRUE(QTest::qWaitFor([&] { return main->size() == QSize(820, 600); }, 10000));
      ASSERT_TRUE(WindowStack::sizeSettled(main));
    }
    SCOPED_TRACE(shrunk ? "main window 820x600" : "main window as it opens");
    inEachState([&](const State&, int points, const QString& name) {
      int opened = 0;
      UI::ScopedModalHandler handler([&](QWidget* w) {
        auto* r = qobject_cast<ReminderWindow*>(w);
        if (!r) return;
        ++opened;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(r));
        EXPECT_TRUE(onTheFreeArea(r));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::focusWidget() == r->DescriptionField; }, 20000));
        // Over the main window's centre, as far as the free area lets it.
        const QRect frame = WindowStack::nativeFrame(r), area = WindowStack::nativeWorkArea();
        const QRect ownerFrame = WindowStack::nativeFrame(main);
        const QPoint owner = ownerFrame.center();
        const int centreY = std::clamp(owner.y(), area.top() + frame.height() / 2,
                                       area.bottom() - frame.height() / 2);
        EXPECT_LE(std::abs(frame.center().y() - centreY), 2) << frame.center().y() - centreY;
        EXPECT_LE(std::abs(frame.center().x() - owner.x()), 2) << frame.center().x() - owner.x();
        auto* scroll = r->findChild<QScrollArea*>(QStringLiteral("ReminderScroll"));
        ASSERT_TRUE(scroll);
        // The screens of 1280x720 and up hold it whole beside the main window as it opens; on a
        // smaller one, or beside a main window shrunk to 820x600, its fields give their room
        // first, then the days re-lay in fewer columns, the rest scrolling down, and a field the
        // Tab key reaches shows from its start, the view scrolled across no further than that
        // needs.
        const bool whole = area.width() >= 1280 && area.height() >= 700 && !shrunk;
        QWidget* content = scroll->widget();
        for (QRadioButton* kind : {r->TransactionRadio, r->LoanRadio, r->GeneralRadio}) {
          kind->click();
          QCoreApplication::processEvents();
          SCOPED_TRACE(kind->objectName().toStdString());
          if (whole) EXPECT_EQ(scroll->viewport()->size(), content->size());
          EXPECT_LE(content->width(), scroll->viewport()->width());
          EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
          EXPECT_TRUE(UiTest::FormWholeAtTextSize(*r->RPanel->currentWidget(), points));
          for (int key = 0; key < 24; ++key) {
            QWidget* before = QApplication::focusWidget();
            QTest::keyClick(before, Qt::Key_Tab);
            QWidget* field = QApplication::focusWidget();
            if (!field || !content->isAncestorOf(field)) continue;
            const int left = field->mapTo(content, QPoint()).x();
            const int scrolled = scroll->horizontalScrollBar()->value();
            EXPECT_LE(scrolled, left) << field->objectName().toStdString();
            EXPECT_LE(left + std::min(field->width(), 40), scrolled + scroll->viewport()->width())
                << field->objectName().toStdString();
            // A field that begins in the view at no scroll never scrolls the captions away.
            if (left + std::min(field->width(), 40) <= scroll->viewport()->width())
              EXPECT_EQ(scrolled, 0) << field->objectName().toStdString();
          }
          scroll->horizontalScrollBar()->setValue(0);
        }
        // The week's and the month's days whole on their pages, beside the first kind's page.
        r->TransactionRadio->click();
        r->RepeatPopup->setCurrentIndex(2);
        QCoreApplication::processEvents();
        EXPECT_TRUE(UiTest::FormWholeAtTextSize(*r->FrequencyPagePanel->currentWidget(), points));
        shoot(r, QStringLiteral("reminder-weekly-") + name + (shrunk ? "-owner820" : ""));
        r->RepeatPopup->setCurrentIndex(3);
        QCoreApplication::processEvents();
        EXPECT_TRUE(UiTest::FormWholeAtTextSize(*r->FrequencyPagePanel->currentWidget(), points));
        shoot(r, QStringLiteral("reminder-") + name + (shrunk ? "-owner820" : ""));
        // No larger than the main window unless its content is at its least: as wide as beside
        // an owner narrower than any of it.
        if (frame.height() > ownerFrame.height() && ownerFrame.height() < area.height())
          EXPECT_GT(frame.width(), ownerFrame.width())
              << frame.height() << " beside " << ownerFrame.height();
        if (frame.width() > ownerFrame.width()) {
          const int wide = content->width();
          r->LayOutWithin(screenArea.size(), QSize(400, 400), UI::NormalFrameBeside(main));
          EXPECT_EQ(wide, content->width()) << frame.width() << " beside " << ownerFrame.width();
        }
        r->mChanged = false;
        r->close();
      });
      UI::ItemWindowRequest request;
      request.kind = UI::ItemKind::Reminder;
      request.parentWindow = main;
      UI::OpenItemWindow(request);
      EXPECT_EQ(opened, 1);
    });
  }
}

// File > New account, every type: its fields stand in one column, the interest and credit-limit
// fields too, shown for a type after the window opened without them.
TEST_F(LargerTextFormsTest, aTypesRateAndLimitFieldsEndWithTheOtherFields) {
  inEachState([&](const State&, int points, const QString& name) {
    int opened = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* a = qobject_cast<Entities::AccountWindow*>(w);
      if (!a) return;
      ++opened;
      ASSERT_TRUE(QTest::qWaitForWindowExposed(a));
      for (int type = 0; type < a->TypePopup->count(); ++type) {
        SCOPED_TRACE(a->TypePopup->itemText(type).toStdString());
        a->TypePopup->setCurrentIndex(type);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
              return !Platform::AnimationKit::CurrentAnimation(a) &&
                     a->minimumHeight() == a->maximumHeight();
            },
            20000));
        EXPECT_TRUE(UiTest::FormWholeAtTextSize(*a, points));
        // The column of fields: each begins and ends where the name's does.
        for (QWidget* field :
             {static_cast<QWidget*>(a->NumberField), static_cast<QWidget*>(a->TypePopup),
              static_cast<QWidget*>(a->CurrencyPopup),
              static_cast<QWidget*>(a->InitialBalanceField),
              static_cast<QWidget*>(a->InterestField), static_cast<QWidget*>(a->txtCreditLimit),
              static_cast<QWidget*>(a->puParent), static_cast<QWidget*>(a->WebsiteField),
              static_cast<QWidget*>(a->NotesField)}) {
          if (!field->isVisible()) continue;
          EXPECT_EQ(field->geometry().right(), a->NameField->geometry().right())
              << field->objectName().toStdString();
          EXPECT_EQ(field->x(), a->NameField->x()) << field->objectName().toStdString();
        }
        EXPECT_TRUE(onTheFreeArea(a));
        if (a->InterestField->isVisible())
          shoot(a, QStringLiteral("account-type-%1-").arg(type) + name);
      }
      a->close();
    });
    app()._FileNewAccount_Action();
    EXPECT_EQ(opened, 1);
  });
}

// A new invoice: its address and message boxes and the editor of a line's cell in the size
// chosen, the cell's the grid's own; the customer's chooser ends with the address below it, as
// far inside its box as the design has it.
TEST_F(LargerTextFormsTest, theInvoicesBoxesAndCellsTakeTheTextSizeAndTheCustomerItsRoom) {
  inEachState([&](const State&, int points, const QString& name) {
    int opened = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* inv = qobject_cast<InvoiceWindow*>(w);
      if (!inv) return;
      ++opened;
      ASSERT_TRUE(QTest::qWaitForWindowExposed(inv));
      (void)WindowStack::settle();
      QCoreApplication::processEvents();
      EXPECT_TRUE(UiTest::FormWholeAtTextSize(*inv, points));
      if (points > 0) {
        for (const QPlainTextEdit* box :
             {inv->FromAddressField, inv->ToAddressField, inv->MessageField})
          EXPECT_EQ(box->font().pointSize(), points);
      }
      EXPECT_EQ(inv->ToCombo->geometry().right(), inv->ToAddressField->geometry().right());
      // 652 - 638 in the design.
      EXPECT_EQ(inv->ToBox->geometry().right() - inv->ToCombo->geometry().right(), 14);
      inv->btnAddLine->click();
      QLineEdit* cell = inv->InvoiceList->ActiveCell();
      ASSERT_TRUE(cell);
      if (points > 0) EXPECT_EQ(cell->font().pointSize(), int(inv->InvoiceList->CustomTextSize));
      EXPECT_TRUE(onTheFreeArea(inv));
      shoot(inv, QStringLiteral("invoice-") + name);
      prompts->answerYes();
      inv->RecordButtonsContainer1->CancelButton()->click();
      if (inv->isVisible()) inv->close();
    });
    UI::OpenInvoiceWindow(-1, main);
    EXPECT_EQ(opened, 1);
  });
}

}  // namespace
