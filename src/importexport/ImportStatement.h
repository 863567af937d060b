// What a reader hands the import driver for one unit (a file, an OFX statement, a download of
// one account): who the account is, as the source names it, and what was read of its rows.
// Every reader fills one: the OFX file and Direct Connect from the statement, QIF and CSV from
// the window's choices, the download from the linked account and the service's figures.
#pragma once

#include <QString>
#include <optional>

#include "importexport/AccountProposal.h"
#include "platform/currency/Currency.h"

namespace ImportExport {

// How a unit's rows are checked: not at all (a file of another application, Direct Connect,
// whose rows stop at their ids), by the general check, by the OFX check, which leaves rows of
// earlier downloads to their ids and names the paired split lines, or by the service's.
enum class DuplicateCheck { None, General, Ofx, Aggregator };

struct ImportStatement {
  StatementKind kind = StatementKind::Unknown;
  // The account's number as the source writes it (an OFX ACCTID, the linked online id); empty
  // when it names none.
  QString accountNumber;
  QString currency;  // the statement's own currency code; empty when it names none
  // The institution's closing figure: absent is no 0.
  std::optional<Platform::Currency> balance;
  // The account the source is linked to; -1: found by the number, else chosen.
  qint64 accountId = -1;
  // The account is chosen inside the store, whose transaction holds an account the chooser
  // adds (a QIF file).
  bool choosesWithinStore = false;
  bool fromBank = true;  // the origin flag: a bank's own file
  DuplicateCheck check = DuplicateCheck::General;
  int rows = 0;  // the rows read
};

}  // namespace ImportExport
