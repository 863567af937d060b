// The texts of the cloud sync that the shared strings table does not hold.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace CWCloud::Texts {

// Looks the English sentence up under the context "Strings" and returns it unchanged when no
// translation is loaded. The sentence is the lookup key, so rewording one here loses its
// translation until the catalogue follows. The functions below fill in %1 and %2 after the lookup,
// which keeps the key the same whatever the detail.
inline QString tr(const char* text) { return QCoreApplication::translate("Strings", text); }

// Client also gives this text when the data file itself is not connected, at the start of a sync
// or when its reply arrives, not only when the copy fails to open with its key.
inline QString CannotOpen() {
  return tr("The cloud data could not be opened with the cloud password.");
}
inline QString OtherColumns(const QString& table) {
  return tr("The cloud data of “%1” has other columns than this file. Update Coinwick on every "
            "computer, then sync again.").arg(table);
}
inline QString OtherSchema() {
  return tr("The cloud data comes from another version of Coinwick. Update Coinwick on every "
            "computer, then sync again.");
}
inline QString Replaced() {
  return tr("The cloud data was replaced from another computer. Your changes are kept in this "
            "file; set up Coinwick Cloud again from the computer whose data should be kept.");
}
inline QString NotApplied(const QString& detail) {
  return tr("The cloud changes could not be applied, and this file was left as it was: %1")
      .arg(detail);
}
inline QString BadIds() { return tr("The service's list of new record ids cannot be read."); }
inline QString TransactionOpen() {
  return tr("A change is still being saved. Try again when it has finished.");
}
// The detail may be a database or file error, or another text from here: with NoScratchFolder() it
// reads "The cloud file could not be written: There is no folder for the sync's copies."
inline QString CannotWrite(const QString& detail) {
  return tr("The cloud file could not be written: %1").arg(detail);
}
inline QString NotADataFile() { return tr("The downloaded file is not a Coinwick data file."); }
inline QString FileIsOpen() {
  return tr("The cloud working copy is the open data file and cannot be replaced while it is open.");
}
inline QString NotTracked() {
  return tr("This file is not set up for Coinwick Cloud. Set it up from the Tools menu.");
}
// Client trims the preference first, so a host of spaces alone also ends here, before a request is
// sent.
inline QString HostNotSet() {
  return tr("The cloud service's address (CloudHost) is not set in the preferences.");
}
inline QString Unreached(const QString& host, const QString& detail) {
  // One arg call with both values replaces %1 and %2 in a single pass, so a "%2" inside the host
  // is not taken for a placeholder, as it would be with chained calls.
  return tr("The connection to Coinwick Cloud at %1 failed: %2").arg(host, detail);
}
inline QString NoWorkingCopy() { return tr("The e-mail address cannot name a cloud working copy."); }
inline QString NoCloudFolder() { return tr("The cloud folder cannot be used."); }
inline QString NoFileOpen() { return tr("No data file is open."); }
inline QString ClearCacheOpenFile() {
  return tr("The open data file stays in the cloud cache.");
}
// Clearing the cache asks once more before copies whose changes would be lost go.
inline QString UnsentChanges(const QStringList& unsynced, const QStringList& unreadable) {
  // Each part is a paragraph, and an empty list adds none. Two unsynced names and no unreadable
  // ones give two parts: the heading with a name on each line below it, then the question.
  QStringList parts;
  if (!unsynced.isEmpty())
    parts << tr("These copies in the Coinwick Cloud cache hold changes that were not synced yet:") +
                 QStringLiteral("\n") + unsynced.join(QLatin1Char('\n'));
  if (!unreadable.isEmpty())
    parts << tr("These copies in the Coinwick Cloud cache do not open with the cloud password, so "
                "they may hold changes that were not synced yet:") +
                 QStringLiteral("\n") + unreadable.join(QLatin1Char('\n'));
  // Added whatever the lists hold, so with both empty the result is this question alone.
  parts << tr("Clearing the cache deletes them with their changes. Clear it all the same?");
  return parts.join(QStringLiteral("\n\n"));
}
inline QString PasswordChangedElsewhere() {
  return tr("Your Coinwick Cloud password was changed on another computer, but the copy of your "
            "cloud data on this computer still opens only with the previous password. Type the "
            "previous password once: the copy then takes the new one, and keeps its changes.");
}
inline QString PreviousPasswordTitle() { return tr("Previous Coinwick Cloud password"); }
inline QString KeptWithPreviousPassword() {
  return tr("The copy of your cloud data on this computer opens only with the previous Coinwick "
            "Cloud password, and was left as it was.");
}
inline QString RekeyFailed(const QString& detail) {
  return tr("The cloud password was changed, but this file could not take it as its password: %1")
      .arg(detail);
}

// A reply of the service that is not what the request expects: %1 is the reply's beginning.
inline QString ReplyNotUnderstood(const QString& excerpt) {
  // Client::ShownError() wraps the excerpt only for display; ErrorMessage() keeps it bare, so
  // callers can still compare it with the known refusals.
  return tr("The Coinwick Cloud service sent a reply that could not be read: %1").arg(excerpt);
}
inline QString CannotReadReply(const QString& detail) {
  return tr("The Coinwick Cloud service's reply could not be read: %1").arg(detail);
}
inline QString NoScratchFolder() { return tr("There is no folder for the sync's copies."); }
// Also used for a "mainSyncVersion" that is not a number, and for a sync reply whose two databases
// were not both decoded into files.
inline QString ReplyWithoutAnswer() {
  return tr("The Coinwick Cloud service sent a reply without the answer that was asked for.");
}

}  // namespace CWCloud::Texts
