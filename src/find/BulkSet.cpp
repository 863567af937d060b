// The bulk-edit window and the bulk set of one field on the selected transactions of a list.
#include "find/BulkSet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/BulkEdits.h"
#include "data/CWDatabase.h"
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
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace {

QString fieldName(BulkWindow::Field field) {
  switch (field) {
    case BulkWindow::Field::Category:
      return Strings::kCategory();
    case BulkWindow::Field::Memo:
      return Strings::kMemo();
    case BulkWindow::Field::Number:
      return Strings::kNumber();
    case BulkWindow::Field::Payee:
      return Strings::kPayee();
    case BulkWindow::Field::Tags:
      return Strings::kTags();
    case BulkWindow::Field::Date:
      return Strings::kDate();
  }
  return QString();
}

// The row of the combo's text, or -1.
qint64 chosenId(CustomComboBox* combo) {
  UI::EnsureComboSelection(combo);
  const int row = combo->currentIndex();
  return row < 0 ? -1 : combo->itemData(row).toLongLong();
}

}  // namespace

BulkWindow::BulkWindow(Field field, QWidget* parent) : ButtonResultWindow(parent), mField(field) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(460, 105);
  setWindowTitle(UI::SmartTitleCase(Strings::kSet()) + QLatin1Char(' ') +
                 UI::SmartTitleCase(fieldName(field)));
  auto* label = new QLabel(UI::SmartTitleCase(fieldName(field)) + QLatin1Char(':'), this);
  label->setObjectName(QStringLiteral("FieldLabel"));
  label->setGeometry(20, 20, 90, 22);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const QRect at(118, 20, 322, 22);
  QWidget* input = nullptr;
  switch (field) {
    case Field::Date:
      DateField = new CustomDateControl(this);
      DateField->setGeometry(at.left(), at.top(), 140, 23);
      input = DateField;
      break;
    case Field::Memo:
    case Field::Number:
      TextField = new QLineEdit(this);
      TextField->setGeometry(at);
      input = TextField;
      break;
    case Field::Payee:
      PayeeCombo = new CustomComboBox(this);
      PayeeCombo->setGeometry(at);
      input = PayeeCombo;
      break;
    case Field::Category:
      CategoryCombo = new CustomComboBox(this);
      CategoryCombo->setGeometry(at);
      input = CategoryCombo;
      break;
    case Field::Tags:
      TagFieldContainer1 = new TagFieldContainer(this);
      TagFieldContainer1->setGeometry(at.adjusted(0, 0, 0, 3));
      input = TagFieldContainer1;
      break;
  }
  input->setObjectName(QStringLiteral("ValueField"));
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->move(width() - 20 - OKCancelButtonsContainer1->width(), 60);
  setTabOrder(input, OKCancelButtonsContainer1);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &BulkWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &QWidget::close);
}

void BulkWindow::Open() {
  if (DateField) {
    DateField->setDateValue(QDateTime(Platform::Clock::now().date(), QTime(0, 0)));
    DateField->SetFocus();
  }
  if (PayeeCombo) {
    UI::PopulatePayeePopup(PayeeCombo, nullptr, true, 0);
    PayeeCombo->setCurrentIndex(-1);
    PayeeCombo->setFocus();
  }
  if (CategoryCombo) {
    UI::PopulateCategoryPopup(CategoryCombo, true, nullptr, true, false, true, true);
    CategoryCombo->setCurrentIndex(-1);
    CategoryCombo->setFocus();
  }
  if (TextField) TextField->setFocus();
  if (TagFieldContainer1) TagFieldContainer1->TagField()->setFocus();
}

bool BulkWindow::AcceptValue() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return false;
  switch (mField) {
    case Field::Date:
      mDate = DateField->SafeDateValue().date();
      return mDate.isValid();
    case Field::Memo:
    case Field::Number:
      mText = TextField->text().trimmed();
      return true;
    case Field::Payee: {
      const QString name = PayeeCombo->currentText().trimmed();
      // A blank payee is a value too: the transactions then have none.
      if (name.isEmpty()) {
        mPayeeId = 0;
        return true;
      }
      mPayeeId = chosenId(PayeeCombo);
      // A payee typed that does not exist yet is created, as the entry form does.
      if (mPayeeId <= 0) mPayeeId = db->AddPayeeToDB(name, true);
      return mPayeeId > 0;
    }
    case Field::Category:
      // Blank: the transactions are left without a category.
      if (CategoryCombo->currentText().trimmed().isEmpty()) {
        mCategoryId = 0;
        return true;
      }
      if (!UI::ValidateCategoryCombo(CategoryCombo, true)) return false;
      mCategoryId = CategoryCombo->itemData(CategoryCombo->currentIndex()).toLongLong();
      return mCategoryId > 0;
    case Field::Tags: {
      TokenField* tags = TagFieldContainer1->TagField();
      tags->TriggerEnterKey();
      static const QRegularExpression token(QStringLiteral("</(-?\\d+)/>"));
      mTagIds.clear();
      for (auto it = token.globalMatch(tags->GetRawText()); it.hasNext();) {
        const QString id = it.next().captured(1);
        if (id.toLongLong() > 0 && !mTagIds.contains(id)) mTagIds << id;
      }
      return true;
    }
  }
  return false;
}

void BulkWindow::OKCancelButtonsContainer1_OKAction() {
  if (!AcceptValue()) return;
  ButtonResult = 0;
  close();
}

namespace UI {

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
    if (tag.isEmpty() || tag.contains(QLatin1String("reminder;"), Qt::CaseInsensitive)) continue;
    ids << tag;
  }
  if (ids.isEmpty()) return result;

  using Field = BulkWindow::Field;
  const Field field = category ? Field::Category
                      : memo   ? Field::Memo
                      : number ? Field::Number
                      : payee  ? Field::Payee
                      : tags   ? Field::Tags
                               : Field::Date;
  if (!(category || memo || number || payee || tags || date)) return result;
  auto* window = new BulkWindow(field);
  const QPointer<BulkWindow> owned(window);
  const qint64 answer = UI::OpenWindow(window, true, false, nullptr);
  if (answer == 0 && owned) {
    const BulkWindow& w = *owned;
    switch (field) {
      case Field::Category:
        Data::SetBulkTransactionCategory(*db, w.mCategoryId, ids);
        break;
      case Field::Memo:
        Data::SetBulkTransactionMemo(*db, w.mText, ids);
        break;
      case Field::Number:
        Data::SetBulkTransactionNumber(*db, w.mText, ids);
        break;
      case Field::Payee:
        Data::SetBulkTransactionPayee(*db, w.mPayeeId, ids);
        break;
      case Field::Tags:
        Data::SetBulkTransactionTags(*db, w.mTagIds, ids);
        break;
      case Field::Date:
        Data::SetBulkTransactionDate(*db, w.mDate, ids);
        break;
    }
    result.changed = true;
    result.ids = ids;
    app().PlayCashRegisterSound();
  }
  delete owned.data();
  return result;
}

}  // namespace UI
