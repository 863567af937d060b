// The reminder editor as a user reaches it: Tools > Reminders, Add, the editor filled as typed,
// Record, and the occurrence recorded from the viewer (or on its day without a window), all
// through the openers the program installs at start-up, on a real main window and file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <map>
#include <QScopeGuard>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QGroupBox>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include "ProgramFileFixture.h"
#include "UiTestSupport.h"
#include "app/App.h"
#include "core/strings/Strings.h"
#include "platform/services/Clock.h"
#include "datawindows/SmallControls.h"
#include "entities/ItemListWindow.h"
#include "entities/reminders/ReminderWindow.h"
#include "entities/reminders/ReminderWindowRoom.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindowLife.h"
#include "pages/PagesTestSupport.h"
#include "program/ProgramWindows.h"
#include "register/RegisterFixtures.h"
#include "scheduling/AutoRecord.h"
#include "transactions/SplitsWindow.h"
#include "transactions/TransactionWindows.h"
#include "ui/Choosers.h"
#include "ui/FormTextSize.h"
#include "ui/ScreenFit.h"
#include "ui/ReminderViewer.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/AutoCompleteContainer.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/TagFieldContainer.h"

namespace {

class ReminderEditorTest : public ProgramTest::ProgramFileFixture {
 protected:
  void SetUp() override {
    ProgramFileFixture::SetUp();
    if (HasFatalFailure()) return;
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000), "
        "(503, 'Utilities', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
        "(504, 'Groceries', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
        "(505, 'Interest', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
        "(506, 'Escrow', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance, Interest) VALUES "
        "(502, 'Car loan', 5, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), -12000, 6)");
    app().LastReminderAccountID = -1;
    showAt(1200, 766);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window.get() && w->isVisible()) w->close();
    QCoreApplication::processEvents();
    ProgramFileFixture::TearDown();
  }
  // Tools > Reminders, Add: the editor handed to `fill` as the user sees it.
  void addThroughTheList(const std::function<void(ReminderWindow*)>& fill) {
    int editors = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* list = qobject_cast<Entities::ItemListWindow*>(w)) {
        list->ButtonsContainer->RecordButton()->click();
      } else if (auto* editor = qobject_cast<ReminderWindow*>(w)) {
        ++editors;
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Add Reminder"));
        EXPECT_FALSE(editor->RecordButtonsContainer1->AddMoreButton()->isVisible());
        fill(editor);
      }
    });
    app()._ToolsReminders_Action();
    EXPECT_EQ(editors, 1);
  }
  static void choose(QComboBox* box, qint64 id) {
    box->setCurrentIndex(int(UI::GetPopupRowFromTag(box, id)));
  }
  static void typeInto(QWidget* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, text);
  }
  static void shot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("CW_SHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
  }
  QString rowOf(qint64 id, const QString& columns) {
    auto rs = db->SQLSelectSafe(
        QStringLiteral("SELECT %1 FROM Reminders WHERE ID = ?").arg(columns), {id});
    QStringList out;
    for (int i = 1; i <= columns.count(QLatin1Char(',')) + 1; ++i)
      out << (rs->IdxField(i).IsNull() ? QStringLiteral("NULL") : rs->IdxField(i).StringValue());
    return out.join(QLatin1Char('|'));
  }
  qint64 lastReminder() {
    return db->SelectValue(QStringLiteral("SELECT max(ID) FROM Reminders")).toLongLong();
  }
  qint64 scalar(const QString& sql) { return db->SelectValue(sql).toLongLong(); }
};

// The first account the sidebar lists, not the first by name: a bill's account is the first
// bank account, a loan payment's loan the first of the debts (a loan before another liability).
TEST_F(ReminderEditorTest, aNewBillProposesABankAccountBeforeABrokerageOrCard) {
  // Both sort before Checking by name, as the other liability sorts before the loan.
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
      "(511, 'Brokerage', 6, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
      "(512, 'Card', 1, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
      "(513, 'Mortgage', 3, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
  addThroughTheList([&](ReminderWindow* w) {
    EXPECT_EQ(w->SourceAccountPopup->itemData(0).toLongLong(), 511);
    EXPECT_EQ(w->SourceAccountPopup->currentData().toLongLong(), 501);
    EXPECT_EQ(w->LoanSourceAccountPopup->currentData().toLongLong(), 501);
    EXPECT_EQ(w->LoanAccountPopup->itemData(0).toLongLong(), 502);
    EXPECT_EQ(w->LoanAccountPopup->currentData().toLongLong(), 513);
    w->RecordButtonsContainer1->CancelButton()->click();
  });
  // With the loan gone the other liability is the first debt.
  exec("DELETE FROM Accounts WHERE ID = 513");
  addThroughTheList([&](ReminderWindow* w) {
    EXPECT_EQ(w->LoanAccountPopup->currentData().toLongLong(), 502);
    w->RecordButtonsContainer1->CancelButton()->click();
  });
}

TEST_F(ReminderEditorTest, aMonthlyBillAddedThroughTheListIsRecordedFromTheViewer) {
  addThroughTheList([&](ReminderWindow* w) {
    EXPECT_EQ(w->RepeatPopup->currentText(), QStringLiteral("Monthly"));
    EXPECT_EQ(w->FrequencyPagePanel->currentIndex(), 3);
    typeInto(w->DescriptionField, QStringLiteral("Electricity"));
    choose(w->SourceAccountPopup, 501);
    typeInto(w->PayeeCombo, QStringLiteral("Power Co"));
    choose(w->CategoryCombo, 503);
    typeInto(w->DebitField, QStringLiteral("82.5"));
    typeInto(w->MemoField, QStringLiteral("meter 4411"));
    w->NextDateField->setDateValue(QDateTime(QDate(2026, 1, 15), QTime()));
    w->MonthCheckBoxes[14]->click();
    w->AutoRecordCheckBox->click();
    EXPECT_TRUE(w->cbAutoRecordDays->isEnabled());
    // Days in advance typed and left with Tab: whole days, at least one.
    ASSERT_TRUE(TestSupport::activateWindow(w));
    QLineEdit* days = w->cbAutoRecordDays->lineEdit();
    const std::pair<const char*, const char*> entries[] = {
        {"7", "7"}, {"", "1"}, {"x", "1"}, {"0", "1"}, {"30", "30"}, {"2,5", "2"}, {"2.9", "2"}};
    for (const auto& [typed, kept] : entries) {
      SCOPED_TRACE(typed);
      days->setFocus(Qt::TabFocusReason);
      days->selectAll();
      QTest::keyClick(days, Qt::Key_Backspace);
      QTest::keyClicks(days, QString::fromLatin1(typed));
      QTest::keyClick(days, Qt::Key_Tab);
      EXPECT_FALSE(days->hasFocus());
      EXPECT_EQ(w->cbAutoRecordDays->currentText(), QString::fromLatin1(kept));
    }
    shot(w, QStringLiteral("reminder-monthly-bill"));
    w->RecordButtonsContainer1->RecordButton()->click();
    EXPECT_EQ(w->ButtonResult, 0);
  });
  const qint64 id = lastReminder();
  const qint64 payee = scalar(QStringLiteral("SELECT ID FROM Payees WHERE Name = 'Power Co'"));
  ASSERT_GT(payee, 0);
  EXPECT_EQ(rowOf(id, QStringLiteral("Description,AccountID,PayeeID,CategoryID,Withdrawal,Deposit,"
                                     "Memo,Repeat,ReminderDate,AutoRecord,TransactionReminder")),
            QStringLiteral("Electricity|501|%1|503|82.5|NULL|meter 4411|2,0,15|2026-01-15|1|1")
                .arg(payee));
  EXPECT_EQ(app().LastReminderAccountID, 501);
  EXPECT_EQ(rowOf(id, QStringLiteral("AutoRecordDays")), QStringLiteral("2"));

  // Opening it again shows it as stored, with nothing changed yet.
  UI::ItemWindowRequest edit;
  edit.kind = UI::ItemKind::Reminder;
  edit.itemId = QString::number(id);
  bool checked = false;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* e = qobject_cast<ReminderWindow*>(w);
      ASSERT_TRUE(e);
      checked = true;
      EXPECT_EQ(e->windowTitle(), QStringLiteral("Edit Reminder"));
      EXPECT_FALSE(e->TransactionRadio->isEnabled());
      EXPECT_EQ(e->DebitField->text(), QStringLiteral("82.50"));
      EXPECT_EQ(e->PayeeCombo->Text(), QStringLiteral("Power Co"));
      EXPECT_TRUE(e->MonthCheckBoxes[14]->isChecked());
      EXPECT_FALSE(e->mChanged);
      // Ticking only a day box counts as a change: closing asks, and No keeps the window.
      e->MonthCheckBoxes[0]->click();
      prompts->answerNo();
      e->RecordButtonsContainer1->CancelButton()->click();
      EXPECT_TRUE(e->isVisible());
      prompts->answerYes();
      e->RecordButtonsContainer1->CancelButton()->click();
    });
    EXPECT_EQ(UI::OpenItemWindow(edit), 1);
  }
  EXPECT_TRUE(checked);
  EXPECT_EQ(rowOf(id, QStringLiteral("Repeat")), QStringLiteral("2,0,15"));

  // The viewer shows the due transaction in its form; Record enters it and moves the bill on.
  int forms = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* form = qobject_cast<TransactionWindow*>(w)) {
        ++forms;
        form->RecordButtonPush();
      }
    });
    EXPECT_TRUE(UI::OpenViewReminderWindow(db.get(), id, false));
  }
  EXPECT_EQ(forms, 1);
  EXPECT_EQ(
      scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE AccountID = 501 AND "
                            "CategoryID = 503 AND Withdrawal = 82.5 AND DATE(TransactionDate) "
                            "= '2026-01-15'")),
      1);
  EXPECT_EQ(rowOf(id, QStringLiteral("ReminderDate")), QStringLiteral("2026-02-15"));
}

// A monthly bill with a Next date and no day ticked is recorded on its Next date's day, the
// box ticked for the user to see, where "Day cannot be blank" stopped it before.
// Escape is Cancel: with nothing typed it closes at once; after typing it asks first, No keeps
// every field, Yes closes and nothing is stored.
TEST_F(ReminderEditorTest, escapeAfterTypingAsksBeforeThrowingTheReminderAway) {
  const qint64 before = scalar(QStringLiteral("SELECT count(*) FROM Reminders"));
  addThroughTheList([&](ReminderWindow* w) {
    ASSERT_TRUE(TestSupport::activateWindow(w));
    typeInto(w->DescriptionField, QStringLiteral("Gym membership"));
    typeInto(w->PayeeCombo, QStringLiteral("City Fitness Club"));
    const qsizetype asked = prompts->asked.size();
    prompts->answerNo();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts->asked.size(), asked + 1) << "Escape closed the typed reminder unasked";
    EXPECT_EQ(prompts->asked.last().text, QStringLiteral("Are you sure you want to cancel?"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->DescriptionField->text(), QStringLiteral("Gym membership"));
    prompts->answerYes();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts->asked.size(), asked + 2);
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Reminders")), before);
  // Nothing typed: Escape closes without a question.
  const qsizetype asked = prompts->asked.size();
  addThroughTheList([&](ReminderWindow* w) {
    ASSERT_TRUE(TestSupport::activateWindow(w));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_EQ(prompts->asked.size(), asked);
}

TEST_F(ReminderEditorTest, aMonthlyBillWithNoDayTickedRepeatsOnItsNextDatesDay) {
  bool ticked = false;
  addThroughTheList([&](ReminderWindow* w) {
    ASSERT_EQ(w->RepeatPopup->currentText(), QStringLiteral("Monthly"));
    typeInto(w->DescriptionField, QStringLiteral("Rent"));
    choose(w->SourceAccountPopup, 501);
    typeInto(w->DebitField, QStringLiteral("900"));
    w->NextDateField->setDateValue(QDateTime(QDate(2026, 1, 31), QTime()));
    for (QCheckBox* box : w->MonthCheckBoxes) ASSERT_FALSE(box->isChecked());
    w->RecordButtonsContainer1->RecordButton()->click();
    ticked = w->MonthCheckBoxes[30]->isChecked();
    EXPECT_EQ(w->ButtonResult, 0);
  });
  EXPECT_TRUE(prompts->messages().isEmpty()) << prompts->messages().value(0).text.toStdString();
  EXPECT_TRUE(ticked);
  EXPECT_EQ(rowOf(lastReminder(), QStringLiteral("Description,Repeat,ReminderDate")),
            QStringLiteral("Rent|2,0,31|2026-01-31"));
}

// A Record refused for a blank amount ticks no day: the Next date typed afterwards is the day
// the rent repeats on, ticked once it is recorded. Dates and amounts typed as a person types
// them in either locale, each field left with Tab.
TEST_F(ReminderEditorTest, aRefusedRecordTicksNoDayAndTheNextDateTypedAfterwardsGivesIt) {
  const QLocale before;
  const auto typeDate = [](CustomDateControl* field, QDate day) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, QLocale().toString(day, field->displayFormat()));
    QTest::keyClick(field, Qt::Key_Tab);
  };
  const auto tickedDays = [](ReminderWindow* w) {
    QList<int> days;
    for (int d = 0; d < 32; ++d)
      if (w->MonthCheckBoxes[size_t(d)]->isChecked()) days << d + 1;
    return days;
  };
  for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany),
                                QLocale(QLocale::English, QLocale::UnitedStates)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    const qsizetype asked = prompts->messages().size();
    QList<int> afterRefusal{-1}, afterRecord;
    addThroughTheList([&](ReminderWindow* w) {
      ASSERT_TRUE(TestSupport::activateWindow(w));
      typeInto(w->DescriptionField, QStringLiteral("Miete ") + locale.name());
      QTest::keyClick(w->DescriptionField, Qt::Key_Tab);
      choose(w->SourceAccountPopup, 501);
      typeInto(w->PayeeCombo, QStringLiteral("Landlord"));
      QTest::keyClick(w->PayeeCombo, Qt::Key_Tab);
      typeDate(w->NextDateField, QDate(2027, 1, 5));
      w->RecordButtonsContainer1->RecordButton()->click();
      afterRefusal = tickedDays(w);
      typeInto(w->DebitField, locale.toString(700.0, 'f', 2));
      QTest::keyClick(w->DebitField, Qt::Key_Tab);
      typeDate(w->NextDateField, QDate(2027, 1, 12));
      w->RecordButtonsContainer1->RecordButton()->click();
      afterRecord = tickedDays(w);
      EXPECT_EQ(w->ButtonResult, 0);
    });
    ASSERT_EQ(prompts->messages().size(), asked + 1);
    EXPECT_EQ(prompts->messages().last().text, QStringLiteral("Amount cannot be blank"));
    EXPECT_EQ(afterRefusal, QList<int>());
    EXPECT_EQ(afterRecord, QList<int>{12});
    EXPECT_EQ(rowOf(lastReminder(), QStringLiteral("Repeat,ReminderDate,Withdrawal")),
              QStringLiteral("2,0,12|2027-01-12|700.0"));
  }
  QLocale::setDefault(before);
}

