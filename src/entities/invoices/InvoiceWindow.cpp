// The invoice window: its controls and their places, opening, the close question, the
// remembered frame, help, and the opener the invoices page calls.
#include "entities/invoices/InvoiceWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "data/FileNotice.h"
#include "data/preferences/Preferences.h"
#include "entities/invoices/InvoiceStore.h"
#include "entities/invoices/InvoiceWindowRoom.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/prompts/Prompts.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/FormTextSize.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

using Platform::AnchorLayout;

namespace {

// The least width equals the designed width, so room beyond minimumWidth() is room the design does
// not use, and the name fields share it. Only in height may the window shrink below its design, by
// 35 pixels.
const QSize kDesignSize(673, 535);
const QSize kMinimumSize(673, 500);
// The line grid's designed size, for the normal text size.
const QSize kGridDesign(630, 135);
// Open reads the stored frame under this key and closeEvent writes it, so a changed text here
// loses the frame users have stored.
const QString kPrefix = QStringLiteral("InvoiceWindow");
constexpr qint64 kHelpPage = 25;

// Takes two points off the widget's own font: 9 becomes 7. A font of 2 points or less keeps its
// size, since the difference would not be a valid point size.
QFont smallSystemFont(const QWidget* w) {
  QFont f = w->font();
  f.setPointSizeF(f.pointSizeF() > 2 ? f.pointSizeF() - 2 : f.pointSizeF());
  return f;
}

}  // namespace

// The order matters: createControls places everything through mLayout, and the handlers and the
// grid's set-up need the controls to exist. Filling the fields is left to Open, after the handlers
// are connected.
InvoiceWindow::InvoiceWindow(qint64 id, bool hideAddMore, QWidget* parent)
    : ButtonResultWindow(parent), mItemId(id) {
  setObjectName(QStringLiteral("InvoiceWindow"));
  setWindowTitle(Strings::kInvoice());
  mLayout = SetUpResizableFrame(kDesignSize, kMinimumSize);
  createControls();
  if (hideAddMore) RecordButtonsContainer1->AddMoreButton()->hide();
  connectHandlers();
  setUpGrid();
  // The rows scroll by whole rows, so none stands in part under the heading.
  QScrollBar* rows = InvoiceList->verticalScrollBar();
  // The setValue below calls this handler again, but with a multiple of the row height, which
  // WholeRowScroll returns unchanged, so it ends there. With rows 20 high, going from 40 to 43
  // lands on 60 if the maximum allows it, and going from 40 to 37 lands on 20.
  connect(rows, &QScrollBar::valueChanged, this, [this, rows](int value) {
    const int whole = InvoiceWindowRoom::WholeRowScroll(value, mRowsScrolled,
                                                        InvoiceList->RowHeight(), rows->maximum());
    mRowsScrolled = whole;
    if (whole != value) rows->setValue(whole);
  });
  // Runs after each placing by the anchors, which know nothing of the name share or of whole rows.
  // Both steps start from the anchored rectangle and not from the current geometry, so repeated
  // runs do not add up.
  mLayout->SetAfterPlacing([this] {
    placeNameFields();
    placeGridRows();
  });
}

InvoiceWindow::~InvoiceWindow() {
  // Fields lose the focus while they are destroyed; their handlers must not run by then.
  for (QWidget* child : findChildren<QWidget*>()) child->blockSignals(true);
}

