// The bulk-edit window and the bulk set of one field on the selected transactions of a list.
#include "find/BulkSet.h"

#include <QLineEdit>
#include <QPointer>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/BulkEdits.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/DateTexts.h"
#include "ui/ListUtilities.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"
#include "ui/dialogs/NumberItemsWindows.h"

namespace {

using Kind = BulkWindow::FieldKind;

QString fieldName(Kind type) {
  switch (type) {
    case Kind::Memo:
      return Strings::kMemo();
    case Kind::Payee:
      return Strings::kPayee();
    case Kind::Category:
      return Strings::kCategory();
    case Kind::Number:
      return Strings::kNumber();
    case Kind::Tags:
      return Strings::kTags();
    case Kind::Date:
      return Strings::kDate();
  }
  return QString();
}

constexpr int kValueTop = 38;

// Only 1 takes the singular: 0 and 2 give "0 transactions" and "2 transactions". Both words are
// looked up in BulkWindow's translation context.
QString counted(int n, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(n).arg(BulkWindow::tr(n == 1 ? one : many));
}

}  // namespace

namespace UI {

QString BulkSetMessage(BulkWindow::FieldKind type, const Data::BulkEditResult& r) {
  using Data::BulkEditLeft;
  if (r.left.isEmpty()) return QString();
  // When missing rates are the only reason, a single message with the count is enough: three
  // transfers left for want of a rate, and nothing else left, end here.
  const int needsRate = r.leftFor(BulkEditLeft::NeedsRate);
  // Transfers that lack a rate alone have their own word.
  if (needsRate == r.left.size())
    return Strings::kBulkEditLeftTransfersWithoutRate().arg(needsRate);
  // With 3 set and 5 chosen this reads "3 of 5 transactions"; the plural goes by the number
  // chosen, not the number set.
  const QString of = QString::number(r.set.size()) + BulkWindow::tr(" of ") +
                     counted(r.chosen(), "transaction", "transactions");
  QString text;
  switch (type) {
    case Kind::Category:
      text = BulkWindow::tr("The category was set on %1.").arg(of);
      break;
    case Kind::Tags:
      text = BulkWindow::tr("The tags were set on %1.").arg(of);
      break;
    case Kind::Number:
      text = BulkWindow::tr("The number was set on %1.").arg(of);
      break;
    case Kind::Payee:
      text = BulkWindow::tr("The payee was set on %1.").arg(of);
      break;
    case Kind::Memo:
    case Kind::Date:
      break;
  }
  text += QStringLiteral("\n\n") + BulkWindow::tr("Left unchanged:");
  // A count of 0 is false in these conditions, so a reason that held nothing back adds no line to
  // the message.
  if (const int splits = r.leftFor(BulkEditLeft::Split))
    text += QLatin1Char('\n') + counted(splits, "split transaction", "split transactions") +
            (type == Kind::Tags
                 ? BulkWindow::tr(": the tags of a split transaction are on its split lines; "
                                  "change them in the split editor.")
                 : BulkWindow::tr(": the categories of a split transaction are on its split "
                                  "lines; change them in the split editor."));
  if (const int investments = r.leftFor(BulkEditLeft::Investment))
    text += QLatin1Char('\n') +
            counted(investments, "investment transaction", "investment transactions") +
            BulkWindow::tr(": an investment transaction is changed in its own window.");
  if (const int ownAccount = r.leftFor(BulkEditLeft::OwnAccount))
    text += QLatin1Char('\n') +
            counted(ownAccount, "transaction of the chosen account",
                    "transactions of the chosen account") +
            BulkWindow::tr(": an account cannot transfer to itself.");
  // Reached only when transfers without a rate are mixed with another reason, as the case of that
  // reason alone returned above.
  if (needsRate > 0)
    text += QLatin1Char('\n') +
            counted(needsRate, "transfer to an account in another currency",
                    "transfers to an account in another currency") +
            BulkWindow::tr(": it needs an exchange rate.");
  return text;
}

// Collects the reasons first, then picks one of three forms: nothing set, all set, or some set.
// Three set and two splits left out of five chosen give "The category was set on 3 of 5
// transactions; left unchanged: 2 split transactions."
QString BulkSetDone(BulkWindow::FieldKind type, const Data::BulkEditResult& r) {
  using Data::BulkEditLeft;
  QStringList reasons;
  if (const int n = r.leftFor(BulkEditLeft::Split))
    reasons << counted(n, "split transaction", "split transactions");
  if (const int n = r.leftFor(BulkEditLeft::Investment))
    reasons << counted(n, "investment transaction", "investment transactions");
  if (const int n = r.leftFor(BulkEditLeft::OwnAccount))
    reasons << counted(n, "transaction of the chosen account",
                       "transactions of the chosen account");
  if (const int n = r.leftFor(BulkEditLeft::NeedsRate))
    reasons << counted(n, "transfer without an exchange rate",
                       "transfers without an exchange rate");
  const QString why = reasons.join(QStringLiteral(", "));
  if (r.set.isEmpty()) {
    if (reasons.isEmpty()) return BulkWindow::tr("Nothing was changed.");
    return BulkWindow::tr("Nothing was changed; left unchanged: %1.").arg(why);
  }
  const QString count = r.left.isEmpty() ? counted(int(r.set.size()), "transaction", "transactions")
                                         : QString::number(r.set.size()) + BulkWindow::tr(" of ") +
                                               counted(r.chosen(), "transaction", "transactions");
  QString text;
  switch (type) {
    case Kind::Category:
      text = BulkWindow::tr("The category was set on %1").arg(count);
      break;
    case Kind::Tags:
      text = BulkWindow::tr("The tags were set on %1").arg(count);
      break;
    case Kind::Number:
      text = BulkWindow::tr("The number was set on %1").arg(count);
      break;
    case Kind::Payee:
      text = BulkWindow::tr("The payee was set on %1").arg(count);
      break;
    case Kind::Memo:
      text = BulkWindow::tr("The memo was set on %1").arg(count);
      break;
    case Kind::Date:
      text = BulkWindow::tr("The date was set on %1").arg(count);
      break;
  }
  if (!reasons.isEmpty()) text += BulkWindow::tr("; left unchanged: %1").arg(why);
  return text + QLatin1Char('.');
}

QString BulkSetNoTransaction() {
  return BulkWindow::tr("Nothing was changed: no transaction is selected.");
}

}  // namespace UI