// A Next date that is no date, typed as a person types it and left with Tab, records nothing:
// Record says the text is no date and keeps the focus on it, where the reminder would have
// been due on the day the field showed before; typed over, the reminder is due on that day.
TEST_F(ReminderEditorTest, aNextDateThatIsNoDateIsRefusedAndTheDayTypedOverIsRecorded) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
  const QLocale before;
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  const struct {
    const char* locale;
    const char* typed;
    const char* today;
    const char* retyped;
  } cases[] = {
      {"en_US", "02/30/2027", "1/10/2026", "2/12/2027"},
      {"de_DE", "31.02.2027", "10.01.2026", "12.02.2027"},
      {"ru_RU", "30.02.2027", "10.01.2026", "12.02.2027"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const QString typed = QString::fromLatin1(c.typed);
    const qint64 reminders = scalar(QStringLiteral("SELECT count(*) FROM Reminders"));
    const qsizetype asked = prompts->messages().size();
    bool stayed = false, focusOnDate = false;
    addThroughTheList([&](ReminderWindow* w) {
      ASSERT_TRUE(TestSupport::activateWindow(w));
      // A name of its own each time: a second reminder of one name is asked about.
      typeInto(w->DescriptionField, QStringLiteral("Rent ") + QString::fromLatin1(c.locale));
      choose(w->SourceAccountPopup, 501);
      typeInto(w->DebitField, QStringLiteral("900"));
      QTest::keyClick(w->DebitField, Qt::Key_Tab);
      w->NextDateField->setFocus(Qt::TabFocusReason);
      w->NextDateField->selectAll();
      QTest::keyClicks(w->NextDateField, typed);
      QTest::keyClick(w->NextDateField, Qt::Key_Tab);
      w->RecordButtonsContainer1->RecordButton()->click();
      stayed = w->isVisible() && w->ButtonResult != 0;
      focusOnDate = w->focusWidget() == w->NextDateField;
      EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Reminders")), reminders);
      QTest::keyClicks(w->NextDateField, QString::fromLatin1(c.retyped));
      QTest::keyClick(w->NextDateField, Qt::Key_Tab);
      w->RecordButtonsContainer1->RecordButton()->click();
      EXPECT_EQ(w->ButtonResult, 0);
    });
    ASSERT_EQ(prompts->messages().size(), asked + 1);
    EXPECT_EQ(prompts->messages().last().text.toStdString(),
              Strings::kTheDateDoesNotExist().arg(typed, QString::fromLatin1(c.today)).toStdString());
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focusOnDate);
    EXPECT_EQ(rowOf(lastReminder(), QStringLiteral("Description,ReminderDate")),
              QStringLiteral("Rent ") + QString::fromLatin1(c.locale) + QStringLiteral("|2027-02-12"));
  }
}

TEST_F(ReminderEditorTest, anAmountTypedWithGroupingSeparatorsIsPutBackWithoutThem) {
  const QLocale before;
  const struct {
    QLocale locale;
    QString typed, shown;
  } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "1,234.56", "1234.56"},
               {QLocale(QLocale::German, QLocale::Germany), "1.234,56", "1234,56"}};
  for (const auto& c : cases) {
    QLocale::setDefault(c.locale);
    addThroughTheList([&](ReminderWindow* w) {
      for (CustomAmountField* f :
           {w->LoanPaymentField, w->LoanEscrowPaymentField, w->CreditField, w->DebitField}) {
        typeInto(f, c.typed);
        EXPECT_EQ(f->text(), c.shown) << f->objectName().toStdString();
        EXPECT_EQ(f->cursorPosition(), c.shown.size());
      }
      typeInto(w->DescriptionField, QStringLiteral("Garage rent ") + c.locale.name());
      choose(w->SourceAccountPopup, 501);
      typeInto(w->PayeeCombo, QStringLiteral("Landlord"));
      choose(w->CategoryCombo, 503);
      w->NextDateField->setDateValue(QDateTime(QDate(2026, 1, 1), QTime()));
      w->MonthCheckBoxes[0]->click();
      w->RecordButtonsContainer1->RecordButton()->click();
      EXPECT_EQ(w->ButtonResult, 0);
      for (const auto& asked : prompts->messages()) ADD_FAILURE() << asked.text.toStdString();
    });
    EXPECT_EQ(rowOf(lastReminder(), QStringLiteral("Withdrawal,Deposit")),
              QStringLiteral("1234.56|NULL"));
  }
  QLocale::setDefault(before);
}

TEST_F(ReminderEditorTest, anAmountOrDaysInAdvanceBeyondWhatCanBeRecordedAreRefusedAsTyped) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const QString tooLarge = QStringLiteral(
      "The amount “%1” is too large. An amount can be at most 922,337,203,685,477.");
  const QString days = QStringLiteral("Days in advance must be a whole number up to 30; an entry below 1 becomes 1.");
  const struct {
    const char* amount;
    const char* days;  // typed into the days in advance chooser
    QString message;
    const char* shown;  // the amount field after leaving it
  } cases[] = {
      // Letters never reach the field here; the form's own check refuses them elsewhere.
      {"1e15", "3", tooLarge.arg("1e15"), "1e15"},
      {"1e+308", "3", tooLarge.arg("1e+308"), "1e+308"},
      {"82.5", "99999999999", days, "82.50"},  // the chooser keeps no more than "99"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    const qsizetype asked = prompts->messages().size();
    addThroughTheList([&](ReminderWindow* w) {
      ASSERT_TRUE(TestSupport::activateWindow(w));
      typeInto(w->DescriptionField, QStringLiteral("Water"));
      choose(w->SourceAccountPopup, 501);
      typeInto(w->PayeeCombo, QStringLiteral("Water board"));
      choose(w->CategoryCombo, 503);
      w->NextDateField->setDateValue(QDateTime(QDate(2026, 1, 1), QTime()));
      w->MonthCheckBoxes[0]->click();
      typeInto(w->DebitField, QString::fromUtf8(c.amount));
      QTest::keyClick(w->DebitField, Qt::Key_Tab);  // leaving the field formats an amount only
      EXPECT_EQ(w->DebitField->text(), QString::fromUtf8(c.shown));
      w->AutoRecordCheckBox->click();
      w->cbAutoRecordDays->lineEdit()->selectAll();
      typeInto(w->cbAutoRecordDays->lineEdit(), QString::fromLatin1(c.days));
      w->RecordButtonsContainer1->RecordButton()->click();
      EXPECT_NE(w->ButtonResult, 0);
      EXPECT_TRUE(w->isVisible());
      w->RecordButtonsContainer1->CancelButton()->click();
      if (w->isVisible()) w->close();
    });
    QStringList texts;
    for (qsizetype i = asked; i < prompts->messages().size(); ++i)
      texts << prompts->messages()[i].text;
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), c.message);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Reminders")), 0);
  }
  QLocale::setDefault(before);
}

TEST_F(ReminderEditorTest, returnOnACategoryCompletionTakesItWithoutPressingSave) {
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
      "(507, 'Électricité', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
  const QLocale before;
  const struct {
    QLocale locale;
    QString typed, chosen;
  } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "Uti", "Utilities"},
               {QLocale(QLocale::French, QLocale::France), "Éle", "Électricité"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    QLocale::setDefault(c.locale);
    addThroughTheList([&](ReminderWindow* w) {
      ASSERT_TRUE(TestSupport::activateWindow(w));
      typeInto(w->DescriptionField, QStringLiteral("Bill"));
      const qsizetype asked = prompts->messages().size();
      CategoryComboBox* category = w->CategoryCombo;
      // From the field, from the list after Down, and by keypad Enter: the completion only.
      const struct {
        bool intoList;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
      } presses[] = {{false, Qt::Key_Return, {}},
                     {true, Qt::Key_Return, {}},
                     {true, Qt::Key_Enter, Qt::KeypadModifier}};
      for (const auto& p : presses) {
        category->SetText(QString());
        typeInto(category, c.typed);
        ASSERT_TRUE(category->popupShown());
        QWidget* target = category;
        if (p.intoList) {
          QTest::keyClick(category, Qt::Key_Down);
          target = category->AutoCompleteContainer()->AC_Listbox;
          ASSERT_TRUE(target->hasFocus());
        }
        QTest::keyClick(target, p.key, p.modifiers);
        EXPECT_EQ(category->Text(), c.chosen);
        EXPECT_FALSE(category->popupShown());
        EXPECT_TRUE(category->hasFocus());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(prompts->messages().size(), asked);
      }
      // The next Return is Save's, which refuses the blank amount.
      QTest::keyClick(category, Qt::Key_Return);
      EXPECT_GT(prompts->messages().size(), asked);
      EXPECT_TRUE(w->isVisible());
      w->RecordButtonsContainer1->CancelButton()->click();
      if (w->isVisible()) w->close();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Reminders")), 0);
  }
  QLocale::setDefault(before);
}

TEST_F(ReminderEditorTest, aLoanReminderIsAddedAndRecordedOnItsDayAsPrincipalAndInterest) {
  addThroughTheList([&](ReminderWindow* w) {
    w->LoanRadio->click();
    EXPECT_EQ(w->RPanel->currentIndex(), 2);
    typeInto(w->DescriptionField, QStringLiteral("Car payment"));
    choose(w->LoanSourceAccountPopup, 501);
    choose(w->LoanAccountPopup, 502);
    EXPECT_FALSE(w->LoanPaymentField->isReadOnly());
    choose(w->LoanInterestCategoryCombo, 505);
    choose(w->LoanEscrowCategoryCombo, 506);
    typeInto(w->LoanPaymentField, QStringLiteral("300"));
    typeInto(w->LoanEscrowPaymentField, QStringLiteral("25"));
    w->NextDateField->setDateValue(QDateTime(QDate(2026, 1, 5), QTime()));
    w->MonthCheckBoxes[4]->click();
    w->AutoRecordCheckBox->click();
    shot(w, QStringLiteral("reminder-loan"));
    w->RecordButtonsContainer1->RecordButton()->click();
    EXPECT_EQ(w->ButtonResult, 0) << prompts->messages().size();
  });
  const qint64 id = lastReminder();
  EXPECT_EQ(rowOf(id, QStringLiteral("LoanReminder,AccountID,LoanAccountID,LoanInterestCategoryID,"
                                     "LoanEscrowCategoryID,LoanPayment,LoanEscrow,Withdrawal,"
                                     "Deposit,LoanPaymentsPerYear,Repeat")),
            QStringLiteral("1|501|502|505|506|300|25|325.0|NULL|12|2,0,5"));
  // Due on the 5th and automatic: recorded on opening day without any window.
  int shown = 0;
  UI::ScopedModalHandler none([&](QWidget*) { ++shown; });
  const Data::AutoRecordRun run = Data::ProcessAutoRecordReminders(*db);
  EXPECT_TRUE(run.complete());
  EXPECT_EQ(run.recorded, 1);
  EXPECT_EQ(shown, 0);
  const qint64 tx = scalar(QStringLiteral("SELECT max(ID) FROM Transactions"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID = %1 AND "
                                  "Withdrawal = 325 AND CategoryID IS NULL")
                       .arg(tx)),
            1);
  // Interest on the balance at 6 % a year, the rest principal, and the escrow.
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Splits WHERE TransactionID = %1").arg(tx)),
            3);
  EXPECT_EQ(scalar(QStringLiteral("SELECT round(sum(Withdrawal) * 100) FROM Splits WHERE "
                                  "TransactionID = %1")
                       .arg(tx)),
            32500);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Splits WHERE TransactionID = %1 AND "
                                  "CategoryID = 506 AND Withdrawal = 25")
                       .arg(tx)),
            1);
  EXPECT_EQ(rowOf(id, QStringLiteral("ReminderDate")), QStringLiteral("2026-02-05"));
  // The next one entered from the viewer: the form splits the payment the same way.
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* form = qobject_cast<TransactionWindow*>(w)) form->RecordButtonPush();
    });
    EXPECT_TRUE(UI::OpenViewReminderWindow(db.get(), id, false));
  }
  const qint64 next = scalar(QStringLiteral("SELECT max(ID) FROM Transactions"));
  EXPECT_NE(next, tx);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Splits WHERE TransactionID = %1 AND "
                                  "CategoryID IN (502, 505, 506)")
                       .arg(next)),
            3);
  EXPECT_EQ(scalar(QStringLiteral("SELECT round(sum(Withdrawal) * 100) FROM Splits WHERE "
                                  "TransactionID = %1")
                       .arg(next)),
            32500);
}

