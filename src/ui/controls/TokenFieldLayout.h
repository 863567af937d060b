// The token field's layout without a widget: where each item of the content stands (in
// content coordinates, before scrolling), where the caret goes, how far the content reaches,
// and the hit test that turns a point back into a caret position.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "ui/controls/TokenModel.h"

struct TokenFieldRegion {
  TokenFieldRegion() = default;
  TokenFieldRegion(qint64 selPosition, qint64 linePosition, double l, double t, double w, double h)
      : left(l),
        top(t),
        width(w),
        height(h),
        myLinePosition(linePosition),
        mySelPosition(selPosition) {}

  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  qint64 line = 0;            // the line a wrap moved the region onto
  qint64 myLinePosition = 0;  // the line counter when the region was made
  qint64 mySelPosition = 0;   // the position of the item
  QString myButtonID;         // "list" for the list button
  QString myTokenID;          // the tag of a token region

  double right() const { return left + width; }
  double bottom() const { return top + height; }
  bool IsPointWithin(double x, double y) const {
    return left <= x && x <= right() && top <= y && y <= bottom();
  }
  bool IsPointWithinLine(double y) const {
    return myButtonID.isEmpty() && top <= y && y <= bottom();
  }
};

struct TokenLayoutInput {
  double ascent = 12;
  std::function<double(const QString&)> textWidth;
  // A plain character's width; without it, textWidth of the one character.
  std::function<double(QChar)> charWidth;
  int innerPadding = 5;
  int tokenPaddingX = 10;
  int tokenPaddingY = 2;
  int tokenMargin = 3;
  bool multiLine = false;
  double controlWidth = 0;
  double controlHeight = 0;
};

struct TokenLayout {
  std::vector<TokenFieldRegion> regions;  // one per item, in content order
  std::vector<TokenPtr> tokens;           // the token of each region, null for characters
  bool caretPlaced = false;
  double caretX = 0;  // content coordinates of the caret's top end
  double caretY = 0;
  double caretBaseline = 0;
  qint64 lineMaxHeight = 0;  // the height of the last line
  double maxX = 0;
  double maxY = 0;
};

// One pass over the items. A token nobody offers keeps its position with an empty region, so
// positions and item counts always agree; nothing is drawn for it and nothing is adopted.
TokenLayout LayoutTokenItems(const TokenItems& items,
                             const std::function<TokenPtr(const QString&)>& knownToken,
                             qint64 selStart, const TokenLayoutInput& in);

// How far a field one line high scrolls its content sideways (`scrolled`: as it stands) for
// its caret at `caretX` (content coordinates) in `fieldWidth`: while it has the focus, far
// enough that the caret stays in sight; without it, not at all, so its tokens read from their
// start rather than cut at the left with nothing to say so.
double TokenScrollX(double scrolled, double caretX, double fieldWidth, bool focused);

// The caret position of a content point: the item hit (a token's tag in hitToken), else the
// end or start of the point's line, else the end of the text; 0 above the content. A hit on a
// button region answers 0 with the button's id in hitButton.
qint64 SelPositionFromPoint(const std::vector<TokenFieldRegion>& regions, double px, double py,
                            bool includeButtons, qint64 itemCount, QString* hitToken,
                            QString* hitButton);
