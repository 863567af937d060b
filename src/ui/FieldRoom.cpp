// Fields grown to one line of their font and the rows below them moved down.
#include "ui/FieldRoom.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace UI {

FieldRoom RoomForLines(const std::vector<FieldPlace>& fields, int keptGap) {
  FieldRoom out;
  out.places.resize(fields.size());
  std::vector<size_t> order(fields.size());
  std::iota(order.begin(), order.end(), size_t(0));
  // A field is placed after every field that can stand above it.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return fields[a].at.top() != fields[b].at.top() ? fields[a].at.top() < fields[b].at.top()
                                                    : fields[a].at.bottom() < fields[b].at.bottom();
  });
  std::vector<int> push(fields.size(), 0);  // how far a field sends what stands below it
  int lowest = 0, lowestNow = 0;
  for (size_t n = 0; n < order.size(); ++n) {
    const size_t i = order[n];
    const FieldPlace& f = fields[i];
    const int top = f.at.y();
    const auto above = [&](size_t j, int y) {
      return fields[j].at.y() + fields[j].at.height() <= y;
    };
    int shift = 0;
    for (size_t m = 0; m < n; ++m) {
      const size_t j = order[m];
      if (!above(j, top)) continue;
      // What stands above a list that gives room reaches below it only through the list.
      bool shielded = false;
      for (size_t k = 0; k < n && !shielded; ++k)
        shielded = fields[order[k]].givesRoom && order[k] != j && above(order[k], top) &&
                   above(j, fields[order[k]].at.y());
      if (shielded) continue;
      // The blank between them takes what it can of the push, down to the gap kept.
      const int gap = top - (fields[j].at.y() + fields[j].at.height());
      shift = std::max(shift,
                       keptGap < 0 ? push[j] : std::max(0, push[j] - std::max(0, gap - keptGap)));
    }
    QRect now = f.at;
    if (f.givesRoom) {
      // It keeps its bottom while half its height lasts; past that it moves down whole.
      const int spare = f.at.height() / 2;
      now.setTop(top + std::min(shift, spare));
      now.translate(0, std::max(0, shift - spare));
      push[i] = std::max(0, shift - spare);
    } else {
      const int grow = std::max(0, f.lineHeight - f.at.height());
      now.translate(0, shift);
      now.setHeight(f.at.height() + grow);
      push[i] = shift + grow;
    }
    out.places[i] = now;
    lowest = std::max(lowest, f.at.y() + f.at.height());
    lowestNow = std::max(lowestNow, now.y() + now.height());
  }
  out.growth = std::max(0, lowestNow - lowest);
  return out;
}

int LineHeightOf(const QWidget& control) {
  if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control))
    return control.sizeHint().height();
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    const QMargins m = label->contentsMargins();
    return QFontMetrics(label->font()).height() + 2 * label->margin() + m.top() + m.bottom();
  }
  if (qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QComboBox*>(&control) ||
      qobject_cast<const QAbstractSpinBox*>(&control))
    return control.sizeHint().height();
  if (const auto* password = qobject_cast<const CustomPasswordControl*>(&control))
    // Its field lies inside the box's border, one point each side.
    return password->PasswordField()->sizeHint().height() + 2;
  if (const auto* tags = qobject_cast<const TagFieldContainer*>(&control)) {
    // Typed text stands on a baseline the padding and the ascent below the field's top; the
    // field lies inside the container's frame, which takes three more.
    const TokenField& field = *tags->TagField();
    QFont font = field.font();
    if (field.TextSize > 0) font.setPointSize(field.TextSize);
    const QFontMetricsF metrics(font);
    return 3 + field.InnerPadding +
           int(std::ceil(std::floor(metrics.ascent()) + metrics.descent()));
  }
  return 0;
}

namespace {

// Each control moved to its new place (by `place` where given, which also hears the form's
// growth); one already there is left alone.
void movePlaced(const std::vector<QWidget*>& placed, const std::vector<QRect>& places, int growth,
                const std::function<void(QWidget*, const QRect&, int)>& place) {
  for (size_t i = 0; i < placed.size(); ++i) {
    if (places[i] == placed[i]->geometry()) continue;
    if (place)
      place(placed[i], places[i], growth);
    else
      placed[i]->setGeometry(places[i]);
  }
}

}  // namespace

