// The reminders page's split between its calendar and its list.
#include "mainwindow/reminders/RemindersLayout.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "data/preferences/WindowGeometry.h"
#include "ui/controls/CustomListBox.h"

namespace RemindersLayout {

UI::ColumnRoles ListColumnRoles(int amountShortHeading, int descriptionsFirstLetters) {
  UI::ColumnRoles roles({kDateColumn, kAmountColumn, kStatusColumn}, {kDescriptionColumn},
                        {kDescriptionColumn});
  if (amountShortHeading > 0) roles.emptyGives.insert(kAmountColumn, amountShortHeading);
  // The descriptions are read first, so they give none of their room to another text: their
  // shortest is only the narrowest they go to where the list scrolls sideways.
  if (descriptionsFirstLetters > 0)
    roles.yields.insert(kDescriptionColumn, descriptionsFirstLetters);
  return roles;
}

int CalendarColumnLeast(const QStringList& weekdays, const TextAdvance& weekdayAdvance,
                        const QStringList& titles, const TextAdvance& eventAdvance) {
  int column = 0;
  for (QString name : weekdays) {
    name.remove(QLatin1Char(','));
    column = std::max(column, weekdayAdvance(name) + 4);
  }
  // A title breaks at blanks (no-break spaces hold their words together, as the calendar
  // breaks it); a word wider than its line is cut between whole characters.
  const auto blank = [](QChar c) {
    return c.isSpace() && c != QChar(0x00A0) && c != QChar(0x2007) && c != QChar(0x202F);
  };
  QStringList words;
  for (const QString& title : titles) {
    qsizetype at = 0;
    while (at < title.size()) {
      while (at < title.size() && blank(title[at])) ++at;
      qsizetype end = at;
      while (end < title.size() && !blank(title[end])) ++end;
      if (end > at) words << title.mid(at, end - at);
      at = end;
    }
  }
  for (const QString& word : words) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    graphemes.toNextBoundary();
    const qsizetype second = graphemes.toNextBoundary();
    const QString start =
        second > 0 && second < word.size() ? word.left(second) + QChar(0x2026) : word;
    column = std::max(column, eventAdvance(start) + 7);
  }
  return column;
}

int CalendarLeast(int whole, int readable, int besideList) {
  readable = std::max(readable, whole);
  if (besideList < 0) return readable;
  return std::clamp(besideList, whole, readable);
}

int FirstLettersWidth(const CustomListBox& list, int column) {
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  int width = UI::ShortHeadingWidth(list, column);
  for (int row = 0; row < list.RowCount(); ++row) {
    const QString& text = list.CellRef(row, column);
    const QString start = text.size() > 3 ? text.left(3) + QChar(0x2026) : text;
    width = std::max(width, list.TextWidthNeeded(start, column, size));
  }
  return width;
}

int SplitterPosition(const Room& room) {
  const int both = room.listRight - room.calendarLeft - room.splitterWidth;
  const int whole =
      room.listHasRows ? room.listWhole : std::max(room.listLeast, kDesignedListWidth);
  // The room beyond the list's whole texts is the calendar's. A calendar the user sized keeps
  // that width, in a wider window too (the list takes the rest), and gives way beside the list's
  // least in a narrower one, coming back as it grows; else it gives way to the list's texts.
  // Never under its least, dragged or not.
  int calendar = both - whole;
  if (room.calendarChosen > 0)
    calendar = std::min(room.calendarChosen, both - room.listLeast);
  return room.calendarLeft + std::max(calendar, room.calendarLeast);
}

int NearestPosition(const Room& room) { return room.calendarLeft + room.calendarLeast; }

int ListLeastBeside(const Room& room) {
  const int both = room.listRight - room.calendarLeft - room.splitterWidth;
  return std::max(0, std::min(room.listLeast, both - room.calendarLeast));
}

int SidebarDragLeast(const Room& room, int panel, int calendarWhole, int listFirstLetters) {
  const int panes = room.listRight - room.calendarLeft - room.splitterWidth;
  return panel - panes + std::max(calendarWhole, kSplitterLeastCalendarWidth) +
         std::min(room.listLeast, listFirstLetters);
}

namespace {
// Wider than any screen: a damaged file's figure.
constexpr long long kWidest = 1 << 16;
}  // namespace

long long CalendarWidthToStore(bool dragged, int calendarChosen) {
  if (dragged && calendarChosen > 0 && calendarChosen <= kWidest) return calendarChosen;
  return Preferences::kUnsetGeometry;
}

int CalendarChosenFromStored(long long stored) {
  return stored > 0 && stored <= kWidest ? int(stored) : 0;
}

}  // namespace RemindersLayout
