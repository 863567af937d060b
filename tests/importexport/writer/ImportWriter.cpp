// A writer that imports a file into a data file as the import windows run it, for the
// duplicates window's kill-safety test. It prints "at commit N" as its N-th COMMIT starts and
// "at window N" as its N-th duplicates window opens; at the step it is told to stop at, it
// waits there to be killed. The window's answer is the user's who ticks every pair. At the end
// it prints "end: " and what the import window would say, then "done".
// With "no-offer" after the stop step it runs as an import that does not offer the pairs an
// earlier one left waiting.
//   cw_import_writer <file> qif|ofx <import file> <chooser's account id> <stop step or -> [no-offer]
#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <sqlite3.h>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "importexport/DuplicateResolving.h"
#include "importexport/ImportRun.h"
#include "importexport/OfxImport.h"
#include "importexport/QifImport.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Host.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {

namespace IE = ImportExport;

QString gStop;
int gCommits = 0;
int gWindows = 0;

void reach(const QString& step) {
  const QByteArray line = "at " + step.toUtf8() + '\n';
  std::fputs(line.constData(), stdout);
  std::fflush(stdout);
  if (step != gStop) return;
  for (;;) QThread::sleep(60);  // until the test kills it
}

int traced(unsigned type, void*, void*, void* sql) {
  if (type == SQLITE_TRACE_STMT &&
      qstrnicmp(static_cast<const char*>(sql), "COMMIT", 6) == 0)
    reach(QStringLiteral("commit %1").arg(++gCommits));
  return 0;
}

void say(const QString& text) {
  std::fputs((text + u'\n').toUtf8().constData(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  App application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 6 && !(args.size() == 7 && args[6] == QLatin1String("no-offer"))) return 2;
  Platform::SQLiteDatabase::setKeyDerivationIterations(1000);
  Platform::RecordingHost host;
  Platform::setHost(&host);
  Platform::ScriptedPrompts prompts;
  Preferences::ResetAllToDefaults();
  const QString kind = args[2], path = args[3];
  const qint64 chosen = args[4].toLongLong();
  gStop = args[5];

  Data::CWDatabase db;
  db.setDatabaseFile(args[1]);
  if (!db.Connect()) return 3;
  sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, traced, nullptr);

  IE::ImportRun::Hooks hooks;
  hooks.offersUndecided = args.size() == 6;
  hooks.chooseAccount = [chosen](const IE::ImportStatement&) {
    return std::optional(IE::AccountChoice{chosen, {}});
  };
  hooks.showDuplicates = [&db](qint64 accountId, const QList<qint64>& newIds,
                               const QList<qint64>& existingIds,
                               const std::optional<QList<qint64>>& splitIds) {
    reach(QStringLiteral("window %1").arg(++gWindows));
    std::vector<IE::DuplicatePair> pairs;
    for (qsizetype i = 0; i < newIds.size(); ++i) {
      IE::DuplicatePair p;
      p.newId = newIds[i];
      p.existingId = existingIds[i];
      if (splitIds) p.splitId = (*splitIds)[i];
      p.ticked = true;
      pairs.push_back(p);
    }
    try {
      IE::ResolveDuplicates(db, accountId, pairs, false);
    } catch (const Data::CWDatabaseException&) {
    }
  };
  QString endText;
  hooks.showEnd = [&endText](const IE::ImportOutcome& o) { endText = IE::ImportEndText(o); };
  IE::ImportRun run(db, hooks);

  if (kind == QLatin1String("qif")) {
    // As the QIF window runs a bank's file: the chooser inside the run, the general check.
    IE::ImportStatement statement;
    statement.choosesWithinStore = true;
    statement.check = IE::DuplicateCheck::General;
    run.import(statement, [&](const IE::ImportStatement&, const IE::AccountChoice&) {
      IE::QIFImport::Hooks qifHooks;
      qifHooks.chooseAccount = [chosen](IE::StatementKind) {
        return IE::QIFImport::ChooserAnswer{chosen, {}};
      };
      const IE::QIFImport::Report report =
          IE::QIFImport::Import(db, path, {true, QStringLiteral("mmddyy")}, {}, qifHooks);
      IE::StoreResult result;
      if (!report.completed) {
        result.outcome = IE::StoreResult::Outcome::Failed;
        return result;
      }
      result.count = report.stored;
      result.accountId = report.accountId;
      result.ids = report.newIds;
      return result;
    });
  } else {
    IE::OfxImport::Importer importer(db, {}, {});
    IE::OfxImport::ImportFile(importer, run, path);
  }
  run.end();
  for (const auto& e : host.errors) std::fprintf(stderr, "%s\n", e.message.toUtf8().constData());
  Platform::setHost(nullptr);
  say(QStringLiteral("end: ") + endText);
  say(QStringLiteral("done"));
  return 0;
}
