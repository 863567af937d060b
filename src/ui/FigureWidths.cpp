// The list's fitter of the no-figure-cut rule: it measures the columns (ColumnMeasure.h), asks
// the rule (GiveTextsTheRest, TextsTheRest.cpp) and applies its widths, now and whenever the
// list's width changes.
#include "ui/FigureWidths.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/listbox/ColumnWidths.h"
#include "ui/DragRoom.h"
#include "ui/EntryFieldRoom.h"
#include "ui/controls/CustomListBox.h"

namespace UI {

namespace {

const char* const kFitterName = "cwColumnFitter";

// What a list keeps of the rule: its columns' roles, the designed expressions and the ones the
// rule wrote (so that fitting again starts from the design), the measures of its columns; and
// it fits the list again when its width changes (a window resized, the sidebar's splitter
// moved).
class ColumnFitter : public QObject {
 public:
  explicit ColumnFitter(CustomListBox* list)
      : QObject(list), mList(list), mViewport(list->viewport()) {
    setObjectName(QLatin1String(kFitterName));
    // The viewport, not the list: its size is the columns' room, and it changes after the
    // list's own layout (a scroll bar shown or hidden included).
    mViewport->installEventFilter(this);
    // A column the user drags takes its room from the others as it goes, by the rule: the
    // list has taken the drag's width as the column's (and the user's) before this runs.
    mHeaderViewport = list->header()->viewport();
    mHeaderViewport->installEventFilter(this);
    QObject::connect(list->header(), &QHeaderView::sectionResized, this, [this](int column) {
      // The rule's own widths are no drag.
      if (!mDragging || mFitting) return;
      dragged = column;
      fit();
    });
  }
  static const ColumnFitter* find(const CustomListBox& list) {
    return static_cast<const ColumnFitter*>(
        list.findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly));
  }
  static ColumnFitter& of(CustomListBox& list) {
    auto* fitter = static_cast<ColumnFitter*>(
        list.findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly));
    return fitter ? *fitter : *new ColumnFitter(&list);
  }

  ColumnRoles roles;
  QStringList designed, fitted;
  ColumnMeasures measures;
  QHash<int, int> textNeeds;
  QList<ColumnRoom> rooms;
  // The widths shown when the mouse went down on the header, and the column it drags.
  QList<int> beforeTheDrag;
  int dragged = -1;
  bool dragging() const { return mDragging; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == mHeaderViewport) {
      if (event->type() == QEvent::MouseButtonPress) {
        mDragging = true;
        dragged = -1;
        beforeTheDrag.clear();
        if (auto* list = qobject_cast<CustomListBox*>(mList))
          for (int c = 0; c < list->ColumnCount(); ++c)
            beforeTheDrag.append(list->ColumnWidthActual(c));
      }
      if (event->type() == QEvent::MouseButtonRelease && mDragging) {
        mDragging = false;
        // Let go, the drag is laid out as the rule lays out that width wherever it is shown
        // again (the account selected again, the next run): while it went it only took what it
        // asked of the others. After the header's own handling of the release.
        if (dragged >= 0)
          QMetaObject::invokeMethod(
              this,
              [this] {
                // As the width shown at the let-go, which the register stores, is laid out.
                if (auto* list = qobject_cast<CustomListBox*>(mList);
                    list && dragged < list->ColumnCount()) {
                  const int shown = list->ColumnWidthActual(dragged);
                  HoldDragEnd(*list, dragged, shown);
                  if (dragged < designed.size() && list->ColumnWidthChosen(dragged))
                    designed[dragged] = QString::number(shown);
                }
                fit();
                dragged = -1;
              },
              Qt::QueuedConnection);
      }
      return false;
    }
    if (watched == mViewport && event->type() == QEvent::Resize) fit();
    return false;
  }

 private:
  void fit() {
    if (mFitting) return;
    // A list being taken apart is a list no longer: its viewport still reports its resizes.
    auto* list = qobject_cast<CustomListBox*>(mList);
    if (!list) return;
    mFitting = true;
    KeepTextsWhole(*list, ColumnRoles(roles));
    mFitting = false;
  }

  QObject* mList;
  QObject* mViewport;
  QObject* mHeaderViewport;
  bool mFitting = false;
  bool mDragging = false;
};

// The list's width expressions as they stand, and as the rule starts from them: the design
// they came from where they are the rule's own.
struct Expressions {
  QStringList widths, minimums, maximums, design;
};

