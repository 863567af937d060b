// Writing register rows into the list and walking their balances.
#include "ui/register/RegisterFill.h"

#include <sqlite3.h>

#include <QHash>
#include <QLocale>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/Balances.h"
#include "data/CWDatabase.h"
#include "data/FreedRoom.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/SettingsTable.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/sqlite/SqlValues.h"
#include "platform/text/FlatHash.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/DragRoom.h"
#include "ui/FigureWidths.h"
#include "ui/HideShowListBox.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/controls/RegisterRowOrder.h"
#include "ui/register/RegisterCell.h"
#include "ui/register/RegisterModel.h"
#include "ui/register/RegisterNumberBound.h"
#include "ui/register/RegisterRows.h"
#include "ui/register/RegisterSortKeys.h"

namespace UI {

namespace {
RegisterPictures& pictures() {
  static RegisterPictures p;
  return p;
}

// Restores the cursor and the list's updates however the fill ends.
class FillGuard {
 public:
  explicit FillGuard(CustomListBox& list) : mList(list), mUpdates(list.updatesEnabled()) {
    ShowWaitCursor(true);
    mList.setUpdatesEnabled(false);
  }
  ~FillGuard() {
    mList.setUpdatesEnabled(mUpdates);
    ShowWaitCursor(false);
  }
  FillGuard(const FillGuard&) = delete;
  FillGuard& operator=(const FillGuard&) = delete;