void InvoiceWindow::createControls() {
  // Positions are given for a window of kDesignSize; the anchors say which edges a control keeps
  // its distance to once the window is larger. The control is returned so that it can be created,
  // placed and stored in one line.
  const auto put = [this](auto* w, int l, int t, int width, int h,
                          Platform::Anchors a = Platform::AnchorLT) {
    mLayout->Place(w, QRect(l, t, width, h), a);
    return w;
  };
  // Labels over 20 high wrap their text, so the height passed in also decides whether a long
  // translation may run on to a further line.
  const auto label = [&](const QString& text, int l, int t, int width, int h,
                         Platform::Anchors a = Platform::AnchorLT) {
    auto* c = put(new ColonLabel(text, this), l, t, width, h, a);
    c->setAlignment(Qt::AlignRight | Qt::AlignTop);
    c->setWordWrap(h > 20);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
  };
  // Tab moves on to the next field here instead of typing a tab character, which keeps the tab
  // order below working through the multi-line fields.
  const auto area = [&](int l, int t, int width, int h, Platform::Anchors a = Platform::AnchorLT) {
    auto* c = put(new QPlainTextEdit(this), l, t, width, h, a);
    c->setTabChangesFocus(true);
    return c;
  };
  const Platform::Anchors bottomLeft = Platform::AnchorLeft | Platform::AnchorBottom;
  const Platform::Anchors bottomRight = Platform::AnchorRight | Platform::AnchorBottom;

  // The boxes first, so the controls placed over them draw on top.
  FromBox = put(new QGroupBox(UI::SmartTitleCase(Strings::kFrom()), this), 20, 15, 308, 163);
  // The customer's box takes the width the window gains, so that a long name reads whole.
  ToBox = put(new QGroupBox(UI::SmartTitleCase(Strings::kTo()), this), 341, 15, 312, 163,
              Platform::AnchorLTR);

  FromLabel = label(Strings::kNameOrCompany(), 27, 42, 90, 40);
  FromField = put(new QLineEdit(this), 126, 43, 198, 22);
  ToAddressLabel = label(Strings::kAddress(), 27, 79, 90, 20);
  FromAddressField = area(126, 75, 198, 94);
  btnLogo = put(new CustomPushButton(Strings::kLogo(), this), 24, 117, 100, 20);
  btnClearLogo = put(new CustomPushButton(Strings::kRemoveLogo(), this), 24, 141, 100, 20);
  btnClearLogo->setFont(smallSystemFont(btnClearLogo));

  ToLabel = label(Strings::kCustomer(), 351, 42, 81, 40);
  ToCombo = put(new CustomComboBox(this), 441, 43, 198, 20, Platform::AnchorLTR);
  ToCombo->ACListbox_MaxRows = 9;
  FromAddressLabel = label(Strings::kAddress(), 351, 79, 81, 20);
  ToAddressField = area(441, 75, 198, 94, Platform::AnchorLTR);

  NumberLabel = label(Strings::kInvoice(), 28, 186, 62, 20);
  NumberCombo = put(new CustomComboBox(this), 98, 186, 143, 22);
  NumberCombo->ACListbox_MaxRows = 9;
  DateLabel = label(Strings::kInvoiceDate(), 245, 186, 73, 40);
  DateField = put(new CustomDateControl(this), 330, 186, 110, 23);
  DueDateLabel = label(Strings::kDueDate(), 443, 186, 88, 40);
  DueDateField = put(new CustomDateControl(this), 541, 185, 110, 23);

  // The one control anchored on all sides: each pixel the window gains in width or height goes to
  // the grid. The sizing methods below rely on this when they turn what the grid lacks into a
  // window size.
  InvoiceList = put(new CustomListBox(this), 20, 230, kGridDesign.width(), kGridDesign.height(),
                    Platform::AnchorAll);
  btnDeleteLine = put(new QPushButton(this), 364, 373, 140, 20, bottomRight);
  btnAddLine = put(new QPushButton(this), 510, 373, 140, 20, bottomRight);
  // "&" gives each its first letter as the mnemonic.
  btnDeleteLine->setText(QLatin1Char('&') + UI::SmartTitleCase(Strings::kDeleteLine()));
  btnAddLine->setText(QLatin1Char('&') + UI::SmartTitleCase(Strings::kAddLine()));
  for (QPushButton* b : {btnDeleteLine, btnAddLine}) {
    b->setFont(smallSystemFont(b));
    b->setAutoDefault(false);
  }

  MessageLabel = label(Strings::kMessageOptional(), 8, 406, 80, 36, bottomLeft);
  MessageField = area(96, 406, 557, 55, bottomLeft);
  HelpButton = put(new CustomHelpButton(this), 20, 486, 34, 20, bottomLeft);
  HelpButton->setFocusPolicy(Qt::NoFocus);
  HelpButton->HelpButton()->setFocusPolicy(Qt::NoFocus);
  HelpButton->setToolTip(Strings::kHelp());
  PaidCheck = put(new ColonCheckBox(Strings::kPaidOn(), this), 71, 487, 99, 20, bottomLeft);
  PaidDate = put(new CustomDateControl(this), 170, 487, 110, 23, bottomLeft);
  // Matches the unticked PaidCheck; its toggled handler enables the date from then on.
  PaidDate->setEnabled(false);
  // Saving refuses a date that does not exist and says so.
  for (CustomDateControl* field : {DateField, DueDateField, PaidDate})
    field->setKeepsImpossibleText(true);
  RecordButtonsContainer1 =
      put(new RecordButtonsContainer(this), 316, 483, 350, 32, bottomRight);

  // Return presses Save wherever the focus is, except in the multi-line fields and a grid cell.
  for (CustomPushButton* b : findChildren<CustomPushButton*>()) b->setAutoDefault(false);
  // The loop above also clears autoDefault on the Save button if it is a CustomPushButton child,
  // so the default is set after it.
  RecordButtonsContainer1->RecordButton()->setDefault(true);

  // Add Line comes before Delete Line although it stands to its right, and Cancel before Save.
  // HelpButton is left out because it takes no focus. A new control that takes the focus needs its
  // place in this list.
  QWidget* order[] = {FromField,
                      FromAddressField,
                      btnLogo,
                      btnClearLogo,
                      ToCombo,
                      ToAddressField,
                      NumberCombo,
                      DateField,
                      DueDateField,
                      InvoiceList,
                      btnAddLine,
                      btnDeleteLine,
                      MessageField,
                      PaidCheck,
                      PaidDate,
                      RecordButtonsContainer1->CancelButton(),
                      RecordButtonsContainer1->RecordButton()};
  // Links neighbours in pairs, 16 calls for the 17 entries; testing i + 1 keeps order[i + 1]
  // inside the array.
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

// Connected before Open fills the form, so filling it also reaches markChanged; Open clears the
// flag afterwards.
void InvoiceWindow::connectHandlers() {
  connect(btnLogo, &QPushButton::clicked, this, &InvoiceWindow::btnLogo_Action);
  connect(btnClearLogo, &QPushButton::clicked, this, &InvoiceWindow::btnClearLogo_Action);
  connect(btnAddLine, &QPushButton::clicked, this, &InvoiceWindow::btnAddLine_Action);
  connect(btnDeleteLine, &QPushButton::clicked, this, &InvoiceWindow::btnDeleteLine_Action);
  connect(HelpButton, &CustomHelpButton::Action, this, [] { app().OpenHelpManual(kHelpPage); });
  connect(RecordButtonsContainer1, &RecordButtonsContainer::RecordAction, this,
          &InvoiceWindow::RecordButtonsContainer1_RecordAction);
  connect(RecordButtonsContainer1, &RecordButtonsContainer::CancelAction, this,
          &InvoiceWindow::RecordButtonsContainer1_CancelAction);
  connect(NumberCombo, &CustomComboBox::Open, this, [this] {
    // The menu's one row; adding it must not put its text in the field.
    const QSignalBlocker block(NumberCombo);
    NumberCombo->AddRow(UI::SmartTitleCase(Strings::kNextInvoiceNum()));
    // A Qt combo box makes the first row added to an empty list its current one. Clearing the
    // index and the text undoes that, and the blocker keeps NumberCombo_TextChanged from running
    // for any of it.
    NumberCombo->setCurrentIndex(-1);
    NumberCombo->setEditText(QString());
  });
  connect(NumberCombo, &CustomComboBox::TextChanged, this, &InvoiceWindow::NumberCombo_TextChanged);
  connect(ToCombo, &CustomComboBox::Change, this, &InvoiceWindow::ToCombo_Change);
  connect(ToCombo, &CustomComboBox::TextChanged, this, &InvoiceWindow::markChanged);
  for (CustomDateControl* d : {DateField, DueDateField, PaidDate})
    connect(d, &QDateTimeEdit::dateTimeChanged, this, &InvoiceWindow::markChanged);
  // Ticking or unticking counts as a change by itself, even when the date beside it is left alone.
  connect(PaidCheck, &QCheckBox::toggled, this, [this](bool ticked) {
    PaidDate->setEnabled(ticked);
    markChanged();
  });
  // Work typed into any field is not thrown away without the question.
  connect(FromField, &QLineEdit::textChanged, this, &InvoiceWindow::markChanged);
  for (QPlainTextEdit* t : {FromAddressField, ToAddressField, MessageField})
    connect(t, &QPlainTextEdit::textChanged, this, &InvoiceWindow::markChanged);
}

void InvoiceWindow::Open() {
  // Hides the button even when the constructor was given hideAddMore as false, as the registered
  // factory does.
  RecordButtonsContainer1->AddMoreButton()->hide();
  PopulateInvoiceFields();
  // The prefix goes before the title the constructor set, so a second call would put a second
  // prefix in front of the first.
  setWindowTitle((mItemId == -1 ? Strings::kAdd() : Strings::kEdit()) + QLatin1Char(' ') +
                 windowTitle());
  // Cleared after filling, because filling fires the same signals as typing does; otherwise an
  // untouched window would ask before closing. The address is noted at the same point, as the text
  // later edits are compared with.
  mChanged = false;
  mFilledToAddress = ToAddressField->toPlainText();
  RecordButtonsContainer1->CancelButton()->setCancel(true);
  // The text size the user chose, as the entry windows take it, with the room it needs; grown
  // after it was placed, it is centred over its owner again by the frame it will get.
  const bool fitted = UI::FitFormToTextSize(*this);
  const bool stored = Preferences::RestoreStoredFrame(*this, kPrefix, &mState);
  // takeFirstSize is not even called when a stored frame was restored, so a size the user left is
  // not replaced by a computed one.
  const bool grown = !stored && takeFirstSize();
  if (fitted || grown) UI::PlaceOverOwner(*this, UI::OwnerToOpenOver(this));
}

// True stops the close. After a save (ButtonResult 0) or with nothing changed there is no
// question; otherwise the answer yes gives false and lets the window go.
bool InvoiceWindow::Event_CancelClose() {
  if (ButtonResult == 0 || !mChanged) return false;
  return !Platform::yesNo(Strings::kAreYouSureYouWantToCancel(), {}, true,
                          Platform::MessageIcon::Information);
}

void InvoiceWindow::RecordButtonsContainer1_CancelAction() { close(); }

// Escape in a dialog arrives here. Passing it on as a click of Cancel leads it through close() and
// closeEvent, so Escape, Cancel and the title bar's button all meet the same question.
void InvoiceWindow::reject() { RecordButtonsContainer1->CancelButton()->click(); }

void InvoiceWindow::closeEvent(QCloseEvent* event) {
  // Once mClosed is set, a further close event neither asks nor stores the frame again. It is set
  // before done(), which ends the dialog and may itself lead to another close event.
  if (!mClosed && Event_CancelClose()) {
    event->ignore();
    return;
  }
  if (!mClosed && hasOpened()) {
    // The width its lines took is this invoice's, not the user's: the next (an empty one) opens
    // at the width this one opened with, where it stood.
    QRect kept = geometry();
    // Applies only while the width is still the one set for the lines. Opened 673 wide and widened
    // to 773 at x 100, the window is stored at x 150 and 673 wide. QRect::setX moves the left edge
    // and keeps the right one, so the width has to be set after it.
    if (mOpenedWidth > 0 && width() == mWidthSet && width() > mOpenedWidth) {
      kept.setX(kept.x() + (width() - mOpenedWidth) / 2);
      kept.setWidth(mOpenedWidth);
    }
    Preferences::StoreFrameOf(*this, kPrefix, mState, kept);
  }
  mClosed = true;
  event->accept();
  done(int(ButtonResult));
}

void InvoiceWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) mState.StateChanged(windowState());
  ButtonResultWindow::changeEvent(event);
}

