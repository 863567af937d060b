// The accounts list's fills. Every figure comes from one fill's reading: an account's balance and
// cleared balance in one pass over its rows, the rest from one AccountFigures, so an account met
// in two folders' passes is read once; parent rows are rolled up by account id.
#include "mainwindow/accounts/AccountsListFill.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

#include "app/Resources.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/TransactionAccounts.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Host.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "ui/AccountFigures.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"

namespace AccountsList {

namespace {

using Platform::Currency;

struct TypeFolder {
  const char* tag;
  QString (*caption)(const QString&);
  QPixmap (*picture)();
  bool* expanded;
};

const TypeFolder& typeFolder(int type) {
  static const TypeFolder folders[Data::kAccountTypeCount] = {
      {"bank folder", &Strings::kBankAccounts, &bank16, &Preferences::AccountsBankExpanded},
      {"credit card folder", &Strings::kCreditCards, &credit16,
       &Preferences::AccountsCreditCardExpanded},
      {"cash folder", &Strings::kCashAccounts, &cash16, &Preferences::AccountsCashExpanded},
      {"loan folder", &Strings::kLoanAccounts, &loan16, &Preferences::AccountsLoanExpanded},
      {"other asset folder", &Strings::kOtherAssets, &otherasset,
       &Preferences::AccountsOtherAssetExpanded},
      {"other liability folder", &Strings::kOtherLiabilities, &otherliability,
       &Preferences::AccountsOtherLiabilityExpanded},
      {"investment folder", &Strings::kInvestmentAccounts, &investments16,
       &Preferences::AccountsInvestmentExpanded},
  };
  return folders[type];
}

}  // namespace

// What one fill reads once and every folder it opens shares.
struct Fill {
  explicit Fill(Data::CWDatabase& db) : db(db), figures(db) {}

  // Both balances as of the figures' day, read together: one pass over the account's rows.
  const Data::CWDatabase::AccountBalances& balances(qint64 id) {
    auto it = mBalances.find(id);
    if (it == mBalances.end()) it = mBalances.insert(id, db.GetAccountBalances(id, figures.AsOf()));
    return *it;
  }
  Platform::Currency balance(qint64 id) { return balances(id).balance; }
  Platform::Currency cleared(qint64 id) { return balances(id).cleared; }

  // Accounts with an attachment, in one read of the table. Reports nothing: a failure counts as
  // no mark.
  bool hasAttachments(qint64 id) {
    if (!mAttached) {
      mAttached.emplace();
      auto rs = db.SQLSelect(QStringLiteral("SELECT DISTINCT AccountID FROM Attachments"));
      for (; rs && !rs->AfterLastRow(); rs->MoveNext())
        if (!rs->IdxField(1).IsNull()) mAttached->insert(rs->IdxField(1).IntegerValue());
    }
    return mAttached->contains(id);
  }

  Data::CWDatabase& db;
  UI::AccountFigures figures;
  // The accounts this run's imports touched, read by the first folder that fills.
  std::optional<QSet<qint64>> imported;
  // Set while the whole list fills: the columns are fitted once, at its end.
  bool fitColumnsAtEnd = false;

