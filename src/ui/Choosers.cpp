// Filling choosers from the data file, finding their rows, and keeping combo-box selections.
#include "ui/Choosers.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

#include "core/strings/Strings.h"
#include "data/AccountOrder.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/ChooserRoom.h"
#include "ui/ItemWindows.h"
#include "ui/NamedQuestions.h"
#include "ui/controls/AutoCompleteTextfield.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/TokenField.h"

namespace UI {

namespace {

// One chooser row: its text and the id of the record it names.
struct Row {
  QString text;
  qint64 id = 0;
};

// The platform's text order; rows of equal text keep the order they were read in.
void sortRows(QList<Row>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return Text::platformLess(a.text, b.text); });
}

// A chooser row added the chooser's own way (a type-ahead combo box also learns the text),
// without making it the selected row of an empty chooser.
void addChooserRow(QComboBox* popup, const QString& text) {
  if (auto* typeAhead = qobject_cast<AutoCompleteTextfield_Class*>(popup)) {
    typeAhead->AddRow(text);
    return;
  }
  const int selected = popup->currentIndex();
  const QString typed = popup->currentText();
  const QSignalBlocker quiet(popup);
  if (auto* safe = qobject_cast<SafePopupMenu*>(popup))
    safe->AddRow(text);
  else
    popup->addItem(text);
  if (selected < 0 && popup->currentIndex() >= 0) {
    popup->setCurrentIndex(-1);
    if (popup->isEditable()) popup->setEditText(typed);
  }
}

void deleteAllRows(QComboBox* popup) {
  if (auto* typeAhead = qobject_cast<AutoCompleteTextfield_Class*>(popup))
    typeAhead->DeleteAllRows();
  else
    popup->clear();
}

void addRows(QComboBox* popup, NameMap* nameMap, const QList<Row>& rows) {
  for (const Row& row : rows) {
    if (popup) UtilModule::AddRow(popup, row.text, row.id);
    if (nameMap) nameMap->insert(row.text, row.id);
  }
}

QList<Row> accountRows(Data::CWDatabase& db, bool transferPrefix, bool includeInvestments,
                       bool connectedOnly, bool openOnly, bool topLevelOnly) {
  QString conditions;
  if (!includeInvestments) conditions += QStringLiteral(" AND Accounts.Type <> 6");
  if (openOnly)
    conditions += QStringLiteral(" AND (Accounts.Closed IS NULL OR Accounts.Closed = 0)");
  if (topLevelOnly)
    conditions +=
        QStringLiteral(" AND (Accounts.ParentCategoryID IS NULL OR Accounts.ParentCategoryID = 0)");
  const QString from = connectedOnly ? QStringLiteral(
                                           "Accounts INNER JOIN OFXConnections ON "
                                           "Accounts.OFXConnectionID = OFXConnections.ID")
                                     : QStringLiteral("Accounts");
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT Accounts.ID FROM ") + from +
                             QStringLiteral(" WHERE Accounts." CW_NOT_CATEGORY) + conditions);
  const QString prefix = transferPrefix ? GetTransferCategoryPrefix() : QString();
  QList<Row> rows;
  rows.reserve(rs->RecordCount());
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
    rows.append({prefix + db.GenerateAccountName(id, false), id});
  }
  rs->Close();
  sortRows(rows);
  return rows;
}

// The flags a category chooser was filled with, kept on it for a refill.
const char* const kCategoryFill = "cwCategoryFill";

struct CategoryFill {
  bool includeAccounts, transferPrefix, includeInvestments, openAccountsOnly, openCategoriesOnly;
};

void keepCategoryFill(QComboBox* popup, const CategoryFill& f) {
  popup->setProperty(kCategoryFill,
                     QVariantList{f.includeAccounts, f.transferPrefix, f.includeInvestments,
                                  f.openAccountsOnly, f.openCategoriesOnly});
}

CategoryFill categoryFillOf(const QComboBox* combo, bool includeAccounts) {
  const QVariantList kept = combo->property(kCategoryFill).toList();
  if (kept.size() != 5) return {includeAccounts, false, true, true, false};
  return {kept[0].toBool(), kept[1].toBool(), kept[2].toBool(), kept[3].toBool(), kept[4].toBool()};
}

bool sameTag(const QVariant& a, const QVariant& b) {
  bool aNumber = false, bNumber = false;
  const qlonglong x = a.toLongLong(&aNumber), y = b.toLongLong(&bNumber);
  if (aNumber && bNumber) return x == y;
  return a == b;
}

}  // namespace

