/*
 * Shows one memo reminder from the open data file in a modal, read-only dialog and tells the
 * caller whether the user chose to record it. ShowGeneralReminder reads the row, has ReminderText
 * join its fields into one text and opens the window on it; the OK handler leaves 0 as the result,
 * which is what the function tests for. InstallGeneralReminderViewer hooks this into the shared
 * viewer and the window openers, so it must run before a reminder is opened through them.
 */
#include "entities/reminders/ViewGeneralReminderWindow.h"

#include <QLocale>
#include <QPlainTextEdit>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "scheduling/AdvanceReminder.h"
#include "scheduling/AutoRecord.h"
#include "ui/DateTexts.h"
#include "ui/ReminderViewer.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"

ViewGeneralReminderWindow::ViewGeneralReminderWindow(const QString& text, QWidget* parent)
    : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("ViewGeneralReminderWindow"));
  setWindowTitle(QStringLiteral("Untitled"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(521, 160);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(280, 118, 221, 32);
  ReminderArea = new QPlainTextEdit(this);
  ReminderArea->setObjectName(QStringLiteral("ReminderArea"));
  ReminderArea->setGeometry(20, 14, 481, 92);
  ReminderArea->setReadOnly(true);
  ReminderArea->setPlainText(text);
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());
  setTabOrder(OKCancelButtonsContainer1->OKButton(), ReminderArea);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &ViewGeneralReminderWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &ViewGeneralReminderWindow::OKCancelButtonsContainer1_CancelAction);
}

QString ViewGeneralReminderWindow::ReminderText(const QDate& date, const QString& description,
                                                const QString& memo) {
  // An invalid date leaves the first line empty but keeps its line break, so the date's line is
  // there in either case. March 5, 2024 with "Rent" and "Call the bank" gives "Mar 5, 2024",
  // "Rent", an empty line and "Call the bank"; the month's name follows the default locale.
  const QString day =
      date.isValid() ? QLocale().toString(date, QStringLiteral("MMM d, yyyy")) : QString();
  return day + QLatin1Char('\n') + description + QStringLiteral("\n\n") + memo;
}

void ViewGeneralReminderWindow::Open() {
  const QString record = UI::SmartTitleCase(Strings::kRecord());
  setWindowTitle(record + QLatin1Char(' ') + UI::SmartTitleCase(Strings::kReminder()));
  OKCancelButtonsContainer1->OKButton()->setText(record);
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  OKCancelButtonsContainer1->OKButton()->setFocus(Qt::OtherFocusReason);
}

void ViewGeneralReminderWindow::OKCancelButtonsContainer1_OKAction() {
  // Cancel leaves ButtonResult as it was, so of the two buttons this one alone gives 0.
  ButtonResult = 0;
  close();
}

void ViewGeneralReminderWindow::OKCancelButtonsContainer1_CancelAction() { close(); }

namespace Entities {

bool ShowGeneralReminder(qint64 reminderId) {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return false;
  Data::RecordSetPtr rs = db->SQLSelectSafe(
      QStringLiteral("SELECT ReminderDate, Description, Memo FROM Reminders WHERE ID = ?"),
      {reminderId});
  // A reminder that is no longer in the file answers false, the same as Cancel does.
  if (rs->AfterLastRow()) return false;
  ViewGeneralReminderWindow w(ViewGeneralReminderWindow::ReminderText(
      Data::ReminderDay(rs->IdxField(1).StringValue()), rs->IdxField(2).StringValue(),
      rs->IdxField(3).StringValue()));
  // The texts are already in the window, so the query is let go before the modal loop starts;
  // otherwise it would be held for as long as the user reads.
  rs.reset();
  return UI::OpenWindow(&w, true, false, nullptr) == 0;
}

void InstallGeneralReminderViewer() {
  UI::setGeneralReminderViewer(
      [](Data::CWDatabase&, qint64 id) { return ShowGeneralReminder(id); });
  // Opening a due reminder from the register, the overview or the reminders page comes here.
  UI::windowOpeners().Register<UI::ViewReminderOpener>(
      QString::fromLatin1(UI::kViewReminderWindowClass),
      [](Data::CWDatabase* db, qint64 id, bool automatic) {
        return db && UI::OpenViewReminderWindow(*db, id, automatic);
      });
}

}  // namespace Entities
