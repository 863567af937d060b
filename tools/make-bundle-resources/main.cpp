// Build-time tool that makes the bundle resources the program reads from disk:
//   reference-db OUTPUT       the encrypted reference database with its Calendar table
//   cash-register-wav OUTPUT  the cash-register sound, synthesised
//   release-version OUTPUT    the release's version ("25.0.14"), which the installer reads from
//                             the signed archive before it replaces an installed copy
// Each output is written beside its target and renamed over it, so an interrupted build never
// leaves a half-written file that a later build would take as up to date.
#include <sqlite3.h>

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/release/Release.h"

#include "app/ReportDatabaseKey.h"

namespace {

int fail(const char* what, const QString& detail = {}) {
  std::fprintf(stderr, "make-bundle-resources: %s %s\n", what, detail.toUtf8().constData());
  return 1;
}

bool exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  std::fprintf(stderr, "make-bundle-resources: %s: %s\n", sql, message ? message : "");
  sqlite3_free(message);
  return false;
}

bool replaceTarget(const QString& temp, const QString& output) {
  QFile::remove(output);
  return QFile::rename(temp, output);
}

// One row per day. DayOfWeek counts 1 Sunday to 7 Saturday; Instance is the day's occurrence
// of its weekday within the month.
int makeReferenceDatabase(const QString& output) {
  const QString temp = output + QStringLiteral(".tmp");
  QFile::remove(temp);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(temp.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK)
    return fail("cannot create", temp);
  const QByteArray key = ReportDatabases::DefaultKey().toUtf8();
  bool ok = sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK;
  ok = ok && exec(db, "PRAGMA cipher_log_level = NONE");
  ok = ok && exec(db,
                  "CREATE TABLE Calendar (DateValue TEXT PRIMARY KEY, Year INTEGER, Month INTEGER, "
                  "Day INTEGER, DayOfWeek INTEGER, Instance INTEGER, LastInstance INTEGER, "
                  "LastDayOfMonth INTEGER) WITHOUT ROWID");
  ok = ok && exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO Calendar VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1,
                                &insert, nullptr) == SQLITE_OK;
  const QDate last = ReportDatabases::LastCalendarDate();
  for (QDate d = ReportDatabases::FirstCalendarDate(); ok && d <= last; d = d.addDays(1)) {
    const QByteArray text = d.toString(Qt::ISODate).toLatin1();
    const int days = d.daysInMonth();
    sqlite3_bind_text(insert, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, d.year());
    sqlite3_bind_int(insert, 3, d.month());
    sqlite3_bind_int(insert, 4, d.day());
    sqlite3_bind_int(insert, 5, d.dayOfWeek() % 7 + 1);
    sqlite3_bind_int(insert, 6, (d.day() - 1) / 7 + 1);
    sqlite3_bind_int(insert, 7, d.day() + 7 > days ? 1 : 0);
    sqlite3_bind_int(insert, 8, d.day() == days ? 1 : 0);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  ok = ok && exec(db, "COMMIT");
  ok = ok && exec(db, "VACUUM");
  if (!ok) std::fprintf(stderr, "make-bundle-resources: %s\n", sqlite3_errmsg(db));
  sqlite3_close_v2(db);
  if (!ok) {
    QFile::remove(temp);
    return fail("could not fill", output);
  }
  return replaceTarget(temp, output) ? 0 : fail("cannot write", output);
}

void putLE(QByteArray& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
}

// A drawer's short rattle followed by a two-tone bell that rings out: 16-bit mono PCM.
int makeCashRegisterSound(const QString& output) {
  constexpr int rate = 22050;
  constexpr double seconds = 0.9;
  const int count = int(rate * seconds);
  std::vector<double> samples(size_t(count), 0.0);
  uint32_t noise = 0x2545F491u;
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / rate;
    double v = 0.0;
    if (t < 0.08) {  // the rattle
      noise = noise * 1664525u + 1013904223u;
      const double n = double(int32_t(noise)) / 2147483648.0;
      v += 0.35 * n * std::exp(-t * 40.0) * (0.5 + 0.5 * std::sin(2 * M_PI * 60.0 * t));
    }
    const double bell = t - 0.06;
    if (bell >= 0) {
      const double decay = std::exp(-bell * 5.5);
      v += decay *
           (0.30 * std::sin(2 * M_PI * 1568.0 * bell) + 0.18 * std::sin(2 * M_PI * 2093.0 * bell) +
            0.08 * std::sin(2 * M_PI * 3136.0 * bell) + 0.05 * std::sin(2 * M_PI * 4186.0 * bell));
    }
    samples[size_t(i)] = v;
  }
  QByteArray pcm;
  pcm.reserve(count * 2);
  for (double v : samples) {
    const double clipped = v > 0.98 ? 0.98 : (v < -0.98 ? -0.98 : v);
    putLE(pcm, uint32_t(uint16_t(int16_t(std::lround(clipped * 32767.0)))), 2);
  }
  QByteArray wav("RIFF");
  putLE(wav, uint32_t(36 + pcm.size()), 4);
  wav.append("WAVEfmt ");
  putLE(wav, 16, 4);        // format chunk size
  putLE(wav, 1, 2);         // PCM
  putLE(wav, 1, 2);         // mono
  putLE(wav, rate, 4);      // sample rate
  putLE(wav, rate * 2, 4);  // byte rate
  putLE(wav, 2, 2);         // block align
  putLE(wav, 16, 2);        // bits per sample
  wav.append("data");
  putLE(wav, uint32_t(pcm.size()), 4);
  wav.append(pcm);

  const QString temp = output + QStringLiteral(".tmp");
  QFile file(temp);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(wav) != wav.size())
    return fail("cannot write", temp);
  file.close();
  return replaceTarget(temp, output) ? 0 : fail("cannot write", output);
}

int writeReleaseVersion(const QString& output) {
  const QByteArray text = Platform::Release::VersionText().toLatin1() + '\n';
  const QString temp = output + QStringLiteral(".tmp");
  QFile file(temp);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
    return fail("cannot write", temp);
  file.close();
  return replaceTarget(temp, output) ? 0 : fail("cannot write", output);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3)
    return fail("usage: make-bundle-resources reference-db|cash-register-wav|release-version OUTPUT");
  const QString command = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);
  if (command == QLatin1String("reference-db")) return makeReferenceDatabase(output);
  if (command == QLatin1String("cash-register-wav")) return makeCashRegisterSound(output);
  if (command == QLatin1String("release-version")) return writeReleaseVersion(output);
  return fail("unknown command", command);
}
