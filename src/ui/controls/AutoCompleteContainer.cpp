// The suggestion popup: its list, the pointer following, its keys and its focus check.
#include "ui/controls/AutoCompleteContainer.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include "platform/listbox/KeyText.h"
#include "ui/ThemeColours.h"
#include "ui/controls/AutoCompleteTextfield.h"

namespace {

// A row draws its text this far in from its left and keeps this much at its right.
constexpr int kTextLeft = 20, kTextRight = 2;
// The panel's margins round its list: 2 on the left, 3 on the right.
constexpr int kMarginsAcross = 5;

// Rows drawn in the system's selected-row colours, the text 20 points in from the left.
class SuggestionDelegate : public QStyledItemDelegate {
 public:
  SuggestionDelegate(const int* rowHeight, QObject* parent)
      : QStyledItemDelegate(parent), mRowHeight(rowHeight) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), *mRowHeight);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    if (selected) painter->fillRect(option.rect, OSTheme::GetHighlightColor());
    painter->setFont(option.font);
    painter->setPen(selected ? OSTheme::GetHighlightTextColor()
                             : option.palette.color(QPalette::Text));
    const QRect textRect = option.rect.adjusted(kTextLeft, 0, -kTextRight, 0);
    const QString text =
        option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
  }

 private:
  const int* mRowHeight;
};

}  // namespace

AutoComplete_Container::AutoComplete_Container(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_NoSystemBackground);
  resize(200, 216);
  AC_Listbox = new QListWidget(this);
  AC_Listbox->setObjectName(QStringLiteral("AC_Listbox"));
  AC_Listbox->setGeometry(2, 2, 195, 212);
  AC_Listbox->setSelectionMode(QAbstractItemView::SingleSelection);
  AC_Listbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  AC_Listbox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  AC_Listbox->setAttribute(Qt::WA_MacShowFocusRect, false);
  AC_Listbox->setFocusPolicy(Qt::StrongFocus);
  AC_Listbox->setUniformItemSizes(true);
  AC_Listbox->setMouseTracking(true);
  AC_Listbox->setItemDelegate(new SuggestionDelegate(&mRowHeight, AC_Listbox));
  AC_Listbox->installEventFilter(this);
  AC_Listbox->viewport()->installEventFilter(this);
  connect(AC_Listbox, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { UserSelected(AC_Listbox->row(item)); });
  hide();
}

void AutoComplete_Container::resizeEvent(QResizeEvent* event) {
  // The list keeps its margins of 2, 2, 3 and 2 points.
  AC_Listbox->setGeometry(2, 2, width() - 5, height() - 4);
  QWidget::resizeEvent(event);
}

void AutoComplete_Container::DeleteAllRows() { AC_Listbox->clear(); }

void AutoComplete_Container::AddRow(const QString& text) { new QListWidgetItem(text, AC_Listbox); }

int AutoComplete_Container::RoomBesideText() const {
  return kTextLeft + kTextRight + 2 * AC_Listbox->frameWidth() + kMarginsAcross;
}

void AutoComplete_Container::useSmallSystemFont() {
  // Each search asks again; made smaller more than once, the list would shrink with each key.
  if (mSmallFont) return;
  mSmallFont = true;
  QFont small = AC_Listbox->font();
  small.setPointSizeF(small.pointSizeF() > 0 ? small.pointSizeF() * 0.85 : 10);
  AC_Listbox->setFont(small);
  mRowHeight = 18;
}

void AutoComplete_Container::UserSelected(qint64 row) {
  AutoCompleteTextfield_Class* field = pAutoCompleteTextField;
  if (!field) return;
  QString choice;
  bool chosen = false;
  if (row >= 0 && row < AC_Listbox->count()) {
    choice = AC_Listbox->item(int(row))->text();
    chosen = true;
  } else if (row == -1 && AC_Listbox->count() == 1) {
    choice = AC_Listbox->item(0)->text();
    chosen = true;
  }
  if (chosen) field->SetText(choice);
  field->SetCursorToEnd();
  hide();
}

void AutoComplete_Container::UserCanceled(bool refocus) {
  if (refocus && pAutoCompleteTextField) pAutoCompleteTextField->SetCursorToEnd();
  hide();
}

void AutoComplete_Container::foo2() {
  AutoCompleteTextfield_Class* field = pAutoCompleteTextField;
  if (!field || !window()) return;
  QWidget* focus = window()->focusWidget();
  if (focus != field && !field->isAncestorOf(focus)) UserCanceled(false);
}

bool AutoComplete_Container::listKeyDown(QKeyEvent* event) {
  switch (Platform::keyCode(Platform::keyText(event))) {
    case Platform::Keys::Return:
    case Platform::Keys::Enter:
      // Ignored, the key would go on to the window and press its default button as well.
      UserSelected(AC_Listbox->currentRow());
      event->accept();
      return true;
    case Platform::Keys::Tab:
      UserSelected(AC_Listbox->currentRow());
      // The Tab goes on from the field, as it would have without the popup.
      if (pAutoCompleteTextField) {
        QKeyEvent tab(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
        QCoreApplication::sendEvent(pAutoCompleteTextField, &tab);
      }
      return true;
    case Platform::Keys::Escape:
      UserCanceled(true);
      return true;
    case Platform::Keys::Up:
      if (AC_Listbox->currentRow() == 0 && pAutoCompleteTextField) {
        pAutoCompleteTextField->setFocus(Qt::OtherFocusReason);
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool AutoComplete_Container::eventFilter(QObject* watched, QEvent* event) {
  if (watched == AC_Listbox) {
    switch (event->type()) {
      case QEvent::KeyPress:
        return listKeyDown(static_cast<QKeyEvent*>(event));
      case QEvent::FocusOut: {
        // Another window coming to the front is no focus change within this one.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        delete mTimer2;
        mTimer2 = new QTimer(this);
        mTimer2->setSingleShot(true);
        mTimer2->setInterval(100);
        connect(mTimer2, &QTimer::timeout, this, &AutoComplete_Container::foo2);
        mTimer2->start();
        break;
      }
      default:
        break;
    }
  } else if (watched == AC_Listbox->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      // The selection follows the pointer, and the list takes the keys.
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!AC_Listbox->hasFocus()) AC_Listbox->setFocus(Qt::MouseFocusReason);
      if (QListWidgetItem* item = AC_Listbox->itemAt(mouse->position().toPoint()))
        AC_Listbox->setCurrentItem(item);
    } else if (event->type() == QEvent::MouseButtonPress) {
      if (pAutoCompleteTextField) pAutoCompleteTextField->SetCursorToEnd();
    }
  }
  return QWidget::eventFilter(watched, event);
}