TEST_F(ReminderEditorTest, aSplitReminderTakesItsLinesFromTheSplitEditor) {
  addThroughTheList([&](ReminderWindow* w) {
    typeInto(w->DescriptionField, QStringLiteral("Weekly shop"));
    choose(w->SourceAccountPopup, 501);
    w->RepeatPopup->setCurrentIndex(2);
    EXPECT_EQ(w->FrequencyPagePanel->currentIndex(), 2);
    w->WeeklyCheckBoxes[6]->click();
    w->NextDateField->setDateValue(QDateTime(QDate(2026, 1, 10), QTime()));
    int editors = 0;
    {
      UI::ScopedModalHandler split([&](QWidget* s) {
        auto* e = qobject_cast<SplitsWindow*>(s);
        ASSERT_TRUE(e);
        ++editors;
        // While the split editor shows, the reminder editor will not record or close.
        w->RecordButtonsContainer1->RecordButton()->click();
        EXPECT_TRUE(w->isVisible());
        const auto line = [&](qint64 category, const QString& amount) {
          choose(e->SCategoryCombo, category);
          e->SWithdrawalField->setText(amount);
          e->SAddButton->click();
        };
        line(504, QStringLiteral("60"));
        line(503, QStringLiteral("15.25"));
        e->OKCancelButtonsContainer1->OKButton()->click();
      });
      w->SplitButton->click();
    }
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(prompts->messages().size() >= 1, true);
    EXPECT_FALSE(w->DebitField->isEnabled());
    EXPECT_EQ(w->CategoryCombo->Text(), Strings::kSplit2());
    EXPECT_EQ(w->DebitField->text(), QStringLiteral("75.25"));
    shot(w, QStringLiteral("reminder-split"));
    w->RecordButtonsContainer1->RecordButton()->click();
    EXPECT_EQ(w->ButtonResult, 0);
  });
  const qint64 id = lastReminder();
  EXPECT_EQ(rowOf(id, QStringLiteral("CategoryID,Withdrawal,Repeat")),
            QStringLiteral("NULL|75.25|1,0,7"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Splits WHERE ReminderID = %1").arg(id)), 2);
  // Recorded from the viewer, the occurrence carries both lines.
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* form = qobject_cast<TransactionWindow*>(w)) form->RecordButtonPush();
    });
    EXPECT_TRUE(UI::OpenViewReminderWindow(db.get(), id, false));
  }
  const qint64 tx = scalar(QStringLiteral("SELECT max(ID) FROM Transactions"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Splits WHERE TransactionID = %1").arg(tx)),
            2);
  EXPECT_EQ(rowOf(id, QStringLiteral("ReminderDate")), QStringLiteral("2026-01-17"));
}

// The monthly page's day boxes: eight columns of four rows from (161, 358), 82 by 20 each, a
// row every 25 points; the last column's boxes ("8th", "Last") as high as the rest.
TEST(ReminderDayBoxes, standInEightColumnsOfFourLevelRows) {
  const struct {
    int n;
    QRect place;
  } cases[] = {{1, {161, 358, 82, 20}},  {2, {243, 358, 82, 20}},  {8, {735, 358, 82, 20}},
               {9, {161, 383, 82, 20}},  {17, {161, 408, 82, 20}}, {31, {653, 433, 82, 20}},
               {32, {735, 433, 82, 20}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(Reminders::MonthDayBoxPlace(c.n), c.place);
  }
}

TEST_F(ReminderEditorTest,
       eachKindAndSchedulePageShowsOnlyItsControlsAndALentLoanComputesItsPayment) {
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance, Interest, LendingLoan) "
      "VALUES (507, 'Loan to Sam', 5, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1200, "
      "12, 1)");
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    if (dark) QApplication::setPalette(PagesTest::DarkPalette(light));
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* e = qobject_cast<ReminderWindow*>(w);
      ASSERT_TRUE(e);
      EXPECT_EQ(e->size(), QSize(840, 630));
      EXPECT_EQ(e->LoanPaymentsPerYearPopup->count(), 9);
      EXPECT_EQ(e->MonthCheckBoxes[7]->geometry().bottom(),
                e->MonthCheckBoxes[6]->geometry().bottom());
      // Every day box, "8th" and "Last" among them, is drawn level with its row's first.
      for (int n = 1; n <= 32; ++n) {
        const QCheckBox* box = e->MonthCheckBoxes[size_t(n - 1)];
        const QCheckBox* first = e->MonthCheckBoxes[size_t((n - 1) / 8 * 8)];
        EXPECT_EQ(box->mapTo(e, box->rect().center()).y(),
                  first->mapTo(e, first->rect().center()).y())
            << box->text().toStdString();
        EXPECT_EQ(box->height(), first->height()) << box->text().toStdString();
      }
      const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
      // Each kind shows its own page; the rest of the window stays.
      const struct {
        QRadioButton* radio;
        QWidget* own;
        const char* name;
      } kinds[] = {{e->GeneralRadio, e->MemoField2, "memo"},
                   {e->LoanRadio, e->LoanPaymentField, "loan"},
                   {e->TransactionRadio, e->DebitField, "transaction"}};
      for (const auto& k : kinds) {
        k.radio->click();
        EXPECT_TRUE(k.own->isVisible()) << k.name;
        for (QWidget* other :
             std::initializer_list<QWidget*>{e->MemoField2, e->LoanPaymentField, e->DebitField}) {
          if (other != k.own) {
            EXPECT_FALSE(other->isVisible()) << k.name;
          }
        }
        EXPECT_TRUE(e->AutoRecordCheckBox->isVisible());
        shot(e, QStringLiteral("reminder-kind-%1-%2").arg(QLatin1String(k.name), suffix));
      }
      // Tab runs down each page as laid out; the loan page's left-hand column comes first.
      const auto tabOrder = [](const QList<QWidget*>& controls) {
        QList<QWidget*> seen;
        QWidget* w = controls.first();
        for (int i = 0; i < 2000 && seen.size() < controls.size(); ++i, w = w->nextInFocusChain())
          if (controls.contains(w) && !seen.contains(w)) seen << w;
        return seen;
      };
      QList<QWidget*> page0;
      page0 << e->SourceAccountPopup << e->NumberCombo << e->PayeeCombo << e->CategoryCombo
            << e->TagFieldContainer1 << e->DebitField << e->CreditField << e->SplitButton
            << e->MemoField;
      EXPECT_EQ(tabOrder(page0), page0);
      QList<QWidget*> page2;
      page2 << e->LoanPayeeCombo << e->LoanMemoField << e->LoanSourceAccountPopup
            << e->LoanAccountPopup << e->LoanInterestCategoryCombo << e->LoanEscrowCategoryCombo
            << e->LoanNumberCombo << e->TagFieldContainerLoan << e->LoanPaymentField
            << e->LoanEscrowPaymentField << e->LoanPaymentsPerYearPopup;
      EXPECT_EQ(tabOrder(page2), page2);
      // Each recurrence row shows its page; once has no end date to offer.
      const char* pages[] = {"once", "daily", "weekly", "monthly", "annually"};
      for (int row = 0; row < 5; ++row) {
        e->RepeatPopup->setCurrentIndex(row);
        EXPECT_EQ(e->FrequencyPagePanel->currentIndex(), row);
        EXPECT_EQ(e->RepeatUntilCheckBox->isEnabled(), row != 0);
        shot(e, QStringLiteral("reminder-repeat-%1-%2").arg(QLatin1String(pages[row]), suffix));
      }
      e->RepeatPopup->setCurrentIndex(1);
      e->DaysTextField->setText(QStringLiteral("999"));
      e->DaysTextFieldUpDownArrows->Up();
      EXPECT_EQ(e->DaysTextField->text(), QStringLiteral("999"));
      e->DaysTextFieldUpDownArrows->Down();
      EXPECT_EQ(e->DaysTextField->text(), QStringLiteral("998"));
      // The loan page follows the loan account: a lent loan's payment is computed and fixed.
      e->LoanRadio->click();
      e->LoanEscrowPaymentField->setText(QStringLiteral("10"));
      choose(e->LoanAccountPopup, 507);
      EXPECT_TRUE(e->LoanPaymentField->isReadOnly());
      EXPECT_FALSE(e->LoanEscrowCategoryCombo->isEnabled());
      EXPECT_TRUE(e->LoanEscrowPaymentField->text().isEmpty());
      EXPECT_EQ(e->LoanPaymentField->text(), QStringLiteral("106.50"));
      e->LoanPaymentsPerYearPopup->setCurrentIndex(
          int(UI::GetPopupRowFromText(e->LoanPaymentsPerYearPopup, QStringLiteral("26"))));
      EXPECT_EQ(e->LoanPaymentField->text(), QStringLiteral("52.38"));
      shot(e, QStringLiteral("reminder-lent-loan-%1").arg(suffix));
      choose(e->LoanAccountPopup, 502);
      EXPECT_FALSE(e->LoanPaymentField->isReadOnly());
      EXPECT_EQ(e->LoanPaymentField->text(), QStringLiteral("52.38"));
      prompts->answerYes();
      e->close();
    });
    UI::ItemWindowRequest r;
    r.kind = UI::ItemKind::Reminder;
    EXPECT_EQ(UI::OpenItemWindow(r), 1);
  }
  QApplication::setPalette(light);
}

TEST_F(ReminderEditorTest, aStoredLoanShowsItsStoredPaymentAndAClosedAccountStaysListed) {
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance, Interest, LendingLoan) "
      "VALUES (507, 'Loan to Sam', 5, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1200, "
      "12, 1)");
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, Closed) VALUES "
      "(508, 'Old savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1)");
  // Stored when the loan's figures were others: 99.00 a payment, 26 a year.
  exec(
      "INSERT INTO Reminders (ID, Description, ReminderDate, LoanReminder, AccountID, "
      "LoanAccountID, LoanInterestCategoryID, LoanPayment, LoanEscrow, LoanPaymentsPerYear, "
      "Deposit, Repeat) VALUES (81, 'Sam pays', '2026-02-01', 1, 508, 507, 505, 99, 0, 26, 99, "
      "'2,0,1')");
  UI::ItemWindowRequest r;
  r.kind = UI::ItemKind::Reminder;
  r.itemId = QStringLiteral("81");
  bool seen = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* e = qobject_cast<ReminderWindow*>(w);
    ASSERT_TRUE(e);
    seen = true;
    EXPECT_EQ(e->RPanel->currentIndex(), 2);
    EXPECT_EQ(e->LoanPaymentField->text(), QStringLiteral("99.00"));
    EXPECT_TRUE(e->LoanPaymentField->isReadOnly());
    EXPECT_EQ(e->LoanPaymentsPerYearPopup->currentText(), QStringLiteral("26"));
    EXPECT_EQ(e->LoanSourceAccountPopup->currentData().toLongLong(), 508);
    EXPECT_FALSE(e->mChanged);
    // Saved unchanged, the reminder keeps what it had.
    e->RecordButtonsContainer1->RecordButton()->click();
    EXPECT_EQ(e->ButtonResult, 0);
  });
  EXPECT_EQ(UI::OpenItemWindow(r), 0);
  EXPECT_TRUE(seen);
  EXPECT_EQ(
      rowOf(81, QStringLiteral("AccountID,LoanPayment,Deposit,Withdrawal,LoanPaymentsPerYear")),
      QStringLiteral("508|99|99.0|NULL|26"));
}