 private:
  CustomListBox& mList;
  bool mUpdates;
};

QString title(const QString& s) { return SmartTitleCase(s); }

// The width a column is designed at: its preference's default (none where it has none).
std::optional<qint64> designedWidth(const qint64& preference) {
  for (const Preferences::Setting& s : Preferences::allSettings())
    if (const auto* variable = std::get_if<qint64*>(&s.variable);
        variable && *variable == &preference)
      if (const auto* value = std::get_if<qint64>(&s.defaultValue)) return *value;
  return std::nullopt;
}

// Whether a column width preference holds a width the user chose: the preference is written
// only when the user drags a column's edge, so one other than its default is the user's.
bool widthChosen(const qint64& preference) {
  const std::optional<qint64> designed = designedWidth(preference);
  return designed && preference != *designed;
}

void layout(CustomListBox& list, qint64 accountId, qint64 txId, const RegisterColumns& c,
            Data::CWDatabase* db) {
  // The widths set here are the program's, never a drag of the user's.
  const ProgramsWidths programs(list);
  if (txId == -1) {
    list.DeleteAllRows();
    list.ColumnCount(accountId == 0 ? 11 : 10);
    for (int col = 0; col < list.ColumnCount(); ++col) {
      list.ColumnAlignment(col, 0);
      list.HeaderType(col, 0);
    }
    // A column without a key of its own (the balances) has no order a header press could give.
    for (const RegisterColumnInfo& k : RegisterColumnTable()) {
      if (k.alignRight) list.ColumnAlignment(c.*k.field, 3);
      if (k.sortKey == Register::SortKey::None && c.*k.field < list.ColumnCount())
        list.HeaderType(c.*k.field, 1);
    }
    const bool dark = shell().IsBlackMode();
    const Preferences::Color back = dark ? Preferences::BackColorDark : Preferences::BackColor;
    const Preferences::Color back2 = dark ? Preferences::BackColorDark2 : Preferences::BackColor2;
    const Preferences::Color text = dark ? Preferences::TextColorDark : Preferences::TextColor_;
    list.CustomBgColor = Preferences::ToQColor(back);
    list.CustomBgColor2 = Preferences::ToQColor(back2);
    list.CustomTextColor = Preferences::ToQColor(text);
    list.HasCustomBgColor = true;
    list.HasCustomTextColor = true;
    list.DefaultRowHeight(int(GetTextSizePreferenceRowHeight()));
    list.CustomTextSize = GetTextSizePreference(false);
    list.HasCustomTextSize = true;
    list.TextSize(int(list.CustomTextSize));
    list.Bold(Preferences::TextBold);
    const bool investment = db && accountId != 0 && db->GetAccountType(accountId) == 6;
    SetDragList(list, investment ? DragList::Investment : DragList::Register, accountId);
    auto set = [&](int col, const QString& heading, const RegisterColumnInfo& k) {
      list.Heading(col, heading);
      // A width the user dragged stays as it is in the room it was dragged in, and gives way in
      // less; the others are fitted to the texts. Dragged in another account's register, it is
      // that register's: here the column is laid out as undragged.
      const MadeIn made = MadeInFrom(k.room ? int(*k.room) : 0, k.roomList ? *k.roomList : 0);
      const bool chosen = widthChosen(*k.width) &&
                          DragIsThisRegisters(made, DragListOf(list), DragAccountOf(list));
      const qint64 width = chosen ? *k.width : designedWidth(*k.width).value_or(*k.width);
      list.ColumnWidthExpression(col, QString::number(width));
      list.ColumnWidthChosen(col, chosen);
      SetDragRoom(list, col, chosen ? made : MadeIn{0, made.list, made.account});
    };
    for (const RegisterColumnInfo& k : RegisterColumnTable()) {
      const int col = c.*k.field;
      const QString name = investment && k.investmentName ? k.investmentName() : k.name();
      // The marks "#" and "C" stand as they are.
      const QString heading = name.size() > 1 ? title(name) : name;
      if (!k.width) {
        // Every account's column of accounts, fitted to its names.
        if (accountId == 0) list.Heading(col, heading);
        continue;
      }
      if (k.field == &RegisterColumns::tags) {
        // An investment's rows hold no tags.
        list.ColumnMaxWidthExpression(col, investment ? QStringLiteral("0") : QString());
        if (investment) {
          list.ColumnWidthExpression(col, QStringLiteral("0"));
          continue;
        }
      }
      set(col, heading, k);
      // A list wider than its columns (a maximized window) gives the room to the two columns
      // whose texts run longest, half each, on top of their own widths.
      if (k.part == ColumnPart::ReadFirst && !list.ColumnWidthChosen(col))
        list.ColumnWidthExpression(col, list.ColumnWidthExpression(col) + QStringLiteral("+*"));
    }
  }
  if (accountId == 0) {
    list.ColumnMaxWidthExpression(c.balance, QStringLiteral("0"));
    list.ColumnWidthExpression(c.balance, QStringLiteral("0"));
  } else {
    // One account's balances come back after every account's list hid them.
    list.ColumnMaxWidthExpression(c.balance, QString());
  }
  // The widths just set are the design, even those that equal what the last fit of another
  // account's rows gave: the fit of this page starts from them alone.
  if (txId == -1) StartFromTheDesign(list);
}

int findRow(const CustomListBox& list, qint64 txId) {
  for (int r = 0; r < list.RowCount(); ++r) {
    const QVariant& tag = list.RowTagRef(r);
    if (RegisterRowOrder::tagInteger(tag) == txId && !tag.toString().contains(QLatin1Char(';')))
      return r;
  }
  return -1;
}

}  // namespace

void SetRegisterPictures(const RegisterPictures& p) { pictures() = p; }

int PayeeLeastWidth(const CustomListBox& list, int payeeColumn) {
  return std::max(list.HeadingWidthNeeded(payeeColumn),
                  list.TextWidthNeeded(QString(kPayeeCharacters, QLatin1Char('x')), payeeColumn,
                                       list.HasCustomTextSize ? int(list.CustomTextSize) : 0));
}

int ReadWholeWidth(const CustomListBox& list, int column) {
  return list.TextWidthNeeded(QString(kReadWholeCharacters, QLatin1Char('x')), column,
                              list.HasCustomTextSize ? int(list.CustomTextSize) : 0);
}

bool FigureLengthRank(const Platform::Currency& amount, qint64 decimals, int& group, int& rank) {
  if (amount.atEnd()) return false;  // it shows as beyond the type, no figure
  // Told from the count of ten-thousandths, whose decimal form the figure is made from while
  // a double holds it exactly.
  constexpr qint64 kExact = qint64(1) << 53;
  const qint64 count = amount.count();
  if (count <= -kExact || count >= kExact) return false;
  const qint64 decimalsUsed = std::max<qint64>(0, ResolvedAmountDecimals(decimals));
  if (decimalsUsed > 60) return false;
  // Rounded half away from zero to the decimals shown, as the figure is; one that rounds to
  // zero shows no minus sign.
  qint64 magnitude = count < 0 ? -count : count;
  if (decimalsUsed < 4) {
    qint64 unit = 1;
    for (qint64 d = decimalsUsed; d < 4; ++d) unit *= 10;
    magnitude = (magnitude + unit / 2) / unit * unit;
  }
  group = 1 + int(decimalsUsed) * 2 + (count < 0 && magnitude != 0 ? 1 : 0);
  rank = 1;
  for (qint64 whole = magnitude / 10000; whole >= 10; whole /= 10) ++rank;
  return true;
}

namespace {

// The texts of the dates the register shows: a register of years holds a few thousand distinct
// days, each formatted once and kept from fill to fill while the way dates read stays the same.
// Rows in date order come in runs of one day, so the day asked last is kept at hand.
struct DateTexts {
  QHash<qint64, std::pair<QString, QString>> texts;
  qint64 lastKey = 0;
  const std::pair<QString, QString>* last = nullptr;
  QString readsAs;  // how dates read when the texts were made
  // Moves on whenever the texts go: a day may then read otherwise.
  quint64 generation = 0;
  void clear() {
    texts.clear();
    last = nullptr;
    ++generation;
  }
  // Called as a fill starts: the texts go when the locale or the date format has changed since
  // they were made (days and months of one digit and of two, a short month and a long one show
  // every field of the format).
  void keepIfCurrent() {
    const QLocale locale;
    QString now = locale.name() + QLatin1Char('|') + locale.dateFormat(QLocale::ShortFormat);
    for (const QDate& probe : {QDate(2006, 1, 2), QDate(2007, 11, 23), QDate(1999, 5, 30)})
      now += QLatin1Char('|') + SafeShortDate(probe);
    if (now != readsAs || texts.size() > 200000) clear();
    readsAs = std::move(now);
  }
};
DateTexts& dateTexts() {
  static DateTexts texts;
  return texts;
}
const std::pair<QString, QString>& dateText(const QDate& date) {
  DateTexts& d = dateTexts();
  const qint64 key = date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min();
  if (d.last && d.lastKey == key) return *d.last;
  auto it = d.texts.find(key);
  if (it == d.texts.end())
    it = d.texts.insert(key, {date.isValid() ? SafeShortDate(date) : QString(),
                              date.isValid() ? SafeSQLDate(date) : QString()});
  // An insertion may move the texts, and it is always the one kept last.
  d.lastKey = key;
  d.last = &it.value();
  return it.value();
}

const QPixmap* pictureOf(Register::Picture picture) {
  const RegisterPictures& p = pictures();
  const QPixmap* out = nullptr;
  switch (picture) {
    case Register::Picture::Paperclip:
      out = &p.paperclip;
      break;
    case Register::Picture::DownArrow:
      out = &p.downArrow;
      break;
    case Register::Picture::Reminder:
      out = &p.reminder;
      break;
    case Register::Picture::None:
      break;
  }
  return out && !out->isNull() ? out : nullptr;
}

// `whole` drawn `side` points wide (its height in proportion), as sharp as it can be.
QPixmap pictureAtSide(const QPixmap& whole, int side) {
  const QSizeF logical = whole.deviceIndependentSize();
  if (side <= 0 || whole.isNull() || logical.width() <= side) return whole;
  const qreal ratio = whole.devicePixelRatio();
  const QSize size(side, std::max(1, int(std::lround(logical.height() * side / logical.width()))));
  QPixmap out = whole.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  out.setDevicePixelRatio(ratio);
  return out;
}

// A running balance: one that passed the money type's end says so instead of a capped figure.
QString balanceText(Platform::Currency balance, qint64 decimals) {
  return MoneyText::totalText(
      balance, [&](Platform::Currency c) { return FormatAmount(c, false, decimals); });
}

}  // namespace

void makeRegisterCell(const Register::RegisterRow& row, const RegisterColumns& c, int col,
                      qint64 balanceDecimals, Platform::ListCell& out) {
  using Register::RowKind;
  using Register::RowText;
  if (row.kind == RowKind::BalanceOnly || row.kind == RowKind::BlankEntry) {
    if (col == c.balance && row.hasBalance) out.text = balanceText(row.balance, row.decimals);
    return;
  }
  const RegisterColumnInfo* column = RegisterColumnAt(c, col);
  if (!column) return;
  const bool projected = row.kind == RowKind::Projected;
  if (column->text) {
    const RowText which = *column->text;
    const QString& text = row.text(which);
    if (which == RowText::AccountName) {
      if (!text.isEmpty()) {
        out.text = text;
        out.tag = row.accountId;
      }
      return;
    }
    out.text = text;
    if (row.isSplit && (which == RowText::Category || which == RowText::Tags))
      out.tag = QStringLiteral("split");
    return;
  }
  if (col == c.date) {
    const auto& date = dateText(row.date);
    out.text = date.first;
    out.tag = date.second;
  } else if (col == c.withdrawal || col == c.deposit) {
    const bool withdrawal = col == c.withdrawal;
    const bool has = withdrawal ? row.hasWithdrawal : row.hasDeposit;
    const bool other = withdrawal ? row.hasDeposit : row.hasWithdrawal;
    if (has) {
      const Platform::Currency amount = withdrawal ? row.withdrawal : row.deposit;
      out.text = FormatAmount(amount, false, row.decimals);
      if (row.amountTagged)
        out.tag = (withdrawal ? row.withdrawalMovesCash : row.depositMovesCash)
                      ? QVariant(amount.toDouble())
                      : QVariant(QStringLiteral("0"));
    } else if (other && !projected) {
      out.tag = 0;
    }
  } else if (col == c.cleared) {
    if (projected) return;
    if (row.status == 2) {
      out.text = QStringLiteral("R");
      out.tag = QStringLiteral("R");
    } else {
      out.type = Platform::ListBoxModel::kCheckBoxType;
      out.check = row.status == 1 ? 1 : 0;
      out.tag = row.status == 1 ? QStringLiteral("C") : QString();
    }
  } else if (col == c.balance) {
    if (row.hasBalance) {
      out.text = balanceText(row.balance, projected              ? -1
                                          : balanceDecimals >= 0 ? balanceDecimals
                                                                 : row.decimals);
      out.tag = row.balance.toDouble();
    }
  }
}

namespace {

// The list row of a register row: its cells, tag and picture.
Platform::ListRow makeListRow(const Register::RegisterRow& row, const RegisterColumns& c,
                              int columns) {
  Platform::ListRow out;
  std::vector<Platform::ListCell>& cells = out.writableCells();
  cells.resize(size_t(std::max(columns, c.account + 1)));
  for (int col = 0; col < int(cells.size()); ++col)
    makeRegisterCell(row, c, col, -1, cells[size_t(col)]);
  if (row.kind == Register::RowKind::BalanceOnly || row.kind == Register::RowKind::BlankEntry)
    return out;
  out.setTag(row.rowTag());
  if (const QPixmap* picture = pictureOf(row.picture))
    out.setPicture(std::make_unique<QPixmap>(*picture));
  return out;
}

// The cells of the rows the list draws from the register model.
class RegisterCells : public Platform::ListCellSource {
 public:
  RegisterCells(const Register::RegisterModel& model, const RegisterColumns& c, int columns)
      : mModel(model), mColumns(c), mColumnCount(columns) {
    for (int col = 0; col < int(mTextOf.size()); ++col) mTextOf[size_t(col)] = c.textAt(col);
  }
  void makeRow(int source, Platform::ListRow& out) const override {
    if (source >= mModel.size()) return;
    std::vector<Platform::ListCell>& cells = out.writableCells();
    cells.resize(size_t(std::max(mColumnCount, mColumns.account + 1)));
    for (int col = 0; col < int(cells.size()); ++col) makeCell(source, col, cells[size_t(col)]);
    if (const QPixmap* p = picture(source)) out.setPicture(std::make_unique<QPixmap>(*p));
  }
  QVariant rowTag(int source) const override {
    return source >= 0 && source < mModel.size() ? mModel.row(source).rowTag() : QVariant();
  }
  bool rowTagNumber(int source, qint64& out) const override {
    return source >= 0 && source < mModel.size() && mModel.row(source).rowTagNumber(out);
  }
  void makeCell(int source, int column, Platform::ListCell& out) const override {
    if (source < mModel.size())
      makeRegisterCell(mModel.row(source), mColumns, column, mModel.balanceDecimals(), out);
  }
  // A text column's cell shows the row's own text (a blank row's none).
  const QString* cellText(int source, int column) const override {
    if (source < 0 || source >= mModel.size() || column < 0 || column >= int(mTextOf.size()) ||
        !mTextOf[size_t(column)])
      return nullptr;
    const Register::RegisterRow& row = mModel.row(source);
    if (row.kind == Register::RowKind::BalanceOnly || row.kind == Register::RowKind::BlankEntry)
      return &Register::kNoRowText;
    return &row.text(*mTextOf[size_t(column)]);
  }
  const QPixmap* picture(int source) const override {
    if (source >= mModel.size()) return nullptr;
    const Register::RegisterRow& row = mModel.row(source);
    if (row.kind == Register::RowKind::BalanceOnly || row.kind == Register::RowKind::BlankEntry)
      return nullptr;
    const QPixmap* whole = pictureOf(row.picture);
    if (!whole || mSide <= 0) return whole;
    QPixmap& drawn = mAtSide[size_t(row.picture) & 3];
    if (drawn.isNull()) drawn = pictureAtSide(*whole, mSide);
    return &drawn;
  }
  // The side the rows' pictures are drawn at (0: their whole size).
  void pictureSide(int side) const {
    if (side == mSide) return;
    mSide = side;
    for (QPixmap& p : mAtSide) p = QPixmap();
  }
  quint64 revision() const override { return mModel.revision(); }
  // Only the balance runs with the order. A column of texts or dates reads as before while the
  // rows' texts and days do (and dates read as they did): a refill of the same rows keeps its
  // width. The others move with every value, a mark moving only the cleared column.
  bool orderFree(int column, quint64& revision) const override {
    const RegisterColumns& c = mColumns;
    if (column == c.balance) return false;
    revision = mModel.valuesRevision();
    if (c.fieldsAt(column) != 1 || (column != c.date && !c.textAt(column))) {
      // Only the cleared column shows a row's status: a mark leaves the others as they read.
      // The bit below the top keeps these apart from the plain values' revisions.
      if (column != c.cleared) revision = quint64(1) << 62 | mModel.valuesButStatusRevision();
      return true;
    }
    // The texts' revision, how dates read, the field the column shows and its place, each in
    // bits of its own; past those bits the column moves with every value.
    const quint64 texts = mModel.textsRevision();
    const quint64 dates = column == c.date ? dateTexts().generation : 0;
    const quint64 field = column == c.date ? quint64(Register::RowText::Count) + 1
                                           : quint64(*c.textAt(column));
    constexpr int kColumnBits = 5, kFieldBits = 3, kDateBits = 20;
    constexpr int kLow = kColumnBits + kFieldBits + kDateBits;
    if (column < 0 || column >= (1 << kColumnBits) || field >= (1u << kFieldBits) ||
        dates >= (quint64(1) << kDateBits) || texts >= (quint64(1) << (63 - kLow)))
      return true;
    // The top bit keeps these apart from the values' revisions.
    revision = quint64(1) << 63 | texts << kLow | dates << (kColumnBits + kFieldBits) |
               field << kColumnBits | quint64(column);
    return true;
  }
  // Recorded rows only grow at the end of theirs; the projected ones after them are replaced.
  bool stablePrefix(quint64& revision, int& end) const override {
    revision = mModel.recordedRevision();
    end = mModel.recordedEnd();
    return true;
  }
  // The date cell's tag of value `source` as makeCell gives it; false for another column.
  bool dateTag(int source, int column, QString& out) const {
    if (column != mColumns.date || source < 0 || source >= mModel.size()) return false;
    const Register::RegisterRow& row = mModel.row(source);
    const bool blank =
        row.kind == Register::RowKind::BalanceOnly || row.kind == Register::RowKind::BlankEntry;
    out = blank ? QString() : dateText(row.date).second;
    return true;
  }
  // The amount and balance columns: grouped by the decimals and sign the text is formatted with,
  // ranked by the digits of the whole part it shows, so a rank three below another's means
  // three digits fewer.
  bool lengthRank(int source, int column, int& group, int& rank) const override {
    if (source >= mModel.size()) return false;
    const Register::RegisterRow& row = mModel.row(source);
    const bool blank =
        row.kind == Register::RowKind::BalanceOnly || row.kind == Register::RowKind::BlankEntry;
    const Platform::Currency* amount = nullptr;
    qint64 decimals = row.decimals;
    if (column == mColumns.balance) {
      if (row.hasBalance) amount = &row.balance;
      if (!blank)
        decimals = row.kind == Register::RowKind::Projected ? -1
                   : mModel.balanceDecimals() >= 0          ? mModel.balanceDecimals()
                                                            : row.decimals;
    } else if (column == mColumns.withdrawal || column == mColumns.deposit) {
      const bool withdrawal = column == mColumns.withdrawal;
      if (!blank && (withdrawal ? row.hasWithdrawal : row.hasDeposit))
        amount = withdrawal ? &row.withdrawal : &row.deposit;
    } else {
      return false;
    }
    if (!amount) {
      group = 0;
      rank = 0;
      return true;
    }
    return FigureLengthRank(*amount, decimals, group, rank);
  }
  // The ranks are the digits of the whole part shown: figures of one rank and group differ only
  // in their digits.
  bool ranksExact(int column) const override {
    return column == mColumns.balance || column == mColumns.withdrawal ||
           column == mColumns.deposit;
  }
  // The balance walk found the rows of each shape as it went.
  bool knownWidthCandidates(int column, std::vector<int>& out) const override {
    return column == mColumns.balance && mModel.balanceShapeRows(out);
  }
  // One walk of the values in their own order, without making a cell: a column of one kind of
  // text gives the first value of each text, a date or cleared column the first of each day or
  // mark, a figure column the first of each pattern (those that cannot be ranked each). Blank
  // rows show one look. Pictures stand before the first column's text, so there a value's
  // picture tells it apart too. Columns prepared together were walked together.
  bool widthCandidates(int column, int from, int to, std::vector<int>& out) const override {
    const RegisterColumns& c = mColumns;
    if (c.fieldsAt(column) != 1) return false;
    const int size = std::min(to, mModel.size());
    out.clear();
    mLengthsColumn = -1;
    if (column == c.balance && from <= 0 && to >= mModel.size()) {
      wholeBalanceCandidates(column, size, out);
      return true;
    }
    if (mPrepared.revision == mModel.revision() && mPrepared.from == from &&
        mPrepared.to == to && mPrepared.size == mModel.size())
      for (Gatherer& g : mPrepared.gatherers)
        if (g.column == column && !g.given) {
          g.given = true;
          out = std::move(g.out);
          keepLengths(g);
          // Their tables go once every column has had its candidates.
          if (std::all_of(mPrepared.gatherers.begin(), mPrepared.gatherers.end(),
                          [](const Gatherer& each) { return each.given; }))
            mPrepared = {};
          return true;
        }
    Gatherer g(c, column);
    for (int i = std::max(0, from); i < size; ++i) gather(g, i, mModel.row(i));
    out = std::move(g.out);
    keepLengths(g);
    return true;
  }
  const std::vector<qsizetype>* candidateLengths(int column) const override {
    return column == mLengthsColumn ? &mLengths : nullptr;
  }
  // The columns a walk asks for: every row is read once for all of them, not once a column.
  void prepareWidthCandidates(const std::vector<int>& columns, int from, int to) const override {
    const RegisterColumns& c = mColumns;
    mPrepared = {};
    std::vector<int> walked;
    for (const int column : columns)
      if (c.fieldsAt(column) == 1 && column != c.balance &&
          std::find(walked.begin(), walked.end(), column) == walked.end())
        walked.push_back(column);
    if (walked.size() < 2) return;
    mPrepared.gatherers.reserve(walked.size());
    for (const int column : walked) mPrepared.gatherers.emplace_back(c, column);
    const int size = std::min(to, mModel.size());
    for (int i = std::max(0, from); i < size; ++i) {
      const Register::RegisterRow& row = mModel.row(i);
      for (Gatherer& g : mPrepared.gatherers) gather(g, i, row);
    }
    mPrepared.revision = mModel.revision();
    mPrepared.from = from;
    mPrepared.to = to;
    mPrepared.size = mModel.size();
  }

