#include "online/directconnect/InstitutionList.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "app/App.h"
#include "online/directconnect/Session.h"

namespace DirectConnect {

QString FIText() {
  Session::InstitutionList& s = Session::current().institutions;
  if (s.loaded) return s.text;
  s.loaded = true;
  const QString path = s.fileOverride.isEmpty()
                           ? QDir(App::BundleResourcesFolder()).filePath(QStringLiteral("FI.txt"))
                           : s.fileOverride;
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) s.text = QString::fromUtf8(file.readAll());
  return s.text;
}

void DownloadFinancialInstitutionList() {
  Session::InstitutionList& s = Session::current().institutions;
  if (!s.institutions.isEmpty()) return;
  static const QRegularExpression lineEnds(QStringLiteral("\\r\\n|\\r|\\n"));
  QStringList lines = FIText().split(lineEnds);
  // Without a heading line and a final line end there is no institution line.
  if (lines.size() < 2) return;
  lines.removeLast();
  lines.removeFirst();
  s.institutions = lines;
}

qint64 GetFiCount() {
  DownloadFinancialInstitutionList();
  return Session::current().institutions.institutions.size();
}

QString GetFiField(qint64 index, qint64 field) {
  DownloadFinancialInstitutionList();
  const QStringList& list = Session::current().institutions.institutions;
  if (index < 0 || index >= list.size() || field < 1 || field > 7) return {};
  const QStringList fields = list[index].split(u'*');
  return field < fields.size() ? fields[field] : QString();
}

QString GetFiName(qint64 index) { return GetFiField(index, 1); }
QString GetFiOrg(qint64 index) { return GetFiField(index, 2); }
QString GetFiId(qint64 index) { return GetFiField(index, 3); }
QString GetFiBrokerId(qint64 index) { return GetFiField(index, 4); }
QString GetFiUrl(qint64 index) { return GetFiField(index, 5); }
QString GetFiNoProfile(qint64 index) { return GetFiField(index, 6); }
QString GetFiVer(qint64 index) { return GetFiField(index, 7); }

void SetInstitutionListFileForTests(const QString& path) {
  Session::InstitutionList& s = Session::current().institutions;
  s = Session::InstitutionList{};
  s.fileOverride = path;
}

}  // namespace DirectConnect
