// The password prompt's controls; it hands back the typed text and nothing else.
#include "datawindows/EnterPasswordWindow.h"

#include <algorithm>

#include "core/strings/Strings.h"
#include "ui/controls/AppIconCanvas.h"

// Shows one masked entry above a file name and keeps the typed text in Password when OK is
// pressed. The caller may replace the label texts between construction and showing, so the layout
// is fitted to the name at show time rather than here. After the window closes, the caller reads
// ButtonResult first and takes Password only when it is 0.
EnterPasswordWindow::EnterPasswordWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("EnterPasswordWindow"));
  setWindowTitle(Strings::kPassword());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(457, 138);

  AppIcon = new AppIconCanvas(this);
  AppIcon->setObjectName(QStringLiteral("AppIcon"));
  AppIcon->move(20, 14);

  Label1 = new ColonLabel(Strings::kEnterPasswordForThisFile(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(84, 14, 353, 20);

  PasswordField = new CustomPasswordControl(this);
  PasswordField->setObjectName(QStringLiteral("PasswordField"));
  PasswordField->setGeometry(84, 38, 353, 22);

  FilenameLabel = new WrappingLabel(Strings::kUntitled(), this);
  FilenameLabel->setObjectName(QStringLiteral("FilenameLabel"));
  FilenameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FilenameLabel->setGeometry(84, 64, 353, 20);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->move(216, 96);
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);

  setTabOrder(PasswordField, OKCancelButtonsContainer1);
  PasswordField->SetFocus();

  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { OKCancelButtonsContainer1_OKAction(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { OKCancelButtonsContainer1_CancelAction(); });
}

// Grows the label, the button bar's position and the window by the same amount, so the gaps
// between them stay as designed. A name needing 60 pixels gives grown = 40: the label becomes 60
// high, the bar moves to 136 and the window is 178 high. The sums start from the fixed base
// values, not the current geometry, so repeated calls do not add up.
void EnterPasswordWindow::fitFilenameLabel() {
  constexpr int kLineHeight = 20;
  // The maximum keeps the height at one line or more, so grown is never negative, even if the
  // label reports no height for the width.
  const int grown = std::max(kLineHeight, FilenameLabel->heightForWidth(353)) - kLineHeight;
  FilenameLabel->setGeometry(84, 64, 353, kLineHeight + grown);
  OKCancelButtonsContainer1->move(216, 96 + grown);
  setFixedSize(457, 138 + grown);
}

void EnterPasswordWindow::showEvent(QShowEvent* event) {
  // The caller sets the text after making the window, just before it shows.
  fitFilenameLabel();
  ButtonResultWindow::showEvent(event);
}

void EnterPasswordWindow::OKCancelButtonsContainer1_OKAction() {
  // Result and text are both stored before close(), since the caller reads them once the window
  // has ended.
  ButtonResult = 0;
  Password = PasswordField->Text();
  close();
}

// Leaves ButtonResult and Password untouched; only OK writes them here.
void EnterPasswordWindow::OKCancelButtonsContainer1_CancelAction() { close(); }
