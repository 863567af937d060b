/*
 * Shows an error message with a clickable support line, and hands the full report to a second
 * window on request. The message label and ErrorReport start empty and are filled from outside.
 * The support line is a plain label, so its clicks come in through eventFilter, which passes a
 * completed one to SupportLink_MouseUp. The report button may extend ErrorReport with the OFX log
 * before it opens ErrorReportWindow over this window, which stays open until it is closed itself.
 */
#include "app/windows/ErrorWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/App.h"
#include "app/ErrorReporting.h"
#include "app/windows/ErrorReportWindow.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPushButton.h"

ErrorWindow::ErrorWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setWindowTitle(Strings::kCoinwickError());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  GroupBox1 = new QGroupBox(this);
  ErrorText = new QLabel(GroupBox1);
  ErrorText->setObjectName(QStringLiteral("ErrorText"));
  // Plain text keeps characters such as < and & in a message literal; the label would otherwise
  // guess whether the text is markup.
  ErrorText->setTextFormat(Qt::PlainText);
  ErrorText->setWordWrap(true);
  // With the width fixed and word wrap on, a longer message makes the label taller, and the
  // layout's size constraint makes the window follow.
  ErrorText->setFixedWidth(420);
  ErrorText->setTextInteractionFlags(Qt::NoTextInteraction);
  auto* boxLayout = new QVBoxLayout(GroupBox1);
  boxLayout->setContentsMargins(12, 12, 12, 12);
  boxLayout->addWidget(ErrorText);

  SupportLink = new QLabel(Strings::kSupportWebsite(), this);
  SupportLink->setObjectName(QStringLiteral("SupportLink"));
  SupportLink->setTextFormat(Qt::PlainText);
  SupportLink->setCursor(Qt::PointingHandCursor);
  // QLabel has no clicked signal, so this window watches the label's mouse events itself.
  SupportLink->installEventFilter(this);

  ErrorReportButton = new CustomPushButton(Strings::kErrorReport(), this);
  ErrorReportButton->setObjectName(QStringLiteral("ErrorReportButton"));
  ContinueButton = new CustomPushButton(Strings::kContinue(), this);
  ContinueButton->setObjectName(QStringLiteral("ContinueButton"));
  ContinueButton->setDefault(true);
  connect(ErrorReportButton, &QPushButton::clicked, this, &ErrorWindow::ErrorReportButton_Action);
  connect(ContinueButton, &QPushButton::clicked, this, &ErrorWindow::ContinueButton_Action);

  auto* buttons = new QHBoxLayout();
  buttons->addWidget(ErrorReportButton);
  buttons->addStretch();
  buttons->addWidget(ContinueButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(12);
  layout->addWidget(GroupBox1);
  // As wide as its text, so that only a click on the words opens the site.
  layout->addWidget(SupportLink, 0, Qt::AlignLeft);
  layout->addLayout(buttons);
  // Fixed size: as large as the message needs, never resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ErrorWindow::Open() {
  // Chosen at opening rather than in the constructor, so the mode in force at that moment decides:
  // white in black mode, blue otherwise.
  QPalette p = SupportLink->palette();
  p.setColor(QPalette::WindowText, app().IsBlackMode() ? QColor(255, 255, 255) : QColor(0, 0, 255));
  SupportLink->setPalette(p);
  ContinueButton->setFocus();
}

bool ErrorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SupportLink) {
    // The press is taken so that the release arrives here.
    if (event->type() == QEvent::MouseButtonPress) return true;
    if (event->type() == QEvent::MouseButtonRelease) {
      // A press dragged off the words and let go elsewhere opens nothing.
      const auto* release = static_cast<QMouseEvent*>(event);
      // The position is in the label's own coordinates, which start at 0,0. On a label 120 pixels
      // wide, a release at x 130 lies outside and opens nothing.
      if (SupportLink->rect().contains(release->position().toPoint())) SupportLink_MouseUp();
      return true;
    }
  }
  return HighContrastFriendlyWindow::eventFilter(watched, event);
}

void ErrorWindow::SupportLink_MouseUp() { app().OpenSupport(); }

void ErrorWindow::ErrorReportButton_Action() {
  auto window = std::make_unique<ErrorReportWindow>();
  if (!mOfxLogAppended) {
    const QString withLog = ErrorReporting::WithOfxLog(ErrorReport, Data::GetLogFolder());
    // A changed length is the sign that a log was added. If nothing was added, the flag stays
    // false and the next press tries again; once it is set, reopening the report does not add the
    // log twice.
    mOfxLogAppended = withLog.size() != ErrorReport.size();
    ErrorReport = withLog;
  }
  window->ErrorReportField->setPlainText(ErrorReport);
  UI::OpenWindow(window.get(), true, false, this);
}

void ErrorWindow::ContinueButton_Action() { close(); }
