// The file steps of the start-up: carrying the preferences file and the data files over from
// an earlier yearly edition, and deleting what the previous run left in the log folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace StartupSteps {

// The earlier editions' application-data folders, newest first (2024 back to 2018).
QStringList EarlierEditionFolders();

// When this edition's folder has no "Coinwick Prefs", copies the file of the newest earlier
// edition that has one. Answers the edition folder copied from, or empty.
QString CarryOverPreferences(const QString& appDataFolder, const QStringList& earlierEditions);
// When the data folder is missing or empty, copies every item of the "data" folder of the
// newest earlier edition that has one (an empty one also ends the search). Answers the
// edition folder copied from, or empty.
QString CarryOverDataFiles(const QString& dataFolder, const QStringList& earlierEditions);

// The cloud sync's folder of copies and replies in the log folder.
inline QString CloudScratchFolderName() { return QStringLiteral("Cloud Sync"); }
// What the update download, the page printing and an interrupted cloud sync leave in the log
// folder.
QStringList LeftoverNames();
// Deletes each leftover of the log folder that exists, write-protected or not, folders with
// their contents, walking by descriptors so that nothing a link names is touched (see
// Platform::RemoveEntryAt, whose `beforeEntry` tests pass).
void DeleteLeftovers(const QString& logFolder,
                     const std::function<void(const QByteArray& entry)>& beforeEntry = {});

}  // namespace StartupSteps
