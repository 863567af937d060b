#include "reports/ReportTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include "platform/files/RegularFile.h"

namespace Reporting {

namespace {

struct Cache {
  QMutex mutex;
  QHash<QString, QString> texts;  // read once; a failed read stays empty
  std::function<QString()> folder;
};

Cache& cache() {
  static Cache c;
  return c;
}

QString defaultFolder() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"));
}

}  // namespace

QStringList Templates::All() {
  return {AccountDetail(), AccountsReport(),      NetWorthReport(), ReconcileReport(),
          InvoiceReport(), CashFlowSummary(),     CashFlowDetail(), TransactionHistory(),
          BudgetReport(),  BudgetReportRollover(), ChecksReport()};
}

void SetTemplateFolder(std::function<QString()> folder) {
  QMutexLocker lock(&cache().mutex);
  cache().folder = std::move(folder);
}

QString TemplateText(const QString& fileName) {
  Cache& c = cache();
  // The lock is held through the read, so a second caller waits for the text rather than
  // finding the item marked read and still empty.
  QMutexLocker lock(&c.mutex);
  const auto found = c.texts.constFind(fileName);
  if (found != c.texts.constEnd()) return *found;
  QString& text = c.texts[fileName];
  const QString folder = c.folder ? c.folder() : defaultFolder();
  if (folder.isEmpty() || !QDir(folder).exists()) return text;
  QFile file;
  // Only the regular file under the template's name: a link there is not followed.
  Platform::RegularFile opened = Platform::RegularFile::Open(QDir(folder).filePath(fileName));
  if (!opened.HandTo(file, QIODevice::ReadOnly)) return text;
  text = QString::fromUtf8(file.readAll());
  return text;
}

void ForgetTemplates() {
  QMutexLocker lock(&cache().mutex);
  cache().texts.clear();
}

QString CleanUpText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text)
    if (ch.unicode() >= 32) out.append(ch);
  return out;
}

}  // namespace Reporting
