// Where each text of a check is drawn, for a check at the top of the page, and the one request
// a check print run is asked by (the Print command and the calibration's test print build it
// alike). A check waits in the print queue while its Number holds the queue marker.
#pragma once

#include <QList>
#include <QString>

namespace Checks {

// Whole points from the paper's top-left corner; a top is the baseline of its text.
struct CheckLayout {
  qint64 DateLeft = 386, DateTop = 62;
  qint64 PayeeLeft = 68, PayeeTop = 95;
  qint64 AmountLeft = 489, AmountTop = 93;
  qint64 AmountTextLeft = 26, AmountTextTop = 119;
  qint64 MemoLeft = 44, MemoTop = 172;
  qint64 PayeeAddressLeft = 263, PayeeAddressTop = 143;
  qint64 StubDateLeft = 0, StubDateTop = 0;
  qint64 StubPayeeLeft = 0, StubPayeeTop = 20;
  qint64 StubMemoLeft = 0, StubMemoTop = 40;
  qint64 StubAmountLeft = 0, StubAmountTop = 60;
  qint64 StubCategoryLeft = 0, StubCategoryTop = 80;
  // From the memo line down to the check's bottom edge.
  double BottomMargin = 45.36;

  // The height of one check on the sheet: the memo line plus the margin to a whole point.
  qint64 Pitch() const;

  // Preset A on row 0 of the preset chooser, preset B on any other row: the values in memory.
  static CheckLayout Preset(qint64 presetRow);
  void StorePreset(qint64 presetRow) const;
  bool operator==(const CheckLayout&) const = default;
};

// The preset names end in "2" for preset B.
QString PresetSuffix(qint64 presetRow);

struct PrintRequest {
  QList<qint64> TransactionIds;  // in print order; a test print reads none
  qint64 FirstNumber = 1;
  qint64 ChecksOnFirstPage = 1;  // check positions on every page (1 to 4)
  qint64 Vouchers = 0;           // copies of each check below it (0 to 3)
  bool Landscape = false;
  bool Test = false;
  CheckLayout Layout;
  bool PayeeAddress = false;
  bool Stubs = false;
  QString FontName = QStringLiteral("Arial");
  qint64 FontSize = 9;

  // Vouchers decide the checks per page when there are any.
  qint64 ChecksPerPage() const;
};

// The queue rule: the number equals the queue marker of the current language or the English
// one, letter case ignored the Unicode way, so a language switch strands no queued check.
bool IsQueuedNumber(const QString& number);

}  // namespace Checks