Expressions expressionsOf(const CustomListBox& list, const ColumnFitter& fitter) {
  Expressions e;
  for (int c = 0; c < list.ColumnCount(); ++c) {
    e.widths.append(list.ColumnWidthExpression(c));
    e.minimums.append(list.ColumnMinWidthExpression(c));
    e.maximums.append(list.ColumnMaxWidthExpression(c));
  }
  // Column by column: a width the caller set since the last fit (the account names' width a
  // fill measures) is design, and every other column keeps the design its fitted width came
  // from, so no fit starts from what an earlier one gave.
  for (int c = 0; c < list.ColumnCount(); ++c)
    e.design.append(c < fitter.fitted.size() && c < fitter.designed.size() &&
                            e.widths[c] == fitter.fitted[c]
                        ? fitter.designed[c]
                        : e.widths[c]);
  return e;
}

// The columns' designed widths in the list's width, which are hidden and which the user sized.
ColumnsAsTheyStand designedColumns(const CustomListBox& list, const Expressions& e, int available) {
  const int count = list.ColumnCount();
  ColumnsAsTheyStand now;
  const std::vector<int> laidOut =
      Platform::layoutColumnWidths(e.design, e.minimums, e.maximums, count, available);
  now.designed = QList<int>(laidOut.begin(), laidOut.end());
  now.scrollsSideways =
      list.HasHeader() && list.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
  // The texts take whatever room the list has, so a column is hidden only by its maximum or a
  // design of 0 (a share the whole columns crowd out still shows).
  for (int c = 0; c < count; ++c) {
    now.hidden.append(e.maximums[c].trimmed() == QLatin1String("0") ||
                      (now.designed[c] <= 0 && e.design.value(c).trimmed() == QLatin1String("0")));
    now.chosen.append(list.ColumnWidthChosen(c));
  }
  return now;
}

// Measures the columns in a role into `now`: a text column the user sized keeps its width
// unmeasured (a figure's column stays at least as wide as its texts all the same), its heading
// all the same (it gives back down to it what the other texts lack). Answers the width the
// whole columns need together.
int measureColumns(const CustomListBox& list, const ColumnRoles& roles, ColumnFitter& fitter,
                   ColumnsAsTheyStand& now) {
  const int count = list.ColumnCount();
  std::vector<int> measured;
  for (const int c : roles.whole + roles.texts) {
    if (c < 0 || c >= count || now.hidden[c] || (now.chosen[c] && roles.isText(c)) ||
        std::find(measured.begin(), measured.end(), c) != measured.end())
      continue;
    measured.push_back(c);
  }
  for (const int c : roles.texts)
    if (c >= 0 && c < count && !now.hidden[c] && now.chosen[c] && roles.isText(c))
      now.headings.insert(c, list.HeadingWidthNeeded(c));
  const std::vector<int> cells = fitter.measures.widest(list, measured);
  std::vector<int> texts;
  for (const int c : measured)
    if (roles.isText(c)) texts.push_back(c);
  const std::vector<QList<int>> each = fitter.measures.cells(list, texts);
  for (size_t k = 0; k < texts.size(); ++k)
    if (!each[k].isEmpty()) now.cellWidths.insert(texts[k], each[k]);
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  int together = 0;
  fitter.textNeeds.clear();
  for (size_t k = 0; k < measured.size(); ++k) {
    const int c = measured[k];
    const int heading = list.HeadingWidthNeeded(c);
    now.headings.insert(c, heading);
    now.needs.append({c, std::max(cells[k], heading)});
    now.cells.insert(c, cells[k]);
    now.shortHeadings.insert(c, ShortHeadingWidth(list, c));
    if (cells[k] <= list.TextWidthNeeded(QString(), c, size)) now.empty.append(c);
    if (!roles.isText(c))
      together += now.needs.back().second;
    else
      fitter.textNeeds.insert(c, now.needs.back().second);
  }
  return together;
}

// Gives the list the rule's widths where they differ from its own.
void applyWidths(CustomListBox& list, const QStringList& widths, const QStringList& fitted) {
  if (fitted == widths) return;
  list.ColumnWidths(fitted.join(QLatin1Char(',')));
}

}  // namespace

