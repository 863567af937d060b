#include "app/windows/NotesWindow.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "app/App.h"
#include "app/ErrorReporting.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/WindowGeometry.h"
#include "platform/services/Clock.h"
#include "ui/ButtonKeys.h"
#include "ui/RememberedPlace.h"
#include "ui/WindowFrames.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPushButton.h"

namespace {

const QString kSelect = QStringLiteral("SELECT Notes FROM Hollenmark WHERE ID = '1'");

}  // namespace

NotesWindow::NotesWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setWindowTitle(Strings::kCoinwickNotes());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
  setMinimumSize(64, 64);
  resize(600, 400);

  DateTimeButton = new CustomPushButton(Strings::kInsertDateTime(), this);
  DateTimeButton->setObjectName(QStringLiteral("DateTimeButton"));
  DateTimeButton->setGeometry(20, 14, 180, 20);
  connect(DateTimeButton, &QPushButton::clicked, this, &NotesWindow::DateTimeButton_Action);

  NotesField = new QPlainTextEdit(this);
  NotesField->setObjectName(QStringLiteral("NotesField"));
  NotesField->setGeometry(20, 46, 560, 340);
  NotesField->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  NotesField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  NotesField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  NotesField->setTabChangesFocus(true);
  setTabOrder(DateTimeButton, NotesField);
}

void NotesWindow::Open() {
  // A failure is shown by the wrapper and raised; the window then stays unloaded.
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  auto rs = db->SQLSelectSafe(kSelect);
  const QString notes =
      rs && !rs->AfterLastRow() ? rs->Field(QStringLiteral("Notes")).StringValue() : QString();
  rs.reset();
  NotesField->setPlainText(ErrorReporting::WithPlatformLineEndings(notes));
  mLoaded = true;

  // Where the user left it while it fits the screen, else over the window it was opened from:
  // the rule every window with a stored frame opens by, maximized again where it was closed so.
  UI::OpenWhereLeftElseOverOwner(*this, QStringLiteral("NotesWindow"), nullptr,
                                 UI::OwnerToOpenOver(this));
  // The window is for writing: it opens in the text, and Alt reaches the button.
  UI::GiveMnemonics({DateTimeButton});
  NotesField->setFocus(Qt::OtherFocusReason);
}

QString NotesWindow::DateTimeText(const QDateTime& moment) {
  const QLocale locale;
  // The abbreviated form of the long date: short day and month names.
  QString format = locale.dateFormat(QLocale::LongFormat);
  format.replace(QStringLiteral("dddd"), QStringLiteral("ddd"));
  format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
  return locale.toString(moment.date(), format) + QLatin1Char(' ') +
         locale.toString(moment.time(), HoursAndMinutesFormat(locale));
}

QString NotesWindow::HoursAndMinutesFormat(const QLocale& locale) {
  // Some locales' short time (the C locale's among them) carries the seconds: drop them with
  // the separator before them.
  QString format = locale.timeFormat(QLocale::ShortFormat);
  static const QRegularExpression seconds(QStringLiteral("[^HhmAaPp]*s+(\\.z+)?"));
  format.remove(seconds);
  return format.trimmed();
}

void NotesWindow::DateTimeButton_Action() {
  NotesField->insertPlainText(DateTimeText(Platform::Clock::now()));
  NotesField->setFocus(Qt::OtherFocusReason);
}

void NotesWindow::saveNotes() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!mLoaded || !db) return;
  auto rs = db->SQLSelectSafe(kSelect);
  if (!rs || rs->AfterLastRow()) return;
  Data::EditSafe(*rs, *db);
  rs->Field(QStringLiteral("Notes")).setStringValue(NotesField->toPlainText());
  Data::UpdateSafe(*rs, *db, true);
}

void NotesWindow::rememberGeometry() {
  Preferences::WindowStateFlags state;
  state.mMaximized = mMaximized;
  state.mMinimized = mMinimized;
  Preferences::StoreFrameOf(*this, QStringLiteral("NotesWindow"), state);
}

void NotesWindow::closeEvent(QCloseEvent* event) {
  if (!mClosed && hasOpened()) {
    mClosed = true;
    try {
      saveNotes();
    } catch (const Data::CWDatabaseException&) {
      // Shown by the wrapper; the notes stay as stored.
    }
    rememberGeometry();
  }
  HighContrastFriendlyWindow::closeEvent(event);
}

void NotesWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized) {
      mMinimized = true;
      mMaximized = false;
    } else if (state & Qt::WindowMaximized) {
      mMaximized = true;
      mMinimized = false;
    } else {
      mMaximized = false;
      mMinimized = false;
    }
  }
  HighContrastFriendlyWindow::changeEvent(event);
}

void NotesWindow::resizeEvent(QResizeEvent* event) {
  if (mMaximized && !(windowState() & Qt::WindowMaximized)) mMaximized = false;
  NotesField->setGeometry(20, 46, width() - 40, height() - 60);
  HighContrastFriendlyWindow::resizeEvent(event);
}
