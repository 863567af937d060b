/*
 * Works out, from sizes the setup window has measured, how narrow that window may get, where the
 * two foot buttons stand and how wide the list's button columns are; it keeps no state, so equal
 * measures give equal results.
 */
#include "online/CoinwickConnectSetupRoom.h"

#include <algorithm>
#include <array>

#include "online/ConnectSetupRows.h"
#include "platform/anchors/RowRoom.h"

namespace CWConnect::SetupRoom {

namespace {

int footNeed(const Measures& m) {
  return kFootLeft + m.help + kFootGap + m.reset.need() + kFootGap + m.add.need() +
         kFootRightMargin;
}

Platform::RowRoom::Control control(const Button& b, int design) {
  // The caption never shortens: the least keeps room for it.
  return {b.caption, b.caption, b.ends, std::max(0, design - b.need())};
}

}  // namespace

int LeastWidth(const Measures& m) {
  int headings = 0;
  for (const int h : m.headings) headings += std::max(0, h);
  // With help 34, a reset need of 150 and an add need of 180 the foot takes 700; a list with frame
  // 20 and headings of 300 takes 637, so 700 is the least.
  return std::max(kListLeft + m.listFrame + headings + kListRightMargin, footNeed(m));
}

Foot FootAt(const Measures& m, int windowWidth) {
  const std::array<Platform::RowRoom::Control, 3> row = {
      Platform::RowRoom::Control{0, 0, m.help, 0}, control(m.reset, kDesignResetWidth),
      control(m.add, kDesignAddWidth)};
  const Platform::RowRoom::Fitted fitted =
      Platform::RowRoom::GiveWay(row, kFootGap, windowWidth - kFootLeft - kFootRightMargin);
  Foot foot;
  foot.resetLeft = kFootLeft + m.help + kFootGap;
  foot.resetWidth = fitted.widths[1];
  foot.addWidth = fitted.widths[2];
  foot.addLeft = windowWidth - kFootRightMargin - foot.addWidth;
  return foot;
}

std::map<int, int> ButtonColumnWidths(const QList<int>& headings, const QList<bool>& linked,
                                      const std::function<int(int column, bool linked)>& caption) {
  std::map<int, int> widths;
  // All four columns get an entry first, so one that no row uses still has a width, 0 without a
  // heading.
  for (const int column : {1, 3, 4, 5})
    widths[column] = column < headings.size() ? std::max(0, headings[column]) : 0;
  for (const bool rowLinked : linked)
    for (const int column : ButtonColumns(rowLinked))
      widths[column] = std::max(widths[column], caption(column, rowLinked));
  return widths;
}

}  // namespace CWConnect::SetupRoom