TEST_F(ReminderEditorTest, theFormEntersEveryLoanReminderWithTheLinesItsLoanColumnsState) {
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance, Interest, LendingLoan) "
      "VALUES (507, 'Loan to Sam', 5, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1200, "
      "12, 1)");
  // A lent loan with escrow, and a row that claims both the transaction and the loan kind
  // and holds a split line of its own.
  exec(
      "INSERT INTO Reminders (ID, Description, ReminderDate, LoanReminder, TransactionReminder, "
      "AccountID, LoanAccountID, LoanInterestCategoryID, LoanEscrowCategoryID, LoanPayment, "
      "LoanEscrow, LoanPaymentsPerYear, Deposit, Withdrawal, Repeat) VALUES "
      "(82, 'Sam pays', '2026-02-01', 1, 0, 501, 507, 505, 506, 106.5, 10, 12, 96.5, NULL, "
      "'2,0,1'), "
      "(83, 'Car', '2026-02-05', 1, 1, 501, 502, 505, 506, 300, 25, 12, NULL, 325, '2,0,5')");
  exec("INSERT INTO Splits (ReminderID, CategoryID, Withdrawal) VALUES (83, 504, 325)");
  struct Case {
    qint64 reminder;
    // category and signed amount of each line: interest is 1200 × 12 % ÷ 12 = 12.00 and
    // 12000 × 6 % ÷ 12 = 60.00, the rest of the payment principal, escrow always paid
    QList<std::pair<qint64, double>> lines;
  } cases[] = {{82, {{507, 94.5}, {505, 12}, {506, -10}}},
               {83, {{502, -240}, {505, -60}, {506, -25}}}};
  for (const Case& c : cases) {
    QList<std::pair<qint64, double>> shown;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* form = qobject_cast<TransactionWindow*>(w);
      ASSERT_TRUE(form);
      for (const Transactions::SplitLine& l : form->mTransactionContainer->mSplits)
        shown.append({l.categoryId, l.amount.toDouble()});
      form->RecordButtonPush();
    });
    EXPECT_TRUE(UI::OpenViewReminderWindow(db.get(), c.reminder, false));
    EXPECT_EQ(shown, c.lines) << c.reminder;
    const qint64 tx = scalar(QStringLiteral("SELECT max(ID) FROM Transactions"));
    QList<std::pair<qint64, double>> stored;
    auto rs = db->SQLSelectSafe(
        QStringLiteral("SELECT CategoryID, IFNULL(Deposit, 0) - IFNULL(Withdrawal, 0) FROM "
                       "Splits WHERE TransactionID = ? ORDER BY ID"),
        {tx});
    for (; !rs->AfterLastRow(); rs->MoveNext())
      stored.append({rs->IdxField(1).IntegerValue(), rs->IdxField(2).DoubleValue()});
    EXPECT_EQ(stored, c.lines) << c.reminder;
  }
  // The lent loan's entry nets the payment less the escrow.
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE AccountID = 501 AND "
                                  "Deposit = 96.5 AND Withdrawal IS NULL")),
            1);
}

TEST_F(ReminderEditorTest, aTransactionAndABillAmountBecomeNewRemindersAsTheEditorOpens) {
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, Number, Withdrawal, Memo) VALUES "
      "(9, 501, '2026-01-03', '104', 40, 'market')");
  exec(
      "INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) VALUES (9, 504, 30), "
      "(9, 503, 10)");
  UI::ItemWindowRequest fromTransaction;
  fromTransaction.kind = UI::ItemKind::Reminder;
  fromTransaction.transactionId = 9;
  fromTransaction.hideAddMore = true;
  UI::ItemWindowRequest bill;
  bill.kind = UI::ItemKind::Reminder;
  bill.text = QStringLiteral("Phone bill");
  bill.amount = Platform::Currency::fromDouble(-40);
  int seen = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* e = qobject_cast<ReminderWindow*>(w);
    ASSERT_TRUE(e);
    ++seen;
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Add Reminder"));
    EXPECT_TRUE(e->TransactionRadio->isEnabled());
    EXPECT_EQ(e->DebitField->text(), QStringLiteral("40.00"));
    EXPECT_TRUE(e->CreditField->text().isEmpty());
    if (seen == 1) {
      EXPECT_EQ(e->NumberCombo->Text(), QStringLiteral("104"));
      EXPECT_EQ(e->NextDateField->SafeDateValue().date(), QDate(2026, 1, 3));
      EXPECT_EQ(e->CategoryCombo->Text(), Strings::kSplit2());
      EXPECT_EQ(e->mSplits.size(), 2u);
      typeInto(e->DescriptionField, QStringLiteral("Market"));
      e->MonthCheckBoxes[2]->click();
      e->RecordButtonsContainer1->RecordButton()->click();
    } else {
      EXPECT_EQ(e->DescriptionField->text(), QStringLiteral("Phone bill"));
      // The days chooser never keeps less than one day once left.
      e->AutoRecordCheckBox->click();
      e->cbAutoRecordDays->setEditText(QStringLiteral("0"));
      emit e->cbAutoRecordDays->lineEdit()->editingFinished();
      EXPECT_EQ(e->cbAutoRecordDays->currentText(), QStringLiteral("1"));
      prompts->answerYes();
      e->close();
    }
  });
  EXPECT_EQ(UI::OpenItemWindow(fromTransaction), 0);
  EXPECT_EQ(UI::OpenItemWindow(bill), 1);
  EXPECT_EQ(seen, 2);
  const qint64 id = lastReminder();
  EXPECT_EQ(rowOf(id, QStringLiteral("Description,Number,CategoryID,Withdrawal,Memo")),
            QStringLiteral("Market|104|NULL|40.0|market"));
  // The transaction's lines became the reminder's own; the transaction keeps its two.
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Splits WHERE ReminderID = %1").arg(id)), 2);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Splits WHERE TransactionID = 9")), 2);
}

TEST_F(ReminderEditorTest, onItsDayAReminderTakesTheNextCheckNumberAndOneWithoutItsAccountWaits) {
  exec(
      "INSERT INTO Transactions (AccountID, TransactionDate, Number, Withdrawal) VALUES "
      "(501, '2026-01-02', '1041', 5)");
  exec(
      "INSERT INTO Reminders (ID, Description, ReminderDate, TransactionReminder, AccountID, "
      "CategoryID, Withdrawal, Number, Repeat, AutoRecord, AutoRecordDays) VALUES "
      "(91, 'Rent', '2026-01-10', 1, 501, 503, 700, 'Next check number', '2,0,10', 1, 0), "
      "(92, 'Gone', '2026-01-10', 1, 999, 503, 5, '', '2,0,10', 1, 0)");
  const Data::AutoRecordRun run = Data::ProcessAutoRecordReminders(*db);
  EXPECT_EQ(run.recorded, 1);
  EXPECT_EQ(run.failed, 1);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE Number = '1042' AND "
                                  "Withdrawal = 700 AND CategoryID = 503")),
            1);
  EXPECT_EQ(rowOf(91, QStringLiteral("ReminderDate")), QStringLiteral("2026-02-10"));
  // Nothing was entered for the reminder whose account is gone, and it stays due: said so.
  bool told = false;
  for (const auto& asked : prompts->messages())
    told = told || asked.text.contains(QStringLiteral("“Gone” was not recorded"));
  EXPECT_TRUE(told);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE AccountID = 999")), 0);
  EXPECT_EQ(rowOf(92, QStringLiteral("ReminderDate")), QStringLiteral("2026-01-10"));
}

}  // namespace

// The program's recorder reads a reminder in full once per run: each occurrence must still be
// its own, the next check number counting on, a loan's interest following the balance its
// earlier payments left, and each entry with the reminder's tag and split lines.
TEST_F(ReminderEditorTest, aRunOfSeveralOccurrencesRecordsEachAsItsOwn) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
  exec(
      "INSERT INTO Transactions (AccountID, TransactionDate, Number, Withdrawal) VALUES "
      "(501, '2025-12-20', '1041', 5)");
  exec("INSERT INTO Tags (ID, Name) VALUES (71, 'house')");
  exec(
      "INSERT INTO Reminders (ID, Description, ReminderDate, TransactionReminder, LoanReminder, "
      "AccountID, CategoryID, Withdrawal, Number, Repeat, AutoRecord, AutoRecordDays) VALUES "
      "(91, 'Rent', '2026-01-10', 1, 0, 501, 503, 700, 'Next check number', '2,0,10', 1, 0), "
      "(95, 'Market', '2026-01-10', 1, 0, 501, NULL, 50, '', '2,0,10', 1, 0)");
  exec("INSERT INTO TransactionTags (TagID, ReminderID) VALUES (71, 91)");
  exec(
      "INSERT INTO Splits (ReminderID, CategoryID, Withdrawal) VALUES (95, 503, 30), "
      "(95, 504, 20)");
  exec(
      "INSERT INTO Reminders (ID, Description, ReminderDate, TransactionReminder, LoanReminder, "
      "AccountID, LoanAccountID, LoanInterestCategoryID, LoanPayment, LoanEscrow, "
      "LoanPaymentsPerYear, Withdrawal, Repeat, AutoRecord, AutoRecordDays) VALUES "
      "(94, 'Car', '2026-01-05', 0, 1, 501, 502, 505, 300, 0, 12, 300, '2,0,5', 1, 0)");

  ASSERT_TRUE(MainWindowLife::AutoRecordReminders());
  EXPECT_TRUE(MainWindowLife::AutoRecordReminders()(db.get()));

  const auto column = [&](const QString& sql) {
    QStringList out;
    for (auto rs = db->SQLSelectSafe(sql); !rs->AfterLastRow(); rs->MoveNext())
      out << rs->IdxField(1).StringValue();
    return out;
  };
  // January, February and March of each.
  EXPECT_EQ(column(QStringLiteral("SELECT Number FROM Transactions WHERE CategoryID = 503 ORDER "
                                  "BY TransactionDate")),
            (QStringList{"1042", "1043", "1044"}));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionTags WHERE TagID = 71 AND "
                                  "TransactionID IN (SELECT ID FROM Transactions WHERE "
                                  "CategoryID = 503)")),
            3);
  EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Splits JOIN Transactions ON "
                                  "Transactions.ID = Splits.TransactionID WHERE Splits.Withdrawal IN "
                                  "(30, 20) GROUP BY TransactionID")),
            (QStringList{"2", "2", "2"}));
  // 0.5 % a month on 12,000.00, then on what each 300.00 payment left: 60.00 on 12,000.00,
  // 58.80 on 11,760.00, 57.59 on 11,518.80.
  EXPECT_EQ(column(QStringLiteral("SELECT round(Splits.Withdrawal * 100) FROM Splits JOIN "
                                  "Transactions ON Transactions.ID = Splits.TransactionID WHERE "
                                  "Splits.CategoryID = 505 ORDER BY TransactionDate")),
            (QStringList{"6000.0", "5880.0", "5759.0"}));
  EXPECT_EQ(rowOf(91, QStringLiteral("ReminderDate")), QStringLiteral("2026-04-10"));
  EXPECT_EQ(rowOf(95, QStringLiteral("ReminderDate")), QStringLiteral("2026-04-10"));
  EXPECT_EQ(rowOf(94, QStringLiteral("ReminderDate")), QStringLiteral("2026-04-05"));
}

