// The # column's bound: as wide as the register's check numbers and short words, kept by the
// list between the reads that can change it.
#include "ui/register/RegisterNumberBound.h"

#include <QSet>
#include <algorithm>
#include <array>

#include "core/strings/Strings.h"
#include "ui/FigureWidths.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

namespace UI {

namespace {

// The # a register row shows (makeRegisterCell's): none on a balance or the blank entry's row.
const QString& numberShown(const Register::RegisterRow& row) {
  static const QString none;
  using Register::RowKind;
  return row.kind == RowKind::BalanceOnly || row.kind == RowKind::BlankEntry ? none : row.number();
}

// The number field's own word for a check still to print is no bank reference, however long:
// the # reads it whole while the payees have their room.
bool isPrintCheck(const QString& text) {
  return text.size() > kCheckNumberDigits &&
         text.compare(Strings::kPrintCheck(), Qt::CaseInsensitive) == 0;
}

// A # text's part in the column's bound: a check number's digits, or a bank's word.
void takeNumberText(const QString& text, int& digits, QSet<QString>& words) {
  if (isPrintCheck(text) && words.size() < kNumberWordsMeasured) words.insert(text);
  if (text.isEmpty() || text.size() > kCheckNumberDigits) return;
  const auto isDigit = [](QChar ch) { return ch.isDigit(); };
  if (std::all_of(text.begin(), text.end(), isDigit)) {
    digits = std::max(digits, int(text.size()));
    return;
  }
  if (std::none_of(text.begin(), text.end(), isDigit) && words.size() < kNumberWordsMeasured)
    words.insert(text);
}

int numberBoundOf(const CustomListBox& list, int numberColumn, int digits,
                  const QSet<QString>& words) {
  int bound = DigitsWidth(list, numberColumn, digits);
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  for (const QString& word : words)
    bound = std::max(bound, list.TextWidthNeeded(word, numberColumn, size));
  return bound;
}

// What the # column's bound was found from, kept by the list while its rows and their values
// stay as they were, so a recorded entry adds its own text rather than reading every row again.
// Kept only while the words are fewer than those measured: then no row's place can change them.
class NumberBoundKept : public QObject {
 public:
  using Key = NumberBoundStand;
  explicit NumberBoundKept(QObject* list) : QObject(list) { setObjectName(kName()); }
  static QString kName() { return QStringLiteral("cwNumberBound"); }
  static NumberBoundKept* find(const CustomListBox& list) {
    return static_cast<NumberBoundKept*>(
        list.findChild<QObject*>(kName(), Qt::FindDirectChildrenOnly));
  }
  // The list holds it as a measure of its own rows, not as part of what it shows.
  static NumberBoundKept& of(const CustomListBox& list) {
    NumberBoundKept* kept = find(list);
    return kept ? *kept : *new NumberBoundKept(const_cast<CustomListBox*>(&list));
  }
  static Key keyOf(const CustomListBox& list, const Register::RegisterModel* model, int column) {
    Key k;
    k.model = model;
    k.values = model ? model->valuesRevision() : 0;
    k.rows = list.ContentSerialApartFromOrder();
    k.column = column;
    k.offset = list.ColumnAlignmentOffset(column);
    k.look = list.listFont().key() + QLatin1Char('|') + QString::number(list.CustomTextSize) +
             QLatin1Char('|') + QString::number(list.HasCustomTextSize);
    return k;
  }
  bool known = false;
  Key key;
  int digits = kShortNumberDigits;
  QSet<QString> words;
  int bound = 0;
};

}  // namespace

NumberBoundStand NumberBoundStandOf(const CustomListBox& list, const Register::RegisterModel* model,
                                    int column) {
  return NumberBoundKept::keyOf(list, model, column);
}

void CarryNumberBound(const CustomListBox& list, const Register::RegisterModel& model,
                      const NumberBoundStand& before, int first) {
  NumberBoundKept* kept = NumberBoundKept::find(list);
  if (!kept) return;
  if (!kept->known || !(kept->key == before)) {
    kept->known = false;
    return;
  }
  for (int i = first; i < model.size(); ++i)
    takeNumberText(numberShown(model.row(i)), kept->digits, kept->words);
  kept->known = kept->words.size() < kNumberWordsMeasured;
  kept->bound = numberBoundOf(list, before.column, kept->digits, kept->words);
  kept->key = NumberBoundKept::keyOf(list, &model, before.column);
}

int NumberColumnBound(const CustomListBox& list, int numberColumn) {
  if (numberColumn < 0 || numberColumn >= list.ColumnCount()) return 0;
  // A row drawn from the register's values is read there: reading its cell would make that cell
  // anew for every row of a long all-accounts register after each recorded entry. A row with
  // cells of its own (an edited one) is read from them.
  const auto* registerList = qobject_cast<const RegisterListBox*>(&list);
  const Register::RegisterModel* model = registerList ? registerList->Model : nullptr;
  const NumberBoundKept::Key key = NumberBoundKept::keyOf(list, model, numberColumn);
  if (const NumberBoundKept* kept = NumberBoundKept::find(list);
      kept && kept->known && kept->key == key)
    return kept->bound;
  int digits = kShortNumberDigits;
  QSet<QString> words;
  const std::vector<int> drawn = model ? list.DrawnRowSources() : std::vector<int>{};
  // The rows of a long register share the storage of their words ("ATM", "EFT"): a storage met
  // before reads as it did then, so each is looked at once rather than hashed once a row.
  constexpr size_t kSlots = 256;
  std::array<const QChar*, kSlots> met{};
  size_t metCount = 0;
  const int rows = list.RowCount();
  for (int row = 0; row < rows; ++row) {
    const int source = size_t(row) < drawn.size() ? drawn[size_t(row)] : -1;
    const QString& text = source >= 0 && source < model->size() ? numberShown(model->row(source))
                                                                : list.CellRef(row, numberColumn);
    if (text.isEmpty() || (text.size() > kCheckNumberDigits && !isPrintCheck(text))) continue;
    const auto isDigit = [](QChar ch) { return ch.isDigit(); };
    if (std::all_of(text.begin(), text.end(), isDigit)) {
      digits = std::max(digits, int(text.size()));
      continue;
    }
    const QChar* data = text.constData();
    size_t slot = (quintptr(data) >> 4) & (kSlots - 1);
    while (met[slot] && met[slot] != data) slot = (slot + 1) & (kSlots - 1);
    if (met[slot]) continue;
    // Kept at most half full, so a look-up always ends at an empty slot.
    if (metCount < kSlots / 2) {
      met[slot] = data;
      ++metCount;
    }
    if (std::none_of(text.begin(), text.end(), isDigit) && words.size() < kNumberWordsMeasured)
      words.insert(text);
  }
  const int bound = numberBoundOf(list, numberColumn, digits, words);
  NumberBoundKept& kept = NumberBoundKept::of(list);
  kept.known = words.size() < kNumberWordsMeasured;
  kept.key = key;
  kept.digits = digits;
  kept.words = std::move(words);
  kept.bound = bound;
  return bound;
}

}  // namespace UI
