// The date entry field: it starts at today, and SafeDateValue reads it at 00:00:00 with a year
// written with fewer than four digits taken into the 2000s.
#pragma once

#include <QDateTime>
#include <QDateTimeEdit>

#include "ui/controls/OpenableControl.h"

class CustomDateControl : public QDateTimeEdit, public OpenableControl {
  Q_OBJECT

 public:
  explicit CustomDateControl(QWidget* parent = nullptr);

  QDateTime DateValue() const { return dateTime(); }
  void setDateValue(const QDateTime& value) { setDateTime(value); }
  QDateTime SafeDateValue() const { return safeDateValue(DateValue()); }

  // The rule of SafeDateValue on a value.
  static QDateTime safeDateValue(const QDateTime& value);

 signals:
  void Open();

 protected:
  void doOpen() override;
  void showEvent(QShowEvent* event) override;
};
