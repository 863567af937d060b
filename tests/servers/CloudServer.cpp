/*
 * Plays the cloud service for tests over a local HTTPS server, keeping each account's uploaded
 * database as an encrypted file in a folder of its own. Every request enters through answer, which
 * records it, gives a scripted reply if there is one, and otherwise checks the sign-in before it
 * runs the operation. An upload replaces the account's master file and restarts its version at 1.
 * A sync attaches the client's copy to the master, gives added rows final ids, merges under the
 * next version, and replies with two small databases: the rows the client lacks and the old and
 * new ids of its additions. The account's password is also the encryption key of all these files,
 * so the two must change together.
 */
#include "CloudServer.h"

#include <QFile>
#include <QJsonDocument>

#include "platform/sqlite/RecordSet.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace TestServers {

using Reply = TestSupport::HttpsTestServer::Reply;
using Platform::SQLiteDatabase;

namespace {

// A table takes part in syncing only if it has all of these. The merge relies on that, since it
// reads and sets them without further checks.
const QStringList kSyncColumns = {"SyncAddVersion", "SyncEditVersion", "SyncDeleteVersion",
                                  "SyncAdd",        "SyncEdit",        "SyncNewID"};

Reply json(const QJsonObject& object) {
  Reply r;
  r.headers = {{"Content-Type", "application/json"}};
  r.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
  return r;
}

// Outcomes such as "Sync Failed" travel as a JSON field with the reply's default status, not as an
// HTTP error.
Reply result(const QString& text) { return json({{"result", text}}); }

Reply plain(const QString& text) {
  Reply r;
  r.headers = {{"Content-Type", "text/plain"}};
  r.body = text.toUtf8();
  return r;
}

// Table and column names cannot be bound as parameters, so they are quoted into the SQL. A quote
// inside a name is doubled: a"b becomes "a""b".
QString quoted(const QString& name) {
  return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"');
}

// Returns null when the file cannot be opened with the key. The key has to be set before Connect,
// which needs it to read the file.
std::unique_ptr<SQLiteDatabase> openFile(const QString& path, const QString& key) {
  auto db = std::make_unique<SQLiteDatabase>();
  db->setDatabaseFile(path);
  db->setEncryptionKey(key);
  if (!db->Connect()) return nullptr;
  // A test service's files need not wait for the disk.
  db->SQLExecute(QStringLiteral("PRAGMA synchronous = OFF"));
  return db;
}

// Column 1 of table_info is the name. A table that does not exist gives no rows, so callers take
// an empty list to mean that the schema lacks the table.
QStringList columnsOf(SQLiteDatabase& db, const QString& schema, const QString& table) {
  QStringList out;
  auto rs = db.SQLSelect(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, quoted(table)));
  if (!rs) return out;
  for (int r = 0; r < rs->RecordCount(); ++r) out.append(rs->at(r, 1).toString());
  return out;
}