 private:
  // Keys already taken: a text's storage, a day, a mark or a pattern (each below 2^61), with
  // the picture in the two bits above.
  using KeyTable = Platform::FlatSet<quint64>;
  // The first value of each figure pattern among the values before `end`, in their order (a
  // value that cannot be ranked with kUnranked), as they stood at the model's balance stamp.
  struct FigurePatterns {
    static constexpr quint64 kUnranked = ~quint64(0);
    int column = -1;
    qint64 base = 0;  // the decimals a figure of no decimals of its own shows
    quint64 stamp = 0;
    int end = 0;
    std::vector<std::pair<int, quint64>> found;
    KeyTable taken;
    // Only the values before `same` stand.
    void keep(int same) {
      if (same >= end) return;
      std::vector<std::pair<int, quint64>> kept;
      taken.clear();
      for (const auto& f : found) {
        if (f.first >= same) break;
        kept.push_back(f);
        if (f.second != kUnranked) taken.insert(f.second);
      }
      found.swap(kept);
      end = same;
    }
  };

  // The candidates of one column, gathered as the values are walked in their order.
  struct Gatherer {
    enum class Kind : quint8 { Text, Figure, Mark };
    Gatherer(const RegisterColumns& c, int col)
        : column(col),
          kind(c.textAt(col)                                                     ? Kind::Text
               : col == c.withdrawal || col == c.deposit || col == c.balance ? Kind::Figure
                                                                                 : Kind::Mark),
          text(c.textAt(col).value_or(Register::RowText::Number)),
          withPicture(col == 0),
          date(col == c.date) {}
    int column;
    Kind kind;
    Register::RowText text;
    bool withPicture, date;
    bool blankTaken = false;
    bool given = false;
    KeyTable taken;
    std::vector<int> out;
    // Of a text column: each candidate's text length, read on the walk.
    std::vector<qsizetype> lengths;
    // A text column's rows of one table naming one of its texts show the same storage: each
    // (text, picture) of a table is looked up by its storage once, the rows after it told by a
    // mark.
    const Register::RowTexts* lastTable = nullptr;
    std::vector<quint8>* marks = nullptr;
    std::vector<std::pair<const Register::RowTexts*, std::vector<quint8>>> marksOf;
  };
  // The lengths of a text column's candidates, for candidateLengths.
  void keepLengths(Gatherer& g) const {
    if (g.kind != Gatherer::Kind::Text) return;
    mLengths = std::move(g.lengths);
    mLengthsColumn = g.column;
  }
  static quint64 pictureKey(const Gatherer& g, quint64 key, const Register::RegisterRow& row) {
    return g.withPicture ? key | quint64(row.picture) << 62 : key;
  }
  void gather(Gatherer& g, int i, const Register::RegisterRow& row) const {
    constexpr quint64 kNone = quint64(1) << 61;
    const bool blank =
        row.kind == Register::RowKind::BalanceOnly || row.kind == Register::RowKind::BlankEntry;
    if (g.kind == Gatherer::Kind::Figure) {
      int group = 0, rank = 0;
      if (!lengthRank(i, g.column, group, rank)) {
        g.out.push_back(i);
        return;
      }
      if (g.taken.insert(pictureKey(g, quint64(quint32(group)) << 32 | quint32(rank), row)))
        g.out.push_back(i);
      return;
    }
    if (blank) {
      if (!std::exchange(g.blankTaken, true)) {
        g.out.push_back(i);
        g.lengths.push_back(0);
      }
      return;
    }
    if (g.kind == Gatherer::Kind::Text) {
      // Words are not figures: a shorter one may be the wider ("Savings:Emergency fund" beside
      // "Healthcare:Prescriptions"), so every text is a candidate once; the walk measures only
      // those long enough to be the widest in the list's font.
      const Register::RowTexts* table = row.textTable();
      if (table != g.lastTable || !g.marks) {
        g.lastTable = table;
        g.marks = nullptr;
        for (auto& [of, m] : g.marksOf)
          if (of == table) g.marks = &m;
        if (!g.marks) {
          g.marksOf.emplace_back(table, std::vector<quint8>(table ? table->size() : 1, 0));
          g.marks = &g.marksOf.back().second;
        }
      }
      const quint32 index = table ? row.textIndex(g.text) : 0;
      const quint8 bit = quint8(1u << (g.withPicture ? quint8(row.picture) : 0));
      if (index < g.marks->size()) {
        quint8& mark = (*g.marks)[index];
        if (mark & bit) return;
        mark |= bit;
      }
      const QString& t = row.text(g.text);
      if (g.taken.insert(pictureKey(g, quint64(quintptr(t.constData())), row))) {
        g.out.push_back(i);
        g.lengths.push_back(t.size());
      }
      return;
    }
    // A date's day (none apart), or a cleared cell's mark (a projected row shows none).
    const quint64 key =
        g.date ? (row.date.isValid() ? quint64(quint32(row.date.toJulianDay())) : kNone)
               : (row.kind == Register::RowKind::Projected ? kNone : quint64(row.status));
    if (g.taken.insert(pictureKey(g, key, row))) g.out.push_back(i);
  }
  // The balances follow the order and change with every walk, but rows added at the end leave
  // those before them as they were: the patterns of the rows that kept their balances since the
  // last walk through here are kept, and only the others are read.
  void wholeBalanceCandidates(int column, int size, std::vector<int>& out) const {
    FigurePatterns& patterns = mBalancePatterns;
    const qint64 base = ResolvedAmountDecimals(-1);
    const int same = patterns.column == column && patterns.base == base
                         ? std::min(patterns.end, mModel.balancesSameBelow(patterns.stamp))
                         : 0;
    patterns.keep(same);
    patterns.column = column;
    patterns.base = base;
    const bool withPicture = column == 0;
    for (int i = same; i < size; ++i) {
      const Register::RegisterRow& row = mModel.row(i);
      int group = 0, rank = 0;
      if (!lengthRank(i, column, group, rank)) {
        patterns.found.push_back({i, FigurePatterns::kUnranked});
        continue;
      }
      quint64 key = quint64(quint32(group)) << 32 | quint32(rank);
      if (withPicture) key |= quint64(row.picture) << 62;
      if (patterns.taken.insert(key)) patterns.found.push_back({i, key});
    }
    patterns.stamp = mModel.balanceStamp();
    patterns.end = size;
    out.reserve(patterns.found.size());
    for (const auto& [i, key] : patterns.found) out.push_back(i);
  }
  // The candidates of the columns walked together, until each is asked for once.
  struct Prepared {
    quint64 revision = 0;
    int from = 0, to = 0, size = -1;
    std::vector<Gatherer> gatherers;
  };

