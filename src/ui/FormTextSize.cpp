#include "ui/FormTextSize.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <limits>

#include "data/preferences/Preferences.h"
#include "platform/anchors/AnchorLayout.h"
#include "ui/FieldRoom.h"
#include "ui/ScreenFit.h"

namespace UI {

int FormTextPointSize(qint64 textSize) {
  // Both larger settings give forms the lists' Large size: Larger's would not fit their rows.
  return textSize == 1 || textSize == 2 ? 14 : 0;
}

bool ApplyFormTextSize(QWidget& window) {
  const int size = FormTextPointSize(Preferences::TextSize);
  if (size <= 0) return false;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
        qobject_cast<QDateTimeEdit*>(w)) {
      QFont f = w->font();
      f.setPointSize(size);
      w->setFont(f);
    }
  }
  return true;
}

namespace {

// The gap rows laid out with room between them keep once their fields grow.
constexpr int kKeptGap = 4;

// The height the window manager adds to a window: its own once shown, before that that of a
// window beside it.
int frameHeight(const QWidget& window) {
  const auto added = [](const QWidget& w) { return w.frameGeometry().height() - w.height(); };
  if (added(window) > 0) return added(window);
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && other->isVisible() && added(*other) > 0) return added(*other);
  return 0;
}

int freeHeight(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().height() : std::numeric_limits<int>::max();
}

}  // namespace

bool FitFormToTextSize(QWidget& form) {
  std::vector<std::pair<QLabel*, QFont>> wrapped;
  for (QLabel* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (label->wordWrap()) wrapped.emplace_back(label, label->font());
  if (!ApplyFormTextSize(form)) return false;
  // An anchored control keeps the place it is given from there on; one anchored to the edge
  // the form grows at is placed where that growth then brings it.
  auto* anchors = qobject_cast<Platform::AnchorLayout*>(form.layout());
  const auto placer = [anchors](Platform::Anchors far, Platform::Anchors near, bool down) {
    return [=](QWidget* w, const QRect& r, int grow) {
      QRect at = r;
      const Platform::Anchors a = anchors->AnchorsOf(w);
      if (a & far) {
        if (a & near)
          down ? at.setBottom(at.bottom() - grow) : at.setRight(at.right() - grow);
        else
          at.translate(down ? 0 : -grow, down ? -grow : 0);
      }
      anchors->SetCurrentGeometry(w, at);
    };
  };
  std::function<void(QWidget*, const QRect&, int)> downwards, rightwards;
  if (anchors) {
    downwards = placer(Platform::AnchorBottom, Platform::AnchorTop, true);
    rightwards = placer(Platform::AnchorRight, Platform::AnchorLeft, false);
  }
  const auto place = [](const std::function<void(QWidget*, const QRect&, int)>& by, QWidget* w,
                        const QRect& r, int growth) {
    if (by)
      by(w, r, growth);
    else
      w->setGeometry(r);
  };
  std::vector<QWidget*> controls;
  for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->isWindow()) controls.push_back(w);
  // Each field as tall as its line; a text that wraps as tall as its lines at its width. The
  // blank between rows takes the growth first.
  const auto linesNow = [&] {
    std::vector<FieldPlace> fields;
    for (QWidget* w : controls) {
      int need = LineHeightOf(*w);
      if (const auto* label = qobject_cast<const QLabel*>(w);
          label && label->wordWrap() && !label->text().isEmpty())
        need = label->heightForWidth(label->width());
      fields.push_back({w->geometry(), need, false});
    }
    return RoomForLines(fields, kKeptGap);
  };
  FieldRoom lines = linesNow();
  // A form that would grow past the screen's free height keeps its wrapped texts (notes, not
  // captions of a field) at the size the design gave them room for.
  if (form.height() + lines.growth + frameHeight(form) > freeHeight(form)) {
    for (const auto& [label, font] : wrapped) label->setFont(font);
    lines = linesNow();
  }
  for (size_t i = 0; i < controls.size(); ++i)
    if (lines.places[i] != controls[i]->geometry())
      place(downwards, controls[i], lines.places[i], lines.growth);
  const int taller = lines.growth;
  // A caption its row holds no room for pushes the column of fields beside it right, the gap
  // before them kept; one with nothing beside it widens as the rows' rule has it.
  std::vector<WidthPlace> widths;
  for (QWidget* w : controls) {
    const auto* label = qobject_cast<const QLabel*>(w);
    widths.push_back(
        {w->geometry(), TextWidthOf(*w), label && (label->alignment() & Qt::AlignRight)});
  }
  const CaptionRoom walled = RoomForWalledCaptions(widths);
  for (size_t i = 0; i < controls.size(); ++i)
    if (walled.places[i] != controls[i]->geometry())
      place(rightwards, controls[i], walled.places[i], walled.growth);
  const int wider = walled.growth + GiveCaptionsTheirWidth(form, rightwards);
  // A chooser shows its rows whole where its row has room up to the form's own right edge.
  std::vector<WidthPlace> choosers;
  int rightEdge = 0;
  for (QWidget* w : controls) {
    choosers.push_back({w->geometry(), ChooserWidthOf(*w)});
    if (w->isVisibleTo(&form)) rightEdge = std::max(rightEdge, w->geometry().right());
  }
  const std::vector<QRect> wide = RoomForChoosers(choosers, rightEdge);
  for (size_t i = 0; i < controls.size(); ++i)
    if (wide[i] != controls[i]->geometry()) place(rightwards, controls[i], wide[i], 0);
  if (taller <= 0 && wider <= 0) return true;
  const QSize grown = form.size() + QSize(std::max(0, wider), std::max(0, taller));
  // A window already placed keeps its frame's centre and stays wholly on the free area.
  const QMargins border = NormalFrameBeside(nullptr);
  const QRect frameWas = form.geometry().marginsAdded(border);
  if (form.minimumSize() == form.maximumSize()) {
    form.setFixedSize(grown);
  } else {
    form.setMinimumSize(form.minimumSize() + QSize(std::max(0, wider), std::max(0, taller)));
    form.resize(grown);
  }
  if (const QScreen* screen = form.screen(); form.isWindow() && screen)
    form.setGeometry(FrameAfterSizeChange(frameWas, grown, border, screen->availableGeometry(),
                                          form.minimumSize()));
  return true;
}

}  // namespace UI