 private:
  QHash<qint64, Data::CWDatabase::AccountBalances> mBalances;
  std::optional<QSet<qint64>> mAttached;
};

namespace {

// The context's fill, or one of its own for a folder opened by the user.
struct FillScope {
  explicit FillScope(Context& context) {
    if (!context.fill) {
      own = std::make_unique<Fill>(context.db);
      context.fill = own.get();
      owner = &context;
    }
    fill = context.fill;
  }
  ~FillScope() {
    if (owner) owner->fill = nullptr;
  }
  FillScope(const FillScope&) = delete;
  FillScope& operator=(const FillScope&) = delete;
  Fill* operator->() const { return fill; }
  Fill& operator*() const { return *fill; }
  std::unique_ptr<Fill> own;
  Context* owner = nullptr;
  Fill* fill = nullptr;
};

const QString kOpenAccounts = QStringLiteral("(Closed IS NULL OR Closed = '0')");

void setAppearance(CustomListBox& list) {
  const bool dark = UI::shell().IsBlackMode();
  list.HasCustomTextSize = true;
  list.CustomTextSize = UI::GetTextSizePreference(false);
  list.DefaultRowHeight(int(UI::GetTextSizePreferenceRowHeight()));
  list.HasCustomTextColor = true;
  list.HasCustomBgColor = true;
  Pages::ApplyListColours(list);
  list.CustomGridLineColor = QColor(QRgb(dark ? 0x4C4C4C : 0xE7E9ED));
  list.Bold(Preferences::TextBold);
  // A folder's caption takes the row its empty figures leave.
  list.FirstColumnRunsOver(true);
  for (int c = kBalanceColumn; c < kColumnCount; ++c)
    list.ColumnAlignment(c, Platform::ListBox::AlignRight);
  for (int c = 0; c < kColumnCount; ++c) list.HeaderType(c, Platform::ListBox::HeaderNotSortable);
  list.SortedColumn(kAccountColumn);
  list.ColumnSortDirection(kAccountColumn, Platform::ListBox::SortAscending);
}

// The newest date of an entry reconciled on the account's side: its own rows, transfers into it
// and split lines filed to it. Each side is its own MAX, so that the own rows and the transfers
// walk their account's date index from the newest row back to the first reconciled one instead
// of reading every row; a side with none gives NULL, which the outer MAX passes over.
QString lastReconcile(Data::CWDatabase& db, qint64 id) {
  auto rs = db.SQLSelectSafe(
      QStringLiteral(
          "SELECT MAX(d) FROM ("
          "SELECT (SELECT MAX(TransactionDate) FROM Transactions WHERE AccountID = ?"
          " AND Status = 2) AS d"
          " UNION ALL SELECT (SELECT MAX(TransactionDate) FROM Transactions WHERE CategoryID = ?"
          " AND Status2 = 2)"
          " UNION ALL SELECT (SELECT MAX(t.TransactionDate) FROM Splits s JOIN Transactions t"
          " ON t.ID = s.TransactionID WHERE s.CategoryID = ? AND s.Status = 2))"),
      {id, id, id});
  if (rs->AfterLastRow() || !rs->IdxField(1).Value().isValid() || rs->IdxField(1).Value().isNull())
    return Strings::kNone();
  return UI::SafeShortDate(rs->IdxField(1).DateValue());
}

// This fill's balance of the account, which the window's cache takes as well.
Currency storedBalance(Context& context, Fill& fill, qint64 id) {
  const Currency balance = fill.balance(id);
  context.balanceCache.insert(id, QVariant::fromValue(balance.count()));
  return balance;
}

// Every parent row of an open type folder gets its own figures plus those of its open direct
// sub-accounts, each looked up by id in this fill's figures and converted into the parent's
// currency. Closed-account rows and folders are never parents.
void rollUp(CustomListBox& list, Context& context, Fill& fill) {
  UI::AccountFigures& figures = fill.figures;
  bool inTypeFolder = false;
  for (int row = 0; row < list.RowCount(); ++row) {
    if (list.RowDepth(row) == 0) {
      inTypeFolder = TypeOfFolderTag(list.RowTag(row)) >= 0;
      continue;
    }
    if (!inTypeFolder) continue;
    const std::optional<qint64> parent = AccountOfRow(list, row);
    if (!parent) continue;
    const QList<qint64> subs = figures.OpenSubAccounts(*parent);
    if (subs.isEmpty()) continue;
    const Currency balance =
        figures.RollUp(*parent, storedBalance(context, fill, *parent),
                       [&](qint64 sub) { return storedBalance(context, fill, sub); });
    const Currency cleared = figures.RollUp(*parent, fill.cleared(*parent),
                                            [&](qint64 sub) { return fill.cleared(sub); });
    list.Cell(row, kBalanceColumn, figures.Format(*parent, balance));
    list.Cell(row, kClearedColumn, figures.Format(*parent, cleared));
  }
}

void fillClosedFolder(CustomListBox& list, Context& context) {
  FillScope fill(context);
  UI::AccountFigures* figures = &fill->figures;
  auto rs = context.db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Accounts WHERE " CW_NOT_CATEGORY
                                                    " AND Closed = '1' ORDER BY UPPER(Name)"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 id = rs->IdxField(1).IntegerValue();
    list.AddRow(context.db.GenerateAccountName(id, false));
    const int row = list.LastIndex();
    // Over every date, whatever the today's-balance setting says.
    list.Cell(row, kBalanceColumn, figures->Format(id, figures->Balance(id, QDate())));
    list.RowTag(row, QVariant::fromValue(id));
  }
}

void fillTypeFolder(CustomListBox& list, int type, Context& context) {
  FillScope fill(context);
  UI::AccountFigures* figures = &fill->figures;
  Data::CWDatabase& db = context.db;
  if (!fill->imported) fill->imported = Data::ImportMarkedAccounts(Platform::host().State(), db);
  const QSet<qint64>& imported = *fill->imported;
  std::optional<Currency> total = Currency();  // nothing: beyond the money type
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ID, Type, ParentCategoryID FROM Accounts"
                                            " WHERE Type = ? AND ") +
                                 kOpenAccounts + QStringLiteral(" ORDER BY UPPER(Name)"),
                             {type});
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 id = rs->IdxField(1).IntegerValue();
    const QString fullName = db.GenerateAccountName(id, true);
    list.AddRow(fullName);
    const int row = list.LastIndex();
    list.CellTag(row, kAccountColumn, rs->IdxField(2).StringValue() + fullName);
    if (figures->IsParent(id)) list.RowPicture(row, folder16());
    if (figures->ParentOf(id)) {
      // The last name, indented five blanks per ancestor.
      const QStringList parts = fullName.split(QLatin1Char(':'));
      list.Cell(row, kAccountColumn,
                QString(5 * (parts.size() - 1), QLatin1Char(' ')) + parts.last());
    }
    const Currency balance = storedBalance(context, *fill, id);
    const Currency cleared = fill->cleared(id);
    const std::optional<Currency> shown = figures->ShownBalance(id, balance);
    list.Cell(row, kBalanceColumn, figures->Format(id, shown));
    list.Cell(row, kClearedColumn, figures->Format(id, cleared));
    if (const auto credit = figures->RemainingCredit(id, balance))
      list.Cell(row, kCreditColumn, MoneyText::totalText(*credit, [&](Currency c) {
                  return figures->Format(id, c);
                }));
    list.CellTag(row, kClearedColumn, QVariant::fromValue(cleared.count()));
    list.CellTag(row, kBalanceColumn, QVariant::fromValue(qint64(type)));
    list.RowTag(row, QVariant::fromValue(id));
    if (fill->hasAttachments(id)) {
      list.RowPicture(row, paperclip20x20());
      list.CellAlignmentOffset(row, kAccountColumn, 6);
    }
    list.Cell(row, kReconcileColumn, lastReconcile(db, id));
    total = UI::AccountFigures::Sum(
        total, figures->WorthInBaseCurrency(id, balance, figures->Holdings(id)));
    if (imported.contains(id)) {
      list.RowPicture(row, DownArrow20x201x());
      list.CellAlignmentOffset(row, kAccountColumn, 6);
    }
  }
  list.Sort();

  const int above = list.LastIndex();
  list.AddRow(QString());
  const int totalRow = list.LastIndex();
  if (above >= 0 && list.RowDepth(above) > 0) list.CellUnderline(above, kBalanceColumn, true);
  list.Cell(totalRow, kBalanceColumn, figures->FormatBase(total));
  list.CellBold(totalRow, kAccountColumn, true);
  list.CellBold(totalRow, kBalanceColumn, true);

  rollUp(list, context, *fill);
  if (!fill->fitColumnsAtEnd) FitColumns(list);
}

}  // namespace