  const Register::RegisterModel& mModel;
  RegisterColumns mColumns;
  int mColumnCount;
  mutable Prepared mPrepared;
  mutable std::vector<qsizetype> mLengths;
  mutable int mLengthsColumn = -1;
  // The text each list column shows alone, by column.
  std::array<std::optional<Register::RowText>, 16> mTextOf{};
  mutable FigurePatterns mBalancePatterns;
  mutable int mSide = 0;
  mutable std::array<QPixmap, 4> mAtSide;
};

}  // namespace

namespace {

const char* const kPictureSidesName = "cwRegisterPictureSides";

// What a register list keeps of the pictures before its first column's texts: the side they
// are drawn at (0: their whole size), what that column needs for them as last worked out and
// on what, and the whole picture of each one its own rows were given smaller.
class PictureSides : public QObject {
 public:
  explicit PictureSides(CustomListBox* list) : QObject(list) {
    setObjectName(QLatin1String(kPictureSidesName));
  }
  static PictureSides* find(const CustomListBox& list) {
    return static_cast<PictureSides*>(list.findChild<QObject*>(
        QLatin1String(kPictureSidesName), Qt::FindDirectChildrenOnly));
  }
  static PictureSides& of(CustomListBox& list) {
    PictureSides* sides = find(list);
    return sides ? *sides : *new PictureSides(&list);
  }
  int side = 0;
  // What the rows' measure below was made on; the heading is not part of it.
  QString stamp;
  PicturesBeforeTexts needs;
  // The widest cell of the rows showing a picture, the picture left out; the widest of every
  // row's cell so; whether any row shows one.
  int pictured = 0;
  int texts = 0;
  bool anyPictured = false;
  int wholeSide = 0, leastSide = 0;
  // What the first column needs for the rows as last measured beside a heading of `heading`.
  const PicturesBeforeTexts& needsBeside(int heading) {
    needs = {};
    if (anyPictured && wholeSide > 0) {
      needs.column = 0;
      needs.noneNeed = std::max(heading, texts);
      needs.leastNeed = std::max({heading, texts, pictured + leastSide + 4});
      needs.wholeNeed = std::max({heading, texts, pictured + wholeSide + 4});
    }
    return needs;
  }
  quint64 walked = 0;  // the rows' serial when their own pictures were last given the side
  QHash<qint64, QPixmap> wholeOf;  // by the cache key of a picture given smaller
  QHash<std::pair<qint64, int>, QPixmap> atSide;  // by the whole one's key and the side