int KeepTextsWhole(CustomListBox& list, const ColumnRoles& roles) {
  // The rule's widths are no resize by the user (the register would store them as a drag); a
  // drag the rule held back is reported at the width it shows.
  const ProgramsWidths programs(list);
  ColumnFitter& fitter = ColumnFitter::of(list);
  fitter.roles = roles;
  const Expressions e = expressionsOf(list, fitter);
  const int available = list.ColumnsAreaWidth();
  ColumnsAsTheyStand now = designedColumns(list, e, available);
  // A drag made in more room than the list has now gives way (DragRoom.h).
  const QHash<int, int> wishes =
      DragsGivingWay(list, roles, now, fitter.dragging(), fitter.dragged);
  int together = measureColumns(list, roles, fitter, now);
  fitter.rooms = ColumnRooms(roles, now);
  GiveWay(fitter.rooms, wishes, available);
  PicturesBeforeTexts pictures = roles.pictures ? roles.pictures(list) : PicturesBeforeTexts{};
  const bool picturesHere = pictures.column >= 0 && pictures.column < fitter.rooms.size();
  QList<int> widths;
  if (picturesHere && fitter.rooms[pictures.column].kind == ColumnRoom::Whole) {
    // A field held over the column holds it whatever its pictures.
    const int held = roles.atLeast.value(pictures.column);
    pictures.noneNeed = std::max(pictures.noneNeed, held);
    pictures.leastNeed = std::max(pictures.leastNeed, held);
    pictures.wholeNeed = std::max(pictures.wholeNeed, held);
    ColumnRoom& room = fitter.rooms[pictures.column];
    int given = room.need;
    widths =
        GiveTextsTheRestBesidePictures(fitter.rooms, pictures.column, pictures, available, &given);
    together += given - room.need;
    room.need = given;
    if (room.shortHeading > 0) room.shortHeading = std::min(room.shortHeading, room.need);
  } else {
    widths = GiveTextsTheRest(fitter.rooms, available);
  }
  if (fitter.dragging())
    widths = DragTakesOnlyWhatItAsks(widths, fitter.beforeTheDrag, fitter.dragged);
  if (!roles.entryFields.isEmpty())
    widths = EntryFieldsTakeRoom(fitter.rooms, widths, roles.entryFields, available);
  if (roles.picturesWithin)
    roles.picturesWithin(
        list, picturesHere && pictures.column < widths.size() ? widths[pictures.column] : -1);
  QStringList fitted;
  for (const int w : widths) fitted.append(QString::number(w));
  fitter.designed = e.design;
  fitter.fitted = fitted;
  applyWidths(list, e.widths, fitted);
  return together;
}

void FitAgainHolding(CustomListBox& list, int column, int width) {
  const ColumnFitter* fitter = ColumnFitter::find(list);
  if (!fitter) return;
  ColumnRoles roles = fitter->roles;
  if (width > 0)
    roles.atLeast.insert(column, width);
  else
    roles.atLeast.remove(column);
  KeepTextsWhole(list, roles);
}

void FitAgainHoldingField(CustomListBox& list, const EntryField& field) {
  const ColumnFitter* fitter = ColumnFitter::find(list);
  if (!fitter) return;
  ColumnRoles roles = fitter->roles;
  roles.entryFields.removeIf([&](const EntryField& f) { return f.column == field.column; });
  if (field.width > 0) roles.entryFields.append(field);
  // The fields that must read whole take their room first.
  std::stable_sort(roles.entryFields.begin(), roles.entryFields.end(),
                   [](const EntryField& a, const EntryField& b) { return a.must && !b.must; });
  KeepTextsWhole(list, roles);
}

void FitAgainHoldingFields(CustomListBox& list, const QList<EntryField>& fields) {
  const ColumnFitter* fitter = ColumnFitter::find(list);
  if (!fitter) return;
  ColumnRoles roles = fitter->roles;
  roles.entryFields = fields;
  KeepTextsWhole(list, roles);
}

void StartFromTheDesign(CustomListBox& list) {
  if (auto* fitter = static_cast<ColumnFitter*>(
          list.findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly))) {
    fitter->designed.clear();
    fitter->fitted.clear();
  }
}

std::optional<int> MeasuredNeed(const CustomListBox& list, int column) {
  const ColumnFitter* fitter = ColumnFitter::find(list);
  if (!fitter || !fitter->textNeeds.contains(column)) return std::nullopt;
  return fitter->textNeeds.value(column);
}

QList<ColumnRoom> RoomsAsLastFitted(const CustomListBox& list) {
  const ColumnFitter* fitter = ColumnFitter::find(list);
  return fitter ? fitter->rooms : QList<ColumnRoom>();
}

int ShortHeadingWidth(const CustomListBox& list, int column, int letters) {
  const QString heading = list.Heading(column);
  letters = std::max(1, letters);
  if (heading.size() <= letters + 1) return list.HeadingWidthNeeded(column);
  const QFontMetricsF metrics(list.HeadingFont());
  const int whole = int(std::ceil(metrics.horizontalAdvance(heading)));
  const int shortened =
      int(std::ceil(metrics.horizontalAdvance(heading.left(letters) + QChar(0x2026))));
  // Measured as the heading is (to the fraction, rounded up), with nothing added: a point more
  // than the shortened heading reads in is a point the list scrolls sideways for.
  return list.HeadingWidthNeeded(column) - whole + shortened;
}

int DigitsWidth(const CustomListBox& list, int column, int digits) {
  return list.TextWidthNeeded(QString(std::max(0, digits), QLatin1Char('0')), column,
                              list.HasCustomTextSize ? int(list.CustomTextSize) : 0);
}

}  // namespace UI
