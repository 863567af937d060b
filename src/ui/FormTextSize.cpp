#include "ui/FormTextSize.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "data/preferences/Preferences.h"
#include "platform/anchors/AnchorLayout.h"
#include "ui/FieldRoom.h"

namespace UI {

int FormTextPointSize(qint64 textSize) {
  // Both larger settings give forms the lists' Large size: Larger's would not fit their rows.
  return textSize == 1 || textSize == 2 ? 14 : 0;
}

bool ApplyFormTextSize(QWidget& window) {
  const int size = FormTextPointSize(Preferences::TextSize);
  if (size <= 0) return false;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)) {
      QFont f = w->font();
      f.setPointSize(size);
      w->setFont(f);
    }
  }
  return true;
}

bool FitFormToTextSize(QWidget& form) {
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
  // Each field as tall as its line; a caption that wraps as tall as its lines at its width.
  std::vector<FieldPlace> fields;
  for (QWidget* w : controls) {
    int need = LineHeightOf(*w);
    if (const auto* label = qobject_cast<const QLabel*>(w);
        label && label->wordWrap() && !label->text().isEmpty())
      need = label->heightForWidth(label->width());
    fields.push_back({w->geometry(), need, false});
  }
  const FieldRoom lines = RoomForLines(fields);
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
  if (form.minimumSize() == form.maximumSize()) {
    form.setFixedSize(grown);
  } else {
    form.setMinimumSize(form.minimumSize() + QSize(std::max(0, wider), std::max(0, taller)));
    form.resize(grown);
  }
  return true;
}

}  // namespace UI
