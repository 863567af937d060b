/*
 * Copies check layouts between CheckLayout objects and two sets of preference variables, and
 * answers small questions about a print run. One table ties each position member to its variable
 * in either set, so Preset and StorePreset walk the same rows and cannot disagree about which
 * variable belongs to which member. Row 0 means the first set and any other row the second.
 */
#include "checks/CheckLayout.h"

#include <cmath>

#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"

namespace Checks {

namespace {

// The preference pointers refer to the live variables, so reads see their current values and
// writes take effect at once.
struct Field {
  qint64 CheckLayout::*member;
  qint64* presetA;
  qint64* presetB;
};

const std::vector<Field>& fields() {
  using namespace Preferences;
  // A position member without a row here is neither loaded nor stored.
  static const std::vector<Field> kFields = {
      {&CheckLayout::DateLeft, &StandardCheckDateLeft, &StandardCheckDateLeft2},
      {&CheckLayout::DateTop, &StandardCheckDateTop, &StandardCheckDateTop2},
      {&CheckLayout::PayeeLeft, &StandardCheckPayeeLeft, &StandardCheckPayeeLeft2},
      {&CheckLayout::PayeeTop, &StandardCheckPayeeTop, &StandardCheckPayeeTop2},
      {&CheckLayout::AmountLeft, &StandardCheckAmountLeft, &StandardCheckAmountLeft2},
      {&CheckLayout::AmountTop, &StandardCheckAmountTop, &StandardCheckAmountTop2},
      {&CheckLayout::AmountTextLeft, &StandardCheckAmountTextLeft, &StandardCheckAmountTextLeft2},
      {&CheckLayout::AmountTextTop, &StandardCheckAmountTextTop, &StandardCheckAmountTextTop2},
      {&CheckLayout::MemoLeft, &StandardCheckMemoLeft, &StandardCheckMemoLeft2},
      {&CheckLayout::MemoTop, &StandardCheckMemoTop, &StandardCheckMemoTop2},
      {&CheckLayout::PayeeAddressLeft, &StandardCheckPayeeAddressLeft,
       &StandardCheckPayeeAddressLeft2},
      {&CheckLayout::PayeeAddressTop, &StandardCheckPayeeAddressTop,
       &StandardCheckPayeeAddressTop2},
      {&CheckLayout::StubDateLeft, &StandardCheckStubDateLeft, &StandardCheckStubDateLeft2},
      {&CheckLayout::StubDateTop, &StandardCheckStubDateTop, &StandardCheckStubDateTop2},
      {&CheckLayout::StubPayeeLeft, &StandardCheckStubPayeeLeft, &StandardCheckStubPayeeLeft2},
      {&CheckLayout::StubPayeeTop, &StandardCheckStubPayeeTop, &StandardCheckStubPayeeTop2},
      {&CheckLayout::StubMemoLeft, &StandardCheckStubMemoLeft, &StandardCheckStubMemoLeft2},
      {&CheckLayout::StubMemoTop, &StandardCheckStubMemoTop, &StandardCheckStubMemoTop2},
      {&CheckLayout::StubAmountLeft, &StandardCheckStubAmountLeft, &StandardCheckStubAmountLeft2},
      {&CheckLayout::StubAmountTop, &StandardCheckStubAmountTop, &StandardCheckStubAmountTop2},
      {&CheckLayout::StubCategoryLeft, &StandardCheckStubCategoryLeft,
       &StandardCheckStubCategoryLeft2},
      {&CheckLayout::StubCategoryTop, &StandardCheckStubCategoryTop,
       &StandardCheckStubCategoryTop2},
  };
  return kFields;
}

}  // namespace

qint64 CheckLayout::Pitch() const { return MemoTop + std::llround(BottomMargin); }

CheckLayout CheckLayout::Preset(qint64 presetRow) {
  CheckLayout layout;
  const bool a = presetRow == 0;
  for (const Field& f : fields()) layout.*f.member = a ? *f.presetA : *f.presetB;
  // Handled apart from the table, whose rows take qint64 members only.
  layout.BottomMargin =
      a ? Preferences::StandardCheckBottomMargin : Preferences::StandardCheckBottomMargin2;
  return layout;
}

// Overwrites every position of the set, so a caller that changes only some should start from
// Preset with the same row, as the calibration window's Save does.
void CheckLayout::StorePreset(qint64 presetRow) const {
  const bool a = presetRow == 0;
  for (const Field& f : fields()) *(a ? f.presetA : f.presetB) = this->*f.member;
  (a ? Preferences::StandardCheckBottomMargin : Preferences::StandardCheckBottomMargin2) =
      BottomMargin;
}

// Splits rows as Preset does; the "2" matches the ending of the second set's variable names.
QString PresetSuffix(qint64 presetRow) { return presetRow == 0 ? QString() : QStringLiteral("2"); }

// Vouchers take precedence over ChecksOnFirstPage: 2 vouchers give 3. With none, a
// ChecksOnFirstPage of 0 still gives 1, so the result is never below 1.
qint64 PrintRequest::ChecksPerPage() const {
  return Vouchers > 0 ? Vouchers + 1 : std::max<qint64>(1, ChecksOnFirstPage);
}

// The English wording counts too, whatever kPrintCheck gives by default. Case is ignored, but the
// whole text must match, blanks included.
bool IsQueuedNumber(const QString& number) {
  return number.compare(Strings::kPrintCheck(), Qt::CaseInsensitive) == 0 ||
         number.compare(Strings::kPrintCheck(QStringLiteral("en")), Qt::CaseInsensitive) == 0;
}

}  // namespace Checks
