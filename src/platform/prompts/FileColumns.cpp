// The file list's columns follow what they show: the view measures its rows only once a folder
// has loaded, and its width changes with the dialog's.
#include "platform/prompts/FileColumns.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <numeric>

namespace Platform {

std::vector<int> FileColumnWidths(const std::vector<int>& needs, int room, int nameLeast) {
  std::vector<int> widths = needs;
  if (widths.empty()) return widths;
  const int others = std::accumulate(needs.begin() + 1, needs.end(), 0);
  widths[0] = std::max(room - others, std::min(nameLeast, needs[0]));
  return widths;
}

int FileDialogWidth(int width, int viewport, int need, int screenRoom) {
  if (need <= viewport) return width;
  return std::max(width, std::min(width + (need - viewport), screenRoom));
}

namespace {

class FileColumnsKeeper : public QObject {
 public:
  explicit FileColumnsKeeper(QTreeView* view) : QObject(view), mView(view) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    view->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this] {
      if (!mFitting) mUserSized = true;
    });
  }

  // Once the events of the moment have run: what arrives in one burst is measured once.
  void fitSoon() {
    if (mPending) return;
    mPending = true;
    QTimer::singleShot(0, this, [this] {
      mPending = false;
      fit();
      widenForNames();
    });
  }

  // Each column's widest text or heading; a hidden column none.
  std::vector<int> needs() const {
    QHeaderView* header = mView->header();
    std::vector<int> out;
    for (int c = 0; c < header->count(); ++c)
      out.push_back(
          header->isSectionHidden(c)
              ? 0
              : std::max(static_cast<QAbstractItemView*>(mView.data())->sizeHintForColumn(c),
                         header->sectionSizeHint(c)));
    return out;
  }

  // A folder's names may want more than the dialog shows: it widens about its centre within
  // its screen, until the user gives it a size of their own.
  void widenForNames() {
    if (!mView || !mDialog || mUserSized || mDialogSized) return;
    QWidget* dialog = mDialog;
    QScreen* screen = dialog->screen();
    if (!dialog->isVisible() || !screen) return;
    const std::vector<int> all = needs();
    const int need = std::accumulate(all.begin(), all.end(), 0);
    const QRect free = screen->availableGeometry();
    const QRect frame = dialog->frameGeometry();
    const int frameExtra = frame.width() - dialog->width();
    const int width = FileDialogWidth(dialog->width(), mView->viewport()->width(), need,
                                      free.width() - frameExtra);
    if (width == dialog->width()) return;
    const int left = std::clamp(frame.center().x() - (width + frameExtra) / 2, free.left(),
                                free.right() + 1 - (width + frameExtra));
    mOwnWidth = width;
    dialog->resize(width, dialog->height());
    dialog->move(left, frame.y());
  }

  void fit() {
    if (!mView || mUserSized) return;
    QHeaderView* header = mView->header();
    const int count = header->count();
    if (count < 2) return;
    // A name reads by its first letters down to as many as the heading holds.
    const int nameLeast =
        std::max(header->sectionSizeHint(0), mView->fontMetrics().averageCharWidth() * 12);
    const std::vector<int> widths = FileColumnWidths(needs(), mView->viewport()->width(), nameLeast);
    mFitting = true;
    for (int c = 0; c < count; ++c)
      if (!header->isSectionHidden(c)) header->resizeSection(c, widths[size_t(c)]);
    mFitting = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == mDialog.data()) {
      // A width the dialog was given that is not ours is the user's.
      if (event->type() == QEvent::Resize && mOwnWidth > 0 && watched->isWidgetType() &&
          static_cast<QWidget*>(watched)->width() != mOwnWidth && event->spontaneous())
        mDialogSized = true;
      if (event->type() == QEvent::Show) {
        if (mOwnWidth == 0) mOwnWidth = static_cast<QWidget*>(watched)->width();
        fitSoon();
      }
      return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize && mView) fit();
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QTreeView> mView;
  bool mFitting = false;
  bool mUserSized = false;
  bool mPending = false;
  bool mDialogSized = false;
  int mOwnWidth = 0;

 public:
  void watchDialog() {
    mDialog = mView->window();
    mDialog->installEventFilter(this);
  }

 private:
  QPointer<QWidget> mDialog;
};

}  // namespace

void FitFileColumns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view) return;
  auto* keeper = new FileColumnsKeeper(view);
  if (auto* model = dialog.findChild<QFileSystemModel*>())
    QObject::connect(model, &QFileSystemModel::directoryLoaded, keeper, [keeper] {
      keeper->fit();
      keeper->widenForNames();
    });
  // A folder's sizes and types come from the system after its names: the list is fitted again
  // as they arrive.
  if (QAbstractItemModel* shown = view->model()) {
    QObject::connect(shown, &QAbstractItemModel::dataChanged, keeper,
                     [keeper] { keeper->fitSoon(); });
    QObject::connect(shown, &QAbstractItemModel::rowsInserted, keeper,
                     [keeper] { keeper->fitSoon(); });
    QObject::connect(shown, &QAbstractItemModel::layoutChanged, keeper,
                     [keeper] { keeper->fitSoon(); });
    QObject::connect(shown, &QAbstractItemModel::modelReset, keeper,
                     [keeper] { keeper->fitSoon(); });
  }
  keeper->watchDialog();
  keeper->fit();
}

}  // namespace Platform
