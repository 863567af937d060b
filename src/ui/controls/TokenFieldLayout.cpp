// Laying out characters and rounded tokens on lines, and the hit test over the result.
#include "ui/controls/TokenFieldLayout.h"

#include <algorithm>

// Places the items left to right in one pass, wrapping when multiLine is set, and notes the caret
// on the way; the hit test and the sideways scroll then work from these content coordinates.
// Region tops come from a baseline y, so text and tokens on a line share it. Each item gets one
// region at its own index, which lets SelPositionFromPoint return positions that fit the item
// list.
TokenLayout LayoutTokenItems(const TokenItems& items,
                             const std::function<TokenPtr(const QString&)>& knownToken,
                             qint64 selStart, const TokenLayoutInput& in) {
  TokenLayout out;
  const int a = int(in.ascent);
  int x = in.innerPadding;
  int y = in.innerPadding + a;
  qint64 line = 0;
  qint64 p = 0;
  auto placeCaret = [&] {
    // Runs before each item and once after the last, so position 0 and the end both get a caret; a
    // selStart outside that range leaves caretPlaced false. It also runs before the wrap, so the
    // caret ahead of a wrapped item stands at the end of the upper line.
    if (out.caretPlaced || selStart != p) return;
    out.caretPlaced = true;
    out.caretX = x;
    out.caretY = y - a - 2;
    out.caretBaseline = y;
  };
  for (const TokenItem& item : items) {
    placeCaret();
    TokenPtr token;
    TokenFieldRegion r;
    if (item.isToken) {
      token = knownToken ? knownToken(item.tag) : nullptr;
      // A text 40 wide with the default padding and margin gives 40 + 20 + 6 = 66.
      const double w =
          token ? in.textWidth(token->myText) + 2 * in.tokenPaddingX + 2 * in.tokenMargin : 0;
      r = TokenFieldRegion(p, line, x, y - a - 2, w, token ? a + 4 + 2 * in.tokenPaddingY : 0);
      r.myTokenID = item.tag;
    } else {
      const double w = in.charWidth ? in.charWidth(item.ch) : in.textWidth(QString(item.ch));
      r = TokenFieldRegion(p, line, x, y - a - 2, w, a + 4);
    }
    // With a width of 100 and a padding of 5, an item whose right edge reaches 95 wraps. A token
    // nobody knows has no width and never wraps.
    if (in.multiLine && (token || !item.isToken) &&
        in.controlWidth - in.innerPadding <= r.right()) {
      x = in.innerPadding;
      y += int(out.lineMaxHeight);
      ++line;
      r.left = x;
      r.top = y - a - 2;
      r.line = line;
      out.lineMaxHeight = 0;
    }
    if (out.lineMaxHeight < r.height) out.lineMaxHeight = qint64(r.height) + (item.isToken ? 2 : 0);
    out.regions.push_back(r);
    out.tokens.push_back(token);
    ++p;
    x += int(r.width);
  }
  placeCaret();
  if (in.multiLine) {
    out.maxX = in.controlWidth;
    out.maxY = y;
  } else {
    out.maxX = x;
    out.maxY = in.controlHeight;
  }
  return out;
}

qint64 SelPositionFromPoint(const std::vector<TokenFieldRegion>& regions, double px, double py,
                            bool includeButtons, qint64 itemCount, QString* hitToken,
                            QString* hitButton) {
  if (hitToken) hitToken->clear();
  if (hitButton) hitButton->clear();
  if (py < 0) return 0;
  bool rightOfAll = true;
  bool leftOfAll = true;
  bool onLine = false;
  qint64 largest = 0;
  qint64 smallest = 0;
  for (const TokenFieldRegion& r : regions) {
    // Skipped so that an empty region can't catch the point or count towards the ends of a line.
    if (r.width <= 0 && r.myButtonID.isEmpty()) continue;  // a token nobody offers
    // Edges are inclusive, so on a border shared by two items the earlier one wins.
    if ((includeButtons || r.myButtonID.isEmpty()) && r.IsPointWithin(px, py)) {
      if (!r.myButtonID.isEmpty()) {
        if (hitButton) *hitButton = r.myButtonID;
        return 0;
      }
      if (hitToken) *hitToken = r.myTokenID;
      return r.mySelPosition;
    }
    if (r.IsPointWithinLine(py)) {
      if (!onLine) {
        largest = smallest = r.mySelPosition;
      } else {
        largest = std::max(largest, r.mySelPosition);
        smallest = std::min(smallest, r.mySelPosition);
      }
      onLine = true;
      if (r.left > px) rightOfAll = false;
      if (r.right() < px) leftOfAll = false;
    }
  }
  // Right of items 3 to 7 the answer is 8, the caret after the last; left of them it is 3.
  if (onLine && rightOfAll) return largest + 1;
  if (onLine && leftOfAll) return smallest;
  return itemCount;
}

double TokenScrollX(double scrolled, double caretX, double fieldWidth, bool focused) {
  if (!focused) return 0;
  const double cx = caretX - scrolled;
  // A caret at 250 in a field 200 wide scrolls to 70 and then shows at 180, 20 short of the right
  // edge.
  if (cx > fieldWidth) return std::max(0.0, scrolled + cx - fieldWidth + 20);
  // Scrolled by 70 with the caret at 50, cx is -20 and the result 40, which shows the caret 10 in
  // from the left. The floor of 0 stops it scrolling past the start.
  if (cx < 0) return std::max(0.0, scrolled + cx - 10);
  return scrolled;
}