void PopulateAccountPopup(QComboBox* popup, NameMap* nameMap, bool transferPrefix, bool,
                          bool includeInvestments, bool connectedOnly, bool openOnly,
                          bool topLevelOnly) {
  Data::CWDatabase* db = shell().MainDatabase();
  if (!db) return;
  const QList<Row> rows =
      accountRows(*db, transferPrefix, includeInvestments, connectedOnly, openOnly, topLevelOnly);
  addRows(popup, nameMap, rows);
  // Account names run long (a bank's, a sub-account's with its parent's): every account
  // chooser shows where one is cut and lists each whole.
  KeepChooserEntriesReadable(popup);
}

void PopulateCategoryPopup(QComboBox* popup, bool includeAccounts, NameMap* nameMap,
                           bool transferPrefix, bool includeInvestments, bool openAccountsOnly,
                           bool openCategoriesOnly) {
  if (popup)
    keepCategoryFill(popup, {includeAccounts, transferPrefix, includeInvestments, openAccountsOnly,
                             openCategoriesOnly});
  Data::CWDatabase* db = shell().MainDatabase();
  if (!db) return;
  QString sql = QStringLiteral("SELECT ID FROM Accounts WHERE " CW_IS_CATEGORY);
  if (openCategoriesOnly) sql += QStringLiteral(" AND (Closed = 0 or Closed IS NULL)");
  auto rs = db->SQLSelectSafe(sql);
  QList<Row> categories;
  categories.reserve(rs->RecordCount());
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
    categories.append({db->GenerateCategoryName(id), id});
  }
  rs->Close();
  // Everything is read and named before the first row is added: a failure adds nothing.
  QList<Row> accounts;
  if (includeAccounts)
    accounts = accountRows(*db, transferPrefix, includeInvestments, false, openAccountsOnly, false);
  sortRows(categories);
  addRows(popup, nameMap, accounts);
  addRows(popup, nameMap, categories);
}

int FirstListedAccountRow(const QComboBox* popup, const QList<qint64>& preferredTypes) {
  Data::CWDatabase* db = shell().MainDatabase();
  if (!popup || !db || popup->count() == 0) return -1;
  QList<qint64> ids;
  for (int row = 0; row < popup->count(); ++row) ids << popup->itemData(row).toLongLong();
  const QList<qint64> listed = Data::InListOrder(*db, ids);
  qint64 first = listed.value(0, -1);
  for (qint64 id : listed)
    if (preferredTypes.contains(db->GetAccountType(id))) {
      first = id;
      break;
    }
  return first == -1 ? -1 : int(GetPopupRowFromTag(popup, first));
}

void PopulateCurrencyPopup(QComboBox* popup) {
  Data::CWDatabase* db = shell().MainDatabase();
  if (!db) return;
  struct Currency {
    QString name, code;
    qint64 id;
  };
  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT * FROM Currencies"));
  QList<Currency> currencies;
  currencies.reserve(rs->RecordCount());
  for (; !rs->AfterLastRow(); rs->MoveNext())
    currencies.append({rs->Field(QStringLiteral("Name")).StringValue(),
                       rs->Field(QStringLiteral("Code")).StringValue(),
                       rs->Field(QStringLiteral("ID")).IntegerValue()});
  rs->Close();
  // In name order; the base currency has no place of its own.
  std::stable_sort(currencies.begin(), currencies.end(), [](const Currency& a, const Currency& b) {
    return Text::platformLess(a.name, b.name);
  });
  if (!popup) return;
  for (const Currency& c : currencies)
    UtilModule::AddRow(popup, c.name + QStringLiteral(" (") + c.code + QLatin1Char(')'), c.id);
}

qint64 GetPopupRowFromTag(const QComboBox* popup, const QVariant& value) {
  if (!popup) return -1;
  for (int i = 0; i < popup->count(); ++i)
    if (sameTag(popup->itemData(i), value)) return i;
  return -1;
}

qint64 GetPopupRowFromText(const QComboBox* popup, const QString& text) {
  if (!popup) return -1;
  for (int i = 0; i < popup->count(); ++i)
    if (Text::equals(popup->itemText(i), text)) return i;
  return -1;
}

bool ValidateCategoryCombo(QComboBox* combo, bool includeAccounts) {
  if (!combo) return false;
  if (combo->currentIndex() >= 0) return true;
  if (!YesNoAbout(Strings::kCategoryDoesNotExist(), CategoryToAddNote(combo->currentText()))) {
    combo->setEditText(QString());
    return false;
  }
  const CategoryFill fill = categoryFillOf(combo, includeAccounts);
  ItemWindowRequest request;
  request.itemId = QStringLiteral("-1");
  request.kind = UI::ItemKind::Category;
  request.text = combo->currentText().trimmed();
  for (bool first = true;; first = false) {
    const qint64 result = OpenItemWindow(request);
    if (result == 1) {
      if (!first) return true;  // the category recorded before stays selected
      combo->setEditText(QString());
      return false;
    }
    deleteAllRows(combo);
    PopulateCategoryPopup(combo, fill.includeAccounts, nullptr, fill.transferPrefix,
                          fill.includeInvestments, fill.openAccountsOnly, fill.openCategoriesOnly);
    combo->setCurrentIndex(int(GetPopupRowFromTag(combo, shell().LastAddedCategoryID())));
    request.text.clear();
    if (result != 2) return true;
  }
}

