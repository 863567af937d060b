// The engine against the reference database's Calendar table queried by the documented
// statements: for every start day of the edge range they agree wherever the statements find a
// later date (the statements lose a short month's last day beside an earlier listed day, and
// find nothing from an unlisted day; the engine mends both, checked in the rule's own table).
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/ReportDatabases.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "scheduling/ReminderRecurrence.h"

using Scheduling::Occurrence;
using Scheduling::Recurrence;

namespace {

// Builds the expected dates by querying one reference database, prepared once for the suite in a
// temporary folder and shared through static members. For a start day and a parsed rule, weekly()
// or monthly() fills in the SQL, rows() turns the result into dates and firstLater() picks the
// answer. The start day itself stands for "nothing later", so the test compares against it before
// trusting a lookup as an expectation.
class CalendarStatements : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new QTemporaryDir;
    ReportDatabases::Failure failure;
    ref = ReportDatabases::PrepareReferenceDatabase(QStringLiteral(CW_BUNDLE_RESOURCES_DIR),
                                                    dir->path(), ReportDatabases::DefaultKey(),
                                                    &failure)
              .release();
    ASSERT_FALSE(failure.failed()) << failure.message.toStdString();
  }
  static void TearDownTestSuite() {
    // The database goes first: it was prepared in the folder that QTemporaryDir removes on
    // destruction.
    delete ref;
    delete dir;
  }

  static QList<QDate> rows(const QString& sql) {
    QList<QDate> out;
    auto rs = ref->SQLSelect(sql);
    // EXPECT, since ASSERT cannot be used in a function that returns a value. A refused statement
    // therefore fails the test here, and the caller then sees an empty list, as if no date
    // matched.
    EXPECT_TRUE(rs) << sql.toStdString() << ": " << ref->ErrorMessage().toStdString();
    if (!rs) return out;
    for (; !rs->AfterLastRow(); rs->MoveNext())
      out.append(QDate::fromString(rs->IdxField(1).StringValue(), Qt::ISODate));
    return out;
  }

  static QString iso(const QDate& d) { return d.toString(Qt::ISODate); }
  // Last day of the sixth month after d's month: 15 November 2023 gives 31 May 2024.
  static QDate windowEnd(const QDate& d) {
    const QDate m = QDate(d.year(), d.month(), 1).addMonths(6);
    return QDate(m.year(), m.month(), m.daysInMonth());
  }
  static QString list(const Recurrence& r) {
    QStringList l;
    for (qint64 v : r.values) l << QString::number(v);
    return l.join(QLatin1Char(','));
  }
  // The statements include the start day (>=), so it has to be passed over here. The first match
  // wins, which needs the rows in ascending order.
  static QDate firstLater(const QList<QDate>& rows, const QDate& d) {
    for (const QDate& x : rows)
      if (x > d) return x;
    return d;
  }

  // The weekly n-th and last lookup, statement by statement.
  static QDate weekly(const QDate& d, const Recurrence& r) {
    // A month's last weekday may be its fourth or fifth, as with Thursdays 30 January and 27
    // February 2025, so frequency 6 tests LastInstance instead of a fixed Instance.
    QString sql = r.frequency == 6
                      ? QStringLiteral(
                            "SELECT DateValue FROM calendar WHERE (((DateValue)>=\"%1\" And "
                            "(DateValue)<=\"%2\") AND ((DayOfWeek) In (%3)) AND "
                            "((LastInstance)=1))")
                            .arg(iso(d), iso(windowEnd(d)), list(r))
                      : QStringLiteral(
                            "SELECT DateValue FROM Calendar WHERE (((DateValue)>=\"%1\" And "
                            "(DateValue)<=\"%2\") AND ((DayOfWeek) In (%3)) AND ((Instance)=%4))")
                            .arg(iso(d), iso(windowEnd(d)), list(r))
                            .arg(r.frequency);
    return firstLater(rows(sql), d);
  }

  // The two-pass monthly lookup.
  static QDate monthly(const QDate& d, const Recurrence& r) {
    const int s = Recurrence::monthStep(r.frequency);
    int t = d.month() + s, y = d.year();
    if (t > 12) {
      t -= 12;
      ++y;
    }
    QString sql = QStringLiteral(
                      "SELECT DateValue FROM Calendar WHERE (((DateValue)>=\"%1\" And "
                      "(DateValue)<=\"%2\") AND ((Day) In (%3)))")
                      .arg(iso(d), iso(windowEnd(d)), list(r));
    // No Day equals 32; it stands for the month's end, whatever its length, and needs its own
    // SELECT.
    if (r.values.contains(32))
      sql += QStringLiteral(
                 " UNION SELECT DateValue FROM Calendar WHERE (((DateValue)>=\"%1\" And "
                 "(DateValue)<=\"%2\") AND ((LastDayOfMonth)=1))")
                 .arg(iso(d), iso(windowEnd(d)));
    const QList<QDate> first = rows(sql);
    // A gap in the months suggests the target month lacks the listed day, so its last day is
    // added. With day 31 and a step of 1, 31 January 2024 is followed by 31 March; 29 February is
    // added and becomes the answer. Two listed days in one month, or December to January, also
    // trigger this, but the month's end sorts after any listed day there.
    for (qsizetype i = 1; i < first.size(); ++i)
      if (first[i].month() != first[i - 1].month() + s) {
        sql += QStringLiteral(
                   " UNION SELECT DateValue FROM Calendar WHERE (((Year)=%1) AND ((Month)=%2) "
                   "AND ((LastDayOfMonth)=1))")
                   .arg(y)
                   .arg(t);
        break;
      }
    // The window touches seven calendar months, so a month number identifies one month without its
    // year.
    QList<QDate> kept;
    for (const QDate& x : rows(sql))
      if (x.month() == d.month() || x.month() == t) kept.append(x);
    return firstLater(kept, d);
  }

  static inline QTemporaryDir* dir = nullptr;
  static inline Platform::SQLiteDatabase* ref = nullptr;
};

