// The closing buttons of the dialogs and editors, the same order, size and wording in every
// window: OK / Cancel, and Save / Cancel / Add more. A bar only turns its buttons' clicks into
// its own signals; the owner decides what they do.
#pragma once

#include <QWidget>

#include "ui/controls/CustomPushButton.h"
#include "ui/controls/OpenableControl.h"

class OKCancelButtonsContainer : public QWidget, public OpenableControl {
  Q_OBJECT

 public:
  explicit OKCancelButtonsContainer(QWidget* parent = nullptr);

  CustomPushButton* OKButton() const { return mOKButton; }
  CustomPushButton* CancelButton() const { return mCancelButton; }

 signals:
  void OKAction();
  void CancelAction();
  void Open();

 protected:
  void doOpen() override { emit Open(); }
  void showEvent(QShowEvent* event) override;

 private:
  CustomPushButton* mOKButton;
  CustomPushButton* mCancelButton;
};

class RecordButtonsContainer : public QWidget, public OpenableControl {
  Q_OBJECT

 public:
  explicit RecordButtonsContainer(QWidget* parent = nullptr);

  CustomPushButton* RecordButton() const { return mRecordButton; }
  CustomPushButton* CancelButton() const { return mCancelButton; }
  CustomPushButton* AddMoreButton() const { return mAddMoreButton; }

 signals:
  void RecordAction();
  void CancelAction();
  void AddMoreAction();
  void Open();

 protected:
  void doOpen() override { emit Open(); }
  void showEvent(QShowEvent* event) override;

 private:
  CustomPushButton* mRecordButton;
  CustomPushButton* mCancelButton;
  CustomPushButton* mAddMoreButton;
};
