// The button bars' buttons, their order and their signals.
#include "ui/controls/ButtonBars.h"

#include "core/strings/Strings.h"

namespace {

// Builds two bars of push buttons at fixed positions and passes each button's click on, signal to
// signal, as the bar's own action. One helper makes every button as a child of its bar, so the bar
// deletes them with itself. When a bar is shown, the controls inside it are opened first, then the
// bar, and only then does the base class get the event.
CustomPushButton* makeButton(QWidget* bar, const char* name, const QString& caption,
                             const QRect& geometry, bool isDefault) {
  auto* button = new CustomPushButton(caption, bar);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  button->setFocusPolicy(Qt::StrongFocus);
  button->setDefault(isDefault);
  return button;
}

}  // namespace

OKCancelButtonsContainer::OKCancelButtonsContainer(QWidget* parent) : QWidget(parent) {
  setFixedSize(221, 32);
  mOKButton = makeButton(this, "OKButton", Strings::kOK(), QRect(114, 4, 104, 22), true);
  mCancelButton = makeButton(this, "CancelButton", Strings::kCancel(), QRect(3, 4, 104, 22), false);
  setTabOrder(mOKButton, mCancelButton);
  connect(mOKButton, &QPushButton::clicked, this, &OKCancelButtonsContainer::OKAction);
  connect(mCancelButton, &QPushButton::clicked, this, &OKCancelButtonsContainer::CancelAction);
}

void OKCancelButtonsContainer::showEvent(QShowEvent* event) {
  openControlsUnder(this);
  runOpen();
  QWidget::showEvent(event);
}

RecordButtonsContainer::RecordButtonsContainer(QWidget* parent) : QWidget(parent) {
  setFixedSize(350, 32);
  // Ends exactly at the bar's right edge: 236 + 114 = 350.
  mRecordButton = makeButton(this, "RecordButton", Strings::kSave(), QRect(236, 4, 114, 22), true);
  mCancelButton =
      makeButton(this, "CancelButton", Strings::kCancel(), QRect(120, 4, 114, 22), false);
  mAddMoreButton =
      makeButton(this, "AddMoreButton", Strings::kAddMore(), QRect(4, 4, 114, 22), false);
  // Tab goes Save, Add more, Cancel, although from left to right they stand Add more, Cancel,
  // Save. Without these calls the order of creation would put Cancel second.
  setTabOrder(mRecordButton, mAddMoreButton);
  setTabOrder(mAddMoreButton, mCancelButton);
  connect(mRecordButton, &QPushButton::clicked, this, &RecordButtonsContainer::RecordAction);
  connect(mCancelButton, &QPushButton::clicked, this, &RecordButtonsContainer::CancelAction);
  connect(mAddMoreButton, &QPushButton::clicked, this, &RecordButtonsContainer::AddMoreAction);
}

void RecordButtonsContainer::showEvent(QShowEvent* event) {
  openControlsUnder(this);
  runOpen();
  QWidget::showEvent(event);
}
