// What the Print Checks window hands to the check calibration window: the chosen preset's
// layout and the window's print options. The calibration window registers its opener under
// "winReportDesigner" with this signature.
#pragma once

#include <QJsonObject>
#include <QString>

#include "checks/CheckLayout.h"

namespace Checks {

struct CalibrationHandOver {
  qint64 Preset = 0;
  CheckLayout Layout;
  QString BottomMarginText;  // centimetres, one decimal
  qint64 ChecksFirstPage = 1;
  qint64 Vouchers = 0;
  bool PayeeAddress = false;
  bool Stub = false;
  bool Landscape = false;
  QString FontName;
  qint64 FontSize = 9;
};
using OpenCalibration = void(const CalibrationHandOver&);

// The bottom margin in centimetres as the calibration window shows it ("1.6" for 45.36).
QString BottomMarginCentimetres(double points);

// Puts the layout's points into the check band of a check template: every band whose "index"
// reads "1" (a number or a text), every item of one of the eleven field uids. False, and the
// template unchanged, when it lacks that structure.
bool PatchCheckTemplate(QJsonObject& report, const CheckLayout& layout);

}  // namespace Checks
