// The seeded data-file generator lives with the build tools, which make the demo file with it.
#pragma once

#include "datagen/DataGenerator.h"

#include <QDir>
#include <map>

#include "support/BenchSupport.h"

namespace Bench {

// The generated file of that many thousand transactions under the scratch folder, made once per
// process and name.
inline const GeneratedDataFile& sizedDataFile(const QString& name, int thousands) {
  static std::map<std::pair<QString, int>, GeneratedDataFile> files;
  auto it = files.find({name, thousands});
  if (it == files.end()) {
    DataGeneratorOptions options;
    options.transactions = thousands * 1000;
    const QString path =
        QDir(scratchFolder()).filePath(QStringLiteral("%1-%2k.cwd").arg(name).arg(thousands));
    it = files.emplace(std::pair{name, thousands}, generateDataFile(path, options)).first;
  }
  return it->second;
}

}  // namespace Bench
