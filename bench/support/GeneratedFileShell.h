// A benchmark's application shell on a generated file (100,000 transactions unless the options
// say otherwise), made once per process: the file is generated in the scratch folder, connected
// and installed as the shell's data file.
#pragma once

#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "ui/AppShell.h"

namespace Bench {

class GeneratedFileShell : public UI::AppShell {
 public:
  GeneratedFileShell() = default;
  // Generates the file under that name; ends the process when it cannot.
  explicit GeneratedFileShell(const QString& fileName, const DataGeneratorOptions& options = {}) {
    generate(fileName, options);
  }
  void generate(const QString& fileName, const DataGeneratorOptions& options = {}) {
    file = generateDataFile(QDir(scratchFolder()).filePath(fileName), options);
    db = std::make_shared<Data::CWDatabase>();
    db->setDatabaseFile(file.path);
    if (file.path.isEmpty() || !db->Connect()) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    UI::setShell(this);
  }
  // The lookup indexes and the page cache opening the file in the program gives it.
  void openAsTheProgramDoes() {
    for (const QString& sql : Data::schemaLookupIndexStatements()) db->SQLExecute(sql);
    db->SQLExecute(QStringLiteral("PRAGMA cache_size = 2000000"));
  }
  // The account with the most transactions: the register a user of a long file waits for most.
  qint64 busiestAccount() const {
    auto rs = db->SQLSelectSafe(QStringLiteral(
        "SELECT AccountID, COUNT(*) FROM Transactions GROUP BY AccountID ORDER BY 2 DESC LIMIT 1"));
    return rs->at(0, 0).toLongLong();
  }
  Data::CWDatabase* MainDatabase() const override { return db.get(); }
  void SetMainDatabase(std::shared_ptr<Data::CWDatabase> d) override { db = std::move(d); }

  GeneratedDataFile file;
  std::shared_ptr<Data::CWDatabase> db;
};

}  // namespace Bench
