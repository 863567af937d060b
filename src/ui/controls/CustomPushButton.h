// The program's push buttons: captions title-cased once when the button opens, a cancel flag
// that lets Escape press the button, and Push to press it from code.
#pragma once

#include <QPushButton>

#include "ui/controls/OpenableControl.h"

class CustomPushButton : public QPushButton, public OpenableControl {
  Q_OBJECT

 public:
  explicit CustomPushButton(const QString& caption = {}, QWidget* parent = nullptr);

  // Presses the button as a click does.
  void Push() { click(); }

  // The cancel button is the one Escape presses in its window.
  bool isCancel() const { return mCancel; }
  void setCancel(bool cancel) { mCancel = cancel; }

 signals:
  void Open();

 protected:
  void doOpen() override;
  // Tells the owner the button has opened; a subclass may work here first.
  virtual void raiseOpen() { emit Open(); }
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool mCancel = false;
};

// A button with a keyboard mnemonic on the first letter of its caption.
class PushButtonShortcut : public CustomPushButton {
  Q_OBJECT

 public:
  using CustomPushButton::CustomPushButton;

 protected:
  void raiseOpen() override;
};