  // A row's own picture drawn at the side kept.
  void drawOwn(CustomListBox& list, int r) {
    const QPixmap shown = list.RowPicture(r);
    if (shown.isNull()) return;
    const QPixmap whole = wholeOf.value(shown.cacheKey(), shown);
    QPixmap drawn = whole;
    if (side > 0) {
      // The rows of one picture share its smaller one.
      QPixmap& kept = atSide[{whole.cacheKey(), side}];
      if (kept.isNull()) kept = pictureAtSide(whole, side);
      drawn = kept;
    }
    if (drawn.cacheKey() == shown.cacheKey()) return;
    if (drawn.cacheKey() != whole.cacheKey()) wholeOf.insert(drawn.cacheKey(), whole);
    list.RowPicture(r, drawn);
  }
};

// The width a picture takes before a cell's text, as the list lays it out: its own, no taller
// than the row, and two points either side.
int pictureRoom(const QPixmap& picture, int rowHeight) {
  QSize size = picture.deviceIndependentSize().toSize();
  if (size.height() > rowHeight) size.scale(size.width(), rowHeight, Qt::KeepAspectRatio);
  return size.width() + 4;
}

}  // namespace

PicturesBeforeTexts RegisterPictureNeeds(CustomListBox& list, int dateColumn) {
  // Only the first column shows the rows' pictures; before another column than the dates they
  // stay whole, as the list measures them.
  if (dateColumn != 0 || list.ColumnCount() == 0) return {};
  PictureSides& sides = PictureSides::of(list);
  const Platform::ListCellSource* source = list.CellSource();
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  const int rowHeight = list.RowHeight();
  // A sort moves no row's date or picture: where the dates read alike in every order, the rows
  // as a set and their texts' revision say all (a header click measures nothing again).
  quint64 revision = 0;
  const bool orderFree = source && source->orderFree(dateColumn, revision);
  const QString stamp = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                            .arg(orderFree ? list.ContentSerialApartFromOrder() : list.ContentSerial())
                            .arg(orderFree ? revision : source ? source->revision() : 0)
                            .arg(int(orderFree))
                            .arg(list.listFont().key())
                            .arg(size)
                            .arg(rowHeight)
                            .arg(sides.side);
  // The heading's sort mark comes and goes with a click on another column: the rows' measure
  // stands, the heading is taken in afresh.
  if (stamp == sides.stamp) return sides.needsBeside(list.HeadingWidthNeeded(0));
  int whole = 0;
  const RegisterPictures& p = pictures();
  for (const QPixmap* picture : {&p.paperclip, &p.downArrow, &p.reminder})
    if (!picture->isNull()) whole = std::max(whole, pictureRoom(*picture, rowHeight) - 4);
  // Each row's date without its picture: a picture's room is the list's layout of it.
  int texts = 0, pictured = 0;
  bool any = false;
  bool shown = false;
  for (int r = 0; r < list.RowCount() && !shown; ++r) shown = !list.RowPicture(r).isNull();
  Platform::ListBox::TextWidths& memo = list.KeptTextWidths(size);
  for (int r = 0; shown && r < list.RowCount(); ++r) {
    const QPixmap picture = list.RowPicture(r);
    int width = list.CellWidthNeeded(r, 0, size, memo);
    if (!picture.isNull()) {
      width = std::max(0, width - pictureRoom(picture, rowHeight));
      pictured = std::max(pictured, width);
      any = true;
      whole = std::max(whole, pictureRoom(sides.wholeOf.value(picture.cacheKey(), picture),
                                          rowHeight) - 4);
    }
    texts = std::max(texts, width);
  }
  sides.stamp = stamp;
  sides.pictured = pictured;
  sides.texts = texts;
  sides.anyPictured = any;
  sides.wholeSide = whole;
  // Half its size, the mark still reads as itself.
  sides.leastSide = (whole + 1) / 2;
  return sides.needsBeside(list.HeadingWidthNeeded(0));
}

void DrawRegisterPicturesWithin(CustomListBox& list, int width) {
  PictureSides* sides = PictureSides::find(list);
  if (!sides) return;
  int side = 0;
  if (width >= 0 && sides->needs.column == 0 && sides->wholeSide > 0) {
    side = std::clamp(width - sides->pictured - 4, sides->leastSide, sides->wholeSide);
    if (side >= sides->wholeSide) side = 0;
  }
  // Rows of their own written or shown again since the last walk take the side too.
  const bool changed = side != sides->side;
  if (!changed && sides->walked == list.ContentSerial()) return;
  sides->side = side;
  if (const auto* cells = dynamic_cast<const RegisterCells*>(list.CellSource()))
    cells->pictureSide(side);
  for (int r = 0; r < list.RowCount(); ++r)
    if (!list.RowFromSource(r)) sides->drawOwn(list, r);
  sides->walked = list.ContentSerial();
  if (changed) list.viewport()->update();
}

void WriteRegisterRow(CustomListBox& list, int r, const Register::RegisterRow& row,
                      const RegisterColumns& c, int source) {
  Platform::ListRow out = makeListRow(row, c, list.ColumnCount());
  out.source = source;
  list.ReplaceRow(r, std::move(out));
  if (PictureSides* sides = PictureSides::find(list); sides && sides->side > 0)
    sides->drawOwn(list, r);
}

void AppendModelRows(CustomListBox& list, const Register::RegisterModel& model,
                     const RegisterColumns& c) {
  list.CellSource(std::make_unique<RegisterCells>(model, c, list.ColumnCount()));
  // With room for a few recorded entries, which then go in without the rows moving.
  std::vector<Platform::ListRow> rows;
  rows.reserve(size_t(model.size()) + Platform::GapVector<Platform::ListRow>::kAdoptedSpare);
  rows.resize(size_t(model.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].source = int(i);
    rows[i].fromSource = true;
  }
  list.AppendRows(std::move(rows));
}

QStringList RegisterDateTags(CustomListBox& list, int dateColumn) {
  const auto* cells = dynamic_cast<const RegisterCells*>(list.CellSource());
  QStringList tags;
  tags.reserve(list.RowCount());
  for (int r = 0; r < list.RowCount(); ++r) {
    QString tag;
    if (!cells || !list.RowFromSource(r) || !cells->dateTag(list.RowSource(r), dateColumn, tag))
      tag = list.CellTagRef(r, dateColumn).toString();
    tags.append(tag);
  }
  return tags;
}

Register::RegisterModel* ModelOf(CustomListBox& list) {
  auto* registerList = qobject_cast<RegisterListBox*>(&list);
  return registerList ? registerList->Model : nullptr;
}

qint64 PopulateRegisterList(qint64 accountId, qint64 txId, qint64 row, CustomListBox& list,
                            const QDate& startDate, const QDate& endDate,
                            const RegisterFillFlags& flags) {
  FillGuard guard(list);
  dateTexts().keepIfCurrent();
  Data::CWDatabase* db = shell().MainDatabase();
  const RegisterColumns c = RegisterColumns::fromPreferences();
  if (!flags.keepLayout) {
    layout(list, accountId, txId, c, db);
    if (flags.resetScroll) {
      list.ScrollPosition(0);
      list.ScrollPositionX(0);
    }
  }
  if (flags.layoutOnly) return 0;
  if (!db) return txId == -1 ? -1 : -1;

  Register::BuildOptions o;
  o.accountId = accountId;
  o.txId = txId;
  o.startDate = startDate;
  o.endDate = endDate;
  o.hideReconciled = flags.hideReconciled;
  o.hideCleared = flags.hideCleared;
  o.excludeTransfers = flags.excludeTransfers;
  o.includeSubAccounts = flags.includeSubAccounts;
  o.forReconcile = flags.forReconcile;
  if (flags.mainConnectionOnly) o.connections = 0;
  o.namesCurrent = flags.namesCurrent;
  o.withTags = !flags.noTags;
  o.startAsStored = flags.startAsStored;
  Register::RegisterModel* model = ModelOf(list);
  const int sorted = list.SortedColumn();
  const bool ascending = sorted >= 0 && list.ColumnSortDirection(sorted) == 1;
  // The list shows the model: the rows in the model's one order, each list row naming its value
  // and drawing its cells from it when they are read, so sorts, balances, the search and the
  // hidden statuses are answered from the values and no row keeps cells of its own.
  const bool showsModel = model && txId == -1 && list.RowCount() == 0 &&
                          list.HiddenRowCount() == 0 && !flags.noSort && sorted >= 0 &&
                          SortKeyOfColumn(c, sorted) != Register::SortKey::None;
  // Such a list reads every status and hides the cleared or reconciled rows by a mask, so
  // showing them again needs no refill.
  if (showsModel) o.hideCleared = o.hideReconciled = false;
  // The list holds none of the model's rows now: they go before the new ones are read.
  if (showsModel) model->letGoForRefill();
  // A register of one whole account tells its balances from its own rows.
  Register::FillBalances balances;
  std::vector<Register::RegisterRow> rows =
      Register::BuildRegisterRows(*db, o, model && txId == -1 ? &balances : nullptr);

  if (model && txId == -1) {
    if (showsModel) {
      model->assign(std::move(rows));
      model->setHiddenStatuses(flags.hideCleared, flags.hideReconciled);
      // Nothing left to show: the list is empty as a fill of the shown statuses leaves it.
      bool any = false;
      for (int i = 0; i < model->size() && !any; ++i) any = model->statusShown(i);
      if (!any) model->assign({});
      model->setFillBalances(balances, db->ChangeStamp());
      // A read over lent connections freed its parts' room on their threads, where the order's
      // keys made next on this one cannot take it: it goes back before they stand beside it.
      if (Register::LastFillConnections() > 0) Data::GiveBackFreedRoomNow(*db);
      std::vector<int> order = model->order(SortKeyOfColumn(c, sorted), !ascending);
      list.CellSource(std::make_unique<RegisterCells>(*model, c, list.ColumnCount()));
      // With room for a few recorded entries, which then go in without the rows moving.
      std::vector<Platform::ListRow> listRows;
      listRows.reserve(order.size() + Platform::GapVector<Platform::ListRow>::kAdoptedSpare);
      listRows.resize(order.size());
      for (size_t k = 0; k < order.size(); ++k) {
        Platform::ListRow& lr = listRows[k];
        lr.source = order[k];
        lr.fromSource = true;
      }
      // The rows name their values now: the order goes before the list takes them in.
      std::vector<int>().swap(order);
      list.AppendRows(std::move(listRows));
      // The list holds the rows now: their way in goes before the steps that follow need room.
      std::vector<Platform::ListRow>().swap(listRows);
      if (model->hidesStatuses())
        list.FilterRows([&](const Platform::ListRow& r) { return model->visible(r.source); });
      if (list.ColumnCount() == 11) {
        QSet<QString> names;
        qint64 lastAccount = std::numeric_limits<qint64>::min();
        for (int i = 0; i < model->size(); ++i) {
          const Register::RegisterRow& r = model->row(i);
          if (!model->statusShown(i)) continue;
          // Rows of one account come together and share its name.
          if (r.accountId == lastAccount && !names.isEmpty()) continue;
          lastAccount = r.accountId;
          names.insert(r.accountName());
        }
        list.ColumnWidthExpression(10, QString::number(list.SmartColumnWidthOf(10, -1, names)));
      }
      return -1;
    }
    model->clear();
  }
  if (row != -1) {
    for (const auto& r : rows) WriteRegisterRow(list, int(row), r, c);
  } else if (txId == -1 && list.RowCount() == 0 && sorted >= 0 && !flags.noSort &&
             SortKeyOfColumn(c, sorted) != Register::SortKey::None) {
    // A full fill into an empty list: the rows go in already in the list's order, sorted on
    // their typed values, so no comparison of cell texts is needed.
    const std::vector<int> order =
        Register::SortedOrder(rows, SortKeyOfColumn(c, sorted), !ascending);
    std::vector<Platform::ListRow> listRows;
    listRows.reserve(rows.size());
    for (const int i : order)
      listRows.push_back(makeListRow(rows[size_t(i)], c, list.ColumnCount()));
    list.AppendRows(std::move(listRows));
    if (list.ColumnCount() == 11)
      list.ColumnWidthExpression(10, QString::number(list.SmartColumnWidth(10, -1)));
    return -1;
  } else {
    for (const auto& r : rows) {
      if (ascending || r.kind != Register::RowKind::Own)
        list.AddRow(QString());
      else
        list.InsertRow(0, QString());
      WriteRegisterRow(list, list.LastIndex(), r, c);
    }
  }
  if (!flags.noSort) list.Sort();
  if (list.ColumnCount() == 11)
    list.ColumnWidthExpression(10, QString::number(list.SmartColumnWidth(10, -1)));
  if (txId == -1) return -1;
  return findRow(list, txId);
}

namespace {

// Beyond this many added rows one sort costs less than placing each.
constexpr int kMostPlacedRows = 64;

// Where model row `row` goes among the list's rows, sorted by `key`: the place a sort of them
// all would give it.
int sortedPlace(const CustomListBox& list, const Register::RegisterModel& model, int row,
                Register::SortKey key, bool descending) {
  // Two rows' keys made on their own order them as the keys of the whole set do.
  const auto before = [&](int a, int b) {
    std::vector<Register::RegisterRow> two{model.row(a), model.row(b)};
    std::vector<Platform::ListSortKey> keys;
    Register::MakeOrderKeys(two, key, keys);
    const int c = Platform::compareSortKeys(keys[0], keys[1]);
    return descending ? c > 0 : c < 0;
  };
  // The first shown row the added one goes before.
  int low = 0, high = list.RowCount();
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (before(row, list.RowSource(mid)))
      high = mid;
    else
      low = mid + 1;
  }
  return low;
}

}  // namespace