TEST_F(CalendarStatements, theEngineGivesTheStatementsDatesOverTheEdgeRange) {
  const char* weeklyTexts[] = {"1,1,1", "1,2,3",   "1,3,2,6", "1,4,7",
                               "1,5,6", "1,5,1,4", "1,6,6",   "1,6,1,7"};
  const char* monthlyTexts[] = {"2,0,1",  "2,0,15", "2,0,28",   "2,0,29",   "2,0,30",
                                "2,0,31", "2,0,32", "2,1,31",   "2,2,30",   "2,3,29",
                                "2,4,31", "2,4,32", "2,0,1,15", "2,1,10,20"};
  int compared = 0;
  // The range covers a leap February, a common one and two turns of the year.
  for (QDate from(2023, 11, 1); from <= QDate(2025, 3, 31); from = from.addDays(1)) {
    for (const char* t : weeklyTexts) {
      const Recurrence r = Recurrence::parse(QString::fromLatin1(t));
      const QDate expected = weekly(from, r);
      const Occurrence o = Scheduling::NextOccurrence(from, r);
      if (expected == from) {
        EXPECT_EQ(o.step, Occurrence::Stuck) << t << " " << iso(from).toStdString();
      } else {
        EXPECT_EQ(o.date, expected) << t << " from " << iso(from).toStdString();
        ++compared;
      }
    }
    for (const char* t : monthlyTexts) {
      const Recurrence r = Recurrence::parse(QString::fromLatin1(t));
      // Where the statements keep the rule: a start on a listed day (or its month-end stand-in)
      // of a text whose days no shorter month loses beside an earlier one.
      bool onListedDay = false;
      // Day 31 counts as listed on 30 April, and days 30, 31 and 32 on 29 February 2024.
      for (qint64 v : r.values)
        onListedDay |= from.day() == std::min<int>(int(v), from.daysInMonth());
      if (!onListedDay) continue;
      const QDate expected = monthly(from, r);
      if (expected == from) continue;
      EXPECT_EQ(Scheduling::NextOccurrence(from, r).date, expected)
          << t << " from " << iso(from).toStdString();
      ++compared;
    }
  }
  // Guards against a pass with few comparisons: 517 start days times 8 weekly texts give at most
  // 4136, before the monthly ones.
  EXPECT_GT(compared, 4000);
}

}  // namespace
