// The colon check box and the help button container.
#include "ui/controls/CaptionControls.h"

#include "core/strings/Strings.h"

// Finishes two small controls as they open: a check box gets the colon after its caption, and a
// help button's container grows while the button moves up in it. Both do this from their show
// events, before the base class handles them. A click on the inner button leaves the container as
// the container's own signal.
ColonCheckBox::ColonCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {}

void ColonCheckBox::SetCaption(const QString& text) { setText(text + u':'); }

void ColonCheckBox::doOpen() {
  setText(text() + u':');
  emit Open();
}

void ColonCheckBox::showEvent(QShowEvent* event) {
  runOpen();
  QCheckBox::showEvent(event);
}

CustomHelpButton::CustomHelpButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  resize(34, 20);
  mHelpButton = new CustomPushButton(QStringLiteral("?"), this);
  mHelpButton->setObjectName(QStringLiteral("HelpButton"));
  mHelpButton->setGeometry(0, 8, 34, 19);
  // Neither a click nor Tab brings the focus here, so asking for help leaves it in the field being
  // edited.
  mHelpButton->setFocusPolicy(Qt::NoFocus);
  mHelpButton->setDefault(false);
  mHelpButton->setToolTip(Strings::kHelp());
  mHelpButton->setAccessibleName(Strings::kHelp());
  // The round help button: a 19-point circle in the middle of the button's width.
  mHelpButton->setStyleSheet(QStringLiteral(
      "QPushButton { margin: 0px 8px 0px 7px; padding: 0px; border: 1px solid palette(mid);"
      " border-radius: 9px; background: palette(button); font-weight: bold; }"
      "QPushButton:pressed { background: palette(midlight); }"));
  connect(mHelpButton, &QPushButton::clicked, this, &CustomHelpButton::HelpButton_Action);
  connect(mHelpButton, &CustomPushButton::Open, this, &CustomHelpButton::HelpButton_Open);
}

// Works with doOpen: the button first spans 8 to 27 in a height of 20, afterwards 3 to 22 in a
// height of 25.
void CustomHelpButton::HelpButton_Open() { resize(width(), height() + 5); }

void CustomHelpButton::doOpen() {
  mHelpButton->move(mHelpButton->x(), mHelpButton->y() - 5);
  emit Open();
}

void CustomHelpButton::showEvent(QShowEvent* event) {
  openControlsUnder(this);
  runOpen();
  QWidget::showEvent(event);
}
