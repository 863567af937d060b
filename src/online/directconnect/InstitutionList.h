// The built-in list of institutions that answer OFX Direct Connect requests: "FI.txt" in the
// bundle's resources, read once per process. Its first line and what follows its last line end
// are no institutions; every other line is one, its fields separated by "*": 1 name, 2 FI
// organisation, 3 FI id, 4 broker id, 5 server address, 6 "y" when it is asked for no profile,
// 7 its OFX version. Institutions are addressed by their 0-based index.
#pragma once

#include <QString>
#include <QStringList>

namespace DirectConnect {

// The file's text (empty when it cannot be read), read at the first call only.
QString FIText();
void DownloadFinancialInstitutionList();
qint64 GetFiCount();
// Empty for an index or a field outside the list, and for a line with fewer fields.
QString GetFiField(qint64 index, qint64 field);
QString GetFiName(qint64 index);
QString GetFiOrg(qint64 index);
QString GetFiId(qint64 index);
QString GetFiBrokerId(qint64 index);
QString GetFiUrl(qint64 index);
QString GetFiNoProfile(qint64 index);
QString GetFiVer(qint64 index);

// Tests: read the list from this file next time (empty: the bundle's again).
void SetInstitutionListFileForTests(const QString& path);

}  // namespace DirectConnect