// The reminder window's room, in pixels, on the screens the users met (its design's content
// is 840x630; a scroll bar 15 wide): the content whole where the room holds it, else the room,
// a scroll bar along each side that scrolls; a box grows by what its controls went past.
TEST(ReminderWindowRoom, theContentShowsWholeWhereTheScreenHoldsItAndScrollsTheRest) {
  const struct {
    const char* state;
    QSize content, room, size;
  } cases[] = {
      {"1600x1000, normal: whole", {840, 630}, {1598, 975}, {840, 630}},
      {"1024x700, normal: whole", {840, 630}, {1022, 675}, {840, 630}},
      {"820x600, normal: both ways, the room", {840, 630}, {818, 575}, {818, 575}},
      {"1024x700, Large: down, its bar beside it", {880, 712}, {1022, 675}, {895, 675}},
      {"1024x700, Larger: the bar's width taken from a content just narrow enough",
       {1010, 712}, {1022, 675}, {1022, 675}},
      {"1600x1000, Larger: whole", {880, 712}, {1598, 975}, {880, 712}},
      {"a content as wide as the room: across, its bar under it", {1022, 600}, {1000, 675},
       {1000, 615}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(ReminderWindowRoom::WindowSize(c.content, c.room, 15), c.size);
  }
  const QRect box(20, 74, 808, 218), stack(22, 82, 802, 207);
  EXPECT_EQ(ReminderWindowRoom::GrownToHold(box, stack, QRect(22, 82, 832, 230)),
            QRect(20, 74, 838, 241));
  EXPECT_EQ(ReminderWindowRoom::GrownToHold(box, stack, QRect(22, 82, 700, 200)), box);
}

// The content narrowed for a screen short of its width: a strip closes where every control it
// crosses may narrow and every blank beside it keeps 6; what stands right of it moves. A field
// beside the short rows gives first; the content and a box keep their margins around what they
// hold; two pages of a
// stack never meet, yet narrow as one, the stack keeping its margin beyond its widest page.
TEST(ReminderWindowRoom, aShortScreenNarrowsTheFieldsThatCanGiveAndMovesWhatStandsBeyond) {
  using ReminderWindowRoom::Piece;
  const Piece caption{QRect(10, 0, 50, 20), 50}, caption2{QRect(10, 30, 50, 20), 50};
  const Piece wide{QRect(66, 0, 200, 20), 80}, narrow{QRect(66, 30, 100, 20), 80};
  const Piece button{QRect(172, 30, 80, 20), 80};
  const struct {
    const char* state;
    std::vector<Piece> pieces;
    int lack;
    std::vector<QRect> places;
    int given;
  } cases[] = {
      // 14 where the wide field ends, down to the button's end (the content's margin beyond its
      // widest row kept), then 16 across both fields, the button moving.
      {"the wide field beside a row that ends short of it gives first",
       {caption, wide, caption2, narrow, button},
       30,
       {caption.at, QRect(66, 0, 170, 20), caption2.at, QRect(66, 30, 84, 20),
        QRect(156, 30, 80, 20)},
       30},
      {"down to the short row's least, then nothing more gives: the gaps keep 6",
       {caption, wide, caption2, narrow, button},
       150,
       {caption.at, QRect(66, 0, 166, 20), caption2.at, QRect(66, 30, 80, 20),
        QRect(152, 30, 80, 20)},
       34},
      // The box's 34 beyond its field kept.
      {"a box narrows with its field",
       {{QRect(0, 0, 300, 60), 0}, {caption.at, 50, 0}, {wide.at, 80, 0}},
       20,
       {QRect(0, 0, 280, 60), caption.at, QRect(66, 0, 180, 20)},
       20},
      // A link's text runs over the check box's row; hanging on the right edge, it moves with
      // it while the field below narrows.
      {"a link hanging on the right edge moves over a row it never meets",
       {{QRect(20, 0, 316, 20), 316},
        {QRect(315, 30, 506, 20), 506, -1, -1, true},
        {QRect(20, 60, 801, 20), 100}},
       30,
       {QRect(20, 0, 316, 20), QRect(285, 30, 506, 20), QRect(20, 60, 771, 20)},
       30},
      // 16 where page A's field ends (then page B's box, at 249, is the widest with the stack's
      // 34 beyond it), 3 of the blank before page B's box (down to 6), 11 more where page B's
      // field and page A's both cross.
      {"two pages of a stack",
       {{QRect(0, 0, 300, 60), 0},
        {QRect(10, 0, 50, 20), 50, 0, 1},
        {QRect(66, 0, 200, 20), 80, 0, 1},
        {QRect(10, 0, 131, 20), 80, 0, 2},
        {QRect(150, 0, 100, 20), 100, 0, 2}},
       30,
       {QRect(0, 0, 270, 60), QRect(10, 0, 50, 20), QRect(66, 0, 170, 20), QRect(10, 0, 120, 20),
        QRect(136, 0, 100, 20)},
       30},
      // Page A gives only where page B is at its least, and B only where A is: each page gives
      // on its own, the stack its 34 beyond them kept.
      {"two pages that give in different places",
       {{QRect(0, 0, 300, 60), 0},
        {QRect(10, 0, 100, 20), 60, 0, 1},
        {QRect(116, 0, 150, 20), 150, 0, 1},
        {QRect(10, 0, 150, 20), 150, 0, 2},
        {QRect(166, 0, 100, 20), 60, 0, 2}},
       30,
       {QRect(0, 0, 270, 60), QRect(10, 0, 70, 20), QRect(86, 0, 150, 20), QRect(10, 0, 150, 20),
        QRect(166, 0, 70, 20)},
       30},
      // The row below ends a point past the field, under the kinds' blank: no strip could pass
      // both; the field follows the kinds as they move and the row stays whole.
      {"a field that stretches to the kinds hanging beside it",
       {{QRect(10, 0, 50, 20), 50},
        {QRect(66, 0, 200, 20), 80, -1, -1, false, true},
        {QRect(272, 0, 100, 20), 100, -1, -1, true},
        {QRect(10, 30, 257, 20), 257}},
       30,
       {QRect(10, 0, 50, 20), QRect(66, 0, 170, 20), QRect(242, 0, 100, 20),
        QRect(10, 30, 257, 20)},
       30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    const ReminderWindowRoom::Narrowed n = ReminderWindowRoom::NarrowedBy(c.pieces, c.lack, 6);
    EXPECT_EQ(n.given, c.given);
    ASSERT_EQ(n.places.size(), c.places.size());
    for (size_t i = 0; i < c.places.size(); ++i) EXPECT_EQ(n.places[i], c.places[i]) << i;
  }
  // Down the content the same: the blank between two rows closes to 6, a control keeps its height.
  const ReminderWindowRoom::Narrowed down = ReminderWindowRoom::LoweredBy(
      {{QRect(0, 0, 100, 20), 20}, {QRect(0, 40, 100, 20), 20}}, 30, 6);
  EXPECT_EQ(down.given, 14);
  EXPECT_EQ(down.places[1], QRect(0, 26, 100, 20));
}

// Day boxes re-laid in fewer columns: each column as wide as its widest box, the gap kept, the
// rows a pitch apart; the design's month in its own eight columns is the design's grid, and in
// six its seventh day opens the second row.
TEST(ReminderWindowRoom, dayBoxesReLaidInFewerColumnsKeepTheirSizesAndTheirGap) {
  const std::vector<QRect> row{QRect(10, 0, 30, 20), QRect(40, 0, 50, 20), QRect(90, 0, 40, 20),
                               QRect(130, 0, 60, 20), QRect(190, 0, 30, 20)};
  EXPECT_EQ(ReminderWindowRoom::InColumns(row, 3, 25, 0),
            (std::vector<QRect>{QRect(10, 0, 30, 20), QRect(70, 0, 50, 20), QRect(120, 0, 40, 20),
                                QRect(10, 25, 60, 20), QRect(70, 25, 30, 20)}));
  EXPECT_EQ(ReminderWindowRoom::InColumns(row, 3, 25, 4)[2], QRect(128, 0, 40, 20));
  std::vector<QRect> month;
  for (int n = 1; n <= 32; ++n) month.push_back(Reminders::MonthDayBoxPlace(n));
  EXPECT_EQ(ReminderWindowRoom::InColumns(month, 8, 25, 0), month);
  const std::vector<QRect> six = ReminderWindowRoom::InColumns(month, 6, 25, 0);
  EXPECT_EQ(six[6], QRect(161, 383, 82, 20));
  EXPECT_EQ(six[31], QRect(161 + 82, 358 + 5 * 25, 82, 20));
}

// Captions above their fields: each row's captions on a line of their own, the controls under
// them in columns as wide as the wider of caption text and control, 8 apart; the rows below
// moved down by the lines added; a row that ended at the page's right edge ends at the widest
// row's end, its field widened, its button moved.
TEST(ReminderWindowRoom, captionsAboveTheirFieldsTakeALineAndGiveTheirWidthBack) {
  using ReminderWindowRoom::RowPiece;
  const std::vector<RowPiece> page{
      {QRect(10, 0, 50, 20), true, 40},         {QRect(66, 0, 200, 22)},
      {QRect(10, 30, 50, 20), true, 30},        {QRect(66, 30, 100, 22)},
      {QRect(170, 30, 40, 20), true, 40},       {QRect(216, 30, 50, 22)},
      {QRect(10, 60, 50, 20), true, 50},        {QRect(66, 60, 100, 22)},
      {QRect(186, 60, 80, 22), false, 0, false}};
  EXPECT_EQ(ReminderWindowRoom::CaptionsAbove(page, 8, 2),
            (std::vector<QRect>{QRect(10, 0, 40, 20), QRect(10, 22, 200, 22), QRect(10, 52, 30, 20),
                                QRect(10, 74, 100, 22), QRect(118, 52, 40, 20),
                                QRect(118, 74, 92, 22), QRect(10, 104, 50, 20),
                                QRect(10, 126, 100, 22), QRect(130, 126, 80, 22)}));
}

// The source account's row at the design's places (chooser 159..432, "Number:" 429..541 drawn
// 55 wide from its right, its box 547..808 whose widest row needs 140): a short name keeps the
// design, the caption moved off the chooser; a longer one takes the blank before the caption,
// then the number box's room down to what the box shows (its least: a check number's digits when
// empty, its text once one is chosen or typed), the caption always 6 after the chooser and 5
// before its box; a span too short cuts the chooser to its least before the number box gives.
TEST(ReminderWindowRoom, theSourceAccountAndTheNumberShareTheirRowByTheirNeeds) {
  const QRect chooser(159, 89, 274, 20), caption(429, 90, 113, 20), number(547, 90, 262, 22);
  const struct {
    const char* state;
    QRect first, caption, second;
    int firstNeed, firstLeast, secondNeed, secondLeast, captionText;
    QRect wantFirst, wantCaption, wantSecond;
  } cases[] = {
      {"a short name, the box empty: the design, the caption off the chooser", chooser, caption,
       number, 200, 114, 140, 90, 55, QRect(159, 89, 274, 20), QRect(439, 90, 103, 20),
       QRect(547, 90, 262, 22)},
      {"a name of 380, the box empty: whole, the box keeps its widest row and the rest", chooser,
       caption, number, 380, 114, 140, 90, 55, QRect(159, 89, 380, 20), QRect(545, 90, 55, 20),
       QRect(605, 90, 204, 22)},
      {"a name of 480, the box empty: whole once the box gives under its widest row", chooser,
       caption, number, 480, 114, 140, 90, 55, QRect(159, 89, 480, 20), QRect(645, 90, 55, 20),
       QRect(705, 90, 104, 22)},
      {"a name of 700, the box empty: cut at 494, the box at its digits", chooser, caption, number,
       700, 114, 140, 90, 55, QRect(159, 89, 494, 20), QRect(659, 90, 55, 20),
       QRect(719, 90, 90, 22)},
      {"a name of 700, a short number typed: the box holds it", chooser, caption, number, 700, 114,
       140, 110, 55, QRect(159, 89, 474, 20), QRect(639, 90, 55, 20), QRect(699, 90, 110, 22)},
      {"a name of 700, the widest row chosen: cut at 444, the box holds the row", chooser, caption,
       number, 700, 114, 140, 140, 55, QRect(159, 89, 444, 20), QRect(609, 90, 55, 20),
       QRect(669, 90, 140, 22)},
      {"a short name, a number typed wider than the box: the box takes the chooser's blank",
       chooser, caption, number, 200, 114, 140, 300, 55, QRect(159, 89, 274, 20),
       QRect(439, 90, 65, 20), QRect(509, 90, 300, 22)},
      {"a larger size's caption, the widest row chosen: the name cut at 349", chooser, caption,
       number, 380, 160, 200, 200, 90, QRect(159, 89, 349, 20), QRect(514, 90, 90, 20),
       QRect(609, 90, 200, 22)},
      {"a larger size's caption, the box empty: the name whole at 380", chooser, caption, number,
       380, 160, 200, 120, 90, QRect(159, 89, 380, 20), QRect(545, 90, 90, 20),
       QRect(640, 90, 169, 22)},
      {"a span of 260: the chooser at its least, the number box under its own",
       QRect(0, 0, 100, 20), QRect(100, 0, 50, 20), QRect(160, 0, 100, 22), 300, 120, 100, 90, 50,
       QRect(0, 0, 120, 20), QRect(126, 0, 50, 20), QRect(181, 0, 79, 22)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    const ReminderWindowRoom::SharedRow row =
        ReminderWindowRoom::ShareRow(c.first, c.caption, c.second, c.firstNeed, c.firstLeast,
                                     c.secondNeed, c.secondLeast, c.captionText, 6, 5);
    EXPECT_EQ(row.first, c.wantFirst);
    EXPECT_EQ(row.caption, c.wantCaption);
    EXPECT_EQ(row.second, c.wantSecond);
  }
}

// What the row's span lacks for the name whole beside the number box at its least: the name,
// the gap, the caption's text, the caption's gap and the box's least, less the span (from the
// chooser's left at 159 to the box's right at 808, 650 wide); the span widened by it gives the
// name whole, one point less cuts it.
TEST(ReminderWindowRoom, theSourceRowLacksWhatTheNameNeedsBesideTheNumbersLeast) {
  const QRect chooser(159, 89, 274, 20), caption(429, 90, 113, 20), number(547, 90, 262, 22);
  const struct {
    const char* state;
    int firstNeed, secondLeast, captionText, lack;
  } cases[] = {
      {"a short name: no lack", 200, 90, 55, 0},
      {"a name of 494 beside a box of 90: just whole", 494, 90, 55, 0},
      {"a name of 700 beside an empty box: 700 + 6 + 55 + 5 + 90 - 650", 700, 90, 55, 206},
      {"a name of 700 beside the widest row: 700 + 6 + 55 + 5 + 140 - 650", 700, 140, 55, 256},
      {"a larger size's caption: 700 + 6 + 90 + 5 + 120 - 650", 700, 120, 90, 271},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    ReminderWindowRoom::RowToShare row{chooser, caption, number, c.firstNeed, 114, 140,
                                       c.secondLeast, c.captionText, 6, 5};
    EXPECT_EQ(ReminderWindowRoom::ShareRowLack(row), c.lack);
    row.second.setRight(row.second.right() + c.lack);
    EXPECT_GE(ReminderWindowRoom::ShareRow(row).first.width(), c.firstNeed);
    EXPECT_GE(ReminderWindowRoom::ShareRow(row).second.width(), c.secondLeast);
    if (c.lack > 0) {
      row.second.setRight(row.second.right() - 1);
      EXPECT_LT(ReminderWindowRoom::ShareRow(row).first.width(), c.firstNeed);
    }
  }
}

// A page widened by 40: the last control of each row ending at the page's right edge (499, or
// one short of it) ends 40 further on, a field widening, a button moving; a row ending short of
// the edge, a control before the last and the captions stay.
TEST(ReminderWindowRoom, aWidenedPageEndsItsRowsThatReachItsEdgeFurtherOn) {
  using ReminderWindowRoom::RowPiece;
  const std::vector<RowPiece> page{
      {QRect(0, 0, 100, 20), true, 60, true},      // caption
      {QRect(100, 0, 200, 20), false, 0, true},    // chooser
      {QRect(300, 0, 50, 20), true, 40, true},     // caption
      {QRect(350, 0, 150, 22), false, 0, true},    // number box: widens
      {QRect(100, 30, 290, 22), false, 0, true},   // amount
      {QRect(400, 30, 100, 22), false, 0, false},  // button: moves
      {QRect(100, 60, 200, 22), false, 0, true},   // short row: stays
      {QRect(100, 90, 399, 22), false, 0, true},   // one short of the edge: widens
  };
  const std::vector<QRect> want{QRect(0, 0, 100, 20),  QRect(100, 0, 200, 20),
                                QRect(300, 0, 50, 20), QRect(350, 0, 190, 22),
                                QRect(100, 30, 290, 22), QRect(440, 30, 100, 22),
                                QRect(100, 60, 200, 22), QRect(100, 90, 439, 22)};
  EXPECT_EQ(ReminderWindowRoom::WidenedRows(page, 40), want);
  std::vector<QRect> same;
  for (const RowPiece& p : page) same.push_back(p.at);
  EXPECT_EQ(ReminderWindowRoom::WidenedRows(page, 0), same);
}

// A chooser short of its widest row widens; what stands right of it moves over by as much,
// the stack growing only past its widest rows and the box only past the blank it leaves.
TEST(ReminderWindowRoom, aChooserWidenedForItsWidestRowMovesTheDaysBesideItOver) {
  // Caption above, the chooser under it, two days beside them, a row of days below.
  const std::vector<QRect> page{QRect(0, 0, 120, 20), QRect(0, 23, 120, 20), QRect(124, 0, 80, 20),
                                QRect(124, 23, 80, 20), QRect(0, 50, 80, 20)};
  const struct {
    int need, rowsRight, boxBlank;
    int dayLeft, stackGrows, boxGrows;
  } cases[] = {
      {100, 203, 0, 124, 0, 0},     // it already holds its rows: nothing moves
      {150, 300, 0, 154, 0, 0},     // the stack's blank beyond its widest rows takes it
      {150, 203, 55, 154, 30, 0},   // past the rows' end: the box's blank takes it
      {150, 203, 10, 154, 30, 20},  // the box grows by what its blank lacks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.need);
    const ReminderWindowRoom::WidenedChooser w =
        ReminderWindowRoom::WidenChooser(page, 1, c.need, c.rowsRight, c.boxBlank);
    ASSERT_EQ(w.places.size(), page.size());
    EXPECT_EQ(w.places[0], page[0]);
    EXPECT_EQ(w.places[1], QRect(0, 23, std::max(120, c.need), 20));
    EXPECT_EQ(w.places[2], QRect(c.dayLeft, 0, 80, 20));
    EXPECT_EQ(w.places[3], QRect(c.dayLeft, 23, 80, 20));
    EXPECT_EQ(w.places[4], page[4]);
    EXPECT_EQ(w.stackGrows, c.stackGrows);
    EXPECT_EQ(w.boxGrows, c.boxGrows);
  }
}

// Add Reminder from Tools > Reminders and Edit of a stored one, at each text size in both
// locales, through the program's openers over the real main window: every caption, chooser and
// field of every page in the size the entry windows take, whole and as tall as its line; each
// date field holds its widest date; nothing on a page over another; the window within the
// screen, centred over the main window, its content whole where the screen holds it.
TEST_F(ReminderEditorTest, theEditorTakesTheChosenTextSizeWholeWithinTheScreen) {
  exec(
      "INSERT INTO Reminders (ID, Description, ReminderDate, Repeat, AccountID, Withdrawal, "
      "TransactionReminder) VALUES (900, 'Rent', '2026-01-01', '2,0,1', 501, 875, 1)");
  const auto restore = qScopeGuard([] {
    Preferences::TextSize = 0;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  });
  const QRect screen = window->screen()->availableGeometry();
  const auto check = [&](ReminderWindow* w, int points, const QString& widest) {
    auto* content = w->findChild<QWidget*>(QStringLiteral("ReminderContent"));
    ASSERT_TRUE(content);
    std::vector<const QWidget*> forms{content, w->GroupBox1};
    for (const QStackedWidget* stack : {w->RPanel, w->FrequencyPagePanel})
      for (int i = 0; i < stack->count(); ++i) forms.push_back(stack->widget(i));
    for (const QWidget* form : forms) {
      SCOPED_TRACE(form->objectName().toStdString() + " " + form->metaObject()->className());
      EXPECT_TRUE(UiTest::FormWholeAtTextSize(*form, points));
      // A caption drawn from its right edge covers only its text.
      const auto drawn = [](const QWidget* w) {
        QRect at = w->geometry();
        const auto* label = qobject_cast<const QLabel*>(w);
        if (label && (label->alignment() & Qt::AlignRight) && UI::TextWidthOf(*w) > 0)
          at.setLeft(at.right() + 1 - UI::TextWidthOf(*w));
        return at;
      };
      const auto children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      for (const QWidget* a : children) {
        if (a->isWindow()) continue;
        EXPECT_TRUE(form->rect().contains(a->geometry()))
            << a->objectName().toStdString() << " outside " << form->width() << "x"
            << form->height();
        for (const QWidget* b : children)
          if (a < b && !b->isWindow() && a->isVisibleTo(form) && b->isVisibleTo(form)) {
            EXPECT_FALSE(drawn(a).intersects(drawn(b)))
                << a->metaObject()->className() << " " << a->objectName().toStdString()
                << " over " << b->metaObject()->className() << " " << b->objectName().toStdString();
          }
      }
    }
    for (CustomDateControl* d : {w->NextDateField, w->RepeatUntilDateField}) {
      d->setDateValue(QDateTime(QDate(2026, 12, 28), QTime(0, 0)));
      EXPECT_EQ(d->text(), widest);
      EXPECT_GE(d->width(), d->LeastWidth());
    }
    EXPECT_TRUE(screen.contains(w->frameGeometry()))
        << w->frameGeometry().x() << "," << w->frameGeometry().y() << " "
        << w->frameGeometry().width() << "x" << w->frameGeometry().height();
    const QPoint off = w->frameGeometry().center() - window->frameGeometry().center();
    EXPECT_LE(std::abs(off.x()), 1) << off.x();
    EXPECT_LE(std::abs(off.y()), 1) << off.y();
    // The test's screen holds the content whole at every size, the buttons whole under it.
    const auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("ReminderScroll"));
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_EQ(scroll->viewport()->size(), content->size());
    for (const QWidget* b : std::initializer_list<const QWidget*>{
             w->RecordButtonsContainer1, w->HelpButton, w->ConfigureBillPayButton})
      EXPECT_TRUE(w->rect().contains(b->geometry()) && b->y() >= scroll->geometry().bottom())
          << b->metaObject()->className();
  };
  const struct {
    QLocale locale;
    QString widest;
  } locales[] = {{QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("12/28/2026")},
                 {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("28.12.2026")}};
  for (const qint64 size : {0, 1, 2}) {
    for (const auto& l : locales) {
      SCOPED_TRACE("text size " + std::to_string(size) + " " + l.locale.name().toStdString());
      Preferences::TextSize = size;
      QLocale::setDefault(l.locale);
      const int points = UI::FormTextPointSize(size);
      addThroughTheList([&](ReminderWindow* w) {
        check(w, points, l.widest);
        w->RecordButtonsContainer1->CancelButton()->click();
      });
      UI::ItemWindowRequest edit;
      edit.kind = UI::ItemKind::Reminder;
      edit.itemId = QStringLiteral("900");
      bool seen = false;
      {
        UI::ScopedModalHandler handler([&](QWidget* shown) {
          auto* w = qobject_cast<ReminderWindow*>(shown);
          ASSERT_TRUE(w);
          seen = true;
          EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Reminder"));
          check(w, points, l.widest);
          w->mChanged = false;
          w->RecordButtonsContainer1->CancelButton()->click();
        });
        UI::OpenItemWindow(edit);
      }
      EXPECT_TRUE(seen);
    }
  }
}

// Add Reminder laid out for each screen the users met, at each text size, beside a maximized
// owner, one at 1024x700 and one shrunk to 820x600 (a frame of 1, 25, 1, 1 around each window):
// never a sideways scroll, every caption, box and field whole and apart; the window on the
// screen and, beside an owner smaller than the screen, within the owner's frame (its days and
// captions re-laid as for a screen that small, the rest scrolling down), wider only where its
// content at its least needs it; the design's columns of days wherever the owner holds the
// content as the text size made it.
TEST_F(ReminderEditorTest, theEditorFitsEveryScreenBesideItsOwnerWithNoSidewaysScroll) {
  // A bank account whose name the account choosers hold whole.
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
      "(507, 'Joint household savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  const QMargins frame(1, 25, 1, 1);
  const QSize small(820, 600);
  for (const qint64 textSize : {0, 1, 2}) {
    Preferences::TextSize = textSize;
    const int points = UI::FormTextPointSize(textSize);
    addThroughTheList([&](ReminderWindow* w) {
      auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("ReminderScroll"));
      ASSERT_TRUE(scroll);
      QWidget* content = scroll->widget();
      for (const QSize screen : {QSize(820, 600), QSize(1024, 700), QSize(1024, 768),
                                 QSize(1280, 720), QSize(1600, 900), QSize(1600, 1000)}) {
        std::vector<QSize> owners{screen};
        for (const QSize o : {QSize(1024, 700), small})
          if (o != screen && o.boundedTo(screen) == o) owners.push_back(o);
        for (const QSize owner : owners) {
          SCOPED_TRACE(QStringLiteral("text size %1, %2x%3, owner %4x%5")
                           .arg(textSize)
                           .arg(screen.width())
                           .arg(screen.height())
                           .arg(owner.width())
                           .arg(owner.height())
                           .toStdString());
          // The content at its least on this screen: beside an owner smaller than any of it.
          w->LayOutWithin(screen, QSize(400, 400), frame);
          QCoreApplication::processEvents();
          const QSize least = content->size();
          const QSize size = w->LayOutWithin(screen, owner, frame);
          QCoreApplication::processEvents();
          EXPECT_LE(content->width(), scroll->viewport()->width());
          EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
          EXPECT_EQ(size, w->size());
          const QSize framed = size.grownBy(frame);
          EXPECT_LE(framed.width(), screen.width());
          EXPECT_LE(framed.height(), screen.height());
          // Wider than its owner only with its content at its least, and then as a screen that
          // small lays it out; taller only so (the strip under the buttons giving up to its 10
          // of blank where the screen is the owner).
          if (framed.width() > owner.width()) EXPECT_EQ(content->width(), least.width());
          if (framed.height() > owner.height()) {
            EXPECT_GT(framed.width(), owner.width());
            if (scroll->verticalScrollBar()->isVisible())
              EXPECT_GE(framed.height(), screen.height() - 10);
            else
              EXPECT_EQ(content->height(), least.height());
          }
          std::vector<const QWidget*> forms{content, w->GroupBox1};
          for (const QStackedWidget* stack : {w->RPanel, w->FrequencyPagePanel})
            for (int i = 0; i < stack->count(); ++i) forms.push_back(stack->widget(i));
          for (const QWidget* form : forms) {
            SCOPED_TRACE(form->objectName().toStdString() + " " + form->metaObject()->className());
            EXPECT_TRUE(UiTest::FormWholeAtTextSize(*form, points));
            // A caption drawn from its right edge covers only its text.
            const auto drawn = [](const QWidget* c) {
              QRect at = c->geometry();
              const auto* label = qobject_cast<const QLabel*>(c);
              if (label && (label->alignment() & Qt::AlignRight) && UI::TextWidthOf(*c) > 0)
                at.setLeft(at.right() + 1 - UI::TextWidthOf(*c));
              return at;
            };
            const auto children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (const QWidget* a : children) {
              if (a->isWindow()) continue;
              EXPECT_TRUE(form->rect().contains(a->geometry())) << a->objectName().toStdString();
              for (const QWidget* b : children)
                if (a < b && !b->isWindow() && a->isVisibleTo(form) && b->isVisibleTo(form))
                  EXPECT_FALSE(drawn(a).intersects(drawn(b)))
                      << a->objectName().toStdString() << " over " << b->objectName().toStdString();
            }
          }
          // The content as the text size made it is at most 863 wide in English.
          const bool designs = textSize == 0 || owner.width() >= 1024;
          if (designs) {
            EXPECT_EQ(w->WeeklyCheckBoxes[6]->y(), w->WeeklyCheckBoxes[0]->y());
            EXPECT_EQ(w->MonthCheckBoxes[7]->y(), w->MonthCheckBoxes[0]->y());
            EXPECT_EQ(w->MonthCheckBoxes[8]->x(), w->MonthCheckBoxes[0]->x());
          }
        }
      }
      w->RecordButtonsContainer1->CancelButton()->click();
    });
  }
}

// The first page's row of the source account and the number, for account names of each length,
// with the number box empty, holding a short number or its widest row, at each text size in both
// locales, beside owners from 820x600 to a maximized one on the screens the users met: the
// chooser, the number's caption as drawn and its box never meet, and nothing meets on any page;
// the number box shows its text whole, and its widest row whole wherever that cuts no name;
// where the name is cut the box is no wider than what it shows. So at 1366x768 and the normal
// size every name up to the one of 98 letters reads whole, the window widened for it. A number
// chosen or typed after the window opened lays the row as a window opened with it does; emptied
// again, the row stands as it was laid out empty unless a number widened the window.
TEST_F(ReminderEditorTest, theSourceAccountAndTheNumberShareTheirRowAtEveryNameLengthAndSize) {
  const auto restore = qScopeGuard([] {
    Preferences::TextSize = 0;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  });
  const QMargins frame(1, 25, 1, 1);
  const auto drawn = [](const QWidget* c) {
    QRect at = c->geometry();
    const auto* label = qobject_cast<const QLabel*>(c);
    if (label && (label->alignment() & Qt::AlignRight) && UI::TextWidthOf(*c) > 0)
      at.setLeft(at.right() + 1 - UI::TextWidthOf(*c));
    return at;
  };
  const struct {
    const char* name;
    bool wholeAt1366;
  } names[] = {{nullptr, true},
               {"Girokonto mit einem recht langen Namen", true},
               {"Gemeinsames Haushaltskonto der Familie Beispielmann", true},
               {"Gemeinschaftskonto für Haushalt, Urlaub, Versicherungen und alle laufenden "
                "Rechnungen der Familie",
                true}};
  int id = 600;
  for (const auto& n : names) {
    if (n.name)
      db->SQLExecuteSafe(
          QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) "
                         "VALUES (?, ?, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)"),
          {++id, QString::fromUtf8(n.name)}, Data::CommitFlag::Yes);
    for (const qint64 textSize : {0, 1, 2})
      for (const char* locale : {"en_US", "de_DE"}) {
        Preferences::TextSize = textSize;
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        addThroughTheList([&](ReminderWindow* w) {
          QWidget* content = w->findChild<QScrollArea*>(QStringLiteral("ReminderScroll"))->widget();
          const QWidget* page = w->RPanel->widget(0);
          CustomComboBox& box = *w->NumberCombo;
          const QFontMetrics metrics = box.fontMetrics();
          QString widestRow;
          for (int i = 0; i < box.count(); ++i)
            if (metrics.horizontalAdvance(box.itemText(i)) > metrics.horizontalAdvance(widestRow))
              widestRow = box.itemText(i);
          const int rows = metrics.horizontalAdvance(widestRow);
          for (const QSize screen : {QSize(820, 600), QSize(1024, 700), QSize(1280, 800),
                                     QSize(1366, 768), QSize(1600, 900)})
            for (const QSize owner : {screen, QSize(820, 600)}) {
              if (owner != screen && owner.boundedTo(screen) != owner) continue;
              // The window laid out empty, then each number typed or chosen, then emptied again.
              box.SetText(QString());
              const int emptyWidth = w->LayOutWithin(screen, owner, frame).width();
              QCoreApplication::processEvents();
              const QRect emptyChooser = w->SourceAccountPopup->geometry();
              const QRect emptyBox = box.geometry();
              QRect lastChooser = emptyChooser;
              for (const QString& number :
                   {QString(), QStringLiteral("1234"), widestRow, QString()}) {
                SCOPED_TRACE(
                    QStringLiteral("%1, number \"%8\", text size %2 %3, %4x%5 beside %6x%7")
                        .arg(n.name ? QString::fromUtf8(n.name) : QStringLiteral("short"))
                        .arg(textSize)
                        .arg(QString::fromLatin1(locale))
                        .arg(screen.width())
                        .arg(screen.height())
                        .arg(owner.width())
                        .arg(owner.height())
                        .arg(number)
                        .toStdString());
                box.SetText(number);
                QCoreApplication::processEvents();
                const QRect chooser = w->SourceAccountPopup->geometry();
                const QRect caption = drawn(w->NumberLabel), numberBox = box.geometry();
                // Beside its box, the caption stands between the two; above it (a laying for a
                // small owner), apart from both as every control.
                if (caption.bottom() >= numberBox.top()) {
                  EXPECT_LT(chooser.right(), caption.left());
                  EXPECT_LT(caption.right(), numberBox.left());
                }
                EXPECT_TRUE(page->rect().contains(numberBox));
                const bool whole = chooser.width() >= UI::ChooserWidthOf(*w->SourceAccountPopup);
                // Its text whole in its line, and, where the name is cut, no more than that: its
                // frame and arrow take less than 40 beside it.
                const int shown = std::max(metrics.horizontalAdvance(number),
                                           metrics.horizontalAdvance(QStringLiteral("000000")));
                EXPECT_GE(box.lineEdit()->width(), metrics.horizontalAdvance(number) + 4);
                if (!whole) EXPECT_LE(numberBox.width(), shown + 40) << chooser.width();
                // Its widest row cut only for a name that reads whole just so.
                if (box.lineEdit()->width() < rows + 4)
                  EXPECT_LE(chooser.width(), UI::ChooserWidthOf(*w->SourceAccountPopup));
                if (screen == QSize(1366, 768) && owner == screen && textSize == 0 &&
                    number.isEmpty())
                  EXPECT_EQ(whole, n.wholeAt1366) << chooser.width();
                std::vector<const QWidget*> forms{content, w->GroupBox1};
                for (const QStackedWidget* stack : {w->RPanel, w->FrequencyPagePanel})
                  for (int i = 0; i < stack->count(); ++i) forms.push_back(stack->widget(i));
                for (const QWidget* form : forms) {
                  const auto children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
                  for (const QWidget* a : children)
                    for (const QWidget* b : children)
                      if (a < b && !a->isWindow() && !b->isWindow() && a->isVisibleTo(form) &&
                          b->isVisibleTo(form))
                        EXPECT_FALSE(drawn(a).intersects(drawn(b)))
                            << a->objectName().toStdString() << " over "
                            << b->objectName().toStdString();
                }
                // Emptied, the row stands as it was laid out empty where no number took room
                // for it (the window's, or the blank beside its page); else nothing gives back
                // what it took, the name keeping what it had beside the last number. Laid out
                // afresh with a number, as it stands now.
                if (number.isEmpty()) {
                  EXPECT_GE(w->width(), emptyWidth);
                  if (w->width() == emptyWidth && numberBox.right() == emptyBox.right()) {
                    EXPECT_EQ(chooser, emptyChooser);
                    EXPECT_EQ(numberBox, emptyBox);
                  } else {
                    EXPECT_GE(chooser.width(), lastChooser.width());
                  }
                } else {
                  w->LayOutWithin(screen, owner, frame);
                  EXPECT_EQ(w->SourceAccountPopup->geometry(), chooser);
                  EXPECT_EQ(box.geometry(), numberBox);
                }
                lastChooser = chooser;
              }
            }
          w->RecordButtonsContainer1->CancelButton()->click();
        });
      }
  }
}

