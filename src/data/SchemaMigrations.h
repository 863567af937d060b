// The data migrations of the schema upgrade: values whose meaning or form changed at a
// version, rewritten in place. Each runs inside the upgrade's transaction and never commits.
#pragma once

#include <QDate>
#include <QString>

namespace Data {

class CWDatabase;

namespace SchemaMigrations {

void clpAndIskDecimals(CWDatabase& db);    // version 5
void ofxAccountNumbers(CWDatabase& db);    // 14
void reconciledTransfers(CWDatabase& db);  // 14
void ofxBankAccountType(CWDatabase& db);   // 15
void ofxAppCode(CWDatabase& db);           // 21
void zerosBecomeNull(CWDatabase& db);      // 24
void cashFlowAccounts(CWDatabase& db);     // 25
void statusCodes(CWDatabase& db);          // 26
void ofxLastDate(CWDatabase& db);          // 28
void currentBudget(CWDatabase& db);        // 31
// 34 runs it over bank accounts, 35 over every other row.
void ofxServiceType(CWDatabase& db, bool bankAccounts);
void ofxFiVer(CWDatabase& db);              // 36
void reminderRecurrence(CWDatabase& db);    // 38
void savedReportTypes(CWDatabase& db);      // 38
void ofxConnections(CWDatabase& db);        // 44
void missingIdsBecomeZero(CWDatabase& db);  // 49

// An old "count,unit" recurrence in the current form; a NULL one becomes "once". A text
// that is not of the old form is kept.
QString upgradedRecurrence(const QString& repeat, bool isNull, const QDate& reminderDate);

}  // namespace SchemaMigrations
}  // namespace Data