// The name room is shared anew only when the width differs from the one last shared for. A change
// of height alone keeps the share, and before the first showing showEvent sees to it.
void InvoiceWindow::resizeEvent(QResizeEvent* event) {
  mState.Resized(windowState());
  ButtonResultWindow::resizeEvent(event);
  // Its own opening width or the user's resize: typing never resizes it.
  if (mOpened && width() != mSharedWidth) shareNameRoom();
}

void InvoiceWindow::showEvent(QShowEvent* event) {
  ButtonResultWindow::showEvent(event);
  // Only the first showing takes the opening width. mOpened is set beforehand, so the resize that
  // widening causes already shares the name room. The width is recorded after widening:
  // takeLinesWidth and closeEvent later compare against it to tell a width the user gave.
  if (!mOpened) {
    mOpened = true;
    takeOpeningWidth();
    mWidthSet = mOpenedWidth = width();
    shareNameRoom();
  }
  fitGrid();
}

bool InvoiceWindow::eventFilter(QObject* watched, QEvent* event) {
  // While the wait lasts this filter sits on the application, so a release over any of its widgets
  // ends it. Flag and filter go together, so that takeLinesWidth can install it again if another
  // button is still down.
  if (mLinesWidthWaits && event->type() == QEvent::MouseButtonRelease) {
    mLinesWidthWaits = false;
    qApp->removeEventFilter(this);
    // After the release has done its work (the click of the button it was pressed on).
    QTimer::singleShot(0, this, [this] { takeLinesWidth(); });
  }
  return ButtonResultWindow::eventFilter(watched, event);
}

