// The small modal dialogs that ask for one date, a date range or two date ranges on behalf of
// another window (through UI::OpenDateWindow and its siblings). Each keeps copies of the dates
// it was given and, after an accepted OK, the chosen dates at 00:00:00; it never changes its
// caller's dates itself.
#pragma once

#include <QDateTime>
#include <QLabel>

#include "ui/ButtonResultWindow.h"

class CustomDateControl;
class OKCancelButtonsContainer;

class DateWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit DateWindow(const QDateTime& date, QWidget* parent = nullptr);

  QDateTime SelectedStartDate;

  CustomDateControl* StartDate;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 protected:
  void Open() override;

 private:
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction() { close(); }
};

class DateRangeWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  DateRangeWindow(const QDateTime& start, const QDateTime& end, QWidget* parent = nullptr);

  QDateTime SelectedStartDate;
  QDateTime SelectedEndDate;

  CustomDateControl* StartDate;
  QLabel* DateSeparatorText;
  CustomDateControl* EndDate;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 protected:
  void Open() override;

 private:
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction() { close(); }
};

class TwoDateRangesWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  TwoDateRangesWindow(const QDateTime& start, const QDateTime& end, const QDateTime& start2,
                      const QDateTime& end2, QWidget* parent = nullptr);

  QDateTime SelectedStartDate;
  QDateTime SelectedEndDate;
  QDateTime SelectedStartDate2;
  QDateTime SelectedEndDate2;

  // 3 and 2 the captions of the two ranges, 0 and 1 the dashes between their dates.
  QLabel* Labels[4];
  CustomDateControl* StartDate;
  CustomDateControl* EndDate;
  CustomDateControl* StartDate2;
  CustomDateControl* EndDate2;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 protected:
  void Open() override;

 private:
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction() { close(); }
};
