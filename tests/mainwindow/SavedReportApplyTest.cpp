// The saved reports' selection rule on the reports page's filter lists, their stored ranges,
// and the web-address rule of the sidebar's "Go to website".
#include <gtest/gtest.h>

#include "mainwindow/SavedReportApply.h"
#include "core/text/WebAddress.h"

using SavedReportApply::ApplySelection;

namespace {

QList<bool> checks(const ReportFilterList& list) { return list.Checks(); }

// The three fixed rows come first, so the filled ones start at index 3: Food (12) is row 3, Rent
// (7) row 4 and Tax (30) row 5 in the lists expected below.
ReportFilterList categories() {
  ReportFilterList list(ReportFilterList::Which::Categories);
  list.Fill(
      {{12, QStringLiteral("Food")}, {7, QStringLiteral("Rent")}, {30, QStringLiteral("Tax")}});
  return list;  // <All>, <Tax-related>, <Blank>, Food, Rent, Tax
}

TEST(SavedReportSelection, AllIdsAndTaxRelated) {
  ReportFilterList list = categories();
  ApplySelection(list, QStringLiteral("ALL"));
  EXPECT_EQ(checks(list), QList<bool>({true, true, true, true, true, true}));

  list = categories();
  // Ids are matched by value: 12 and 7 check rows 3 and 4, the second 12 does not switch Food off
  // again, and 99 matches no row.
  ApplySelection(list, QStringLiteral("12,7,12,99"));  // twice and a deleted id
  EXPECT_EQ(checks(list), QList<bool>({false, false, false, true, true, false}));

  list = categories();
  ApplySelection(list, QStringLiteral("0"));  // the blank category
  EXPECT_EQ(checks(list), QList<bool>({false, false, true, false, false, false}));

  list = categories();
  // Checked beforehand to show that a stored selection replaces earlier checks: rows 2 and 3 end
  // up clear.
  list.SetChecked(2, true);
  list.SetChecked(3, true);
  // The callback decides by id; only 30 passes, so Tax is checked together with the <Tax-related>
  // row.
  ApplySelection(list, QStringLiteral("tax-related"), [](qint64 id) { return id == 30; });
  EXPECT_EQ(checks(list), QList<bool>({false, true, false, false, false, true}));

  // Nothing stored checks nothing and clears nothing.
  list = categories();
  list.SetChecked(4, true);
  ApplySelection(list, QString());
  EXPECT_EQ(checks(list), QList<bool>({false, false, false, false, true, false}));
}

TEST(SavedReportSelection, StoredRanges) {
  const auto range = SavedReportApply::StoredRange(QStringLiteral("2024-01-01:2024-03-31"));
  // Ends the test on a refused range, since the next lines dereference it.
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, QDate(2024, 1, 1));
  EXPECT_EQ(range->second, QDate(2024, 3, 31));
  // One bad half refuses the whole range: month 13 fails although the end date is valid.
  for (const char* bad : {"", "2024-01-01", "2024-01-01:", "2024-13-01:2024-03-31", "a:b:c"})
    EXPECT_FALSE(SavedReportApply::StoredRange(QString::fromLatin1(bad))) << bad;
}

TEST(WebAddressRule, OnlyHttpAndHttpsOpen) {
  // Text without a scheme gains https, and the host before :8443 must not be taken for a scheme.
  const struct {
    const char* text;
    const char* opened;  // empty: refused
  } cases[] = {
      {"bank.example", "https://bank.example"},
      {"www.bank.example/login", "https://www.bank.example/login"},
      {"bank.example:8443/x", "https://bank.example:8443/x"},
      {"http://bank.example", "http://bank.example"},
      {"HTTPS://Bank.example", "https://bank.example"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"mailto:someone@bank.example", ""},
      {"smb://server/share", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) {
    const auto url = WebAddress::Checked(QString::fromLatin1(c.text));
    // An empty string begins with its terminator, which reads as false and selects the refusal
    // check.
    if (*c.opened)
      EXPECT_EQ(url.value_or(QUrl()), QUrl(QString::fromLatin1(c.opened))) << c.text;
    else
      EXPECT_FALSE(url) << c.text;
  }
}

}  // namespace