int GiveFieldsTheirLines(QWidget& form, const QWidget* givesRoom,
                         const std::function<void(QWidget*, const QRect&, int)>& place) {
  const QList<QWidget*> controls = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  std::vector<FieldPlace> fields;
  std::vector<QWidget*> placed;
  for (QWidget* w : controls) {
    if (w->isWindow()) continue;
    fields.push_back({w->geometry(), LineHeightOf(*w), w == givesRoom});
    placed.push_back(w);
  }
  const FieldRoom room = RoomForLines(fields);
  movePlaced(placed, room.places, room.growth, place);
  return room.growth;
}

CaptionRoom RoomForCaptions(const std::vector<WidthPlace>& controls, int formWidth) {
  CaptionRoom out;
  out.places.reserve(controls.size());
  for (const WidthPlace& c : controls) out.places.push_back(c.at);
  for (size_t i = 0; i < controls.size(); ++i) {
    QRect& at = out.places[i];
    int missing = controls[i].textWidth - at.width();
    if (missing <= 0) continue;
    // The free run of its row: up to the nearest control on each side, else the form's edges.
    int left = 0, right = formWidth;
    bool walled = false;
    for (size_t j = 0; j < controls.size(); ++j) {
      const QRect& other = out.places[j];
      if (j == i || other.isEmpty() || other.bottom() < at.top() || other.top() > at.bottom())
        continue;
      if (other.right() < at.left()) left = std::max(left, other.right() + 1);
      if (other.left() > at.right()) {
        right = std::min(right, other.left());
        walled = true;
      }
    }
    const auto widenLeft = [&] {
      const int by = std::clamp(at.left() - left, 0, missing);
      at.setLeft(at.left() - by);
      missing -= by;
    };
    const auto widenRight = [&] {
      const int by = std::clamp(right - (at.right() + 1), 0, missing);
      at.setRight(at.right() + by);
      missing -= by;
    };
    if (controls[i].alignedRight) {
      widenLeft();
      widenRight();
    } else {
      widenRight();
      widenLeft();
    }
    if (missing > 0 && !walled && at.right() + 1 >= formWidth) {
      at.setRight(at.right() + missing);
      out.growth = std::max(out.growth, at.right() + 1 - formWidth);
    }
  }
  return out;
}

namespace {
// How far short of an edge a control may end and still be laid against it.
constexpr int kEdgeSlack = 4;
}  // namespace

void KeepInnerRightMargins(const std::vector<WidthPlace>& design, std::vector<QRect>& places) {
  for (size_t j = 0; j < design.size(); ++j) {
    const QRect& box = design[j].at;
    if (box.isEmpty() || places[j].width() <= box.width()) continue;
    std::vector<size_t> held;
    int innerRight = -1;
    for (size_t k = 0; k < design.size(); ++k) {
      const QRect& at = design[k].at;
      if (k == j || at.isEmpty() || at == box || !box.contains(at)) continue;
      held.push_back(k);
      innerRight = std::max(innerRight, at.right());
    }
    for (const size_t k : held) {
      if (design[k].at.right() < innerRight - kEdgeSlack) continue;
      const int wanted = places[j].right() - (box.right() - design[k].at.right());
      const int lacks = wanted - places[k].right();
      if (lacks <= 0) continue;
      if (design[k].fixedWidth)
        places[k].translate(lacks, 0);
      else
        places[k].setRight(wanted);
    }
  }
}

int WallRightOf(const std::vector<QRect>& places, size_t i) {
  int wall = -1;
  const QRect& at = places[i];
  for (size_t j = 0; j < places.size(); ++j) {
    const QRect& other = places[j];
    const bool sameRow = !(other.bottom() < at.top() || other.top() > at.bottom());
    if (j != i && !other.isEmpty() && sameRow && other.left() > at.right() &&
        (wall < 0 || other.left() < wall))
      wall = other.left();
  }
  return wall;
}

