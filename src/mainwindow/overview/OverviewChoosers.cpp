/*
 * Lets the user tick accounts or categories in a dialog and stores the choice. Each chooser reads
 * its rows, closes the record set, builds captions with their present ticks and hands them to
 * runChooser together with a store callback. On OK the dialog splits the ids into ticked and
 * unticked and runs that callback; the cash flow chooser saves the ticked ids, the category
 * chooser the unticked ones plus its extra box. Both return true only when the store went through.
 */
#include "mainwindow/overview/OverviewChoosers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "mainwindow/overview/OverviewFigures.h"
#include "ui/AmountFormat.h"
#include "ui/ButtonResultWindow.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"

namespace Overview {

namespace {

// One line of the list; the id travels in the item's user data, so the caption need not be unique.
struct Entry {
  qint64 id;
  QString caption;
  bool ticked;
};

// The shared dialog: the entries as ticks, an optional extra box, and OK running the store;
// a store that raises keeps the dialog open (the failure has been shown).
bool runChooser(
    const QString& title, const QString& objectName, const std::vector<Entry>& entries,
    QCheckBox* extra,
    const std::function<void(const QList<qint64>& ticked, const QList<qint64>& unticked)>& store) {
  auto* dialog = new ButtonResultWindow();
  // Becomes null if the dialog is destroyed while it is open, which makes the delete after
  // OpenWindow harmless in either case.
  const QPointer<ButtonResultWindow> owned(dialog);
  dialog->setObjectName(objectName);
  dialog->setWindowTitle(title);
  auto* layout = new QVBoxLayout(dialog);
  auto* list = new QListWidget(dialog);
  list->setObjectName(QStringLiteral("AccountList"));
  list->setMinimumSize(410, 315);
  for (const Entry& e : entries) {
    auto* item = new QListWidgetItem(e.caption, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(e.ticked ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, QVariant::fromValue(e.id));
  }
  layout->addWidget(list);
  if (extra) {
    // The box arrives without a parent; from here the dialog owns it and destroys it with itself.
    extra->setParent(dialog);
    layout->addWidget(extra);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->setObjectName(QStringLiteral("Buttons"));
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, [dialog] {
    dialog->ButtonResult = 1;
    dialog->close();
  });
  // The capture copies the store callback and the widget pointers, so the handler does not depend
  // on this function's reference parameters.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [=] {
    QList<qint64> ticked, unticked;
    // Each entry lands in exactly one of the two lists, in the order shown.
    for (int i = 0; i < list->count(); ++i)
      (list->item(i)->checkState() == Qt::Checked ? ticked : unticked)
          << list->item(i)->data(Qt::UserRole).toLongLong();
    try {
      // The result is set only after the store returns: an exception skips both the 0 and the
      // close.
      store(ticked, unticked);
      dialog->ButtonResult = 0;
      dialog->close();
    } catch (const Data::CWDatabaseException&) {
      // Shown by the database layer; the transaction was rolled back, the ticks stay.
    }
  });
  // The result is copied out before the dialog is deleted. Zero is what the OK handler sets, 1
  // what Cancel sets.
  const qint64 result = UI::OpenWindow(dialog, true, false, nullptr);
  delete owned.data();
  return result == 0;
}

}  // namespace

bool ChooseCashFlowAccounts(Data::CWDatabase& db) {
  std::vector<Entry> entries;
  auto rs = db.SQLSelectSafe(QStringLiteral(
      "SELECT ID, IncludeInCashFlow FROM Accounts WHERE " CW_NOT_CATEGORY " ORDER BY UPPER(Name)"));
  // The rows are copied and the record set closed before GenerateAccountName uses the same
  // database for the captions.
  std::vector<std::pair<qint64, bool>> rows;
  for (; !rs->AfterLastRow(); rs->MoveNext())
    rows.push_back({rs->Field(QStringLiteral("ID")).IntegerValue(),
                    rs->Field(QStringLiteral("IncludeInCashFlow")).BooleanValue()});
  rs->Close();
  for (const auto& [id, ticked] : rows)
    entries.push_back({id, db.GenerateAccountName(id, false), ticked});
  return runChooser(UI::SmartTitleCase(Strings::kChooseAccounts()),
                    QStringLiteral("winChooseAccounts"), entries, nullptr,
                    [&db](const QList<qint64>& ticked, const QList<qint64>&) {
                      SaveCashFlowAccounts(db, ticked);
                    });
}

bool ChooseOverviewCategories(Data::CWDatabase& db) {
  std::vector<Entry> categories, accounts;
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT ID, Type, PlaidLastDate FROM Accounts ORDER BY UPPER(Name)"));
  struct Row {
    qint64 id;
    bool category, hidden;
  };
  std::vector<Row> rows;
  // Type 10 marks a category; any other type is listed as a transfer account. The flag read from
  // PlaidLastDate is treated as hidden, so a row's tick is its inverse.
  for (; !rs->AfterLastRow(); rs->MoveNext())
    rows.push_back({rs->Field(QStringLiteral("ID")).IntegerValue(),
                    rs->Field(QStringLiteral("Type")).IntegerValue() == 10,
                    rs->Field(QStringLiteral("PlaidLastDate")).BooleanValue()});
  rs->Close();
  for (const Row& r : rows) {
    if (r.category)
      categories.push_back({r.id, db.GenerateAccountName(r.id, true), !r.hidden});
    else
      accounts.push_back(
          {r.id, UI::GetTransferCategoryPrefix() + db.GenerateAccountName(r.id, true), !r.hidden});
  }
  // Categories are sorted again by their generated captions, which can order differently from the
  // bare Name used in the query. Accounts keep the query's order and follow after all categories.
  std::sort(categories.begin(), categories.end(), [](const Entry& a, const Entry& b) {
    return a.caption.compare(b.caption, Qt::CaseInsensitive) < 0;
  });
  categories.insert(categories.end(), accounts.begin(), accounts.end());
  // Stays unticked when the settings row with ID 1 does not exist.
  bool exclude = false;
  rs = db.SQLSelectSafe(
      QStringLiteral("SELECT OverviewExcludeTransfers FROM Hollenmark WHERE ID = 1"));
  if (!rs->AfterLastRow())
    exclude = rs->Field(QStringLiteral("OverviewExcludeTransfers")).BooleanValue();
  rs->Close();
  auto* excludeBox = new QCheckBox(Strings::kExcludeTransfers());
  excludeBox->setObjectName(QStringLiteral("chkExcludeTransfers"));
  excludeBox->setChecked(exclude);
  // The callback reads the box when OK is pressed, while the dialog still holds it. excludeBox
  // must not be used once runChooser has returned, because the dialog has been deleted with it.
  return runChooser(UI::SmartTitleCase(Strings::kChooseCategories()),
                    QStringLiteral("winChooseCategories"), categories, excludeBox,
                    [&db, excludeBox](const QList<qint64>&, const QList<qint64>& unticked) {
                      SaveOverviewCategories(db, unticked, excludeBox->isChecked());
                    });
}

}  // namespace Overview
