// The QIF import: a QIF or QMTF file read once and stored into the open data file section by
// section (categories, securities, the account list with each account's register, investment
// registers first, and prices), or, for a file without an account list, into the account the
// user chooses. Everything goes into one transaction that the import owns: committed at the
// end, rolled back on any failure or a cancelled chooser. It runs on the main thread and lets
// timers and painting run about once a frame.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "importexport/AccountProposal.h"
#include "importexport/QifImportReport.h"

namespace Data {
class CWDatabase;
}

namespace ImportExport::QIFImport {

// The account chooser's answer: the account (-1 cancelled) and the optional first date.
struct ChooserAnswer {
  qint64 accountId = -1;
  std::optional<QDate> startDate;
};

struct Hooks {
  // Asked, inside the import's transaction, for the account of a file without its own list;
  // the kind is the account kind that the file's first register header names ("!Type:CCard"),
  // Unknown when it has none.
  std::function<ChooserAnswer(StatementKind registerKind)> chooseAccount;
  // 0, 20, 60 and 100 as the import goes on.
  std::function<void(int)> progress;
  // Called once the given number of lines has been read (tests fail an import mid-way here).
  std::function<void(int)> atLine;
};

// The order ("mmddyy", "ddmmyy" or "yymmdd") in which the user's short date, the one the
// export writes, reads back as the day it was written for.
QString localeDateOrder();

// Imports the file. appList receives report.appIds once they are committed.
Report Import(Data::CWDatabase& db, const QString& path, const Options& options,
              const Settings& settings, const Hooks& hooks, QList<qint64>* appList = nullptr);

}  // namespace ImportExport::QIFImport