// The tables of the file that carry every sync column, in the file's order.
QStringList syncedTables(SQLiteDatabase& db) {
  QStringList out;
  auto rs = db.SQLSelect(QStringLiteral(
      "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
  if (!rs) return out;
  for (int r = 0; r < rs->RecordCount(); ++r) {
    const QString table = rs->at(r, 0).toString();
    const QStringList columns = columnsOf(db, QStringLiteral("main"), table);
    bool all = true;
    for (const QString& c : kSyncColumns) all = all && columns.contains(c, Qt::CaseInsensitive);
    if (all) out.append(table);
  }
  return out;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // A short write counts as a failure.
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The decoded upload, or nothing when its length is not the one announced.
std::optional<QByteArray> decodedUpload(const QJsonObject& body) {
  const QByteArray bytes = QByteArray::fromBase64(body.value("dataUpload").toString().toLatin1());
  const QJsonValue length = body.value("lengthUpload");
  // A length that is missing or not a number is refused, and a fraction such as 12.5 turns into
  // -1, which no size equals.
  if (!length.isDouble() || length.toInteger(-1) != bytes.size()) return std::nullopt;
  return bytes;
}

// An id list with each element that is a moved id (written whole as decimal digits) replaced by
// its final id; a NULL or a special value comes back as it was.
QVariant movedInList(const QVariant& value, const QHash<qint64, qint64>& moved) {
  // Returning early keeps a NULL a NULL; the split and join below would turn it into an empty
  // string.
  if (value.isNull() || moved.isEmpty()) return value;
  QStringList elements = value.toString().split(QLatin1Char(','));
  for (QString& e : elements) {
    bool number = false;
    const qint64 id = e.toLongLong(&number);
    // Writing the number back and comparing it leaves other spellings alone. With 5 moved to 9,
    // "5,05,-1" becomes "9,05,-1".
    if (number && QString::number(id) == e && moved.contains(id)) e = QString::number(moved.value(id));
  }
  return elements.join(QLatin1Char(','));
}

QJsonObject fileReply(const QByteArray& bytes, const QString& data, const QString& length) {
  return {{data, CloudServer::base64Lines(bytes)}, {length, qint64(bytes.size())}};
}

}  // namespace

// Cuts the text into lines of 76 characters with CRLF between them and none at the end. For
// example, 60 bytes encode to 80 characters, giving lines of 76 and 4.
QString CloudServer::base64Lines(const QByteArray& bytes) {
  const QString all = QString::fromLatin1(bytes.toBase64());
  QStringList lines;
  for (qsizetype i = 0; i < all.size(); i += 76) lines.append(all.mid(i, 76));
  return lines.join(QStringLiteral("\r\n"));
}

CloudServer::CloudServer() {
  // The handler holds this, so the server object must stay at the same address for as long as
  // mHttp can call it.
  mHttp.setHandler([this](const TestSupport::HttpsTestServer::Request& r) { return answer(r); });
}

bool CloudServer::start() { return mFolder.isValid() && mHttp.start(); }

void CloudServer::addAccount(const QString& user, const QString& password) {
  accounts.insert(user, Account{password, {}, {}, 0});
}

// The counter is shared by all stems and goes up on each call, so no name comes back within one
// server's life, even after its file is removed.
QString CloudServer::newFile(const QString& stem) {
  return mFolder.filePath(QStringLiteral("%1-%2.cwd").arg(stem).arg(++mFiles));
}

std::optional<Reply> CloudServer::answer(const TestSupport::HttpsTestServer::Request& request) {
  if (request.method != "POST" || !request.target.startsWith(QLatin1String("/cloud/v4.3/"))) {
    Reply r;
    r.status = 404;
    r.body = "not found";
    return r;
  }
  // 12 is the length of the path prefix checked above.
  const QString operation = request.target.mid(12);
  const QJsonObject body = QJsonDocument::fromJson(request.body).object();
  // Recorded ahead of the scripted reply and the sign-in check, so a test also sees requests that
  // were refused. Those answered with 404 are not recorded.
  operations.append(operation);
  bodies.append(body);
  if (scripted.contains(operation)) return scripted.value(operation);

  const auto it = accounts.find(body.value("username").toString());
  // An unknown user and a wrong password get the same answer, in plain text where the other
  // replies are JSON.
  if (it == accounts.end() || it->password != body.value("password").toString())
    return plain(kSignInInvalid());
  // A reference, so that what the operations change stays in accounts.
  Account& account = *it;
  if (operation == QLatin1String("upload")) return upload(account, body);
  if (operation == QLatin1String("sync")) return sync(account, body);
  if (operation == QLatin1String("download") || operation == QLatin1String("downloadOld")) {
    const QString path = operation == QLatin1String("download") ? account.master : account.previous;
    if (path.isEmpty() || !QFile::exists(path)) return result(kNoFile());
    return json({{"dataDownload", base64Lines(readFile(path))}});
  }
  if (operation == QLatin1String("delete")) {
    if (account.master.isEmpty()) return result(kNoFile());
    QFile::remove(account.master);
    account.master.clear();
    // The account itself remains; a sync is answered with kNoFile until another upload supplies a
    // master.
    account.version = 0;
    return result(QStringLiteral("Delete Successful"));
  }
  if (operation == QLatin1String("changePassword")) {
    const QString next = body.value("newPassword").toString();
    if (!account.master.isEmpty()) {
      auto db = openFile(account.master, account.password);
      // The file is encrypted anew before the password changes, because later opens use
      // account.password as the key. If this fails, the old password stays in force and still
      // matches the file.
      if (!db || !db->Encrypt(next)) return result(QStringLiteral("Change Password Failed"));
    }
    account.password = next;
    return result(QStringLiteral("Change Password Successful"));
  }
  return result(QStringLiteral("Unknown operation"));
}

// The new file is written and opened as a trial before the old master is removed, so a failed
// upload leaves the account as it was.
Reply CloudServer::upload(Account& account, const QJsonObject& body) {
  const auto bytes = decodedUpload(body);
  if (!bytes) return result(QStringLiteral("Upload Failed"));
  const QString path = newFile(QStringLiteral("master"));
  // A file that does not open with the account's password would serve nobody.
  if (!writeFile(path, *bytes) || !openFile(path, account.password)) {
    QFile::remove(path);
    return result(QStringLiteral("Upload Failed"));
  }
  if (!account.master.isEmpty()) QFile::remove(account.master);
  account.master = path;
  // A full upload starts the numbering afresh, whatever version the replaced file had reached.
  account.version = 1;
  return result(QStringLiteral("Upload Success"));
}

// Works in stages: check the upload, assign final ids, merge in one transaction, then build the
// two reply files. The ids must all be known before the first row is written, because a row may
// refer to an addition in a later table.
Reply CloudServer::sync(Account& account, const QJsonObject& body) {
  if (account.master.isEmpty()) return result(kNoFile());
  const auto bytes = decodedUpload(body);
  if (!bytes) return result(QStringLiteral("Sync Failed"));
  const qint64 from = body.value("syncVersion").toInteger(-1);
  // A missing syncVersion reads as -1 and is refused, as is a version higher than the account has
  // reached.
  if (from < 0 || from > account.version) return result(QStringLiteral("Sync Failed"));
  const QString copyPath = newFile(QStringLiteral("upload"));
  if (!writeFile(copyPath, *bytes)) return result(QStringLiteral("Sync Failed"));
  auto master = openFile(account.master, account.password);
  // Attaching the copy as "up" lets a single connection read the client's rows and write the
  // master's.
  if (!master || !master->AttachDatabase(copyPath, QStringLiteral("up"), account.password))
    return result(QStringLiteral("Sync Failed"));

  const qint64 v = account.version + 1;
  const QStringList tables = syncedTables(*master);
  // Column sets must agree, or values would land in the wrong columns.
  for (const QString& t : tables) {
    // Sorting makes the comparison ignore column order, which is harmless as rows are later
    // written by column name. A table the upload lacks is let through and skipped by the merge.
    QStringList mine = columnsOf(*master, "main", t), theirs = columnsOf(*master, "up", t);
    mine.sort(Qt::CaseInsensitive);
    theirs.sort(Qt::CaseInsensitive);
    if (!theirs.isEmpty() && mine != theirs) return result(QStringLiteral("Database Schema Differs"));
  }

  // Final ids of the additions, all tables first, so references between them can follow.
  QHash<QString, QList<QPair<qint64, qint64>>> pairs;
  // Holds the same ids as pairs, arranged for lookup by table and old id, while pairs keeps their
  // order for the ids file.
  QHash<QString, QHash<qint64, qint64>> moved;
  for (const QString& t : tables) {
    if (columnsOf(*master, "up", t).isEmpty()) continue;
    // Additions are numbered on from the master's highest id. If that is 7, client rows 5 and 6
    // become 8 and 9; in an empty table the first becomes 1.
    qint64 next = master->SelectValue(QStringLiteral("SELECT IFNULL(MAX(ID), 0) FROM main.%1")
                                          .arg(quoted(t)))
                      .toLongLong();
    auto rs = master->SQLSelect(
        QStringLiteral("SELECT ID FROM up.%1 WHERE SyncAdd = 1 ORDER BY ID").arg(quoted(t)));
    if (!rs) return result(QStringLiteral("Sync Failed"));
    for (int r = 0; r < rs->RecordCount(); ++r) {
      const qint64 old = rs->at(r, 0).toLongLong();
      pairs[t].append({old, ++next});
      moved[t].insert(old, next);
    }
  }

  master->BeginTransaction();
  bool ok = true;
  for (const QString& t : tables) {
    const QStringList columns = columnsOf(*master, "up", t);
    if (columns.isEmpty()) continue;
    auto rs = master->SQLSelect(QStringLiteral(
        "SELECT * FROM up.%1 WHERE SyncAdd = 1 OR SyncEdit = 1").arg(quoted(t)));
    if (!rs) {
      ok = false;
      break;
    }
    const QStringList names = rs->ColumnNames();
    for (int r = 0; r < rs->RecordCount() && ok; ++r) {
      QHash<QString, QVariant> row;
      // Keys are lower case, so a column is found however either file spells its name.
      for (int c = 0; c < names.size(); ++c) row.insert(names[c].toLower(), rs->at(r, c));
      // A row marked both added and edited counts as added, so it is inserted and not updated.
      const bool added = row.value("syncadd").toLongLong() == 1;
      const qint64 id = row.value("id").toLongLong();
      for (const Reference& ref : references)
        if (ref.table.compare(t, Qt::CaseInsensitive) == 0 && row.contains(ref.column.toLower())) {
          const qint64 target = row.value(ref.column.toLower()).toLongLong();
          // Only ids of rows added in this sync are replaced. A reference to a row the master
          // already had keeps its value.
          if (moved.value(ref.target).contains(target))
            row.insert(ref.column.toLower(), moved.value(ref.target).value(target));
        }
      for (const Reference& list : idLists)
        if (list.table.compare(t, Qt::CaseInsensitive) == 0 && row.contains(list.column.toLower()))
          row.insert(list.column.toLower(),
                     movedInList(row.value(list.column.toLower()), moved.value(list.target)));
      // These marks tell the server what the client changed. The master records changes by version
      // instead, so they are stored as 0.
      row.insert("syncadd", 0);
      row.insert("syncedit", 0);
      row.insert("syncnewid", 0);
      if (added) {
        row.insert("id", moved.value(t).value(id));
        row.insert("syncaddversion", v);
        row.insert("synceditversion", 0);
        row.insert("syncdeleteversion", 0);
        QStringList cols, marks;
        QVariantList values;
        for (const QString& n : names) {
          cols.append(quoted(n));
          marks.append(QStringLiteral("?"));
          values.append(row.value(n.toLower()));
        }
        master->SQLExecute(QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
                               .arg(quoted(t), cols.join(','), marks.join(',')),
                           values);
      } else {
        // An edit replaces the row whole, keeping the version it was added in.
        row.insert("synceditversion", v);
        QStringList sets;
        QVariantList values;
        for (const QString& n : names) {
          const QString key = n.toLower();
          // The skipped columns keep the master's values, so an edit does not undo a deletion
          // recorded earlier.
          if (key == "id" || key == "syncaddversion" || key == "syncdeleteversion") continue;
          sets.append(quoted(n) + QStringLiteral(" = ?"));
          values.append(row.value(key));
        }
        // Bound last, to match the placeholder in the WHERE clause. If the master has no row with
        // this id, the update changes nothing and is not an error.
        values.append(id);
        master->SQLExecute(
            QStringLiteral("UPDATE main.%1 SET %2 WHERE ID = ?").arg(quoted(t), sets.join(',')),
            values);
      }
      ok = !master->Error();
    }
    if (!ok) break;
  }
  if (ok && !columnsOf(*master, "up", "SyncDelete").isEmpty()) {
    auto rs = master->SQLSelect(QStringLiteral("SELECT RecordID, RecordTable FROM up.SyncDelete"));
    ok = rs != nullptr;
    for (int r = 0; ok && r < rs->RecordCount(); ++r) {
      const QString table = rs->at(r, 1).toString();
      // The table name is data from the client's file, so only names among the synced tables are
      // used and other entries are passed over.
      if (!tables.contains(table, Qt::CaseInsensitive)) continue;
      // A deletion only stamps the row with the version. The row stays in the master, which is how
      // other clients learn of the deletion when they sync.
      master->SQLExecute(
          QStringLiteral("UPDATE main.%1 SET SyncDeleteVersion = ? WHERE ID = ?").arg(quoted(table)),
          {v, rs->at(r, 0).toLongLong()});
      ok = !master->Error();
    }
  }
  if (ok && columnsOf(*master, "main", "Hollenmark").contains("SyncVersion", Qt::CaseInsensitive)) {
    master->SQLExecute(QStringLiteral("UPDATE main.Hollenmark SET SyncVersion = ? WHERE ID = 1"), {v});
    ok = !master->Error();
  }
  if (!ok) {
    master->Rollback();
    return result(QStringLiteral("Sync Failed"));
  }
  // The commit has to come before the detach, since SQLite will not detach a database that an open
  // transaction is still using.
  master->Commit();
  master->DetachDatabase(QStringLiteral("up"));
  QFile::remove(copyPath);

  // The versions the client lacks, without its own rows of this one.
  const QString changePath = newFile(QStringLiteral("changes"));
  if (!master->AttachDatabase(changePath, QStringLiteral("changes"), account.password))
    return result(QStringLiteral("Sync Failed"));
  // Set before the transaction begins, because SQLite does not allow this setting to change inside
  // one.
  master->SQLExecute(QStringLiteral("PRAGMA changes.synchronous = OFF"));
  master->BeginTransaction();
  for (const QString& t : tables) {
    // WHERE 0 copies the columns and their order but no rows, so the SELECT * below lines up with
    // the new table.
    master->SQLExecute(QStringLiteral("CREATE TABLE changes.%1 AS SELECT * FROM main.%1 WHERE 0")
                           .arg(quoted(t)));
    // Both bounds are exclusive. With from 3 and v 6, a row is sent if it was added, edited or
    // deleted in version 4 or 5; with from 5 there is nothing to send.
    master->SQLExecute(
        QStringLiteral("INSERT INTO changes.%1 SELECT * FROM main.%1 WHERE "
                       "(SyncAddVersion > ?1 AND SyncAddVersion < ?2) OR "
                       "(SyncEditVersion > ?1 AND SyncEditVersion < ?2) OR "
                       "(SyncDeleteVersion > ?1 AND SyncDeleteVersion < ?2)")
            .arg(quoted(t)),
        {from, v});
  }
  master->Commit();
  master->DetachDatabase(QStringLiteral("changes"));

  const QString idsPath = newFile(QStringLiteral("ids"));
  {
    SQLiteDatabase ids;
    ids.setDatabaseFile(idsPath);
    ids.setEncryptionKey(account.password);
    if (!ids.CreateDatabaseFile()) return result(QStringLiteral("Sync Failed"));
    ids.SQLExecute(QStringLiteral("PRAGMA synchronous = OFF"));
    ids.BeginTransaction();
    // Each synced table gets a table here even when it had no additions, in which case it stays
    // empty.
    for (const QString& t : tables) {
      ids.SQLExecute(QStringLiteral("CREATE TABLE %1 (ID INTEGER, SyncNewID INTEGER, SyncAdd BOOLEAN)")
                         .arg(quoted(t)));
      for (const auto& [old, now] : pairs.value(t))
        ids.SQLExecute(QStringLiteral("INSERT INTO %1 VALUES (?, ?, 1)").arg(quoted(t)), {old, now});
    }
    ids.Commit();
    // Closed before readFile takes the file's bytes below, so that they are complete.
    ids.Close();
  }
  master->Close();
  // The next sync takes its version from this value and accepts a syncVersion up to it.
  account.version = v;

  QJsonObject reply = fileReply(readFile(changePath), "dataDownload", "lengthDownload");
  const QJsonObject idPart = fileReply(readFile(idsPath), "dataDownloadIDs", "lengthDownloadIDs");
  // The ids part has field names of its own, so joining the two objects overwrites nothing.
  for (auto i = idPart.begin(); i != idPart.end(); ++i) reply.insert(i.key(), i.value());
  reply.insert("mainSyncVersion", v);
  // The reply already holds the bytes of both files, so they can go.
  QFile::remove(changePath);
  QFile::remove(idsPath);
  return json(reply);
}

}  // namespace TestServers