// Add Reminder's first size for its source account's name, and Edit of a stored reminder of that
// account, at each text size in both locales, on the screens the users met, beside a maximized
// owner and one of 820x600 (a frame of 1, 25, 1, 1 around each window): the window on the screen,
// centred on its owner; the name whole wherever the owner and the screen leave the room for it,
// the window then no wider than the name and the number box at its least need, as tall as with a
// short name; where it is cut, the window takes all the room across it has and the row reaches
// the end of the widest kind's page. A short name keeps the design's 840 wherever that fits; the
// long name reads whole on a maximized owner at 1366, the one of 300 letters on no screen. The
// window stores no size: a stored reminder opens as a new one.
TEST_F(ReminderEditorTest, theFirstSizeHoldsTheSourceAccountsWholeNameWhereTheRoomAllows) {
  const auto restore = qScopeGuard([] {
    Preferences::TextSize = 0;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    app().LastReminderAccountID = -1;
  });
  const QMargins frame(1, 25, 1, 1);
  const QString endless =
      QStringList(3, QStringLiteral("Gemeinschaftskonto für Haushalt, Urlaub, Versicherungen und "
                                    "alle laufenden Rechnungen der Familie"))
          .join(QStringLiteral(" – "));
  enum class Reads { Short, WholeAt1366, Never };
  const struct {
    QString name;
    Reads reads;
  } names[] = {{QStringLiteral("Cash"), Reads::Short},
               {QStringLiteral("Gemeinsames Haushaltskonto der Familie Beispielmann"),
                Reads::WholeAt1366},
               {endless, Reads::Never}};
  std::map<std::string, QSize> shortSizes, addSizes;
  qint64 id = 700;
  for (const auto& n : names) {
    ++id;
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) "
                       "VALUES (?, ?, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)"),
        {id, n.name}, Data::CommitFlag::Yes);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Reminders (ID, Description, ReminderDate, Repeat, AccountID, "
                       "Withdrawal, TransactionReminder) VALUES (?, 'Rent', '2026-01-01', "
                       "'2,0,1', ?, 875, 1)"),
        {id, id}, Data::CommitFlag::Yes);
    for (const qint64 textSize : {0, 1, 2})
      for (const char* locale : {"en_US", "de_DE"})
        for (const bool stored : {false, true}) {
          Preferences::TextSize = textSize;
          QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
          app().LastReminderAccountID = id;
          const auto check = [&](ReminderWindow* w) {
            ASSERT_EQ(w->SourceAccountPopup->currentText(), n.name);
            for (const QSize screen :
                 {QSize(820, 600), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)})
              for (const bool maximized : {true, false}) {
                const QRect owner = maximized ? QRect(QPoint(), screen)
                                              : QRect(QPoint(60, 40), QSize(820, 600));
                if (!maximized && screen == QSize(820, 600)) continue;
                const std::string state = std::to_string(textSize) + locale +
                                          std::to_string(screen.width()) +
                                          (maximized ? "max" : "820");
                SCOPED_TRACE(QStringLiteral("%1 letters, %2, text size %3 %4, %5x%6, owner %7")
                                 .arg(n.name.size())
                                 .arg(stored ? "stored" : "new")
                                 .arg(textSize)
                                 .arg(QString::fromLatin1(locale))
                                 .arg(screen.width())
                                 .arg(screen.height())
                                 .arg(maximized ? "maximized" : "820x600")
                                 .toStdString());
                const QSize size = w->LayOutWithin(screen, owner.size(), frame);
                QCoreApplication::processEvents();
                const QSize framed = size.grownBy(frame);
                EXPECT_LE(framed.width(), screen.width());
                EXPECT_LE(framed.height(), screen.height());
                const UI::OpeningRule rule{frame, QPoint(frame.left(), frame.top()),
                                           QRect(QPoint(), screen), std::nullopt, owner};
                const QRect placed(UI::FrameCornerFor(rule, size), framed);
                EXPECT_TRUE(QRect(QPoint(), screen).contains(placed));
                EXPECT_LE(std::abs(placed.center().x() - owner.center().x()), 1);
                EXPECT_LE(std::abs(placed.center().y() - owner.center().y()), 1);
                const int across = std::min(screen.width(), owner.width()) - 2;
                const int need = UI::ChooserWidthOf(*w->SourceAccountPopup);
                const int chooser = w->SourceAccountPopup->width();
                if (chooser < need) {
                  EXPECT_EQ(size.width(), across) << chooser << " of " << need;
                  // Nor does a wider kind's page leave a blank beside the row.
                  int widest = INT_MIN;
                  for (int k = 0; k < w->RPanel->count(); ++k)
                    for (const QWidget* c : w->RPanel->widget(k)->findChildren<QWidget*>(
                             Qt::FindDirectChildrenOnly))
                      if (!c->isWindow()) widest = std::max(widest, c->geometry().right());
                  EXPECT_GE(w->NumberCombo->geometry().right(), widest);
                } else if (n.reads != Reads::Short) {
                  ASSERT_TRUE(shortSizes.count(state));
                  const QSize plain = shortSizes[state];
                  EXPECT_EQ(size.height(), plain.height());
                  if (size.width() > plain.width()) {
                    EXPECT_EQ(chooser, need);
                  }
                }
                if (n.reads == Reads::Short) {
                  EXPECT_GE(chooser, need);
                  if (textSize == 0 && across >= 840) {
                    EXPECT_EQ(size.width(), 840);
                  }
                  shortSizes[state] = size;
                }
                if (n.reads == Reads::WholeAt1366 && maximized && screen.width() >= 1366) {
                  EXPECT_GE(chooser, need);
                }
                if (n.reads == Reads::Never) {
                  EXPECT_LT(chooser, need);
                }
                if (stored) {
                  EXPECT_EQ(size, addSizes[state]);
                } else {
                  addSizes[state] = size;
                }
              }
          };
          if (!stored) {
            addThroughTheList([&](ReminderWindow* w) {
              check(w);
              w->RecordButtonsContainer1->CancelButton()->click();
            });
            continue;
          }
          UI::ItemWindowRequest edit;
          edit.kind = UI::ItemKind::Reminder;
          edit.itemId = QString::number(id);
          bool seen = false;
          UI::ScopedModalHandler handler([&](QWidget* shown) {
            auto* w = qobject_cast<ReminderWindow*>(shown);
            ASSERT_TRUE(w);
            seen = true;
            check(w);
            w->mChanged = false;
            w->RecordButtonsContainer1->CancelButton()->click();
          });
          UI::OpenItemWindow(edit);
          EXPECT_TRUE(seen);
        }
  }
}

