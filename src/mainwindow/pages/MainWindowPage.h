// MainWindowPage: one page of the main window's page panel, holding the controls of that page
// and their handlers. A page places its controls at their rectangles in the window's design
// coordinates (the page panel's top-left corner at 220, 113 of the 1110 x 766 design) and keeps
// their anchors; the page itself stands 70 points taller than in the design, since the window
// lays its top bar out at once, so controls anchored to the bottom grow or move with it.
//
// Also here: the look shared by the pages' buttons, and the pop-up menus that buttons open
// under themselves, which tests answer from a script instead of showing them.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/anchors/AnchorLayout.h"

class MainWindow;
class CustomListBox;
class MyBevelButton;
namespace Platform {
class SearchField;
}
namespace ReportKit {
class PreviewCC;
}

class MainWindowPage : public QWidget {
  Q_OBJECT

 public:
  // The page panel's place and size in the window's design.
  static constexpr int kDesignLeft = 220;
  static constexpr int kDesignTop = 113;
  static constexpr int kDesignWidth = 890;
  static constexpr int kDesignHeight = 631;

  MainWindowPage(MainWindow* window, int pageCode, QWidget* parent);

  MainWindow* Window() const { return mWindow; }
  int PageCode() const { return mPageCode; }
  Platform::AnchorLayout* Layout() const { return mLayout; }

  // Places a control on the page at its rectangle in the design's window coordinates.
  void Place(QWidget* control, const QRect& designRect, Platform::Anchors anchors);
  // Creates the page's controls; the window calls it once its own controls exist.
  virtual void Build() {}

 private:
  MainWindow* mWindow;
  int mPageCode;
  Platform::AnchorLayout* mLayout;
};

namespace Pages {

// A command button of a page: grey surround, bold caption. Tab reaches it; a click leaves the
// focus where it was.
MyBevelButton* CommandButton(const QString& caption, const char* name);
// An output button over a white preview or report: white surround, plain caption; Tab reaches
// it as a command button.
MyBevelButton* OutputButton(const QString& caption, const char* name);

// The keyboard order of controls at `places`: by lines from the top, each line from the left,
// those marked `last` after the others of their line. Controls whose tops lie within kLineSlack
// points of a line's first top stand on that line. Answers the indexes into `places` in that
// order.
inline constexpr int kLineSlack = 4;
QList<int> ReadingOrder(const QList<QRect>& places, const QList<bool>& last = {});
// Chains the keyboard stops of a page (or any container laid out by its design) in reading
// order of their designed places: each placed control that Tab reaches or that holds such
// controls, a holder after the stops of its line (a preview after the buttons over its top
// edge and the list beside it), a holder's own stops in their reading order within it.
void OrderKeyboardStops(QWidget& container);

// What a key pressed in a page's list does to its selected row: Return or Enter what a double
// click does, Delete or Backspace what the page's Delete does.
enum class RowKey { None, Open, Delete };
RowKey RowKeyOf(int keyCode, bool rowSelected);
// The least width an output button of a `design` width shows its caption whole in.
int OutputButtonLeast(const MyBevelButton& button, int design);
// A button that opens a pop-up menu shows " " + caption + " ▾".
QString MenuCaption(const QString& caption);
// One button of a heading row: its design rectangle (in the window's design, as the page
// placed it) and anchors, its
// whole caption, and whether it opens a menu (its caption then gives way, its mark kept).
struct RowButton {
  MyBevelButton* button = nullptr;
  QRect design;
  Platform::Anchors anchors = Platform::AnchorLT;
  QString caption;
  bool menu = false;
};
// Lays a heading row's buttons out as a row gives way (Platform::RowRoom): at their designs
// (a menu as wide as its caption where that is wider) while the row has room from the first
// one's left (or from `roomLeft`, where a text before them ends) to the last one's right edge,
// else across that room with the design's gaps beyond `gap` and the buttons' padding given
// first, then the menus' captions ("…" before their mark, the whole caption then their
// tooltip); a button the row has no room for at all is left out. A row kept right of the page
// gives way from its right end. On a hidden page, the whole captions at the designs. A row whose
// room ends before its last button's right edge (`roomRight`, where the page ends beside a list
// the page narrows) gives way within that room.
void FitButtonRow(const QList<RowButton>& row, int gap, Platform::AnchorLayout& layout,
                  int roomLeft = -1, int roomRight = -1);
// Lays a child out inside a container at its design rectangle in window coordinates, the
// container lying at containerDesign.
void PlaceIn(Platform::AnchorLayout* layout, QWidget* child, const QRect& containerDesign,
             const QRect& childDesign, Platform::Anchors anchors);

// The four-column lists of the reminders and invoices pages (date, a text, amount, status) as
// every fill sets them up again: the headings (the second one given), the status heading not
// sortable, the text size, row height, colours and bold of the preferences, the alignments and
// their offsets.
void SetUpDueList(CustomListBox& list, const QString& textHeading);
// Hides the rows of such a list whose shown texts do not match the search text (the amount
// column compared without thousands separators); an empty text shows every row.
void FilterDueList(CustomListBox& list, const QString& text);

// The search field of a page, at the pages' common place at the top right: its hint and its
// menu captions, recent searches off, in the tab order.
Platform::SearchField* PageSearchField(const char* name);

// A page list's row and text colours from the preferences, light or dark, as its fill sets them;
// a list shows these until its page fills it.
void ApplyListColours(CustomListBox& list);

// The zoom rows of a report preview (Normal 1.25, Large 1.5, Larger 1.75, fit width, fit
// page, tagged 0 to 4); the user's choice becomes the report zoom of the preferences, which
// every preview then opens its next report at. With normalWithinWidth, Normal shows a page
// smaller where 1.25 would make it wider than the preview.
void FillZoomRows(ReportKit::PreviewCC& preview, bool normalWithinWidth = false);
// Selects in a preview's zoom chooser the row of the report zoom of the preferences and
// applies it, also when that row was already selected.
void SelectZoom(ReportKit::PreviewCC& preview);

// One item of a pop-up menu; a separator has no text. The chosen item is told by its tag.
struct PopupItem {
  PopupItem() = default;
  PopupItem(const QString& text, int tag, bool enabled = true, bool checked = false)
      : text(text), tag(tag), enabled(enabled), checked(checked) {}
  PopupItem(const QString& text, const QList<PopupItem>& submenu) : text(text), submenu(submenu) {}
  static PopupItem Separator() { return PopupItem(); }

  QString text;
  int tag = -1;
  bool enabled = true;
  bool checked = false;
  QList<PopupItem> submenu;
};

// Shows the menu under the control and answers the chosen item's tag, or nothing.
std::optional<int> PopupUnder(QWidget* control, const QList<PopupItem>& items);

// The period menu of the overview and budget pages, with a check mark at the current code.
// Answers the chosen code; the custom range (code 3) only once its dates are confirmed, which
// are then stored into start and end. A missing start or end becomes today as the custom range
// is chosen, and stays so when the dialog is cancelled.
std::optional<int> ChoosePeriod(QWidget* under, int current, QDate& start, QDate& end);

// Tests answer pop-up menus with this instead of showing them; it sees the items and the
// control and answers a tag or nothing. Empty: menus show.
using PopupAnswer =
    std::function<std::optional<int>(QWidget* control, const QList<PopupItem>& items)>;
void SetPopupAnswer(PopupAnswer answer);

}  // namespace Pages
