// The amount words, tested on a field name without regard to case, in their fixed order.
#include "platform/reportkit/AmountColour.h"

#include <QHash>

#include "platform/reportkit/Document.h"
#include "platform/reportkit/Hooks.h"
#include "platform/reportkit/Json.h"

namespace ReportKit {

namespace {

// Matches against the whole dotted name, table part included, so "Income.Name" counts through
// "income" just as "Splits.Amount" does through "amount".
bool looksLikeAmount(const QString& fieldName) {
  struct Word {
    const char* word;
    bool equals;
  };
  // The two budget entries must equal the full name: "Budget.Budget" matches, "Budget.BudgetID"
  // does not.
  static const Word words[] = {
      {"amount", false},         {"withdrawal", false},   {"deposit", false},
      {"debit", false},          {"credit", false},       {"balance", false},
      {"clearedbalance", false}, {"income", false},       {"expense", false},
      {"budget.budget", true},   {"actual", false},       {"difference", false},
      {"budget.rollover", true}, {"comparison.f", false}, {"comparison.total", false}};
  for (const auto& w : words) {
    const QLatin1String word(w.word);
    if (w.equals ? fieldName.compare(word, Qt::CaseInsensitive) == 0
                 : fieldName.contains(word, Qt::CaseInsensitive))
      return true;
  }
  return false;
}

}  // namespace

// Each thread keeps its own answers, so the lookup needs no lock.
bool isAmountField(const QString& fieldName) {
  if (fieldName.isEmpty()) return false;
  // Asked for every text drawn; a report has a handful of field names.
  thread_local QHash<QString, bool> known;
  const auto it = known.constFind(fieldName);
  if (it != known.constEnd()) return *it;
  const bool amount = looksLikeAmount(fieldName);
  // Past 4096 names nothing more is stored; a new name is then worked out on each call, with the
  // same answer.
  if (known.size() < 4096) known.insert(fieldName, amount);
  return amount;
}

// An amount field's colour overrides the item's style, which counts only for other fields.
QColor textColourFor(const TextItem& item, const QString& text) {
  if (!isAmountField(item.FieldName))
    return Json::toQColor(item.style ? item.style->TextColor() : 0x00000000u);
  // A "-" anywhere counts, not just a leading one: "5-3" is coloured like "-5".
  return amountColour(text.contains(QLatin1Char('-')));
}

// An item without a style has no colours to compare, so it is never held back from drawing.
bool hasEqualColours(const TextItem& item) {
  if (!item.style) return false;
  return item.style->OwnTextColor() == item.style->OwnFillColor();
}

}  // namespace ReportKit