// Builds the controls of every kind and then shows the one for the given kind, so the other
// methods can touch any of them without a null check. The kind is const: a window serves one field
// for its whole life.
BulkWindow::BulkWindow(FieldKind type, QWidget* parent)
    : ButtonResultWindow(parent), Type_(type) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // The dialog ends at 128, so the combo at 168, the tags at 213 and the date at 250 lie below its
  // edge until the chosen one is moved up to kValueTop.
  setFixedSize(554, 128);
  FieldLabel = new ColonLabel(QString(), this);
  FieldLabel->setGeometry(20, 14, 518, 20);
  Field = new QLineEdit(this);
  Field->setGeometry(20, kValueTop, 518, 22);
  Combo = new CategoryComboBox(this);
  Combo->setGeometry(20, 168, 518, 20);
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->move(317, 83);
  TagFieldContainer1 = new TagFieldContainer(this);
  TagFieldContainer1->setGeometry(20, 213, 514, 25);
  CustomDateControl1 = new CustomDateControl(this);
  CustomDateControl1->setGeometry(20, 250, 518, 23);
  // OK refuses a date that does not exist, and says so.
  CustomDateControl1->setKeepsImpossibleText(true);
  const struct {
    QWidget* w;
    const char* name;
  } names[] = {{FieldLabel, "FieldLabel"},
               {Field, "Field"},
               {Combo, "Combo"},
               {OKCancelButtonsContainer1, "OKCancelButtonsContainer1"},
               {TagFieldContainer1, "TagFieldContainer1"},
               {CustomDateControl1, "CustomDateControl1"}};
  for (const auto& n : names) n.w->setObjectName(QLatin1String(n.name));
  setTabOrder(Field, Combo);
  setTabOrder(Combo, OKCancelButtonsContainer1->OKButton());
  setTabOrder(OKCancelButtonsContainer1->OKButton(), OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), TagFieldContainer1->TagField());
  setTabOrder(TagFieldContainer1->TagField(), CustomDateControl1);

  // Only the chosen field's control is shown, directly under the label. The date control is
  // hidden too in the other modes, so that Tab never lands on a control out of sight.
  const QString word = fieldName(type);
  FieldLabel->setText(word);  // the label adds its ":" when it opens
  setWindowTitle(UI::SmartTitleCase(Strings::kSet()) + QLatin1Char(' ') + UI::SmartTitleCase(word));
  Field->setVisible(type == Kind::Memo);
  Combo->setVisible(type == Kind::Payee || type == Kind::Category || type == Kind::Number);
  TagFieldContainer1->setVisible(type == Kind::Tags);
  CustomDateControl1->setVisible(type == Kind::Date);
  // isVisibleTo asks whether the combo would show once the dialog does; isVisible would still be
  // false here, as the dialog has not been shown.
  if (Combo->isVisibleTo(this)) Combo->move(20, kValueTop);
  // The dialog's height of 128, less 38 above the field and 25 for the field itself, leaves 65
  // pixels for the suggestions.
  if (type == Kind::Tags) {
    TagFieldContainer1->move(20, kValueTop);
    // The suggestion list ends at the bottom of the dialog.
    TagFieldContainer1->TagField()->AutoCompleteBoxHeight =
        height() - kValueTop - TagFieldContainer1->height();
  }
  if (type == Kind::Date) CustomDateControl1->move(20, kValueTop);

  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &BulkWindow::OKCancelButtonsContainer1_OKAction);
  // Cancel closes without touching ButtonResult, so the caller does not see the 0 that OK sets and
  // writes nothing.
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &QWidget::close);
}