bool AddRegisterRows(qint64 accountId, const std::vector<qint64>& txIds, CustomListBox& list,
                     const QDate& startDate, const QDate& endDate,
                     const QList<qint64>& changesBefore, bool* placed) {
  if (placed) *placed = false;
  Data::CWDatabase* db = shell().MainDatabase();
  auto* registerList = qobject_cast<RegisterListBox*>(&list);
  Register::RegisterModel* model = registerList ? registerList->Model : nullptr;
  if (!db || !model || !list.CellSource() || !model->holdsEveryStatus() ||
      HideShowListBox::HiddenRowCount(list) > 0 || !registerList->ShowsModelRows())
    return false;
  // The projected rows end the model, or its recorded rows would move under the list's rows.
  // The rows before the recorded end are recorded ones.
  int projectedFrom = model->size();
  for (int i = model->recordedEnd(); i < model->size(); ++i) {
    const bool projected = model->row(i).isProjected();
    if (projected && projectedFrom == model->size()) projectedFrom = i;
    if (!projected && i > projectedFrom) return false;
  }
  // The transactions the list shows already are left out. The rows are many and the added ids
  // few and recent: most rows' ids fall outside their span and are not looked up.
  std::vector<qint64> unlistedIds(txIds);
  std::sort(unlistedIds.begin(), unlistedIds.end());
  unlistedIds.erase(std::unique(unlistedIds.begin(), unlistedIds.end()), unlistedIds.end());
  if (!unlistedIds.empty()) {
    std::vector<char> listed(unlistedIds.size(), 0);
    for (int i = 0; i < projectedFrom; ++i) {
      const qint64 id = model->row(i).transactionId;
      if (id < unlistedIds.front() || id > unlistedIds.back()) continue;
      const auto at = std::lower_bound(unlistedIds.begin(), unlistedIds.end(), id);
      if (at != unlistedIds.end() && *at == id) listed[size_t(at - unlistedIds.begin())] = 1;
    }
    size_t kept = 0;
    for (size_t k = 0; k < unlistedIds.size(); ++k)
      if (!listed[k]) unlistedIds[kept++] = unlistedIds[k];
    unlistedIds.resize(kept);
  }
  Register::BuildOptions o;
  o.accountId = accountId;
  o.startDate = startDate;
  o.endDate = endDate;
  o.txIds = unlistedIds;
  // The balances stood before the first addition, and every change since added transactions
  // (the caller's word), none of them listed already: the added rows' sums join them.
  Register::FillBalances balances, added;
  // Ids given twice or listed already leave fewer than were given.
  const bool sumOn = changesBefore.size() == 2 && unlistedIds.size() == txIds.size() &&
                     model->fillBalances(accountId, {changesBefore[0], changesBefore[1]}, balances);
  // The fill emptied the name caches, and the file changed since by additions alone (a new
  // payee or category has a new id): every name they hold is still the file's.
  o.namesCurrent = sumOn;
  std::vector<Register::RegisterRow> rows;
  if (!o.txIds.empty()) rows = Register::BuildRegisterRows(*db, o, sumOn ? &added : nullptr);
  if (rows.empty() && projectedFrom == model->size()) return true;
  // The # column's bound as it was kept for the list before the rows go in, when no row leaves.
  const int numberColumn = RegisterColumns::fromPreferences().number;
  const NumberBoundStand numbersBefore = NumberBoundStandOf(list, model, numberColumn);
  const bool noneLeaves = projectedFrom == model->size();
  FillGuard guard(list);
  // From the end, so the rows still to look at keep their places. Without projected rows there
  // is none to take out.
  if (projectedFrom < model->size()) {
    const std::vector<int> sources = list.RowSources();
    for (int r = int(sources.size()) - 1; r >= 0; --r)
      if (sources[size_t(r)] >= projectedFrom) list.RemoveRow(r);
  }
  const int first = model->addRecorded(std::move(rows));
  if (sumOn && Data::JoinToAccountTally(balances, added))
    model->setFillBalances(balances, db->ChangeStamp());
  // A few rows go straight to their places in the order the list shows, so it needs no sort;
  // rows a hidden status takes out are left to the filter and the sort after it.
  const int sorted = list.SortedColumn();
  const Register::SortKey key =
      sorted >= 0 ? registerList->ModelSortKey(sorted) : Register::SortKey::None;
  bool place = key != Register::SortKey::None && list.HiddenRowCount() == 0 &&
               model->size() - first <= kMostPlacedRows;
  for (int i = first; i < model->size() && place; ++i) place = model->visible(i);
  if (placed) *placed = place;
  if (place) {
    const bool descending = list.ColumnSortDirection(sorted) == -1;
    for (int i = first; i < model->size(); ++i) {
      const int at = sortedPlace(list, *model, i, key, descending);
      list.InsertRow(at, QString());
      Platform::ListRow drawn;
      drawn.source = i;
      drawn.fromSource = true;
      list.ReplaceRow(at, std::move(drawn));
    }
    if (noneLeaves) CarryNumberBound(list, *model, numbersBefore, first);
    // The account column is as wide as its widest name: a new one wider widens it.
    if (list.ColumnCount() == 11) {
      QSet<QString> names;
      for (int i = first; i < model->size(); ++i) names.insert(model->row(i).accountName());
      bool known = false;
      const int width = list.ColumnWidthExpression(10).toInt(&known);
      const int needed = list.SmartColumnWidthOf(10, -1, names);
      if (!known || needed > width) list.ColumnWidthExpression(10, QString::number(needed));
    }
    return true;
  }
  std::vector<Platform::ListRow> listRows(size_t(model->size() - first));
  for (size_t k = 0; k < listRows.size(); ++k) {
    listRows[k].source = first + int(k);
    listRows[k].fromSource = true;
  }
  list.AppendRows(std::move(listRows));
  if (model->hidesStatuses())
    list.FilterRows([&](const Platform::ListRow& r) { return model->visible(r.source); });
  return true;
}