// What a source row lacks is first taken from the blank beside its page, then from the blank
// beside its box, then from the room the window still has across; a row that lacks nothing, or
// a window with no room left, takes none.
TEST(ReminderWindowRoom, aLackingSourceRowTakesThePagesBlankThenTheBoxsThenTheWindowsRoom) {
  const struct {
    const char* state;
    int lack, pageBlank, boxBlank, spare, page, box, window;
  } cases[] = {
      {"lacks nothing", 0, 40, 54, 300, 0, 0, 0},
      {"a text narrower than the last: nothing given back", -25, 40, 54, 300, 0, 0, 0},
      {"the page's blank holds it", 30, 40, 54, 300, 30, 0, 0},
      {"the page's blank, then the box's", 70, 40, 54, 300, 40, 30, 0},
      {"both blanks, then the window", 125, 40, 54, 300, 40, 54, 31},
      {"no blank: the window", 125, 0, 0, 300, 0, 0, 125},
      {"a box wider than the one below: the window", 125, 0, -13, 300, 0, 0, 125},
      {"the room left caps the window", 500, 40, 0, 300, 40, 0, 300},
      {"a window already past its room", 125, 0, 54, -17, 0, 54, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    const ReminderWindowRoom::Widening w =
        ReminderWindowRoom::WideningFor(c.lack, c.pageBlank, c.boxBlank, c.spare);
    EXPECT_EQ(w.page, c.page);
    EXPECT_EQ(w.box, c.box);
    EXPECT_EQ(w.window, c.window);
  }
}

// Add Reminder, once open, for each number the user types or chooses in turn (none, a check
// number of six digits, "Next check number", the widest row), with only short account names and
// with the long one chosen after opening, at each text size in both locales, on the screens the
// users met beside a maximized owner and beside one of 820x600 (a frame of 1, 25, 1, 1): the
// number reads whole, and so does the name wherever the window has room left, the window then
// exactly as much wider as the number's text is wider than a check number where the name had no
// blank to spare; where the name is cut, the window takes all the room across it has and the
// kinds' box all the room beside it the schedule's box leaves. It never
// narrows, stays centred on its owner within the screen, and stands as a window opened with that
// number does. Short names keep the design's 840 at the normal size wherever that fits.
TEST_F(ReminderEditorTest, aWiderNumberWidensTheWindowForTheSourceNameWithinItsRoom) {
  const auto restore = qScopeGuard([] {
    Preferences::TextSize = 0;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    app().LastReminderAccountID = -1;
  });
  const QMargins frame(1, 25, 1, 1);
  const QString longName = QStringLiteral("Gemeinsames Haushaltskonto der Familie Beispielmann");
  std::map<std::string, int> plainWidths;
  for (const bool withLong : {false, true}) {
    if (withLong)
      db->SQLExecuteSafe(
          QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) "
                         "VALUES (801, ?, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), "
                         "0)"),
          {longName}, Data::CommitFlag::Yes);
    for (const qint64 textSize : {0, 1, 2})
      for (const char* locale : {"en_US", "de_DE"}) {
        Preferences::TextSize = textSize;
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        addThroughTheList([&](ReminderWindow* w) {
          QComboBox& source = *w->SourceAccountPopup;
          CustomComboBox& box = *w->NumberCombo;
          const QFontMetrics metrics = box.fontMetrics();
          QString widestRow;
          for (int i = 0; i < box.count(); ++i)
            if (metrics.horizontalAdvance(box.itemText(i)) > metrics.horizontalAdvance(widestRow))
              widestRow = box.itemText(i);
          const QString next = Strings::kNextCheckNumber();
          ASSERT_GE(box.findText(next), 0);
          const int six = metrics.horizontalAdvance(QStringLiteral("000000"));
          for (const auto& [screen, owner] :
               {std::pair{QSize(820, 600), QRect(0, 0, 820, 600)},
                std::pair{QSize(1024, 768), QRect(0, 0, 1024, 768)},
                std::pair{QSize(1366, 768), QRect(0, 0, 1366, 768)},
                std::pair{QSize(1366, 768), QRect(60, 40, 820, 600)}}) {
            const std::string state = std::to_string(textSize) + locale +
                                      std::to_string(screen.width()) +
                                      std::to_string(owner.width());
            // Opened with a short account chosen, the long one chosen after.
            if (source.currentText() == longName) source.setCurrentIndex(0);
            box.SetText(QString());
            const QSize opened = w->LayOutWithin(screen, owner.size(), frame);
            QCoreApplication::processEvents();
            if (withLong) {
              source.setCurrentIndex(source.findText(longName));
              QCoreApplication::processEvents();
              ASSERT_EQ(source.currentText(), longName);
            }
            const int across = std::min(screen.width(), owner.width()) - 2;
            const UI::OpeningRule rule{frame, QPoint(frame.left(), frame.top()),
                                       QRect(QPoint(), screen), std::nullopt, owner};
            const QRect placed(UI::FrameCornerFor(rule, opened), opened.grownBy(frame));
            const bool widenedToFit =
                withLong && opened.width() > plainWidths[state] && opened.width() < across;
            int before = opened.width();
            for (const QString& number : {QString(), QStringLiteral("123456"), next, widestRow}) {
              SCOPED_TRACE(QStringLiteral("%1, number \"%2\", text size %3 %4, %5x%6 beside %7")
                               .arg(withLong ? longName : QStringLiteral("short names"), number)
                               .arg(textSize)
                               .arg(QString::fromLatin1(locale))
                               .arg(screen.width())
                               .arg(screen.height())
                               .arg(owner.width())
                               .toStdString());
              box.SetText(number);
              QCoreApplication::processEvents();
              const QSize size = w->size();
              const int need = UI::ChooserWidthOf(source);
              const bool whole = source.width() >= need;
              EXPECT_GE(box.lineEdit()->width(), metrics.horizontalAdvance(number) + 4);
              EXPECT_GE(size.width(), before);
              EXPECT_LE(size.width(), across);
              EXPECT_EQ(size.height(), opened.height());
              // Cut, the name has all the room across the window has, and the kinds' box
              // leaves no blank beside it where the schedule's reaches further.
              if (!whole) {
                EXPECT_EQ(size.width(), across) << source.width() << " of " << need;
                EXPECT_GE(w->RGroup->geometry().right(), w->GroupBox1->geometry().right());
              }
              if (widenedToFit) {
                const int wider = std::max(0, metrics.horizontalAdvance(number) - six);
                EXPECT_EQ(size.width(), std::min(across, opened.width() + wider));
              }
              if (!withLong) {
                EXPECT_TRUE(whole);
                if (textSize == 0 && across >= 840) EXPECT_EQ(size.width(), 840);
              }
              // Its frame's centre kept over the owner's, wholly on the screen.
              const QRect now =
                  UI::FrameAfterSizeChange(placed, size, frame, QRect(QPoint(), screen), size)
                      .marginsAdded(frame);
              EXPECT_TRUE(QRect(QPoint(), screen).contains(now));
              EXPECT_LE(std::abs(now.center().x() - owner.center().x()), 1);
              before = size.width();
            }
            if (!withLong) plainWidths[state] = opened.width();
            // As a window opened with the widest row stands.
            const QRect chooser = source.geometry(), numberBox = box.geometry();
            EXPECT_EQ(w->LayOutWithin(screen, owner.size(), frame).width(), before);
            EXPECT_EQ(source.geometry(), chooser);
            EXPECT_EQ(box.geometry(), numberBox);
          }
          w->RecordButtonsContainer1->CancelButton()->click();
        });
      }
  }
}