void PopulatePayeePopup(CustomComboBox* box, NameMap* names, bool openOnly,
                        qint64 includedPayeeId) {
  Data::CWDatabase* db = shell().MainDatabase();
  if (!db) return;
  Platform::Yielder yielder;

  // 1. The payees, in the order the file gives them. The map keeps one id per name (the one
  // read last); each row keeps its own.
  QString sql = QStringLiteral("SELECT ID, Name FROM Payees");
  if (openOnly) sql += QStringLiteral(" WHERE (Closed = 0 or Closed IS NULL)");
  auto rs = db->SQLSelectSafe(sql);
  NameMap map;
  QList<Row> listed;
  QSet<qint64> listedIds;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const Row row{rs->Field(QStringLiteral("Name")).StringValue(),
                  rs->Field(QStringLiteral("ID")).IntegerValue()};
    map.insert(row.text, row.id);
    listed.append(row);
    listedIds.insert(row.id);
    yielder.step();
  }
  rs->Close();

  // 2. The included payee, even when closed, unless its name is listed already. A payee that
  // no longer exists has no name to offer.
  auto isListed = [](const QList<Row>& rows, const QString& name) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const Row& r) { return Text::equals(r.text, name); });
  };
  QString includedName;
  if (includedPayeeId > 0) {
    includedName = db->GetPayeeName(includedPayeeId);
    if (!includedName.isEmpty() && !isListed(listed, includedName)) {
      listed.append({includedName, includedPayeeId});
      map.insert(includedName, includedPayeeId);
      listedIds.insert(includedPayeeId);
    }
  }

  // 3 and 4. Sorted; with more than 250 names only typing finds them all.
  sortRows(listed);
  const qsizetype n = listed.size();
  for (const Row& row : listed) {
    if (box) {
      if (n > 250) {
        box->AddRowSpecial(row.text, true, false);
      } else {
        box->AddRowSpecial(row.text, false, false);
        box->setItemData(box->count() - 1, row.id);
      }
    }
    if (names) names->insert(row.text, map.value(row.text));
    yielder.step();
  }
  if (!box || n <= 250) return;

  // 5. The drop-down: the 250 most recently used names (a transaction without payee takes a
  // place too), plus the included payee, each with the id of the payee it was used as.
  rs = db->SQLSelectSafe(
      QStringLiteral("SELECT PayeeID FROM Transactions ORDER BY TransactionDate DESC LIMIT 1000"));
  QList<Row> recent;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 id = rs->Field(QStringLiteral("PayeeID")).IntegerValue();
    const QString name = id > 0 ? db->GetPayeeName(id) : QString();
    if (!isListed(recent, name)) recent.append({name, id});
    yielder.step();
  }
  rs->Close();
  recent.resize(250);
  if (!includedName.isEmpty() && !isListed(recent, includedName))
    recent.append({includedName, includedPayeeId});
  sortRows(recent);
  for (const Row& row : recent) {
    // Not offered: the empty name, and a payee left out of the list (closed).
    if (row.text.isEmpty() || !listedIds.contains(row.id)) continue;
    box->AddRowSpecial(row.text, false, true);
    box->setItemData(box->count() - 1, row.id);
    yielder.step();
  }
}

void PopulateTagsTokenField(TokenField* field) {
  if (!field) return;
  field->ClearAvailableTokens();
  Data::CWDatabase* db = shell().MainDatabase();
  if (!db) return;
  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT * FROM Tags"));
  Platform::Yielder yielder;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    field->AddAvailableToken(std::make_shared<TokenClass>(
        QString::number(rs->Field(QStringLiteral("ID")).IntegerValue()),
        rs->Field(QStringLiteral("Name")).StringValue(), QColor(0, 0, 0)));
    yielder.step();
  }
}

}  // namespace UI

namespace UtilModule {

void AddRow(QComboBox* popup, const QString& text, const QVariant& tag) {
  if (!popup) return;
  UI::addChooserRow(popup, text);
  popup->setItemData(popup->count() - 1, tag);
}

}  // namespace UtilModule
