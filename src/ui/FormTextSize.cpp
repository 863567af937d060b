#include "ui/FormTextSize.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/preferences/Preferences.h"
#include "platform/anchors/AnchorLayout.h"
#include "ui/AmountFormat.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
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
        qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QDateTimeEdit*>(w) ||
        qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      QFont f = w->font();
      f.setPointSize(size);
      w->setFont(f);
    }
  }
  return true;
}

bool ApplyListTextSize(CustomListBox& list) {
  const qint64 size = GetTextSizePreference(false);
  if (Preferences::TextSize == 0 || size <= 0) return false;
  list.HasCustomTextSize = true;
  list.CustomTextSize = size;
  list.TextSize(int(size));
  list.DefaultRowHeight(int(GetTextSizePreferenceRowHeight()));
  return true;
}

int FieldLeastWidthOf(const QWidget& control) {
  const auto* date = qobject_cast<const CustomDateControl*>(&control);
  return date ? date->LeastWidth() : 0;
}

CaptionRoom RoomForFieldTexts(const std::vector<WidthPlace>& controls) {
  CaptionRoom out;
  out.places.reserve(controls.size());
  for (const WidthPlace& c : controls) out.places.push_back(c.at);
  // The left of the nearest control that begins right of a caption in its row (-1: none).
  const auto wallOf = [&](size_t i) { return WallRightOf(out.places, i); };
  // What ends where the field ends (within a few points) lines up with it and keeps doing so.
  const auto crosses = [](const QRect& at, int edge) { return at.right() > edge - 4; };
  std::vector<size_t> fields;
  for (size_t i = 0; i < controls.size(); ++i)
    if (controls[i].textWidth > 0 && !controls[i].alignedRight && !controls[i].at.isEmpty())
      fields.push_back(i);
  std::stable_sort(fields.begin(), fields.end(), [&](size_t a, size_t b) {
    return controls[a].at.left() < controls[b].at.left();
  });
  for (const size_t i : fields) {
    const int by = controls[i].textWidth - out.places[i].width();
    if (by <= 0) continue;
    const int edge = out.places[i].right();
    std::vector<int> walls(controls.size(), -1);
    for (size_t j = 0; j < controls.size(); ++j)
      if (controls[j].alignedRight) walls[j] = wallOf(j);
    for (size_t j = 0; j < controls.size(); ++j) {
      QRect& at = out.places[j];
      if (j == i)
        at.setRight(at.right() + by);
      else if (at.isEmpty())
        continue;
      else if (at.left() > edge || (crosses(at, edge) && controls[j].fixedWidth))
        at.translate(by, 0);
      else if (crosses(at, edge))
        at.setRight(at.right() + by);
      else if (walls[j] > edge)  // a caption whose field moves with the strip: the gap kept
        at.setRight(at.right() + by);
    }
    out.growth += by;
  }
  KeepInnerRightMargins(controls, out.places);
  return out;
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

bool fixedWidth(const QWidget& w) { return w.minimumWidth() == w.maximumWidth(); }

// A caption that wraps (right-aligned, beside its field) is as narrow as its widest word: no
// line of it can be narrower. 0 for any other control.
int widestWordOf(const QWidget& control) {
  const auto* label = qobject_cast<const QLabel*>(&control);
  if (!label || !label->wordWrap() || !(label->alignment() & Qt::AlignRight) ||
      label->textFormat() == Qt::RichText)
    return 0;
  const QFontMetrics metrics(label->font());
  int widest = 0;
  for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")),
                                                 Qt::SkipEmptyParts))
    widest = std::max(widest, metrics.horizontalAdvance(word));
  if (widest == 0) return 0;
  const QMargins m = label->contentsMargins();
  return widest + 2 * label->margin() + std::max(0, label->indent()) + m.left() + m.right();
}

QRect freeAreaOf(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry()
                : QRect(0, 0, std::numeric_limits<int>::max() / 2,
                        std::numeric_limits<int>::max() / 2);
}

}  // namespace

bool FitFormToTextSize(QWidget& form) { return FitFormToTextSize(form, freeAreaOf(form)); }

