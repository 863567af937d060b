// The notes window: the open data file's free-text notes, read when the window opens and
// written back when it closes, with the window's place and size remembered.
#pragma once

#include <QLocale>

#include "ui/controls/HighContrastFriendlyWindow.h"

class CustomPushButton;
class QPlainTextEdit;

class NotesWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit NotesWindow(QWidget* parent = nullptr);

  bool mMaximized = false;
  bool mMinimized = false;

  CustomPushButton* DateTimeButton = nullptr;
  QPlainTextEdit* NotesField = nullptr;

  void DateTimeButton_Action();
  // The text inserted by the date/time button for a moment.
  // The locale's short time in hours and minutes only.
  static QString HoursAndMinutesFormat(const QLocale& locale);
  static QString DateTimeText(const QDateTime& moment);

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void saveNotes();
  void rememberGeometry();
  // Set once the notes were read: a window whose reading failed never writes over them.
  bool mLoaded = false;
  bool mClosed = false;
};