// ---- Balances -------------------------------------------------------------------------------

namespace {

// The rows in the list and those a search took out, read through one face so the register's
// comparison can order them together.
struct AllRows {
  const CustomListBox& list;
  std::vector<const HideShowListBox::ToggleRow*> hidden;
  int shown;
  static const QString& emptyText() {
    static const QString e;
    return e;
  }
  static const QVariant& emptyTag() {
    static const QVariant e;
    return e;
  }
  // Rows the list box hides follow those of the older registry.
  std::vector<Platform::ListRow*> filtered;
  std::vector<int> filteredAt;  // their positions among the list's hidden rows
  int registryEnd() const { return shown + int(hidden.size()); }
  const QString& CellRef(int r, int col) const {
    if (r < shown) return list.CellRef(r, col);
    if (r >= registryEnd()) {
      const Platform::ListCell* cell = list.RowCell(*filtered[size_t(r - registryEnd())], col);
      return cell ? cell->text : emptyText();
    }
    const auto* h = hidden[size_t(r - shown)];
    return col < h->Cell.size() ? h->Cell[col].data : emptyText();
  }
  const QVariant& CellTagRef(int r, int col) const {
    if (r < shown) return list.CellTagRef(r, col);
    if (r >= registryEnd()) {
      const Platform::ListCell* cell = list.RowCell(*filtered[size_t(r - registryEnd())], col);
      return cell ? cell->tag : emptyTag();
    }
    const auto* h = hidden[size_t(r - shown)];
    return col < h->Cell.size() ? h->Cell[col].tag : emptyTag();
  }
  QVariant RowTagRef(int r) const {
    if (r >= registryEnd()) return list.RowTagOf(*filtered[size_t(r - registryEnd())]);
    return r < shown ? list.RowTagRef(r) : hidden[size_t(r - shown)]->RowTag;
  }
};

Platform::Currency tagMoney(const QVariant& tag) {
  return Platform::Currency::fromDouble(RegisterRowOrder::tagNumber(tag));
}

// The balance walk on the model's values, when every row of the list shows one: over the
// whole sorted set, the rows a search hides included. False leaves the walk to the cells.
bool walkModelBalances(CustomListBox& list, const RegisterColumns& c, int sorted, bool ascending,
                       Platform::RunningBalance balance, qint64 decimals) {
  auto* registerList = qobject_cast<RegisterListBox*>(&list);
  Register::RegisterModel* model = registerList ? registerList->Model : nullptr;
  if (!model || HideShowListBox::HiddenRowCount(list) > 0 || !registerList->ShowsModelRows())
    return false;
  const Register::SortKey key = registerList->ModelSortKey(sorted);
  if (list.HiddenRowCount() > 0 && key == Register::SortKey::None) return false;
  // The values of the rows that hold cells of their own, whose balance cells are written.
  std::vector<int> own;
  std::vector<int> sources = list.RowSources();
  for (size_t r = 0; r < sources.size(); ++r)
    if (!list.RowFromSource(int(r))) own.push_back(sources[r]);
  for (int h = 0; h < list.HiddenRowCount(); ++h) {
    const Platform::ListRow& hidden = list.HiddenRow(h);
    if (!hidden.fromSource) own.push_back(hidden.source);
  }
  // Each value's place among the shown and the hidden rows, wanted only for rows written or
  // hidden: a sorted register drawn wholly from its values needs neither.
  std::vector<int> shownAt, hiddenAt;
  if (!own.empty() || list.HiddenRowCount() > 0) {
    shownAt.assign(size_t(model->size()), -1);
    hiddenAt.assign(size_t(model->size()), -1);
    for (size_t r = 0; r < sources.size(); ++r) shownAt[size_t(sources[r])] = int(r);
    for (int h = 0; h < list.HiddenRowCount(); ++h) hiddenAt[size_t(list.HiddenRow(h).source)] = h;
  }
  // Visiting order: the list's own while it shows every row, else the model's one order of the
  // rows the list holds. Projected rows take no part: theirs continue from the account's own.
  std::vector<int> order;
  // Only rows after the recorded ones can be projected: the few there are read where they are.
  const int recordedEnd = model->recordedEnd();
  const auto projected = [&](int i) { return i >= recordedEnd && model->row(i).isProjected(); };
  const auto take = [&](int i) {
    if (!projected(i)) order.push_back(i);
  };
  if (list.HiddenRowCount() == 0 && model->recordedEnd() == model->size()) {
    // No projected row to leave out: the list's order is the walk's as it stands.
    order = std::move(sources);
  } else if (list.HiddenRowCount() == 0) {
    order.reserve(sources.size());
    for (const int source : sources) take(source);
  } else {
    order.reserve(size_t(model->size()));
    for (const int i : model->order(key, !ascending))
      if (shownAt[size_t(i)] >= 0 || hiddenAt[size_t(i)] >= 0) take(i);
  }
  model->walkBalances(order, !ascending, balance, Platform::RunningBalance(Platform::Currency()));
  model->setBalanceDecimals(decimals);
  // Rows drawn from the model show its balances as they are; only rows holding cells of their
  // own are written.
  for (const int i : own) {
    if (projected(i)) continue;
    const int r = shownAt[size_t(i)];
    const Platform::Currency running = model->row(i).balance;
    const QString text = balanceText(running, decimals);
    if (r >= 0) {
      list.Cell(r, c.balance, text);
      list.CellTag(r, c.balance, running.toDouble());
      list.RowSource(r, i);  // the balance is the value's own
    } else {
      Platform::ListCell& cell = list.HiddenCell(hiddenAt[size_t(i)], c.balance);
      cell.text = text;
      cell.tag = running.toDouble();
    }
  }
  list.InvalidateCell(-1, c.balance);
  return true;
}

}  // namespace

