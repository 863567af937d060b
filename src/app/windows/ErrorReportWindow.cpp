/*
 * Builds a fixed-size dialog that shows a report as read-only text and puts it on the clipboard on
 * request. The constructor leaves ErrorReportField empty, so the opener fills it before showing
 * the window, as ErrorWindow does. Copying leaves the dialog open; OK closes it.
 */
#include "app/windows/ErrorReportWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/ErrorReporting.h"
#include "core/strings/Strings.h"
#include "ui/controls/CustomPushButton.h"

ErrorReportWindow::ErrorReportWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setWindowTitle(Strings::kErrorReport());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(520, 360);

  ErrorReportField = new QPlainTextEdit(this);
  ErrorReportField->setObjectName(QStringLiteral("ErrorReportField"));
  ErrorReportField->setReadOnly(true);
  ErrorReportField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ErrorReportField->setLineWrapMode(QPlainTextEdit::WidgetWidth);

  CopyButton = new CustomPushButton(Strings::kCopy(), this);
  CopyButton->setObjectName(QStringLiteral("CopyButton"));
  OKButton = new CustomPushButton(Strings::kOK(), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  // OK is the default and the cancel button at once, since leaving loses nothing: the text cannot
  // be edited here.
  OKButton->setDefault(true);
  OKButton->setCancel(true);
  connect(CopyButton, &QPushButton::clicked, this, &ErrorReportWindow::CopyButton_Action);
  connect(OKButton, &QPushButton::clicked, this, &ErrorReportWindow::OKButton_Action);

  auto* buttons = new QHBoxLayout();
  buttons->addWidget(CopyButton);
  buttons->addStretch();
  buttons->addWidget(OKButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->addWidget(ErrorReportField);
  layout->addLayout(buttons);
}

void ErrorReportWindow::Open() { CopyButton->setFocus(); }

void ErrorReportWindow::CopyButton_Action() {
  // The selection only shows the user what was taken. The clipboard text comes from the whole
  // field, so a partial selection made earlier does not shorten the copy.
  ErrorReportField->selectAll();
  QGuiApplication::clipboard()->setText(
      ErrorReporting::WithPlatformLineEndings(ErrorReportField->toPlainText()));
}

void ErrorReportWindow::OKButton_Action() { close(); }