// Must run before the window is opened, and once per window: the number presets are added without
// clearing the combo, so a second call would list them twice. Without an open file the controls
// stay as built.
void BulkWindow::Initialize() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  switch (Type_) {
    case Kind::Category:
      UI::PopulateCategoryPopup(Combo, true, nullptr, true, true, true, false);
      break;
    case Kind::Payee:
      UI::PopulatePayeePopup(Combo, nullptr, false, -1);
      break;
    case Kind::Number:
      // The presets the find window's Number chooser offers; any number may still be typed.
      for (const QString& preset : NumberItemsList::storedPresets(*db)) Combo->AddRow(preset);
      break;
    case Kind::Date:
      CustomDateControl1->setDateValue(QDateTime(Platform::Clock::now().date(), QTime(0, 0)));
      break;
    case Kind::Memo:
    case Kind::Tags:
      break;
  }
  // Filling can leave a row current. With no row and no text, a combo the user does not touch
  // reads as blank, which AcceptValue takes as a wish for no payee, category or number.
  Combo->setCurrentIndex(-1);
  Combo->setEditText(QString());
}

void BulkWindow::Open() {
  if (Combo->isVisibleTo(this))
    Combo->setFocus();
  else if (Field->isVisibleTo(this))
    Field->setFocus();
  else if (TagFieldContainer1->isVisibleTo(this))
    TagFieldContainer1->TagField()->setFocus();
  else
    CustomDateControl1->SetFocus();
}

// Must come before SelectedTokens is read: a tag typed but not yet ended with Enter would
// otherwise be missing from the value. It is called in every mode, not only for tags.
void BulkWindow::FinishTagEntry() {
  TokenField* tags = TagFieldContainer1->TagField();
  tags->TriggerEnterKey();
  tags->HideAutoCompleteBox();
}

// Also runs after OK has already taken the value. Tokens made here on Cancel go unused, since the
// caller looks at the window's values only when the answer is 0.
bool BulkWindow::Event_CancelClose() {
  FinishTagEntry();
  return false;
}

// Moves the control's content into the member that belongs to Type_ and answers whether OK may
// close the window. A refusal leaves the dialog open for another try, so ID goes back to 0 and
// TagIDs is emptied before they are filled. A new payee is added to the file here, before any
// transaction changes.
bool BulkWindow::AcceptValue() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return false;
  FinishTagEntry();
  const QString typed = Combo->currentText().trimmed();
  switch (Type_) {
    case Kind::Memo:
      Text_ = Field->text().trimmed();
      return true;
    case Kind::Number:
      Text_ = typed;
      return true;
    case Kind::Category:
      // Blank: the transactions are left without a category.
      ID = 0;
      if (typed.isEmpty()) return true;
      UI::EnsureComboSelection(Combo);
      if (!UI::ValidateCategoryCombo(Combo, true)) return false;
      ID = Combo->itemData(Combo->currentIndex()).toLongLong();
      return true;
    case Kind::Payee: {
      // A blank payee is a value too: the transactions then have none.
      ID = 0;
      if (typed.isEmpty()) return true;
      UI::EnsureComboSelection(Combo);
      if (Combo->currentIndex() < 0) {
        // A payee typed that is not listed is looked up without regard to case, or added.
        const QString asTyped = Combo->currentText();
        const qint64 id = db->AddPayeeToDB(typed, true);
        if (id == -1) return false;
        // The new row carries the payee's id as its data, so the read below works alike for listed
        // and added payees.
        Combo->AddRow(asTyped);
        Combo->setItemData(Combo->count() - 1, id);
        Combo->setCurrentIndex(Combo->count() - 1);
      }
      ID = Combo->itemData(Combo->currentIndex()).toLongLong();
      return true;
    }
    case Kind::Tags:
      // Keeps the order of the tokens and takes each tag once: 4, 7, 4 gives 4, 7. No tokens give
      // an empty list, which is accepted.
      TagIDs.clear();
      for (const TokenPtr& token : TagFieldContainer1->TagField()->SelectedTokens())
        if (token && !TagIDs.contains(token->tag)) TagIDs << token->tag;
      return true;
    case Kind::Date:
      if (!CustomDateControl1->ConfirmDateExists()) return false;
      TransactionDate = CustomDateControl1->SafeDateValue().date();
      return TransactionDate.isValid();
  }
  return false;
}