void InvoiceWindow::fitGrid() { UI::KeepTextsWhole(*InvoiceList, InvoiceWindowRoom::GridRoles()); }

// The grid is fitted first and on its own account: takeLinesWidth may return early, and the
// columns must still suit the changed texts.
void InvoiceWindow::fitLines() {
  fitGrid();
  takeLinesWidth();
}

void InvoiceWindow::takeLinesWidth() {
  if (!mOpened || !isVisible() || !screen()) return;
  // A cell left by a press elsewhere (Add Line, Save, another cell): the button pressed stays
  // under the pointer until it is released.
  if (QGuiApplication::mouseButtons() != Qt::NoButton) {
    // The flag keeps a second change during the same press from asking for another wait.
    if (!mLinesWidthWaits) {
      mLinesWidthWaits = true;
      qApp->installEventFilter(this);
    }
    return;
  }
  InvoiceWindowRoom::LinesRoom room;
  room.width = width();
  room.gridRoom = UI::ColumnsRoom(*InvoiceList);
  room.gridNeed = UI::ColumnsNeed(*InvoiceList);
  room.room = screen()->availableGeometry().width() - UI::FrameAllowance(*this);
  if (const int owner = roomOverOwner().width(); owner > 0) room.room = std::min(room.room, owner);
  // A width other than mWidthSet can only have come from outside this class's own widening, so it
  // counts as the user's and LinesWidth leaves it alone.
  room.kept = width() != mWidthSet || isMaximized() || isFullScreen();
  const int wanted = InvoiceWindowRoom::LinesWidth(room);
  if (wanted == width()) return;
  widenTo(wanted);
  // Read back instead of taken from wanted: if the window got another width than asked for,
  // storing wanted would make the next call mistake it for the user's.
  mWidthSet = width();
  // The columns were last fitted to the narrower grid, so they are fitted again to the room just
  // gained.
  fitGrid();
}

