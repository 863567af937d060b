// A recording stand-in for the OFX library: every setting and call is noted with its
// arguments, and the answers come from a script (a queue of results and last errors).
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantList>

#include "directconnect/OfxLibrary.h"
#include "platform/ofx/OfxEngine.h"

class RecordingLibrary : public ImportExport::OfxImport::OfxLibrary {
 public:
  using Family = ImportExport::OfxImport::Family;
  struct Call {
    QString entry;
    QVariantList arguments;
  };

  void Initialize() override { ++initialized; }
  void Config(Family f, const QString& setting) override { configs.append({f, setting}); }
  QString GetLastError2(Family) override { return lastError; }
  qint64 Call(const QString& entry, const QVariantList& arguments) override {
    calls.append({entry, arguments});
    return answer();
  }
  QString CallText(const QString& entry, const QVariantList& arguments) override {
    calls.append({entry, arguments});
    answer();
    return QStringLiteral("token");
  }
  qint64 Count(const QString& entry) override { return counts.value(entry); }
  bool Flag(const QString&, qint64) override { return false; }
  QString Text(const QString& entry, qint64 index) override {
    return texts.value(entry).value(index);
  }
  const Ofx::StatementFamily& Statement(Family) override { return bank; }

  // The settings of a family, in order.
  QStringList configOf(Family f) const {
    QStringList out;
    for (const auto& [family, setting] : configs)
      if (family == f) out << setting;
    return out;
  }

  // Each call takes the next scripted (result, last error); 0 and none when the script is out.
  QList<QPair<qint64, QString>> script;
  QString lastError;
  QList<QPair<Family, QString>> configs;
  QList<struct Call> calls;
  QHash<QString, qint64> counts;
  QHash<QString, QStringList> texts;
  int initialized = 0;
  Ofx::BankStatement bank;

 private:
  qint64 answer() {
    if (script.isEmpty()) {
      lastError.clear();
      return 0;
    }
    const auto [result, error] = script.takeFirst();
    lastError = error;
    return result;
  }
};