void BulkWindow::OKCancelButtonsContainer1_OKAction() {
  if (!AcceptValue()) return;
  ButtonResult = 0;
  close();
}

namespace UI {

// Runs the whole command: collects the ids from the selected rows, asks for the value in a
// BulkWindow, writes it through the setter of that field and reports. The result's changed stays
// false on every way out but a completed write, so the caller can tell from it whether a refresh
// is due.
BulkSetResult OpenSetBulkWindow(CustomListBox& list, bool category, bool memo, bool number,
                                bool payee, bool tags, bool date, bool findResults) {
  Q_UNUSED(findResults);
  BulkSetResult result;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return result;
  if (list.SelCount() == 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return result;
  }
  QStringList ids;
  for (int r = 0; r < list.RowCount(); ++r) {
    if (!list.Selected(r)) continue;
    const QString tag = list.RowTagRef(r).toString();
    // Reminder rows are known by their tag: "Reminder;5" is passed over in any letter case, while
    // "5" is kept as a transaction id.
    if (tag.isEmpty() || tag.contains(QLatin1String("reminder;"), Qt::CaseInsensitive)) continue;
    ids << tag;
  }
  if (ids.isEmpty()) {
    result.done = BulkSetNoTransaction();
    return result;
  }

  // Needed because the chain below falls through to Date: without it a call with no flag set would
  // ask for a date. If several are set, the first in the chain wins.
  if (!(category || memo || number || payee || tags || date)) return result;
  using Kind = BulkWindow::FieldKind;
  const Kind type = category ? Kind::Category
                    : memo   ? Kind::Memo
                    : number ? Kind::Number
                    : payee  ? Kind::Payee
                    : tags   ? Kind::Tags
                             : Kind::Date;
  auto* window = new BulkWindow(type);
  // The window could be destroyed while its modal loop runs; the pointer then turns null, the
  // answer is dropped and the delete at the end does nothing.
  const QPointer<BulkWindow> owned(window);
  try {
    window->Initialize();
  } catch (const Data::CWDatabaseException&) {
    delete window;  // reported by the wrapper; nothing is asked
    return result;
  }
  const qint64 answer = UI::OpenWindow(window, true, false, nullptr);
  if (answer == 0 && owned) {
    const BulkWindow& w = *owned;
    Data::BulkEditResult edit;
    switch (type) {
      case Kind::Category:
        edit = Data::SetBulkTransactionCategory(*db, w.ID, ids);
        break;
      case Kind::Memo:
        edit = Data::SetBulkTransactionMemo(*db, w.Text_, ids);
        break;
      case Kind::Number:
        edit = Data::SetBulkTransactionNumber(*db, w.Text_, ids);
        break;
      case Kind::Payee:
        edit = Data::SetBulkTransactionPayee(*db, w.ID, ids);
        break;
      case Kind::Tags:
        edit = Data::SetBulkTransactionTags(*db, w.TagIDs, ids);
        break;
      case Kind::Date:
        edit = Data::SetBulkTransactionDate(*db, w.TransactionDate, ids);
        break;
    }
    // A failure has been shown and nothing of it stays.
    if (edit.written) {
      result.changed = true;
      // These are all the ids given to the setter, including transactions it left unchanged: with
      // 5 chosen and 2 left, ids holds 5, so the caller can refresh them all.
      result.ids = ids;
      result.done = BulkSetDone(type, edit);
      app().PlayCashRegisterSound();
      // The box appears only when something was left unchanged; a full success is told through
      // done alone.
      const QString text = BulkSetMessage(type, edit);
      if (!text.isEmpty()) Platform::msgBox(text);
    }
  }
  delete owned.data();
  return result;
}

}  // namespace UI
