// The part of the transaction and investment forms that is the same in both.
#include "transactions/EditorForm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QStyleOptionComboBox>
#include <QStyle>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "data/preferences/Preferences.h"
#include "transactions/InlineForm.h"
#include "ui/ButtonResultWindow.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/register/RegisterFill.h"

EditorForm::EditorForm(const Transactions::EditorArgs& args, ButtonResultWindow* host)
    : QWidget(host) {
  mItemId = args.itemId;
  mAccountID = args.accountId;
  mViewingAccountID = args.viewingAccountId;
  mCleared = args.cleared;
  mList = args.list;
  mParent = args.parent;
  mScrollRow = args.scrollRow;
  mInline = args.isInline;
  mContainerParent = host;
  mColumn = args.column;
}

EditorForm::~EditorForm() = default;

void EditorForm::chainTabOrder(std::initializer_list<QWidget*> order) {
  for (auto it = order.begin(); it != order.end() && it + 1 != order.end(); ++it)
    setTabOrder(*it, *(it + 1));
}

void EditorForm::toggleSeeThrough(std::initializer_list<QWidget*> fields) {
  Transactions::SeeThroughParts parts;
  parts.fields = fields;
  parts.accountLabel = static_cast<QWidget*>(AccountLabel);
  parts.accountPopup = static_cast<QWidget*>(AccountPopup);
  parts.rateLabel = static_cast<QWidget*>(RateLabel);
  parts.rateField = static_cast<QWidget*>(RateField);
  parts.reconciledLabel = static_cast<QWidget*>(ReconciledLabel);
  parts.clearedBox = static_cast<QWidget*>(ClearedBox);
  Transactions::ToggleSeeThrough(mContainerParent, this, parts, mInline, mSeeThrough);
}

std::optional<Transactions::InlineLayoutResult> EditorForm::layOverRow() {
  if (!mInline || !mList || !mContainerParent) return std::nullopt;
  const int sorted = mList->SortedColumn();
  const Transactions::InlineStrip strip =
      Transactions::StripFor(mItemId.trimmed() == QStringLiteral("-1"), sorted,
                             sorted >= 0 && mList->ColumnSortDirection(sorted) == -1);
  // With the form off the register's date column makes room for the whole date (the register's
  // column rule); with it on, entries open in the form and the column keeps its width.
  const int dateLeast = Preferences::UseTransactionForm ? 0 : TransactionDate->LeastWidth();
  // The field within its column, which the number's field follows: the column holds it while
  // the entry is open.
  UI::HoldEntryDate(*mList, dateLeast > 0 ? dateLeast + 2 : 0);
  Transactions::InlineLayoutResult r = Transactions::LayoutOverList(
      *mList, *mContainerParent, mScrollRow, strip, dateLeast, mInlineHeights);
  if (r.deferred) return std::nullopt;
  mContainerParent->setGeometry(r.frame);
  setGeometry(0, 0, r.frame.width(), r.frame.height());
  return r;
}

// A field's width for the widest text it offers (an action, a security, a payee, a category), its frame
// and drop-down button included, in the font it has: what the column under it holds while the
// entry is open.
int EditorForm::widestFieldWidth(const QComboBox& combo) {
  const QFontMetrics metrics(combo.font());
  int text = 0;
  for (int i = 0; i < combo.count(); ++i)
    text = std::max(text, metrics.horizontalAdvance(combo.itemText(i)));
  return fieldChrome(combo) + text;
}

int EditorForm::fieldChrome(const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = true;
  option.subControls = QStyle::SC_ComboBoxEditField;
  constexpr int kProbe = 400;
  option.rect = QRect(0, 0, kProbe, std::max(combo.height(), combo.sizeHint().height()));
  const int edit =
      combo.style()
          ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
          .width();
  // The line edit's own: 2 points each side of its text, its text margins, and the cursor.
  const QMargins margins = combo.lineEdit() ? combo.lineEdit()->textMargins() : QMargins();
  return kProbe - edit + 2 * 2 + margins.left() + margins.right() + 1;
}

QFont EditorForm::setInlineFonts(std::initializer_list<QWidget*> fields) {
  QFont small = font();
  small.setPointSizeF(std::max(8.0, small.pointSizeF() - 2));
  mInlineFields = {TransactionDate};
  for (QWidget* w : fields) {
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))
      w->setFont(small);
    else
      mInlineFields.append(w);
  }
  fitInlineFields();
  for (QWidget* w : std::initializer_list<QWidget*>{RecordButtonsContainer1->RecordButton(),
                                                    RecordButtonsContainer1->AddMoreButton(),
                                                    RecordButtonsContainer1->CancelButton()})
    w->setFont(small);
  return small;
}

void EditorForm::fitInlineFields() {
  if (!mList) return;
  const QFont font = Transactions::InlineFieldFont(
      mList->listFont(), mList->HasCustomTextSize ? int(mList->CustomTextSize) : 0);
  const int line = QFontMetrics(font).height();
  const int rowHeight = mList->RowHeight();
  mInlineHeights.date = Transactions::InlineFieldHeight(23, line, rowHeight);
  mInlineHeights.field = Transactions::InlineFieldHeight(22, line, rowHeight);
  for (QWidget* w : std::as_const(mInlineFields)) {
    w->setFont(font);
    w->resize(w->width(), w == TransactionDate ? mInlineHeights.date : mInlineHeights.field);
  }
}

void EditorForm::narrowRecordButtons() {
  CustomPushButton* record = RecordButtonsContainer1->RecordButton();
  const int d = record->width() - 90;
  auto narrow = [](QWidget* b, int by) { b->setGeometry(b->x() + by, b->y(), 90, b->height()); };
  narrow(record, d);
  narrow(RecordButtonsContainer1->CancelButton(), 2 * d);
  narrow(RecordButtonsContainer1->AddMoreButton(), 3 * d);
}
