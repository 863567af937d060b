// A benchmark's application shell on a generated file (100,000 transactions unless the options
// say otherwise), made once per process: the file is generated in the scratch folder, connected
// and installed as the shell's data file.
#pragma once

#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "data/CWDatabase.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "ui/AppShell.h"

namespace Bench {

class GeneratedFileShell : public UI::AppShell {
 public:
  // Generates the file under that name; ends the process when it cannot.
  explicit GeneratedFileShell(const QString& fileName, const DataGeneratorOptions& options = {}) {
    file = generateDataFile(QDir(scratchFolder()).filePath(fileName), options);
    db = std::make_shared<Data::CWDatabase>();
    db->setDatabaseFile(file.path);
    if (file.path.isEmpty() || !db->Connect()) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    UI::setShell(this);
  }
  Data::CWDatabase* MainDatabase() const override { return db.get(); }
  void SetMainDatabase(std::shared_ptr<Data::CWDatabase> d) override { db = std::move(d); }

  GeneratedDataFile file;
  std::shared_ptr<Data::CWDatabase> db;
};

}  // namespace Bench
