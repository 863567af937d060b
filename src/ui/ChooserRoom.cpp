/*
 * Cuts a combo box's shown text to its field and widens its list, through a keeper object that
 * lives as a child of the box. The keeper filters the box's events: it paints a non-editable box
 * itself, while a resize, a show, a font change or a change in the model's rows starts a timer
 * that measures the list afterwards. The painting and the query for the shown text go through one
 * helper, so that both give the same cut. The keeper's object name is how later calls tell that a
 * box already has one.
 */
#include "ui/ChooserRoom.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>

namespace UI {

namespace {

const char* const kKeeperName = "cwChooserRoom";

// The box's own style option, as its paint event makes it.
struct OptionOf : QComboBox {
  // initStyleOption is protected in QComboBox. Named through a derived class it can be reached,
  // and the resulting member pointer works on a plain box; no OptionOf object is ever made.
  static void make(const QComboBox& box, QStyleOptionComboBox* option) {
    (box.*(&OptionOf::initStyleOption))(option);
  }
};

QRect fieldOf(const QComboBox& box, const QStyleOptionComboBox& option) {
  return box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                     &box);
}

// The label is drawn one point in from each side of the field.
QString shownIn(const QComboBox& box, const QStyleOptionComboBox& option) {
  return ChooserShownText(option.currentText, box.fontMetrics(),
                          std::max(0, fieldOf(box, option).width() - 2));
}

class ChooserKeeper : public QObject {
 public:
  // The box is the parent, so the keeper goes when the box does and mBox stays valid for its
  // lifetime.
  explicit ChooserKeeper(QComboBox* box) : QObject(box), mBox(box) {
    setObjectName(QLatin1String(kKeeperName));
    box->installEventFilter(this);
    // A fill adds its rows one by one: the list is measured once they are in.
    mMeasure.setSingleShot(true);
    // Zero fires once control is back in the event loop, and a start while it is pending only
    // restarts it: a fill of 300 rows in one go is measured once.
    mMeasure.setInterval(0);
    QObject::connect(&mMeasure, &QTimer::timeout, this, [this] { measureList(); });
    watch();
    measureList();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != mBox) return false;
    switch (event->type()) {
      case QEvent::Paint:
        if (mBox->isEditable()) return false;
        paint();
        // True keeps the event from the box, whose own painting would draw the uncut text over
        // this one.
        return true;
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::FontChange:
        // The list's least width depends on the box's width and on the fonts, so these ask for a
        // new measurement; the box still handles the event itself.
        mMeasure.start();
        return false;
      default:
        return false;
    }
  }

 private:
  // Follows the box to its present model. Nothing here signals a replaced model, so each
  // measurement calls this first; with the same model it returns before connecting a second time.
  void watch() {
    QAbstractItemModel* model = mBox->model();
    if (model == mWatched) return;
    mWatched = model;
    for (const auto& c : mConnections) QObject::disconnect(c);
    mConnections.clear();
    if (!model) return;
    const auto again = [this] { mMeasure.start(); };
    mConnections << connect(model, &QAbstractItemModel::rowsInserted, this, again)
                 << connect(model, &QAbstractItemModel::rowsRemoved, this, again)
                 << connect(model, &QAbstractItemModel::modelReset, this, again)
                 << connect(model, &QAbstractItemModel::dataChanged, this, again);
  }

  void paint() {
    QStylePainter painter(mBox);
    painter.setPen(mBox->palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    OptionOf::make(*mBox, &option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With no row chosen the placeholder takes the text's place, and its colour goes into
    // ButtonText, the role the label is drawn with.
    if (mBox->currentIndex() < 0 && !mBox->placeholderText().isEmpty()) {
      option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
      option.currentText = mBox->placeholderText();
    }
    // Must follow the placeholder's step, so that a long placeholder is cut as well.
    option.currentText = shownIn(*mBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  }

  void measureList() {
    watch();
    QAbstractItemView* view = mBox->view();
    QAbstractItemModel* model = mBox->model();
    if (!view || !model) return;
    QStyleOptionViewItem item;
    item.initFrom(view);
    item.font = view->font();
    item.fontMetrics = view->fontMetrics();
    int widest = 0;
    const int column = mBox->modelColumn();
    for (int row = 0; row < model->rowCount(mBox->rootModelIndex()); ++row) {
      // The box may show one column of a subtree, so the rows are read from its own column and
      // root.
      const QModelIndex index = model->index(row, column, mBox->rootModelIndex());
      // The menu's delegate takes the option's rect for the entry's contents: the view's own
      // would make every entry as wide as the view has ever been.
      item.rect = QRect(0, 0, item.fontMetrics.horizontalAdvance(index.data().toString()),
                        item.fontMetrics.height());
      widest = std::max(widest, view->itemDelegate()->sizeHint(item, index).width());
    }
    int frame = 2 * view->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view) + 4;
    // The scroll bar takes room only when there are more rows than the list shows at once: with 25
    // entries and 10 visible its width is added.
    if (mBox->count() > mBox->maxVisibleItems())
      frame += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                          view->verticalScrollBar());
    const QScreen* screen = mBox->screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : widest + frame;
    // A minimum, set anew each time, so the list can also shrink again after its longest entry is
    // removed.
    view->setMinimumWidth(ChooserListWidth(widest, frame, mBox->width(), screenWidth));
  }

  QComboBox* mBox;
  QTimer mMeasure;
  // Only compared by address and never followed, so it may outlast the model it names.
  QAbstractItemModel* mWatched = nullptr;
  QList<QMetaObject::Connection> mConnections;
};

}  // namespace

int ChooserListWidth(int widestEntry, int frame, int boxWidth, int screenWidth) {
  // The screen's limit is applied last and wins over the box. Entries of 300 with a frame of 20
  // beside a box of 200 give 320 on a screen of 1000, but 250 on one of 250.
  return std::min(std::max(widestEntry + frame, boxWidth), screenWidth);
}

QString ChooserShownText(const QString& text, const QFontMetrics& metrics, int room) {
  return metrics.elidedText(text, Qt::ElideRight, std::max(0, room));
}

void KeepChooserEntriesReadable(QComboBox* box) {
  // A second keeper would filter the same events and measure the same list again, so a repeated
  // call, as on each refill of a chooser, does nothing.
  if (!box || box->findChild<QObject*>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly))
    return;
  new ChooserKeeper(box);
}

QString ChooserShownText(const QComboBox& box) {
  QStyleOptionComboBox option;
  OptionOf::make(box, &option);
  // Without the keeper, the style draws the whole text and the field's edge cuts it.
  const bool drawnWhole = box.isEditable() || !box.findChild<QObject*>(QLatin1String(kKeeperName),
                                                                 Qt::FindDirectChildrenOnly);
  return drawnWhole ? option.currentText : shownIn(box, option);
}

}  // namespace UI
