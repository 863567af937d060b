// What the Print Checks window hands to the check calibration window: the chosen preset's
// layout and the window's print options. The calibration window registers its opener under
// "winReportDesigner" with this signature. Also the pieces the calibration shares between its
// Save and its test print: the check item table, the walk over the check band, and the margin
// in centimetres.
#pragma once

#include <QJsonObject>
#include <QString>
#include <array>
#include <optional>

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

// Points to the centimetre wherever the user sees check positions.
inline constexpr double kPointsPerCentimetre = 28.35;
// The margin the user may save, in centimetres.
inline constexpr double kMaximumBottomMarginCentimetres = 15;

// The bottom margin in centimetres as the calibration window shows it ("1.6" for 45.36).
QString BottomMarginCentimetres(double points);
// A margin in centimetres with one decimal ("0.0" pattern), as the arrows leave it.
QString CentimetresText(double centimetres);
// The number the margin field holds: the whole text (blanks around it aside) a decimal number
// with "." or the locale's decimal separator. Nothing for any other text.
std::optional<double> ReadCentimetres(const QString& text);
// "Horizontal: 3.5 cm, Vertical: 7.1 cm" for a point 100 from the left and 200 from the top.
QString PointerReadout(double leftPoints, double topPoints);

// Which layout item is which check item: its uid in the check band and where its left and top
// live in a check layout (and so in the preset's preferences).
struct CheckItem {
  const char* uid;
  qint64 CheckLayout::*left;
  qint64 CheckLayout::*top;
};
// The eleven rows in the order uids are compared.
const std::array<CheckItem, 11>& CheckItems();

// The layout walk: every element of the band's "Items" whose uid names a check item puts its
// "position" entries 0 and 1, cut toward zero to whole points, into that item of the layout,
// in the band's order (a later duplicate wins). Items not found keep what the layout held.
void ReadCheckBand(const QJsonObject& band, CheckLayout& layout);

// Puts the layout's points into the check band of a check template: every band whose "index"
// reads "1" (a number or a text), every item of one of the eleven field uids. False, and the
// template unchanged, when it lacks that structure.
bool PatchCheckTemplate(QJsonObject& report, const CheckLayout& layout);

}  // namespace Checks