Platform::Currency PopulateRegisterListBalances(qint64 accountId, CustomListBox& list,
                                                const QDate& asOf,
                                                Platform::Currency* clearedBalance) {
  Data::CWDatabase* db = shell().MainDatabase();
  if (!db) return {};
  const qint64 decimals = db->GetAccountDecimalPlaces(accountId);
  // The balances the register keeps (summed by the fill, or brought up to date by a change),
  // when they stand; else read, and kept for the sorts that follow, stamped before the reading
  // so a change made meanwhile has the next walk read again.
  Register::RegisterModel* model = ModelOf(list);
  Register::FillBalances fill;
  const std::pair<qint64, qint64> stamp = db->ChangeStamp();
  const bool keeps = !asOf.isValid() && model && accountId > 0;
  if (keeps && !model->fillBalances(accountId, stamp, fill)) {
    fill = Data::ReadAccountTally(*db, accountId, false);
    model->setFillBalances(fill, stamp);
  }
  const Data::CWDatabase::AccountBalances balances =
      keeps ? Data::CWDatabase::AccountBalances{fill.balance, fill.cleared, fill.exactBalance}
            : db->GetAccountBalances(accountId, asOf);
  const Platform::Currency balance = balances.balance;
  // Past the type's end the walk starts from the exact balance, so the rows before the one
  // that passed it show exact figures.
  const Platform::RunningBalance walkStart =
      balance.atEnd() && Data::RoundedToCents(balances.exactBalance) == balance
          ? Platform::RunningBalance::fromExact(balances.exactBalance)
          : Platform::RunningBalance(balance);
  const Platform::Currency cleared = balances.cleared;
  if (clearedBalance) *clearedBalance = cleared;
  const RegisterColumns c = RegisterColumns::fromPreferences();
  // Once the figures are written, however the walk ends, their columns (the dates, numbers and
  // cleared marks too) show them whole; the texts share the rest by what they need.
  const auto keepFiguresWhole = qScopeGuard([&] {
    KeepTextsWhole(list, RegisterColumnRoles(list, c, accountId,
                                             accountId != 0 && db->GetAccountType(accountId) == 6));
  });
  if (list.RowCount() == 0 && HideShowListBox::HiddenRowCount(list) == 0 &&
      list.HiddenRowCount() == 0) {
    list.AddRow(QString());
    list.RowTag(0, QVariant());
    list.Cell(0, c.balance, balanceText(balance, decimals));
    return balance;
  }
  const int sorted = list.SortedColumn();
  if (list.ColumnCount() <= 1 || sorted < 0) return balance;
  const bool ascending = list.ColumnSortDirection(sorted) == 1;

  if (walkModelBalances(list, c, sorted, ascending, walkStart, decimals)) return balance;

  AllRows all{list, {}, list.RowCount(), {}, {}};
  for (qint64 h = 0; h < HideShowListBox::HiddenRowCount(list); ++h)
    all.hidden.push_back(HideShowListBox::HiddenRow(list, h));
  for (int h = 0; h < list.HiddenRowCount(); ++h) {
    all.filtered.push_back(&list.HiddenRow(h));
    all.filteredAt.push_back(h);
  }
  const int total = all.registryEnd() + int(all.filtered.size());
  // Visiting order: newest first. Without hidden rows that is the list's own order.
  // Projected rows take no part: their balances continue from the account's own.
  std::vector<int> order;
  order.reserve(size_t(total));
  for (int i = 0; i < total; ++i)
    if (all.RowTagRef(i).typeId() != QMetaType::QString ||
        !all.RowTagRef(i).toString().contains(QLatin1String("reminder;"), Qt::CaseInsensitive))
      order.push_back(i);
  if (total > all.shown) {
    const RegisterRowOrder::Columns sc = RowOrderColumnsOf(c);
    if (RegisterRowOrder::ruleFor(sc, sorted) != RegisterRowOrder::Rule::None) {
      // The comparison's own order as typed keys, made once per row.
      std::vector<Platform::ListSortKey> keys;
      RegisterRowOrder::makeSortKeys(all, total, sc, sorted, keys);
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int result = Platform::compareSortKeys(keys[size_t(a)], keys[size_t(b)]);
        return ascending ? result < 0 : result > 0;
      });
    } else {
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int result =
            RegisterRowOrder::compareUpper(all.CellRef(a, sorted), all.CellRef(b, sorted));
        return ascending ? result < 0 : result > 0;
      });
    }
  }
  if (ascending) std::reverse(order.begin(), order.end());
  Platform::RunningBalance walked = walkStart;
  for (size_t k = 0; k < order.size(); ++k) {
    const int r = order[k];
    if (k > 0) {
      const int newer = order[k - 1];
      walked.subtract(tagMoney(all.CellTagRef(newer, c.withdrawal)));
      walked.subtract(tagMoney(all.CellTagRef(newer, c.deposit)));
    }
    const Platform::Currency running = walked.shown();
    if (r < all.shown) {
      list.Cell(r, c.balance, balanceText(running, decimals));
      list.CellTag(r, c.balance, running.toDouble());
    } else if (r >= all.registryEnd()) {
      // A row the search hides gets its balance too, so it shows the true one when it is back.
      Platform::ListCell& cell =
          list.HiddenCell(all.filteredAt[size_t(r - all.registryEnd())], c.balance);
      cell.text = balanceText(running, decimals);
      cell.tag = running.toDouble();
    }
  }
  return balance;
}

}  // namespace UI
