// The invoices page's split between its preview and its list.
#include "mainwindow/invoices/InvoicesLayout.h"

#include <algorithm>

#include "data/preferences/WindowGeometry.h"

namespace InvoicesLayout {

UI::ColumnRoles ListColumnRoles(int customersFirstLetters) {
  UI::ColumnRoles roles({kDateColumn, kAmountColumn, kStatusColumn}, {kCustomerColumn},
                        {kCustomerColumn});
  // Read first, the customers give none of their room to another text: their shortest is only
  // the narrowest they go to where the list scrolls sideways.
  if (customersFirstLetters > 0) roles.yields.insert(kCustomerColumn, customersFirstLetters);
  return roles;
}

namespace {
int BothWidth(const Room& room) {
  return room.listRight - room.previewLeft - room.previewGap - room.splitterWidth;
}
}  // namespace

bool PreviewInRows(const Room& room) {
  const int both = BothWidth(room);
  return room.previewInRowsLeast > 0 && both - room.previewLeast < room.listFirstLetters &&
         (room.previewInRowsPageCount == 0 ||
          both - room.listFirstLetters < room.previewInRowsPageCount);
}

int SplitterPosition(const Room& room) {
  const int both = BothWidth(room);
  // The widest list that leaves the preview its least, and the list's own least: the wanted
  // width is held between them. Where both cannot be had the preview keeps its output buttons
  // at their captions' least, the list its customers' first letters, then the preview its least
  // (its output buttons would lie over the list's headings) and the list, scrolling sideways,
  // the rest.
  // A preview that takes its rows anyway holds nothing beyond what they need.
  const int widest =
      std::max({0, both - room.previewLeast,
                std::min(room.listFirstLetters, std::max(0, both - room.previewButtonsLeast)),
                PreviewInRows(room) ? both - room.previewInRowsLeast : 0});
  const int wanted = room.dragged ? room.listWanted : std::max(room.listWanted, room.listWhole);
  const int list = std::clamp(wanted, std::min(room.listLeast, widest), widest);
  return room.listRight - list - room.splitterWidth;
}

namespace {
// Wider than any screen: a damaged file's figure.
constexpr long long kWidest = 1 << 16;
}  // namespace

long long ListWidthToStore(bool dragged, int listWidth) {
  if (dragged && listWidth > 0 && listWidth <= kWidest) return listWidth;
  return Preferences::kUnsetGeometry;
}

int ListWidthWanted(long long stored) {
  return stored > 0 && stored <= kWidest ? int(stored) : kDesignedListWidth;
}

}  // namespace InvoicesLayout