// Only the left edge and the width change; top and height stay. The coordinates are those of the
// window without its frame, so the frame's width and its left border are handed over separately to
// keep the whole frame in view.
void InvoiceWindow::widenTo(int wanted) {
  const QRect screenRoom = screen()->availableGeometry();
  const int frame = UI::FrameAllowance(*this);
  const QRect client = geometry();
  const int x =
      UI::WidenedWindowLeft(client.x(), width(), wanted, frame, client.x() - frameGeometry().x(),
                            screenRoom.left(), screenRoom.width());
  setGeometry(x, client.y(), wanted, client.height());
}

int InvoiceWindow::nameLacks(const QWidget& field, const QLineEdit& edit) const {
  // A line field keeps 2 pixels each side of its text and 1 for the caret.
  const QMargins margins = edit.textMargins();
  const int textRoom = edit.contentsRect().width() - margins.left() - margins.right() - 5;
  // The field's width less its text room is what borders, margins and a combo's arrow take, so the
  // present width cancels out. A field 198 wide with 193 for text and a name of 250 needs 255; if
  // it is 198 wide at the least width, it lacks 57. A short name gives a negative result, which
  // the room calculations count as 0.
  const int need = field.width() - textRoom + edit.fontMetrics().horizontalAdvance(edit.text());
  return need - mLayout->GeometryAt(&field, QSize(minimumWidth(), height())).width();
}