QString TypeFolderTag(int type) {
  if (type < 0 || type >= Data::kAccountTypeCount) return {};
  return QString::fromLatin1(typeFolder(type).tag);
}

QString ClosedFolderTag() { return QStringLiteral("closed"); }

int TypeOfFolderTag(const QVariant& tag) {
  if (tag.typeId() != QMetaType::QString) return -1;
  const QString text = tag.toString();
  for (int type = 0; type < Data::kAccountTypeCount; ++type)
    if (text == QLatin1String(typeFolder(type).tag)) return type;
  return -1;
}

bool* FolderPreference(int type) {
  if (type < 0 || type >= Data::kAccountTypeCount) return nullptr;
  return typeFolder(type).expanded;
}

std::optional<qint64> AccountOfRow(const CustomListBox& list, int row) {
  if (row < 0 || row >= list.RowCount()) return std::nullopt;
  const QVariant& tag = list.RowTagRef(row);
  if (tag.typeId() != QMetaType::LongLong) return std::nullopt;
  return tag.toLongLong();
}

int CompareRows(const CustomListBox& list, int row1, int row2) {
  const QVariant& a = list.CellTagRef(row1, kAccountColumn);
  const QVariant& b = list.CellTagRef(row2, kAccountColumn);
  const bool keyA = a.typeId() == QMetaType::QString;
  const bool keyB = b.typeId() == QMetaType::QString;
  if (!keyA || !keyB) return keyA == keyB ? 0 : (keyA ? -1 : 1);
  const int r = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

UI::ColumnRoles FitRoles(const QHash<int, int>& shortest, int namesClaim) {
  // A figure that yields stays a text column that takes its whole texts before any name passes
  // its heading, so it gives up only its heading's room beyond them ("Remaining Credit" over
  // one short amount).
  constexpr int kAll = 1 << 28;
  UI::ColumnRoles roles({kBalanceColumn}, {kAccountColumn}, {kAccountColumn});
  for (auto it = shortest.begin(); it != shortest.end(); ++it) {
    roles.texts.append(it.key());
    roles.least.insert(it.key(), kAll);
    roles.yields.insert(it.key(), it.value());
  }
  roles.claim.insert(kAccountColumn, namesClaim);
  return roles;
}

UI::ColumnRoles FiguresWholeRoles(const QHash<int, int>& shortest, int namesClaim) {
  UI::ColumnRoles roles({kBalanceColumn}, {kAccountColumn}, {kAccountColumn});
  for (auto it = shortest.begin(); it != shortest.end(); ++it) roles.whole.append(it.key());
  roles.claim.insert(kAccountColumn, namesClaim);
  return roles;
}

QList<int> FittedWidths(const QHash<int, int>& shortest, int namesClaim, int namesFirstLetters,
                        const std::function<QList<int>(const UI::ColumnRoles&)>& fit) {
  const auto withFirstLetters = [&](UI::ColumnRoles roles) {
    if (namesFirstLetters > 0) {
      roles.firstLetters.insert(kAccountColumn, namesFirstLetters);
      // Past the heading's width too: "Account" is narrower than a name's indent or picture.
      roles.rowsFirstLetters.insert(kAccountColumn, namesFirstLetters);
    }
    return roles;
  };
  const QList<int> widths = fit(withFirstLetters(FitRoles(shortest, namesClaim)));
  for (auto it = shortest.begin(); it != shortest.end(); ++it)
    if (it.key() < widths.size() && widths[it.key()] < it.value())
      return fit(withFirstLetters(FiguresWholeRoles(shortest, namesClaim)));
  return widths;
}

int NamesFirstLetters(const CustomListBox& list, int textSize) {
  int widest = 0;
  for (int row = 0; row < list.RowCount(); ++row) {
    const QString& text = list.CellRef(row, kAccountColumn);
    qsizetype first = 0;
    while (first < text.size() && text.at(first).isSpace()) ++first;
    // A folder's caption runs over its empty cells; only the names beside figures claim room.
    if (first == text.size() || list.CellRef(row, kBalanceColumn).isEmpty()) continue;
    const int before = list.CellWidthNeeded(row, kAccountColumn, textSize) -
                       list.TextWidthNeeded(text, kAccountColumn, textSize);
    widest = std::max(widest, before + list.TextWidthNeeded(text.left(first + 1) + QChar(0x2026),
                                                            kAccountColumn, textSize));
  }
  return widest;
}

void FitColumns(CustomListBox& list) {
  // The figures as wide as their widest texts (the bold totals included), the accounts' names
  // the rest: every column in sight, a name longer than its room ending in "…".
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  QHash<int, int> shortest;
  for (const int c : {kClearedColumn, kReconcileColumn, kCreditColumn}) {
    int widest = UI::ShortHeadingWidth(list, c);
    for (int row = 0; row < list.RowCount(); ++row)
      widest = std::max(widest, list.CellWidthNeeded(row, c, size));
    shortest.insert(c, widest);
  }
  // The names beside figures outrank the figures' headings; a folder's caption, with no figure
  // beside it, runs over the empty cells instead.
  int names = 0;
  for (int row = 0; row < list.RowCount(); ++row)
    for (int c = kBalanceColumn; c < kColumnCount; ++c)
      if (!list.CellRef(row, c).isEmpty()) {
        names = std::max(names, list.CellWidthNeeded(row, kAccountColumn, size));
        break;
      }
  (void)FittedWidths(shortest, names, NamesFirstLetters(list, size),
                     [&](const UI::ColumnRoles& roles) {
                       UI::KeepTextsWhole(list, roles);
                       QList<int> widths;
                       for (int c = 0; c < list.ColumnCount(); ++c)
                         widths.append(list.ColumnWidthActual(c));
                       return widths;
                     });
}

Totals Populate(CustomListBox& list, Context& context) {
  UI::WaitCursorScope wait;
  Totals totals;
  list.DeleteAllRows();
  list.ColumnCount(kColumnCount);
  const QString headings[kColumnCount] = {Strings::kAccount(), Strings::kBalance(),
                                          Strings::kClearedBalance(), Strings::kLastReconcile(),
                                          Strings::kRemainingCredit()};
  for (int c = 0; c < kColumnCount; ++c) list.Heading(c, UI::SmartTitleCase(headings[c]));
  setAppearance(list);

  FillScope fill(context);
  // The folders opening below leave the columns to this fill's end, a failed one included.
  fill->fitColumnsAtEnd = true;
  struct FitAtEnd {
    CustomListBox& list;
    Fill& fill;
    ~FitAtEnd() {
      fill.fitColumnsAtEnd = false;
      FitColumns(list);
    }
  } fitAtEnd{list, *fill};
  UI::AccountFigures* figures = &fill->figures;
  Data::CWDatabase& db = context.db;
  std::optional<Currency> typeTotals[Data::kAccountTypeCount];  // nothing: beyond the money type
  std::fill(std::begin(typeTotals), std::end(typeTotals), Currency());
  bool hasType[Data::kAccountTypeCount] = {};
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT ID, Type FROM Accounts WHERE " CW_NOT_CATEGORY " AND ") +
      kOpenAccounts + QStringLiteral(" ORDER BY Type, UPPER(Name)"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    ++totals.count;
    const qint64 id = rs->IdxField(1).IntegerValue();
    const qint64 type = rs->IdxField(2).IntegerValue();
    if (type < 0 || type >= Data::kAccountTypeCount) continue;
    hasType[type] = true;
    typeTotals[type] = UI::AccountFigures::Sum(
        typeTotals[type],
        figures->WorthInBaseCurrency(id, fill->balance(id), figures->Holdings(id)));
  }

  const QLocale locale;
  for (int type = 0; type < Data::kAccountTypeCount; ++type) {
    if (!hasType[type]) continue;
    const TypeFolder& folder = typeFolder(type);
    list.AddFolder(locale.toUpper(folder.caption(QString())));
    const int row = list.LastIndex();
    list.RowPicture(row, folder.picture());
    list.CellBold(row, kAccountColumn, true);
    list.RowTag(row, TypeFolderTag(type));
    if (*folder.expanded) list.Expanded(row, true);
    list.AddRow(QString());
  }
  std::optional<Currency> total = Currency();
  for (const std::optional<Currency>& t : typeTotals) total = UI::AccountFigures::Sum(total, t);
  totals.total = figures->FormatBase(total);

  auto closed = db.SQLSelectSafe(
      QStringLiteral("SELECT ID FROM Accounts WHERE " CW_NOT_CATEGORY " AND Closed = '1' LIMIT 1"));
  if (!closed->AfterLastRow()) {
    list.AddFolder(locale.toUpper(Strings::kClosedAccounts()));
    const int row = list.LastIndex();
    list.RowTag(row, ClosedFolderTag());
    list.RowPicture(row, closed16());
    list.CellBold(row, kAccountColumn, true);
  }
  return totals;
}

bool ExpandFolder(CustomListBox& list, int row, Context& context) {
  const QVariant tag = list.RowTag(row);
  if (tag.typeId() == QMetaType::QString && tag.toString() == ClosedFolderTag()) {
    fillClosedFolder(list, context);
    return false;
  }
  const int type = TypeOfFolderTag(tag);
  if (type < 0) return false;
  *FolderPreference(type) = true;
  UI::WaitCursorScope wait;
  fillTypeFolder(list, type, context);
  return true;
}

}  // namespace AccountsList