// The weekly and monthly pages' occurrence choosers in Add Reminder and in Edit of a stored
// monthly reminder, at each text size in both locales, laid out beside owners from 820x600 to
// maximized on the screens the users met: each holds its widest row ("Every fourth") whole with
// the frame and arrow the style draws around it, and nothing beside it on its page is cut by
// it: every day keeps its text whole, apart from the chooser, within its page.
TEST_F(ReminderEditorTest, theOccurrenceChoosersHoldTheirWidestRowBesideTheDays) {
  exec(
      "INSERT INTO Reminders (ID, Description, ReminderDate, Repeat, AccountID, Withdrawal, "
      "TransactionReminder) VALUES (900, 'Euros home', '2026-01-01', '2,0,1', 501, 500, 1)");
  const auto restore = qScopeGuard([] {
    Preferences::TextSize = 0;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  });
  const QMargins frame(1, 25, 1, 1);
  const struct {
    QSize screen, owner;
  } states[] = {{{1366, 768}, {1366, 768}},
                {{1366, 768}, {820, 600}},
                {{1280, 800}, {1280, 800}},
                {{1920, 1080}, {1920, 1080}},
                {{1920, 1080}, {820, 600}}};
  const auto check = [&](ReminderWindow* w) {
    for (const auto& s : states) {
      SCOPED_TRACE(QStringLiteral("%1x%2, owner %3x%4")
                       .arg(s.screen.width())
                       .arg(s.screen.height())
                       .arg(s.owner.width())
                       .arg(s.owner.height())
                       .toStdString());
      w->LayOutWithin(s.screen, s.owner, frame);
      QCoreApplication::processEvents();
      for (QComboBox* chooser :
           {static_cast<QComboBox*>(w->WeeklyFrequencyPopup),
            static_cast<QComboBox*>(w->MonthlyFrequencyPopup)}) {
        SCOPED_TRACE(chooser->objectName().toStdString());
        const QFontMetrics metrics(chooser->font());
        int widest = 0;
        for (int i = 0; i < chooser->count(); ++i)
          widest = std::max(widest, metrics.horizontalAdvance(chooser->itemText(i)));
        QStyleOptionComboBox option;
        option.initFrom(chooser);
        const int frameAndArrow = chooser->style()
                                      ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                         QSize(0, metrics.height()), chooser)
                                      .width();
        EXPECT_GE(chooser->width(), widest + frameAndArrow) << widest << " + " << frameAndArrow;
        const QWidget* page = chooser->parentWidget();
        for (const QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (c == chooser || c->isWindow()) continue;
          EXPECT_GE(c->width(), UI::TextWidthOf(*c)) << c->objectName().toStdString();
          EXPECT_FALSE(c->geometry().intersects(chooser->geometry()))
              << c->objectName().toStdString();
          EXPECT_TRUE(page->rect().contains(c->geometry())) << c->objectName().toStdString();
        }
      }
    }
  };
  for (const qint64 size : {0, 1, 2})
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
      SCOPED_TRACE("text size " + std::to_string(size) + " " + locale.name().toStdString());
      Preferences::TextSize = size;
      QLocale::setDefault(locale);
      addThroughTheList([&](ReminderWindow* w) {
        check(w);
        w->mChanged = false;
        w->RecordButtonsContainer1->CancelButton()->click();
      });
      UI::ItemWindowRequest edit;
      edit.kind = UI::ItemKind::Reminder;
      edit.itemId = QStringLiteral("900");
      bool seen = false;
      {
        UI::ScopedModalHandler handler([&](QWidget* shown) {
          auto* w = qobject_cast<ReminderWindow*>(shown);
          ASSERT_TRUE(w);
          seen = true;
          w->MonthlyFrequencyPopup->setCurrentIndex(3);
          check(w);
          w->mChanged = false;
          w->RecordButtonsContainer1->CancelButton()->click();
        });
        UI::OpenItemWindow(edit);
      }
      EXPECT_TRUE(seen);
    }
}
