// A check box whose caption ends in a colon, for a check box that introduces the field beside
// it, and the small container of a window's help button. Captions are the bare localized
// texts; the colon is added here alone (ColonLabel does the same for labels).
#pragma once

#include <QCheckBox>
#include <QWidget>

#include "ui/controls/CustomPushButton.h"
#include "ui/controls/OpenableControl.h"

class ColonCheckBox : public QCheckBox, public OpenableControl {
  Q_OBJECT

 public:
  explicit ColonCheckBox(const QString& caption = {}, QWidget* parent = nullptr);
  // Shows the text followed by ":"; the plain setText shows it as given.
  void SetCaption(const QString& text);

 signals:
  void Open();

 protected:
  void doOpen() override;
  void showEvent(QShowEvent* event) override;
};

// Placed 34 by 20 in a window's design; once open it is 34 by 25 with its round help button
// 3 points below its top.
class CustomHelpButton : public QWidget, public OpenableControl {
  Q_OBJECT

 public:
  explicit CustomHelpButton(QWidget* parent = nullptr);

  CustomPushButton* HelpButton() const { return mHelpButton; }

 signals:
  // The user asked for help; the window opens its page of the help manual.
  void Action();
  void Open();

 protected:
  void doOpen() override;
  void showEvent(QShowEvent* event) override;

 private:
  void HelpButton_Action() { emit Action(); }
  void HelpButton_Open();

  CustomPushButton* mHelpButton;
};