CaptionRoom RoomForWalledCaptions(const std::vector<WidthPlace>& controls) {
  CaptionRoom out;
  out.places.reserve(controls.size());
  for (const WidthPlace& c : controls) out.places.push_back(c.at);
  const auto lack = [&](size_t i) { return controls[i].textWidth - out.places[i].width(); };
  const auto sameRow = [](const QRect& a, const QRect& b) {
    return !(b.bottom() < a.top() || b.top() > a.bottom());
  };
  // The nearest left of the control that begins right of the caption in its row (-1: none),
  // and the right edge of the nearest control left of it (-1: the form's edge).
  const auto wallOf = [&](size_t i) { return WallRightOf(out.places, i); };
  const auto leftEdgeOf = [&](size_t i) {
    int edge = -1;
    for (size_t j = 0; j < out.places.size(); ++j) {
      const QRect& other = out.places[j];
      if (j != i && !other.isEmpty() && sameRow(out.places[i], other) &&
          other.right() < out.places[i].left())
        edge = std::max(edge, other.right());
    }
    return edge;
  };
  // A right-aligned caption laid from the form's edge draws its text from its right; where
  // that text would reach into the margin, it begins at the margin and lacks the rest.
  const auto lowestLeft = [&](size_t i) {
    const int edge = leftEdgeOf(i);
    return edge < 0 && controls[i].alignedRight ? CaptionTextLeast(controls, out.places[i])
                                                : edge + 1;
  };
  for (size_t i = 0; i < controls.size(); ++i) {
    QRect& caption = out.places[i];
    if (controls[i].textWidth <= 0 || caption.left() >= lowestLeft(i) || wallOf(i) < 0) continue;
    if (controls[i].textWidth > caption.right() + 1 - lowestLeft(i)) caption.setLeft(lowestLeft(i));
  }
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].textWidth <= 0 || lack(i) <= 0) continue;
    const int wall = wallOf(i);
    if (wall < 0) continue;  // nothing beside it: the rows' rule grows the form for it
    // The blank room on its left first, then a strip where the wall stands; the gap before
    // the wall stays as it was.
    QRect& caption = out.places[i];
    caption.setLeft(caption.left() -
                    std::clamp(lack(i), 0, std::max(0, caption.left() - lowestLeft(i))));
    const int by = lack(i);
    if (by <= 0) continue;
    std::vector<int> walls(controls.size(), -1);
    for (size_t j = 0; j < controls.size(); ++j)
      if (controls[j].textWidth > 0) walls[j] = wallOf(j);
    for (size_t j = 0; j < controls.size(); ++j) {
      QRect& at = out.places[j];
      if (at.left() >= wall || (at.right() >= wall && controls[j].fixedWidth))
        at.translate(by, 0);
      else if (at.right() >= wall)
        at.setRight(at.right() + by);
      else if (walls[j] >= wall)  // a caption whose field moves with the strip: the gap kept
        at.setRight(at.right() + by);
    }
    out.growth += by;
  }
  KeepInnerRightMargins(controls, out.places);
  return out;
}

int FormLeftMargin(const std::vector<WidthPlace>& controls) {
  // What lies against the form's edge or past it (a canvas or a list across the form, a
  // control kept out of sight) says nothing of the blank the form keeps.
  int margin = -1;
  for (const WidthPlace& c : controls)
    if (c.textWidth <= 0 && !c.at.isEmpty() && c.at.left() > 0)
      margin = margin < 0 ? c.at.left() : std::min(margin, c.at.left());
  return std::max(0, margin);
}

int CaptionColumnLeft(const std::vector<WidthPlace>& controls) {
  const int margin = FormLeftMargin(controls);
  int column = -1;
  for (const WidthPlace& c : controls)
    if (c.textWidth > 0 && !c.at.isEmpty() && c.at.right() < margin)
      column = column < 0 ? c.at.left() : std::min(column, c.at.left());
  return column < 0 ? -1 : std::max(0, column);
}

int CaptionTextLeast(const std::vector<WidthPlace>& controls, const QRect& caption) {
  const int margin = FormLeftMargin(controls);
  if (margin < caption.right()) return margin;
  return std::max(0, CaptionColumnLeft(controls));
}

std::vector<QRect> RoomForChoosers(const std::vector<WidthPlace>& controls, int rightEdge,
                                   int widestRight) {
  std::vector<QRect> out;
  out.reserve(controls.size());
  for (const WidthPlace& c : controls) out.push_back(c.at);
  for (size_t i = 0; i < controls.size(); ++i) {
    QRect& at = out[i];
    if (controls[i].textWidth <= at.width()) continue;
    int right = std::max(rightEdge, widestRight);
    for (size_t j = 0; j < out.size(); ++j) {
      const QRect& other = out[j];
      if (j != i && !other.isEmpty() && !(other.bottom() < at.top() || other.top() > at.bottom()) &&
          other.left() > at.right())
        right = std::min(right, other.left() - 1);
    }
    at.setRight(std::max(at.right(), std::min(right, at.left() + controls[i].textWidth - 1)));
  }
  return out;
}

