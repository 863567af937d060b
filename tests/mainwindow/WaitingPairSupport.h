// A pair an import left waiting (it ended while its duplicates window waited): the copy, given
// the file's highest id, beside the row the account held. Deleted through a window, its id goes
// to the row the user types next; the offer the file makes as it opens must not take that row
// for the import's copy.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportWindows.h"
#include "importexport/UndecidedPairs.h"
#include "ui/WindowOpening.h"
#include "ui/WindowOpeners.h"

namespace TestSupport {

struct WaitingPair {
  qint64 held = 0, copy = 0;
};

// Rows of `day` and `withdrawal` in the account, the copy last.
inline WaitingPair LeaveWaitingPair(Data::CWDatabase& db, qint64 accountId, const QString& day,
                                    double withdrawal) {
  WaitingPair p;
  const auto insert = [&] {
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                     "Withdrawal, Memo, Status) VALUES (?, ?, ?, 'twice', 0)"),
                      {accountId, day, withdrawal}, Data::CommitFlag::Yes);
    return db.SelectValue(QStringLiteral("SELECT max(ID) FROM Transactions")).toLongLong();
  };
  p.held = insert();
  p.copy = insert();
  Data::Transaction marking(db);
  ImportExport::MarkUndecided(db, {accountId, {p.copy}, {p.held}, std::nullopt});
  marking.commit();
  return p;
}

// The copy is gone; the user types the same row into the account, which is given the copy's
// id; the offer at the file's open asks nothing and both the held and the typed row stay.
inline void ExpectTypedRowNeverTheCopy(Data::CWDatabase& db, const WaitingPair& pair,
                                       qint64 accountId, const QString& day, double withdrawal) {
  ASSERT_EQ(db.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE ID = ?"),
                           {pair.copy})
                .toInt(),
            0);
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                   "Withdrawal, Memo, Status) VALUES (?, ?, ?, 'twice', 0)"),
                    {accountId, day, withdrawal}, Data::CommitFlag::Yes);
  const qint64 typed = db.SelectValue(QStringLiteral("SELECT max(ID) FROM Transactions")).toLongLong();
  ASSERT_EQ(typed, pair.copy);  // the fault needs the id given again
  auto offer = UI::windowOpeners().Find<void(QWidget*)>(QStringLiteral("UndecidedDuplicates"));
  if (!offer) {
    ImportExport::InstallImportWindows();
    offer = UI::windowOpeners().Find<void(QWidget*)>(QStringLiteral("UndecidedDuplicates"));
  }
  ASSERT_TRUE(offer);
  int asked = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      ++asked;
      if (auto* w = qobject_cast<DuplicateTransactionsWindow*>(shown)) QTest::keyClick(w, Qt::Key_Escape);
    });
    offer(nullptr);
  }
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(db.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE ID IN (?, ?)"),
                           {pair.held, typed})
                .toInt(),
            2);
  EXPECT_TRUE(ImportExport::ReadUndecided(db).isEmpty());
}

}  // namespace TestSupport