QSize InvoiceWindow::roomOverOwner() const {
  const std::optional<UI::OwnerPlace> place = UI::OwnerPlaceFor(*this, UI::OwnerToOpenOver(this));
  // An empty answer is an invalid QSize, whose width is -1; this is why callers test for a width
  // above 0 or for isEmpty().
  if (!place) return {};
  QSize room = place->available.size();
  if (place->owner) room = room.boundedTo(place->owner->size());
  return room.shrunkBy(place->border);
}

// Works before the window is shown, from the layout's calculated geometry. It answers false with
// no room known, at the normal text size, or when the size comes out unchanged, and Open then has
// no new size to centre.
bool InvoiceWindow::takeFirstSize() {
  const QSize room = roomOverOwner();
  if (room.isEmpty()) return false;
  const CustomListBox& grid = *InvoiceList;
  const QSize gridNow = mLayout->GeometryAt(InvoiceList, size()).size();
  // All headings joined serve as a measuring text; the ratio of its widths in the two fonts says
  // how much wider letters have become.
  QString sample;
  for (int c = 0; c < grid.ColumnCount(); ++c) sample += grid.Heading(c);
  // The same words in the grid's text size and in the lists' own.
  const auto inSize = [&](int points) {
    QFont f = QApplication::font(&grid);
    if (points > 0) f.setPointSize(points);
    return f;
  };
  const QFont chosen = inSize(grid.HasCustomTextSize ? int(grid.CustomTextSize) : 0);
  const QFont normal = inSize(mNormalGridTextSize);
  const int letters = QFontMetrics(chosen).horizontalAdvance(sample);
  const int normalLetters = QFontMetrics(normal).horizontalAdvance(sample);
  // At the normal text size the design holds.
  if (letters <= normalLetters) return false;
  const QSize designed = kGridDesign;
  const int chrome = gridChrome(), row = grid.RowHeight();
  const int sight = gridNow.height() - chrome;
  // Example: design 135 high, heading and frame 27, rows 27, letters 300 against 200. 135 * 300 /
  // 200 is 202, less 27 leaves 175, which holds 6 rows. A grid 135 high now shows 108 of rows and
  // is to show 162, so it becomes 189 high; its width goes from 630 to 945.
  const int lines = std::max(
      grid.RowCount(),
      InvoiceWindowRoom::DesignRows(designed.height(), chrome, row, letters, normalLetters));
  const QSize gridFirst(InvoiceWindowRoom::FirstGridWidth(designed.width(), letters, normalLetters),
                        gridNow.height() + InvoiceWindowRoom::FirstRowsHeight(sight, row, lines) -
                            sight);
  const QSize first = InvoiceWindowRoom::FirstSize(size(), gridNow, gridFirst, room);
  if (first == size()) return false;
  resize(first);
  return true;
}

// The heading's height comes from its size hint within its limits, not from its laid-out height,
// so the answer can be used before the first showing. A hidden heading counts as 0.
int InvoiceWindow::gridChrome() const {
  const QHeaderView& heading = *InvoiceList->header();
  const int headingHeight =
      heading.isHidden() ? 0
                         : std::min(std::max(heading.minimumHeight(), heading.sizeHint().height()),
                                    heading.maximumHeight());
  return 2 * InvoiceList->frameWidth() + headingHeight;
}

void InvoiceWindow::placeGridRows() {
  QRect at = mLayout->GeometryAt(InvoiceList, size()).translated(mLayout->geometry().topLeft());
  // With 135 high, 27 of heading and frame and rows of 25, the 108 left hold 4 rows, so the grid
  // becomes 127 high and 8 pixels below it stay blank.
  at.setHeight(InvoiceWindowRoom::WholeRowsHeight(at.height(), gridChrome(),
                                                  InvoiceList->RowHeight()));
  InvoiceList->setGeometry(at);
}

