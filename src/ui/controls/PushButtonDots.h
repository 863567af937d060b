// A push button that opens a further dialog: its caption title-cased with "..." after it, once,
// when its window opens.
#pragma once

#include "ui/controls/CustomPushButton.h"

class PushButtonDots : public CustomPushButton {
  Q_OBJECT

 public:
  using CustomPushButton::CustomPushButton;

 protected:
  void raiseOpen() override;
};
