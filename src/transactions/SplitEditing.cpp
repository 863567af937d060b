// The split editor's rows: names, totals, the rate column and the checks before saving.
#include "transactions/SplitEditing.h"

#include <QSet>
#include <algorithm>
#include <numeric>

#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "transactions/TransferRate.h"
#include "ui/AmountFormat.h"

namespace Transactions {

SplitEditing::SplitEditing(Data::CWDatabase& db, qint64 accountId, Platform::Currency entryAmount,
                           bool noRate)
    : mDb(db), mAccountId(accountId), mEntryAmount(entryAmount), mNoRate(noRate) {
  // Without an account there is no currency to ask about, and -1 is handed on to the amount
  // formatting.
  mDecimals = accountId > 0 ? mDb.GetAccountDecimalPlaces(accountId) : -1;
}

QString SplitEditing::nameOf(qint64 categoryId) const {
  // Closed categories and accounts keep their names: the line is tied to its id, not its text.
  return categoryId > 0 ? mDb.GenerateAccountOrCategoryName(categoryId) : QString();
}

void SplitEditing::noteRateColumn(const SplitLine& line) {
  // Once the column is on, later lines skip the check. A line with category 0 does not turn it on,
  // even with a rate.
  if (mNoRate || mRateColumn || line.categoryId == 0) return;
  if (line.rate != 0 || isForeign(line.categoryId)) mRateColumn = true;
}

// Replaces the rows only; deleted ids and a rate column already shown carry over.
void SplitEditing::load(const SplitLines& lines) {
  mRows.clear();
  for (const SplitLine& l : lines) {
    mRows.push_back({l, nameOf(l.categoryId)});
    noteRateColumn(l);
  }
  sortKeeping(-1);
}

int SplitEditing::sortKeeping(int row) {
  // Sorts indexes instead of the rows, so the new place of one row can be told. For texts C, A, B
  // and row 0 the order becomes 1, 2, 0 and the answer is 2. Passing -1 matches no row and gives
  // -1 back. The stable sort keeps lines of equal name in their earlier order.
  std::vector<size_t> order(mRows.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    return QString::compare(mRows[a].categoryText, mRows[b].categoryText, Qt::CaseSensitive) < 0;
  });
  std::vector<Row> sorted;
  sorted.reserve(mRows.size());
  int moved = -1;
  for (size_t i = 0; i < order.size(); ++i) {
    if (int(order[i]) == row) moved = int(i);
    sorted.push_back(std::move(mRows[order[i]]));
  }
  mRows = std::move(sorted);
  return moved;
}

int SplitEditing::add(const SplitLine& line) {
  SplitLine l = line;
  l.tagNames = UniqueTagNames(l.tagNames);
  mRows.push_back({l, nameOf(l.categoryId)});
  noteRateColumn(l);
  return sortKeeping(count() - 1);
}

int SplitEditing::replace(int row, const SplitLine& edited) {
  // An invalid row throws from at(). The reference is good only until sortKeeping rebuilds the
  // rows.
  Row& r = mRows.at(size_t(row));
  // Saved first, because assigning the edited line overwrites the id that ties the row to its
  // stored split.
  const qint64 id = r.line.id;
  r.line = edited;
  r.line.id = id;
  r.line.tagNames = UniqueTagNames(edited.tagNames);
  r.categoryText = nameOf(edited.categoryId);
  noteRateColumn(r.line);
  return sortKeeping(row);
}

void SplitEditing::remove(QList<int> rows) {
  std::sort(rows.begin(), rows.end());
  // A row given twice would otherwise erase its neighbour too.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int row : rows)
    if (row >= 0 && row < count()) mDeleted.append(mRows[size_t(row)].line.id);
  // Erasing from the highest row down keeps the lower numbers valid: for rows 1 and 3, row 3 goes
  // first and row 1 is still the one meant. The ids were collected above, while the rows were
  // still whole.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (*it >= 0 && *it < count()) mRows.erase(mRows.begin() + *it);
}

QString SplitEditing::amountText(int row) const {
  return UI::FormatAmount(line(row).amount, false, mDecimals);
}

QString SplitEditing::tagsText(int row) const { return SplitTagsDisplay(line(row).tagNames); }

// Adds from the first row through the given one, so the figures depend on the sort order. A
// negative row gives zero, and one past the end gives the full total.
Platform::Currency SplitEditing::runningTotal(int row) const {
  Platform::Currency total;
  for (int i = 0; i <= row && i < count(); ++i)
    total = Platform::Currency::saturatingAdd(total, line(i).amount);
  return total;
}

QString SplitEditing::totalText(int row) const {
  return MoneyText::totalText(runningTotal(row), [&](Platform::Currency c) {
    return UI::FormatAmount(c, false, mDecimals);
  });
}

QString SplitEditing::rateText(int row) const {
  const double rate = line(row).rate;
  return rate != 0 ? RateText(rate) : QString();
}

QString SplitEditing::unassignedText() const {
  if (mEntryAmount.count() == 0) return {};
  // An entry of -100 with lines of -60 and -25 has -85 assigned and shows -15 as unassigned.
  const Platform::Currency assigned =
      count() > 0 ? runningTotal(count() - 1) : Platform::Currency();
  return Strings::kUnassigned() + QStringLiteral(": ") +
         MoneyText::totalText(Platform::Currency::saturatingSub(mEntryAmount, assigned),
                              [&](Platform::Currency c) {
                                return UI::FormatAmount(c, false, mDecimals);
                              });
}

bool SplitEditing::isForeign(qint64 categoryId) const {
  if (categoryId <= 0) return false;
  return DecideRate(mDb, mAccountId, true, categoryId).action == RateDecision::Action::Show;
}

// No lines at all pass, as the loop has nothing to refuse. The single-line check comes first and
// so applies without rates too. failingRow is written only for MissingRate.
SplitEditing::SaveCheck SplitEditing::checkSave(int* failingRow) const {
  if (count() == 1) return SaveCheck::OneLine;
  if (mNoRate) return SaveCheck::Ok;
  for (int i = 0; i < count(); ++i) {
    const SplitLine& l = line(i);
    // The rate is tested first, which spares the currency lookup for lines that have one; a
    // negative rate counts as missing.
    if (l.rate > 0 || !isForeign(l.categoryId)) continue;
    if (failingRow) *failingRow = i;
    return SaveCheck::MissingRate;
  }
  return SaveCheck::Ok;
}

SplitLines SplitEditing::lines() const {
  SplitLines out;
  out.reserve(mRows.size());
  for (const Row& r : mRows) out.push_back(r.line);
  return out;
}

QString SplitTagsDisplay(const QStringList& names) { return names.join(QStringLiteral(", ")); }

// The first spelling wins: Food, food, Car becomes Food, Car.
QStringList UniqueTagNames(const QStringList& names) {
  QStringList out;
  QSet<QString> seen;
  for (const QString& n : names) {
    const QString key = n.toCaseFolded();
    if (seen.contains(key)) continue;
    seen.insert(key);
    out.append(n);
  }
  return out;
}

}  // namespace Transactions