std::vector<QRect> KeepReachingRightEdge(const std::vector<QRect>& controls,
                                         const std::vector<AtRightEdge>& how, int rightEdge,
                                         int newRight, int leftMargin) {
  std::vector<QRect> out = controls;
  const int by = newRight - rightEdge;
  if (by <= 0) return out;
  const auto reaches = [&](const QRect& at) {
    return !at.isEmpty() && at.right() >= rightEdge - kEdgeSlack;
  };
  const auto howOf = [&](size_t i) { return i < how.size() ? how[i] : AtRightEdge::ByPlace; };
  // Where the columns of what always widens begin: a field of such a column widens with it.
  std::vector<int> columns;
  for (size_t i = 0; i < out.size(); ++i)
    if (reaches(out[i]) && howOf(i) == AtRightEdge::Widens) columns.push_back(out[i].left());
  const auto inAColumn = [&](const QRect& at) {
    return std::any_of(columns.begin(), columns.end(),
                       [&](int left) { return std::abs(at.left() - left) <= kEdgeSlack; });
  };
  for (size_t i = 0; i < out.size(); ++i) {
    QRect& at = out[i];
    if (!reaches(at)) continue;
    const AtRightEdge h = howOf(i);
    if (h == AtRightEdge::Widens ||
        (h == AtRightEdge::ByPlace && (at.left() <= leftMargin + kEdgeSlack || inAColumn(at))))
      at.setRight(at.right() + by);
    else
      at.translate(by, 0);
  }
  return out;
}

int WrappedTextWidth(const std::function<int(int)>& heightAt, int width, int widest,
                     int wantedHeight) {
  if (width >= widest || heightAt(width) <= wantedHeight) return std::max(width, 0);
  if (heightAt(widest) > wantedHeight) return widest;
  // The height only falls as the width grows: the least width that is low enough.
  int low = width, high = widest;  // heightAt(low) too high, heightAt(high) low enough
  while (high - low > 1) {
    const int mid = low + (high - low) / 2;
    (heightAt(mid) <= wantedHeight ? high : low) = mid;
  }
  return high;
}

int ChooserWidthOf(const QWidget& control) {
  const auto* box = qobject_cast<const QComboBox*>(&control);
  if (!box || box->isEditable() || box->count() == 0) return 0;
  const QFontMetrics metrics(box->font());
  int widest = 0;
  for (int i = 0; i < box->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = false;
  return box->style()
      ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), box)
      .width();
}

int TextWidthOf(const QWidget& control) {
  if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control))
    return static_cast<const QAbstractButton&>(control).text().isEmpty()
               ? 0
               : control.sizeHint().width();
  const auto* label = qobject_cast<const QLabel*>(&control);
  if (!label || label->wordWrap() || label->text().isEmpty() ||
      label->text().contains(QLatin1Char('\n')) || label->textFormat() == Qt::RichText)
    return 0;
  QString shown = label->text();
  if (label->buddy()) {
    // A mnemonic's ampersand is not drawn; a doubled one draws one.
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  }
  const QMargins m = label->contentsMargins();
  return QFontMetrics(label->font()).horizontalAdvance(shown) + 2 * label->margin() +
         std::max(0, label->indent()) + m.left() + m.right();
}

int GiveCaptionsTheirWidth(QWidget& form,
                           const std::function<void(QWidget*, const QRect&, int)>& place) {
  std::vector<WidthPlace> controls;
  std::vector<QWidget*> placed;
  for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A hidden control still holds its place: it shows when its time comes.
    if (w->isWindow()) continue;
    const auto* label = qobject_cast<const QLabel*>(w);
    controls.push_back(
        {w->geometry(), TextWidthOf(*w), label && (label->alignment() & Qt::AlignRight)});
    placed.push_back(w);
  }
  const CaptionRoom room = RoomForCaptions(controls, form.width());
  movePlaced(placed, room.places, room.growth, place);
  return room.growth;
}

}  // namespace UI
