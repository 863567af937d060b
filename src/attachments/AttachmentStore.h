// The documents kept in the data file's Attachments table, each owned by one account or one
// transaction: listing, adding from a file, copying out, deleting, and the private folder that
// previews are opened from.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;

namespace Data {
class CWDatabase;
}

namespace Attachments {

// 7,000,000 bytes, not 7 MiB.
constexpr qint64 kMaximumSize = 7000000;

struct FileEntry {
  qint64 id = 0;
  QString name;
  qint64 size = 0;
  bool operator==(const FileEntry&) const = default;
};

// Whose attachments: the account when accountId is above 0, else the transaction.
struct Owner {
  qint64 accountId = 0;
  qint64 transactionId = 0;
  bool byAccount() const { return accountId > 0; }
};

// The owner's attachments in the order they were added, or nothing with the database's message.
std::optional<QList<FileEntry>> Load(Data::CWDatabase& db, const Owner& owner,
                                     QString* error = nullptr);

// A size as the list shows it: kilobytes of 1024 bytes with one decimal ("1.5 KB").
QString SizeText(qint64 bytes);

enum class AddOutcome { Added, TooLarge, CannotRead, InsertFailed, WriteFailed };

struct AddResult {
  AddOutcome outcome = AddOutcome::Added;
  qint64 id = 0;  // the new row's, when added
};

// Adding and deleting tell every main window on the file that the owner's attachment mark
// moved (Data::FileNotice), once the change stands.

// Stores the file as a new attachment of the owner under the name. The row and its bytes are
// written in one transaction: any failure leaves no row. An insert failure has been reported by
// the database wrapper; the others are for the caller to say. yield (when given) runs between
// chunks.
AddResult Add(Data::CWDatabase& db, const Owner& owner, const QString& path, const QString& name,
              const std::function<void()>& yield = {}, qint64 limit = kMaximumSize);

enum class CopyOutcome { Copied, NoData, ReadError, WriteError };

// Copies the attachment's bytes into the device in 1000-byte chunks.
CopyOutcome CopyOut(Data::CWDatabase& db, qint64 id, QIODevice& out,
                    const std::function<void()>& yield = {});

// Deletes the attachment; false with the database's message.
bool Delete(Data::CWDatabase& db, qint64 id, QString* error);

// The folder of this run's preview copies: only the user can enter it, and it goes when the
// program ends; those an earlier run left behind are swept when it is first made. Empty when
// there is no log folder.
QString PreviewFolder();
// Removes this run's preview copies, so none stays in clear once nothing shows them.
void ClearPreviews();

// True when opening the file with its default application could run a program (a program, a
// script, a launcher), judged from its name and its first bytes.
bool CouldRunAProgram(const QString& path);

}  // namespace Attachments
