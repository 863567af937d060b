// The viewer of a due memo reminder: its date, description and memo, read-only, with Cancel
// and Record. Record answers 0; any other way of closing answers 1.
#pragma once

#include <QDate>

#include "ui/ButtonResultWindow.h"

class OKCancelButtonsContainer;
class QPlainTextEdit;

class ViewGeneralReminderWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit ViewGeneralReminderWindow(const QString& text, QWidget* parent = nullptr);

  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  QPlainTextEdit* ReminderArea;

  // The shown text: the date in the abbreviated form, the description, an empty line, the memo.
  static QString ReminderText(const QDate& date, const QString& description, const QString& memo);

 protected:
  void Open() override;

 private:
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();
};

namespace Entities {
// Shows the viewer for the memo reminder; true when the user pressed Record.
bool ShowGeneralReminder(qint64 reminderId);
// Makes the viewer the one the due-reminder viewer shows for memo reminders.
void InstallGeneralReminderViewer();
}  // namespace Entities