bool FitFormToTextSize(QWidget& form, const QRect& freeArea) {
  // Each wrapped text with the font and the height the design gave it.
  struct Wrapped {
    QLabel* label;
    QFont font;
    int height;
  };
  std::vector<Wrapped> wrapped;
  for (QLabel* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (label->wordWrap())
      wrapped.push_back({label, label->font(),
                         label->text().isEmpty() ? 0 : label->heightForWidth(label->width())});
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
  std::vector<QWidget*> controls;
  for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->isWindow()) controls.push_back(w);
  const auto placeAll = [&](const std::function<void(QWidget*, const QRect&, int)>& by,
                            const std::vector<QRect>& places, int growth) {
    for (size_t i = 0; i < controls.size(); ++i) {
      if (places[i] == controls[i]->geometry()) continue;
      if (by)
        by(controls[i], places[i], growth);
      else
        controls[i]->setGeometry(places[i]);
    }
  };
  const auto captionsNow = [&] {
    std::vector<WidthPlace> widths;
    for (QWidget* w : controls) {
      const auto* label = qobject_cast<const QLabel*>(w);
      widths.push_back({w->geometry(), std::max(TextWidthOf(*w), widestWordOf(*w)),
                        label && (label->alignment() & Qt::AlignRight), fixedWidth(*w)});
    }
    return widths;
  };
  const auto choosersNow = [&] {
    std::vector<WidthPlace> choosers;
    for (QWidget* w : controls) choosers.push_back({w->geometry(), ChooserWidthOf(*w)});
    return choosers;
  };
  const auto rightEdgeNow = [&] {
    int edge = 0;
    for (QWidget* w : controls)
      if (w->isVisibleTo(&form)) edge = std::max(edge, w->geometry().right());
    return edge;
  };

  // A date field as wide as its widest date, what stands right of it moving over. First, while
  // every control stands where the design put it: the strips open at the fields' right edges,
  // where what reaches the form's edge must be seen where it stands.
  int fieldsWider = 0;
  {
    // What hangs on the form's right edge alone goes with the edge, as its anchors take it.
    const auto hangsRight = [&](const QWidget* w) {
      const Platform::Anchors a = anchors ? anchors->AnchorsOf(w) : Platform::Anchors();
      return (a & Platform::AnchorRight) && !(a & Platform::AnchorLeft);
    };
    std::vector<WidthPlace> fields;
    for (QWidget* w : controls) {
      const auto* label = qobject_cast<const QLabel*>(w);
      fields.push_back({hangsRight(w) ? QRect() : w->geometry(), FieldLeastWidthOf(*w),
                        label && (label->alignment() & Qt::AlignRight),
                        fixedWidth(*w) || qobject_cast<const QPushButton*>(w)});
    }
    CaptionRoom room = RoomForFieldTexts(fields);
    for (size_t i = 0; i < controls.size(); ++i)
      if (hangsRight(controls[i])) room.places[i] = controls[i]->geometry();
    placeAll(rightwards, room.places, room.growth);
    fieldsWider = room.growth;
  }

  // The widths first, since a wrapped text's height follows its width.
  // A caption its row holds no room for pushes the column of fields beside it right, the gap
  // before them kept; one with nothing beside it widens as the rows' rule has it.
  const CaptionRoom walled = RoomForWalledCaptions(captionsNow());
  placeAll(rightwards, walled.places, walled.growth);
  // Where the fields begin once the captions pushed them: a field across the form widens with
  // its right edge below.
  const int margin = FormLeftMargin(captionsNow());
  int wider = fieldsWider + walled.growth + GiveCaptionsTheirWidth(form, rightwards);

  // The form may grow right, its right margin kept, as far as the free area's width lets its
  // frame: for a chooser at its edge to show its rows whole, and for a note along its foot to
  // take no more lines than the design gave it.
  const QMargins border = NormalFrameBeside(nullptr);
  int rightEdge = rightEdgeNow();
  const int rightMargin = std::max(0, form.width() + std::max(0, wider) - 1 - rightEdge);
  const int widestRight =
      std::max(rightEdge, freeArea.width() - border.left() - border.right() - rightMargin - 1);
  const auto reachesEdge = [&](const QWidget* w) {
    return w->isVisibleTo(&form) && w->geometry().right() >= rightEdge - 4;
  };
  const auto widenTo = [&](int newRight) {
    if (newRight <= rightEdge) return;
    // A hidden control goes with the edge too: it shows when its time comes (a type's rows).
    std::vector<QRect> places;
    std::vector<AtRightEdge> how;
    for (QWidget* w : controls) {
      places.push_back(w->geometry());
      const auto* label = qobject_cast<const QLabel*>(w);
      how.push_back(fixedWidth(*w) ? AtRightEdge::Moves
                    : (label && label->wordWrap()) || ChooserWidthOf(*w) > w->width()
                        ? AtRightEdge::Widens
                        : AtRightEdge::ByPlace);
    }
    places = KeepReachingRightEdge(places, how, rightEdge, newRight, margin);
    placeAll(rightwards, places, newRight - rightEdge);
    wider += newRight - rightEdge;
    rightEdge = newRight;
  };
  const auto noteRight = [&](const Wrapped& note, int wantedHeight) {
    QLabel* label = note.label;
    const int width = WrappedTextWidth([label](int w) { return label->heightForWidth(w); },
                                       label->width(), widestRight - label->x() + 1, wantedHeight);
    return label->x() + width - 1;
  };
  // A note takes the width it needs, the form's edge moving out with it where that is short.
  const auto widenNote = [&](const Wrapped& note, int wantedHeight) {
    const int right = noteRight(note, wantedHeight);
    widenTo(right);
    if (note.label->geometry().right() < right) {
      QRect at = note.label->geometry();
      at.setRight(right);
      if (rightwards)
        rightwards(note.label, at, 0);
      else
        note.label->setGeometry(at);
    }
    return right;
  };
  int newRight = rightEdge;
  const std::vector<QRect> wide = RoomForChoosers(choosersNow(), rightEdge, widestRight);
  for (size_t i = 0; i < controls.size(); ++i)
    if (reachesEdge(controls[i])) newRight = std::max(newRight, wide[i].right());
  std::vector<const Wrapped*> notes;
  for (const Wrapped& note : wrapped)
    if (note.height > 0 && reachesEdge(note.label)) notes.push_back(&note);
  widenTo(newRight);
  for (const Wrapped* note : notes) {
    const double scale = double(QFontMetrics(note->label->font()).lineSpacing()) /
                         std::max(1, QFontMetrics(note->font).lineSpacing());
    widenNote(*note, int(std::ceil(note->height * scale)));
  }
  // A chooser shows its rows whole where its row has room up to the form's own right edge, as
  // widened: a control anchored to the right (the buttons' bar) reaches it only as the form
  // takes its new width.
  placeAll(rightwards, RoomForChoosers(choosersNow(), std::max(rightEdge, rightEdgeNow())), 0);

  // Each field as tall as its line; a text that wraps as tall as its lines at its width. The
  // blank between rows takes the growth first.
  const auto linesNow = [&] {
    std::vector<FieldPlace> fields;
    for (QWidget* w : controls) {
      int need = LineHeightOf(*w);
      QRect at = w->geometry();
      if (const auto* label = qobject_cast<const QLabel*>(w);
          label && label->wordWrap() && !label->text().isEmpty()) {
        need = label->heightForWidth(label->width());
        // A wrapped caption drawn from its top reaches down only as far as its lines did: what
        // stands below them, though within its box, is pushed down as its lines grow.
        if ((label->alignment() & Qt::AlignTop) && (label->alignment() & Qt::AlignRight))
          for (const Wrapped& design : wrapped)
            if (design.label == label && design.height > 0 && design.height < at.height())
              at.setHeight(design.height);
      }
      fields.push_back({at, need, false});
    }
    return RoomForLines(fields, kKeptGap);
  };
  FieldRoom lines = linesNow();
  // The frame's height as the window manager draws it, or as it will.
  const int frameTall = std::max(frameHeight(form), border.top() + border.bottom());
  const auto excess = [&] { return form.height() + lines.growth + frameTall - freeArea.height(); };
  // A form that would grow past the free height widens its notes further, to fewer lines.
  for (int tries = 0; tries < 4 && excess() > 0; ++tries) {
    bool widened = false;
    for (const Wrapped* note : notes) {
      const int was = note->label->width();
      widenNote(*note, note->label->heightForWidth(was) - excess());
      widened = widened || note->label->width() > was;
    }
    if (!widened) break;
    lines = linesNow();
  }
  // Still too tall: its wrapped texts (notes, not captions of a field) keep the size the
  // design gave them room for.
  if (excess() > 0) {
    for (const Wrapped& note : wrapped) note.label->setFont(note.font);
    lines = linesNow();
  }
  placeAll(downwards, lines.places, lines.growth);
  const int taller = lines.growth;
  if (taller <= 0 && wider <= 0) return true;
  const QSize grown = form.size() + QSize(std::max(0, wider), std::max(0, taller));
  // A window already placed keeps its frame's centre and stays wholly on the free area. One
  // not yet framed is placed again by the rule it opens by as its size changes: its own corner
  // is its frame's until then, not its inside's.
  const QRect frameWas = form.geometry().marginsAdded(border);
  const bool placedByItsRule = form.isWindow() && PlacedByItsOpeningRule(form);
  if (form.minimumSize() == form.maximumSize()) {
    form.setFixedSize(grown);
  } else {
    form.setMinimumSize(form.minimumSize() + QSize(std::max(0, wider), std::max(0, taller)));
    form.resize(grown);
  }
  if (form.isWindow() && !placedByItsRule)
    form.setGeometry(FrameAfterSizeChange(frameWas, grown, border, freeArea, form.minimumSize()));
  return true;
}

}  // namespace UI
