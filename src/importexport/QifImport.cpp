// The driver, the list sections and the register reader of the QIF import.
#include "importexport/QifImport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>

#include "core/text/NameCompare.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "importexport/ImportReading.h"
#include "importexport/QifImportStore.h"
#include "platform/services/Yield.h"
#include "ui/DateTexts.h"

namespace ImportExport::QIFImport {

namespace {

bool startsWithCI(QStringView line, QStringView prefix) {
  return line.startsWith(prefix, Qt::CaseInsensitive);
}
bool equalsCI(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The register headers the reader looks for when the file has no account list.
bool isRegisterHeader(QStringView line) {
  static const char* const kHeaders[] = {
      "!Type:Bank",  "!Type:Cash",  "!Type:CCard", "!Type:OtherA", "!Type:Other A",
      "!Type:Oth A", "!Type:OtherL", "!Type:Other L", "!Type:Oth L", "!Type:Invst",
      "!Type:Port",  "!Type:Mutual", "!Type:Invoice", "!Type:Tax"};
  for (const char* h : kHeaders)
    if (equalsCI(line, QString::fromLatin1(h))) return true;
  return false;
}

// The register headers of an investment account.
bool isInvestmentHeader(QStringView line) {
  for (const char* h : {"!Type:Invst", "!Type:Port", "!Type:Mutual"})
    if (equalsCI(line, QString::fromLatin1(h))) return true;
  return false;
}

// Lists of a full export that the import does not take.
const char* const kSectionsNotTaken[] = {"Payee", "Budget", "Class", "Memorized"};

// The name of a section the import does not take, as this list spells it; empty for another
// line.
QString sectionNotTaken(QStringView line) {
  if (!startsWithCI(line, u"!Type:")) return {};
  for (const char* name : kSectionsNotTaken)
    if (startsWithCI(line.mid(6).trimmed(), QString::fromLatin1(name)))
      return QString::fromLatin1(name);
  return {};
}

// Sections that are lists, never an account's register.
bool isListHeader(QStringView line) {
  for (const char* h : {"!Type:Cat", "!Type:Security", "!Type:Prices", "!Option:", "!Clear:"})
    if (startsWithCI(line, QString::fromLatin1(h))) return true;
  return !sectionNotTaken(line).isEmpty();
}

// How a record came to its end: its "^", the next section's header, or the file's end.
enum class Ending { Caret, Header, FileEnd };

qint64 accountTypeOfWord(QStringView word) {
  const QString w = word.toString().toLower();
  if (w == u"bank") return Data::kBank;
  if (w == u"ccard") return 1;
  if (w == u"cash") return 2;
  if (w == u"othera" || w == u"other a" || w == u"oth a") return 4;
  if (w == u"otherl" || w == u"other l" || w == u"oth l") return 5;
  if (w == u"invst" || w == u"port" || w == u"mutual" || w == u"401(k)/403(b)" || w == u"rrsp")
    return Data::kInvestment;
  return Data::kBank;
}

// Lets timers and painting run while a long file is read: the clock is looked at every few
// hundred lines, and events are let through once a frame's time has passed.
class FrameYielder {
 public:
  FrameYielder() { mClock.start(); }
  void step() {
    if (++mCount < 256) return;
    mCount = 0;
    if (mClock.elapsed() < 15) return;
    Platform::yieldToBackground();
    mClock.restart();
  }

 private:
  QElapsedTimer mClock;
  int mCount = 0;
};

class Run {
 public:
  // The lines are views into the file's text, which outlives the run.
  Run(Data::CWDatabase& db, QList<QStringView> lines, bool lastLineEnds, const Options& options,
      const Settings& settings, const Hooks& hooks, Report& report)
      : mDb(db),
        mLines(std::move(lines)),
        mLastLineEnds(lastLineEnds),
        mHooks(hooks),
        mReport(report),
        mStore(db, options, settings, report) {
    // Every section reads the lines trimmed, so they are trimmed once.
    for (QStringView& l : mLines) {
      l = l.trimmed();
      if (!l.startsWith(u'!')) continue;
      mHasHeaders = true;
      const QString notTaken = sectionNotTaken(l);
      if (!notTaken.isEmpty() && !mReport.sectionsNotImported.contains(notTaken))
        mReport.sectionsNotImported << notTaken;
    }
    mFileDecimal = detectDecimalSeparator(amountTexts(mLines));
  }

  // False when the chooser was cancelled; failures raise.
  bool execute() {
    progress(0);
    mStore.loadCategories();
    parseCategories();
    mPos = 0;
    parseSecurities();
    progress(20);
    mStore.loadAccounts();
    for (const bool investments : {true, false}) parseAccounts(true, investments);
    // A bank's file that names one account goes into an account the user chooses.
    if (mFoundAccounts && mFoundAccountsCount < 2 && mStore.options().importFilter)
      mFoundAccounts = false;
    if (mFoundAccounts) {
      for (const bool investments : {true, false}) parseAccounts(false, investments);
    } else {
      const ChooserAnswer answer =
          mHooks.chooseAccount ? mHooks.chooseAccount(registerKind()) : ChooserAnswer{};
      if (answer.accountId == -1) return false;
      mStore.loadAccounts();  // an account added from the chooser
      Register reg;
      reg.accountId = answer.accountId;
      reg.accountType = mStore.accountType(answer.accountId);
      mReport.intoInvestmentAccount = reg.accountType == Data::kInvestment;
      if (answer.startDate) reg.startDate = *answer.startDate;
      mPos = 0;
      parseTransactions(reg);
      mReport.accountId = answer.accountId;
    }
    progress(60);
    parsePrices();
    mStore.writePrices();
    mReport.categoriesAdded = mStore.categoriesAdded();
    return true;
  }

 private:
  // The kind of account the first register header is for, read as the registers are.
  StatementKind registerKind() const {
    for (QStringView l : mLines) {
      if (!startsWithCI(l, u"!Type:") || isListHeader(l)) continue;
      return KindOfAccountType(accountTypeOfWord(l.mid(6).trimmed()));
    }
    return StatementKind::Unknown;
  }

  // ---- Lines ---------------------------------------------------------------------------------
  bool atEnd() const { return mPos >= mLines.size(); }
  QStringView next() {
    mYield.step();
    return mLines[mPos++];
  }
  // A header line, letter case ignored.
  bool nextIs(QStringView header) {
    const QStringView l = next();
    return !l.isEmpty() && l.front() == u'!' && equalsCI(l, header);
  }
  void progress(int value) {
    if (mHooks.progress) mHooks.progress(value);
  }
  void skipped(int line) {
    ++mReport.skipped;
    if (mReport.skippedLines.size() < 10) mReport.skippedLines << line + 1;
  }
  void otherKindRecord(int line) {
    ++mReport.otherKind;
    if (mReport.otherKindLines.size() < 10) mReport.otherKindLines << line + 1;
  }

  // ---- Categories, securities ------------------------------------------------------------
  void parseCategories() {
    mPos = 0;
    while (!atEnd() && !nextIs(u"!Type:Cat")) {
    }
    QStringList parts;
    bool expense = true;
    auto recordEnd = [&] {
      if (!parts.isEmpty()) {
        QStringList parents;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) parents << parts[i].trimmed();
        mStore.addCategory(parts.back(), parents.join(u':'), expense);
      }
      parts.clear();
      expense = true;
    };
    while (!atEnd()) {
      const QStringView l = next();
      if (l.startsWith(u'!')) break;
      const QChar code = l.isEmpty() ? QChar() : l.front().toUpper();
      if (code == u'N') {
        parts = l.mid(1).toString().split(u':');
      } else if (code == u'E') {
        expense = true;
      } else if (code == u'I') {
        expense = false;
      } else if (code == u'^') {
        recordEnd();
      }
    }
    // The last record may end without its "^", at the next section or the file's end.
    recordEnd();
  }

  void parseSecurities() {
    while (!atEnd() && !nextIs(u"!Type:Security")) {
    }
    QString name, symbol;
    bool begun = false;  // a line of the record has come
    auto recordEnd = [&] {
      mStore.securities().byNameAndSymbol(name, symbol);
      name.clear();
      symbol.clear();
      begun = false;
    };
    while (!atEnd()) {
      const QStringView l = next();
      if (l.isEmpty()) continue;
      if (l.startsWith(u'!')) {
        // The next header ends a record whose "^" never came.
        if (begun) recordEnd();
        if (equalsCI(l, u"!Type:Security")) continue;
        return;
      }
      const QChar code = l.front().toUpper();
      if (code == u'^') {
        recordEnd();
        continue;
      }
      begun = true;
      if (code == u'N')
        name = l.mid(1).toString();
      else if (code == u'S')
        symbol = l.mid(1).toString();
    }
    if (begun) recordEnd();
  }

  // ---- Accounts ---------------------------------------------------------------------------
  // One pass over the account records; the loop form of the nested reading, so a long list
  // takes no stack.
  void parseAccounts(bool scanPass, bool investmentPass) {
    mPos = 0;
    // The count that decides the one-account rule is that of the second scan pass.
    if (scanPass && !investmentPass) mFoundAccountsCount = 0;
    bool noAccountHeader = false;
    while (true) {
      if (!noAccountHeader) {
        while (!atEnd() && !nextIs(u"!Account")) {
        }
        if (atEnd()) return;
      }
      QString name, description;
      qint64 type = Data::kBank;
      bool ended = false;
      while (!atEnd()) {
        const QStringView l = next();
        const QChar code = l.isEmpty() ? QChar() : l.front().toUpper();
        if (code == u'N') {
          name = l.mid(1).toString();
        } else if (code == u'T') {
          type = accountTypeOfWord(l.mid(1));
        } else if (code == u'D') {
          description = l.mid(1).toString();
        } else if (code == u'^') {
          ended = true;
          break;
        }
      }
      if (!ended) return;
      const int p = mPos;
      if (!name.isEmpty()) {
        mStore.addAccount(name, type, description);
        mFoundAccounts = true;
        ++mFoundAccountsCount;
        const QStringView following = atEnd() ? QStringView() : mLines[p];
        noAccountHeader = !equalsCI(following, u"!Account") && !following.startsWith(u'!');
      }
      const bool fits = investmentPass == (type == Data::kInvestment);
      // A scan pass stores nothing, so its registers need no reading.
      if (fits && !scanPass && !name.isEmpty()) {
        Register reg;
        reg.accountName = name;
        reg.accountType = type;
        reg.accountList = true;
        parseTransactions(reg);
      }
      mPos = p;
      if (atEnd()) return;
    }
  }

  // ---- Registers ---------------------------------------------------------------------------
  // Finds the register of the call and reads its records. In an account list the register
  // follows its account record; list sections between them are passed over. Without a list,
  // only the records of register sections are read when the file has any section header.
  void parseTransactions(Register& reg) {
    bool inRegister = true;
    if (reg.accountList) {
      while (true) {
        while (!atEnd() && mLines[mPos].isEmpty()) ++mPos;
        if (atEnd()) return;
        const QStringView l = mLines[mPos];
        if (isListHeader(l)) {
          ++mPos;
          while (!atEnd() && !mLines[mPos].startsWith(u'!')) ++mPos;
          continue;
        }
        if (!startsWithCI(l, u"!Type:")) return;
        ++mPos;
        break;
      }
    } else if (mHasHeaders) {
      inRegister = false;
    }
    // Without an account list, the records of a register of the other kind than the chosen
    // account's (an investment register read into a bank account, or the reverse) are left
    // out and said: read as the account's own kind, a trade would be stored as a bank row.
    bool otherKind = false;
    // Where the file does not settle its decimal mark, the account's currency reads its amounts.
    std::optional<int> currencyDecimals;
    if (!mFileDecimal) {
      const qint64 account =
          reg.accountId != -1 ? reg.accountId : mStore.accountId(reg.accountName);
      if (account != -1) currencyDecimals = accountCurrencyDecimals(mDb, account);
    }
    QIFRecordState record;
    while (!atEnd()) {
      const QStringView l = next();
      if (l.isEmpty()) continue;
      const QChar code = l.front();
      if (code == u'!') {
        if (otherKind) {
          if (record.firstLine >= 0) otherKindRecord(record.firstLine);
        } else {
          recordEnd(reg, record, Ending::Header);
        }
        if (reg.accountList) return;
        inRegister = isRegisterHeader(l);
        otherKind = inRegister &&
                    isInvestmentHeader(l) != (reg.accountType == Data::kInvestment);
        record.reset();
        continue;
      }
      if (!inRegister) continue;
      if (code == u'^') {
        if (otherKind) {
          if (record.firstLine >= 0) otherKindRecord(record.firstLine);
        } else {
          recordEnd(reg, record);
        }
        record.reset();
        continue;
      }
      if (record.firstLine < 0) record.firstLine = mPos - 1;
      if (code == u'D' || code == u'd') record.dateLine = mPos - 1;
      bool guessed = false;
      ApplyQIFLineCode(record, code, l.mid(1), reg.accountType, reg.accountName, mFileDecimal,
                       currencyDecimals, &guessed);
      if (guessed && !otherKind) mReport.markGuesses.note(l.mid(1), mPos);
    }
    recordAtFileEnd(reg, record, otherKind);
  }

  void recordAtFileEnd(Register& reg, QIFRecordState& record, bool otherKind) {
    if (record.firstLine < 0) return;
    if (otherKind) return otherKindRecord(record.firstLine);
    recordEnd(reg, record, Ending::FileEnd);
  }

  // A record that cannot be stored, named by why: skipped when its "^" came; without its "^",
  // the lines of it that came may be all it was meant to have, or not.
  void unreadable(int line, Ending ending) {
    switch (ending) {
      case Ending::Caret:
        return skipped(line);
      case Ending::Header:
        if (mReport.unclosed++ == 0) mReport.unclosedStartLine = line + 1;
        // Just past the header, the reading position is the header's 1-based line.
        if (mReport.unclosedEndLines.size() < 10) mReport.unclosedEndLines << mPos;
        return;
      case Ending::FileEnd:
        ++mReport.cutOff;
        mReport.cutOffLine = line + 1;
        return;
    }
  }

  // Several writers end a record without its "^", at the next section's header or the file's
  // end (its last line with or without a line end): its lines are the record whole, and it is
  // stored when every field of it reads.
  void recordEnd(Register& reg, QIFRecordState& record, Ending ending = Ending::Caret) {
    if (record.firstLine < 0) return;  // "^" alone: no record
    const int line = record.firstLine;
    qint64 actionCode = 0;
    if (reg.accountType == Data::kInvestment) {
      if (isStockSplit(record.actionName)) return;
      const auto action = investmentAction(record.actionName, record.amount, record.category);
      if (!action) return unreadable(line, ending);
      actionCode = action->code;
      record.amount = action->amount;
    }
    const auto date = recordDate(record.dateText, mStore.options().dateFormat);
    // A date written whole that names no day is no date wherever the record ends: the file's
    // end did not make it so.
    if (!date && ending == Ending::FileEnd && dateWrittenWhole(record)) ending = Ending::Caret;
    if (!date || record.unreadable) return unreadable(line, ending);
    mStore.storeRecord(reg, record, *date, actionCode);
  }

  // Whether the file's end cannot have cut the record's date: its line ends, or all three of
  // its numbers (or a month word) are there, which a cut could only have shortened.
  bool dateWrittenWhole(const QIFRecordState& record) const {
    if (record.dateLine < 0 || record.dateText.trimmed().isEmpty()) return false;
    if (record.dateLine < mLines.size() - 1 || mLastLineEnds) return true;
    int parts = 0;
    bool inPart = false;
    for (QChar c : record.dateText) {
      const bool partChar = asciiDigit(c) || c.isLetter();
      if (partChar && !inPart) ++parts;
      inPart = partChar;
    }
    return parts >= 3;
  }

  // ---- Prices ------------------------------------------------------------------------------
  void parsePrices() {
    mPos = 0;
    while (!atEnd() && !nextIs(u"!Type:Prices")) {
    }
    QString symbol, priceText, dateText;
    int priceLine = -1;  // index of the block's price line; -1 before one
    auto blockEnd = [&](Ending ending) {
      if (priceLine >= 0 && (!symbol.isEmpty() || !priceText.isEmpty())) {
        const auto price = readPrice(priceText, mFileDecimal);
        const auto date = recordDate(dateText, mStore.options().dateFormat);
        if (price && date)
          mStore.addSymbolPrice(symbol, *price, *date);
        else
          unreadable(priceLine, ending);
      }
      symbol.clear();
      priceText.clear();
      dateText.clear();
      priceLine = -1;
    };
    while (!atEnd()) {
      const QString l = next().toString();
      if (l.startsWith(u'^')) {
        blockEnd(Ending::Caret);
        if (atEnd() || !nextIs(u"!Type:Prices")) return;
        continue;
      }
      if (l.startsWith(u'!')) {
        // The next header ends a block whose "^" never came.
        blockEnd(Ending::Header);
        if (equalsCI(l, u"!Type:Prices")) continue;
        return;
      }
      // "SYMBOL",price,"date"
      const qsizetype a = l.indexOf(QLatin1String("\","));
      if (a < 0) continue;
      symbol = l.left(a);
      if (symbol.startsWith(u'"')) symbol.remove(0, 1);
      const QString rest = l.mid(a + 2);
      const qsizetype b = rest.indexOf(QLatin1String(",\""));
      priceText = b < 0 ? rest : rest.left(b);
      dateText = b < 0 ? QString() : rest.mid(b + 2);
      if (dateText.endsWith(u'"')) dateText.chop(1);
      priceLine = mPos - 1;
    }
    blockEnd(Ending::FileEnd);
  }

  Data::CWDatabase& mDb;
  QList<QStringView> mLines;
  bool mLastLineEnds;  // a line end follows the file's last line
  const Hooks& mHooks;
  Report& mReport;
  Store mStore;
  int mPos = 0;
  bool mHasHeaders = false;
  std::optional<QChar> mFileDecimal;
  bool mFoundAccounts = false;
  int mFoundAccountsCount = 0;
  FrameYielder mYield;
};

}  // namespace

QString localeDateOrder() {
  const QDate probe(2006, 12, 31);
  const QString written = UI::SafeShortDate(probe);
  const QStringList orders{QStringLiteral("mmddyy"), QStringLiteral("ddmmyy"),
                           QStringLiteral("yymmdd")};
  for (const QString& order : orders)
    if (recordDate(written, order) == probe) return order;
  return orders.front();
}

Report Import(Data::CWDatabase& db, const QString& path, const Options& options,
              const Settings& settings, const Hooks& hooks, QList<qint64>* appList) {
  Report report;
  const ImportFile file = readImportText(path);
  if (!file.ok) {
    report.error = QStringLiteral("Error opening QIF file.\n%1\nImportQif").arg(file.error);
    return report;
  }
  auto failed = [&report](const QString& error) {
    report = Report{};
    report.error = error;
  };
  report.page = {file.decoded.name, file.decoded.pageSure};
  try {
    Data::CompositeScope scope(db);
    const QStringView text = file.decoded.text;
    const bool lastLineEnds = text.endsWith(u'\n') || text.endsWith(u'\r');
    Run run(db, lineViews(text), lastLineEnds, options, settings, hooks, report);
    if (!run.execute()) {
      report = Report{};
      report.cancelled = true;
      return report;  // the scope rolls everything back, an account added meanwhile too
    }
    if (!scope.commit()) {
      failed(QStringLiteral("Error saving database:\n%1\nImportQif").arg(db.ErrorMessage()));
      return report;
    }
  } catch (const Data::CWDatabaseException& e) {
    // The data layer has shown the failure; the report keeps it for the caller, not to show.
    failed(QStringLiteral("The import stopped and nothing of the file was stored:\n%1")
               .arg(QString::fromUtf8(e.what())));
    report.errorShown = true;
    return report;
  } catch (const SecurityCreationFailed& e) {
    report = Report{};
    report.securityMessage = e.Message;
    return report;
  } catch (const StoreFailure& f) {
    failed(QStringLiteral("The import stopped and nothing of the file was stored:\n%1")
               .arg(f.message));
    report.errorShown = true;  // the payee's insert has shown why
    return report;
  }
  report.completed = true;
  if (hooks.progress) hooks.progress(100);
  if (appList) *appList << report.appIds;
  return report;
}

}  // namespace ImportExport::QIFImport