void InvoiceWindow::takeOpeningWidth() {
  fitGrid();
  // A window maximized as the user left it keeps that; one not shown has no screen yet.
  if (!isVisible() || isMaximized() || !screen()) return;
  const QRect screenRoom = screen()->availableGeometry();
  const int frame = UI::FrameAllowance(*this);
  InvoiceWindowRoom::Room room;
  room.width = width();
  room.least = minimumWidth();
  room.gridRoom = UI::ColumnsRoom(*InvoiceList);
  room.gridNeed = UI::ColumnsNeed(*InvoiceList);
  room.senderLacks = nameLacks(*FromField, *FromField);
  // A combo box that is not editable has no line edit; the customer's name then asks for no room.
  if (const QLineEdit* edit = ToCombo->lineEdit()) room.customerLacks = nameLacks(*ToCombo, *edit);
  room.screenRoom = screenRoom.width() - frame;
  // No wider than the owner it opens over.
  if (const int owner = roomOverOwner().width(); owner > 0)
    room.screenRoom = std::min(room.screenRoom, owner);
  // With a least width of 673 and names lacking 57 and 20, the names ask for 750. The grid's need
  // is weighed separately and the wider of the two wins, within screenRoom.
  const int wanted = InvoiceWindowRoom::WindowWidth(room);
  if (wanted != width()) widenTo(wanted);
}

// At 773 wide with a least width of 673 there are 100 pixels to share. Names lacking 70 and 10 get
// those first and halve the 20 left, so the sender takes 80. Lacking 70 and 60, neither fits in
// half and each gets 50.
void InvoiceWindow::shareNameRoom() {
  const QLineEdit* customer = ToCombo->lineEdit();
  mSenderShare =
      InvoiceWindowRoom::SenderShare(width() - minimumWidth(), nameLacks(*FromField, *FromField),
                                     customer ? nameLacks(*ToCombo, *customer) : 0);
  mSharedWidth = width();
  placeNameFields();
}

void InvoiceWindow::placeNameFields() {
  const QPoint origin = mLayout->geometry().topLeft();
  const auto placed = [&](const QWidget* w) {
    return mLayout->GeometryAt(w, size()).translated(origin);
  };
  // Placing can run with a share worked out for a wider window. A share of 80 in a window now just
  // 20 over its least width is cut to 20, so the boxes do not run into the room the customer's
  // fields need.
  const int share = std::clamp(mSenderShare, 0, std::max(0, width() - minimumWidth()));
  for (QWidget* w : std::initializer_list<QWidget*>{FromBox, FromField, FromAddressField})
    w->setGeometry(placed(w).adjusted(0, 0, share, 0));
  // These two labels stand in the customer's box and move with its left edge. ToAddressLabel
  // stands in the sender's box, despite its name, and stays.
  for (QWidget* w : std::initializer_list<QWidget*>{ToLabel, FromAddressLabel})
    w->setGeometry(placed(w).translated(share, 0));
  // Only the left edge moves, as the anchors have already carried the right edge along. With 100
  // extra pixels and a share of 80, FromField grows from 198 to 278 and ToCombo to 218.
  for (QWidget* w : std::initializer_list<QWidget*>{ToBox, ToCombo, ToAddressField})
    w->setGeometry(placed(w).adjusted(share, 0, 0, 0));
}

int InvoiceWindow::decimals() const { return int(UI::ResolvedAmountDecimals(-1)); }

namespace UI {

qint64 OpenInvoiceWindow(qint64 invoiceId, QWidget* parent) {
  const auto make = UI::FindOrReport<ButtonResultWindow*(qint64)>(QStringLiteral("InvoiceWindow"),
                                                                 Strings::kInvoice());
  // Without a registered maker nothing opens, and 1 tells the caller that nothing was saved.
  // InstallInvoiceWindows must have run before.
  if (!make) return 1;
  // The maker returns a window without a parent, so this pointer is its owner and destroys it on
  // return, after the result has been read and the change announced.
  const std::unique_ptr<ButtonResultWindow> window(make(invoiceId));
  if (!parent) parent = app().MainWindowPointer.data();
  const qint64 result = UI::OpenWindow(window.get(), true, true, parent);
  // Result 1 means nothing was saved, so the main windows are not made to refresh; nor is there
  // anything to tell when no data file is open.
  if (Data::CWDatabase* db = app().MainDatabase.get(); db && result != 1)
    Data::tellWholeFileChanged(*db, false);
  return result;
}

}  // namespace UI

namespace Entities {

// The maker hands out a bare new window, and whoever calls it must take ownership, as
// OpenInvoiceWindow does.
void InstallInvoiceWindows() {
  UI::windowOpeners().Register<ButtonResultWindow*(qint64)>(
      QStringLiteral("InvoiceWindow"), [](qint64 id) { return new InvoiceWindow(id, false); });
}

}  // namespace Entities
