// The find window: its form, its result list and its commands.
#include "find/FindWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "data/FileNotice.h"
#include "data/FreedRoom.h"
#include "data/preferences/Preferences.h"
#include "find/BulkSet.h"
#include "find/FirstFindWidth.h"
#include "find/FoundCells.h"
#include "find/FoundListBox.h"
#include "find/FoundRows.h"
#include "find/StatusChoices.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/files/ReplacingFile.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/services/FreedMemory.h"
#include "ui/AmountFormat.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/DateTexts.h"
#include "ui/ExportFile.h"
#include "ui/FieldRoom.h"
#include "ui/FigureWidths.h"
#include "ui/FormTextSize.h"
#include "ui/ItemWindows.h"
#include "ui/ListUtilities.h"
#include "ui/ScreenFit.h"
#include "ui/WindowFrames.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"
#include "ui/dialogs/NumberItemsWindows.h"
#include "ui/register/RegisterFill.h"

using Find::FoundRow;

namespace {

QString tooManyFoundRows() {
  return FindWindow::tr(
      "The search finds more rows than the Find window can show. Narrow it "
      "with dates, an account or other fields and search again.");
}

constexpr int kLeft = 20;
constexpr int kRight = 338;
constexpr int kWide = 299;
constexpr int kNarrow = 140;
constexpr int kListWidth = 617;  // the result list's, at the designed width
constexpr int kListTop = 381, kListHeight = 294;
// The blank the criteria's rows keep between them as their fields grow for a larger text.
constexpr int kKeptRowGap = 4;
// The status choices stand in one row beside their check box when the list under them would
// show fewer rows than this; the gap between them there.
constexpr int kFewestListRows = 6;
constexpr int kStatusGap = 12;
constexpr int kValueColumn = Find::kPayeeColumn;
// A result whose freed room is worth the allocator's walk at once (a few milliseconds).
constexpr size_t kLongResultRows = 20000;
// The rows a refresh reads again at once.
constexpr size_t kRereadPartRows = 8192;
// Some 1 MiB of 4 KiB pages, for a refresh of a long result's rows.
constexpr int kLongRefreshCachePages = 256;

Data::CWDatabase* database() { return app().MainDatabase.get(); }

QString blankRowText() { return QStringLiteral("<") + Strings::kBlank() + QStringLiteral(">"); }

}  // namespace

FindWindow::FindWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setObjectName(QStringLiteral("FindWindow"));
  setWindowTitle(Strings::kFind());
  setAttribute(Qt::WA_DeleteOnClose);
  Platform::AnchorLayout* layout = SetUpResizableFrame(
      QSize(Find::kDesignedWidth, Find::kDesignedHeight), QSize(Find::kDesignedWidth, 500));
  using Find::FormColumn;
  using Find::FormFit;
  const auto in = [this, layout](FormColumn column, QWidget* w, int x, int y, int width, int height,
                                 FormFit fit = FormFit::Stretches) {
    const QRect designed(x, y, width, height);
    mCriteria.push_back({w, int(column), int(fit), designed});
    layout->Place(w, designed, Platform::AnchorLeft | Platform::AnchorTop);
  };
  const auto at = [&in](QWidget* w, int x, int y, int width, int height,
                        FormFit fit = FormFit::Stretches) {
    in(x < kRight ? FormColumn::Left : FormColumn::Right, w, x, y, width, height, fit);
  };

  StartDate = new CustomDateControl(this);
  EndDate = new CustomDateControl(this);
  // Find refuses a date that does not exist, and says so.
  for (CustomDateControl* date : {StartDate, EndDate}) date->setKeepsImpossibleText(true);
  DateSeparatorText = new QLabel(QStringLiteral("-"), this);
  NumberCombo = new CustomComboBox(this);
  DateCheck = new ColonCheckBox(Strings::kDateRange(), this);
  AmountCheck = new ColonCheckBox(Strings::kAmountRange(), this);
  AmountField1 = new CustomAmountField(this);
  AmountSeparatorText = new QLabel(QStringLiteral("-"), this);
  AmountField2 = new CustomAmountField(this);
  NumberCheck = new ColonCheckBox(Strings::kNumber(), this);
  PayeeCombo = new CustomComboBox(this);
  PayeeCheck = new ColonCheckBox(Strings::kPayee(), this);
  MemoCheck = new ColonCheckBox(Strings::kMemo(), this);
  MemoField = new QLineEdit(this);
  CategoryCombo = new CategoryComboBox(this);
  CategoryCheck = new ColonCheckBox(Strings::kCategory(), this);
  TotalText = new QLabel(Strings::kTotal(), this);
  TypePopup = new SafePopupMenu(this);
  TxList = new Find::FoundListBox(
      this, mTable, [this](int r) -> const Find::FoundValue& { return FoundValueAt(r); },
      [this](const Find::FoundValue& v, int column) {
        return Find::FoundText(mTable, v, column, *mNames);
      },
      [this] { mNames->generation(); });
  FindButton = new CustomPushButton(Strings::kFind(), this);
  EditButton = new CustomPushButton(Strings::kEdit(), this);
  TagsCheck = new ColonCheckBox(Strings::kTags(), this);
  TagsField = new TagFieldContainer(this);
  chkAccount = new ColonCheckBox(Strings::kAccount(), this);
  pmAccount = new SafePopupMenu(this);
  chkStatus = new ColonCheckBox(Strings::kStatus(), this);
  chkUncleared = new QRadioButton(UI::SmartTitleCase(Strings::kUncleared()), this);
  chkCleared = new QRadioButton(UI::SmartTitleCase(Strings::kCleared()), this);
  chkReconciled = new QRadioButton(UI::SmartTitleCase(Strings::kReconciled()), this);
  btnExport = new CustomPushButton(Strings::kExport(), this);
  const struct {
    QWidget* w;
    const char* name;
  } names[] = {{StartDate, "StartDate"},
               {EndDate, "EndDate"},
               {NumberCombo, "NumberCombo"},
               {DateCheck, "DateCheck"},
               {AmountCheck, "AmountCheck"},
               {AmountField1, "AmountField1"},
               {AmountField2, "AmountField2"},
               {NumberCheck, "NumberCheck"},
               {PayeeCombo, "PayeeCombo"},
               {PayeeCheck, "PayeeCheck"},
               {MemoCheck, "MemoCheck"},
               {MemoField, "MemoField"},
               {CategoryCombo, "CategoryCombo"},
               {CategoryCheck, "CategoryCheck"},
               {TotalText, "TotalText"},
               {TypePopup, "TypePopup"},
               {TxList, "TxList"},
               {FindButton, "FindButton"},
               {EditButton, "EditButton"},
               {TagsCheck, "TagsCheck"},
               {TagsField, "TagsField"},
               {chkAccount, "chkAccount"},
               {pmAccount, "pmAccount"},
               {chkStatus, "chkStatus"},
               {chkUncleared, "chkUncleared"},
               {chkCleared, "chkCleared"},
               {chkReconciled, "chkReconciled"},
               {btnExport, "btnExport"}};
  for (const auto& n : names) n.w->setObjectName(QLatin1String(n.name));

  // Rows of the form, top to bottom: left column and right column.
  at(DateCheck, kLeft, 20, kWide, 20);
  at(AmountCheck, kRight, 20, 150, 20);
  at(TypePopup, kRight + 152, 18, kWide - 152, 24);
  at(StartDate, kLeft, 46, kNarrow, 23);
  at(DateSeparatorText, kLeft + kNarrow + 5, 46, 9, 23, FormFit::Centred);
  at(EndDate, kLeft + kWide - kNarrow, 46, kNarrow, 23);
  at(AmountField1, kRight, 46, kNarrow, 23);
  at(AmountSeparatorText, kRight + kNarrow + 5, 46, 9, 23, FormFit::Centred);
  at(AmountField2, kRight + kWide - kNarrow, 46, kNarrow, 23);
  at(NumberCheck, kLeft, 84, kWide, 20);
  at(PayeeCheck, kRight, 84, kWide, 20);
  at(NumberCombo, kLeft, 106, kWide, 24);
  at(PayeeCombo, kRight, 106, kWide, 24);
  at(MemoCheck, kLeft, 144, kWide, 20);
  at(CategoryCheck, kRight, 144, kWide, 20);
  at(MemoField, kLeft, 166, kWide, 24);
  at(CategoryCombo, kRight, 166, kWide, 24);
  at(TagsCheck, kLeft, 204, kWide, 20);
  at(chkAccount, kRight, 204, kWide, 20);
  at(TagsField, kLeft, 226, kWide, 25);
  at(pmAccount, kRight, 226, kWide, 24);
  at(chkStatus, kLeft, 264, kWide, 20);
  at(chkUncleared, kLeft + 20, 286, 200, 20, FormFit::Keeps);
  at(chkCleared, kLeft + 20, 306, 200, 20, FormFit::Keeps);
  at(chkReconciled, kLeft + 20, 326, 200, 20, FormFit::Keeps);
  at(TotalText, kLeft, 348, 320, 20, FormFit::Keeps);
  in(FormColumn::Buttons, btnExport, 357, 344, 90, 28);
  in(FormColumn::Buttons, EditButton, 452, 344, 90, 28);
  in(FormColumn::Buttons, FindButton, 547, 344, 90, 28);
  layout->Place(TxList, QRect(kLeft, kListTop, kListWidth, kListHeight), Platform::AnchorAll);

  auto* statusGroup = new QButtonGroup(this);
  for (QRadioButton* b : {chkUncleared, chkCleared, chkReconciled}) statusGroup->addButton(b);
  TotalText->hide();
  TypePopup->AddRow(Strings::kWithdrawal());
  TypePopup->AddRow(Strings::kDeposit());
  TypePopup->setCurrentIndex(0);
  for (CustomAmountField* f : {AmountField1, AmountField2}) {
    f->AllowNegative = false;
    // A pasted or typed figure with the locale's grouping comes back without it.
    f->CleanGroupingWhenEdited();
    connect(f, &CustomAmountField::LostFocus, this, [this, f] { AmountField_LostFocus(f); });
  }
  NumberCombo->setEditable(true);

  const QList<std::pair<ColonCheckBox*, QList<QWidget*>>> criteria = {
      {DateCheck, {StartDate, DateSeparatorText, EndDate}},
      {AmountCheck, {AmountField1, AmountSeparatorText, AmountField2, TypePopup}},
      {NumberCheck, {NumberCombo}},
      {PayeeCheck, {PayeeCombo}},
      {MemoCheck, {MemoField}},
      {CategoryCheck, {CategoryCombo}},
      {TagsCheck, {TagsField, TagsField->TagField(), TagsField->TagListButton()}},
      {chkAccount, {pmAccount}},
      {chkStatus, {chkUncleared, chkCleared, chkReconciled}},
  };
  for (const auto& [check, controls] : criteria) {
    EnableCriterion(check, controls);
    connect(check, &QCheckBox::toggled, this,
            [this, check, controls] { EnableCriterion(check, controls); });
  }

  // Return in the criteria runs the search; in the list it edits the row (the list's own key).
  FindButton->setDefault(true);
  connect(FindButton, &QPushButton::clicked, this, [this] { FindButton_Action(); });
  connect(EditButton, &QPushButton::clicked, this, [this] { EditButton_Action(); });
  connect(btnExport, &QPushButton::clicked, this, [this] { btnExport_Action(); });

  // The list: seven columns of the typed rows, sorted by one comparison of their values.
  CustomListBox& list = *TxList;
  list.HasHeader(true);
  list.ColumnsResizable(true);
  // Columns wider together than the list are reached by scrolling sideways.
  list.ScrollBarHorizontal(true);
  list.RowSelectionType(Platform::ListBox::SelectionMultiple);
  list.HasCustomBgColor = list.HasCustomTextColor = list.HasCustomTextSize = true;
  list.HasCustomVerticalGridLines = true;
  list.HasCustomHorizontalGridLines = false;
  list.ColumnCount(Find::kFoundColumns);
  const QString headings[] = {
      UI::SmartTitleCase(Strings::kDate()),   QStringLiteral("#"),
      UI::SmartTitleCase(Strings::kPayee()),  UI::SmartTitleCase(Strings::kCategory()),
      UI::SmartTitleCase(Strings::kAmount()), UI::SmartTitleCase(Strings::kMemo()),
      UI::SmartTitleCase(Strings::kAccount())};
  for (int c = 0; c < Find::kFoundColumns; ++c) list.Heading(c, headings[c]);
  list.ColumnAlignment(Find::kAmountColumn, Platform::ListBox::AlignRight);
  list.onCompareRows = [this](int a, int b, int column, int& result) {
    result = Find::compareFoundRows(FoundRowAt(a), FoundRowAt(b), column);
    return true;
  };
  list.onCellTextPaint = [this](Platform::CellGraphics& g, int row, int column, int, int) {
    if (column != Find::kAmountColumn && column != Find::kNumberColumn) return false;
    if (!TxList_CellTextPaint(row, column)) return false;
    const Preferences::AmountColorSet amounts = Preferences::AmountColors(app().IsBlackMode());
    const bool debit = TxList->CellRef(row, Find::kAmountColumn).contains(QLatin1Char('-'));
    g.ForeColor(Preferences::ToQColor(debit ? amounts.debit : amounts.credit));
    return false;
  };
  list.onDoubleClick = [this] { EditTransaction(); };
  // Select All (Ctrl+A) takes every found row, for the commands that act on the selection.
  list.onEditSelectAll = [this] { TxList->selectAll(); };
  list.onKeyDown = [this](const QString& key) {
    // The keyboard's way to the row commands: Return edits, Delete deletes.
    if (key == QStringLiteral("\r") || key == QStringLiteral("\n") || key == QChar(3)) {
      EditTransaction();
      return true;
    }
    if (key == QChar(8) || key == QChar(127)) {
      DeleteTx();
      return true;
    }
    return false;
  };

  const QList<QWidget*> order = {DateCheck,    StartDate,     EndDate,
                                 AmountCheck,  TypePopup,     AmountField1,
                                 AmountField2, NumberCheck,   NumberCombo,
                                 PayeeCheck,   PayeeCombo,    MemoCheck,
                                 MemoField,    CategoryCheck, CategoryCombo,
                                 FindButton,   TxList,        EditButton,
                                 btnExport,    TagsCheck,     TagsField->TagField(),
                                 chkAccount,   pmAccount,     chkStatus,
                                 chkUncleared, chkCleared,    chkReconciled};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void FindWindow::EnableCriterion(ColonCheckBox* check, const QList<QWidget*>& controls) {
  for (QWidget* w : controls) w->setEnabled(check->isChecked());
}

void FindWindow::openChoosers() {
  Data::CWDatabase* db = database();
  if (!db) return;
  // Number presets, sorted; any number may still be typed.
  for (const QString& preset : NumberItemsList::storedPresets(*db)) NumberCombo->AddRow(preset);
  NumberCombo->setCurrentIndex(-1);
  NumberCombo->setEditText(QString());

  UI::PopulatePayeePopup(PayeeCombo, nullptr, false, -1);
  PayeeCombo->insertItem(qMin(1, PayeeCombo->count()), blankRowText(), qint64(0));
  PayeeCombo->setCurrentIndex(0);

  UI::PopulateCategoryPopup(CategoryCombo, true, nullptr, true, true, false, false);
  CategoryCombo->insertItem(qMin(1, CategoryCombo->count()), blankRowText(), qint64(0));
  CategoryCombo->setCurrentIndex(0);

  UI::PopulateAccountPopup(pmAccount, nullptr, false, false, true, false, false, false);
  pmAccount->setCurrentIndex(UI::FirstListedAccountRow(pmAccount));

  TokenField* tags = TagsField->TagField();
  tags->AllowCustomTokens() = false;
}

void FindWindow::Open() {
  openChoosers();
  EditButton->setText(QLatin1Char(' ') + EditButton->text() + QString::fromUtf8(" \u25BE"));
  CustomListBox& list = *TxList;
  const bool dark = app().IsBlackMode();
  const Preferences::ListColorSet colours = Preferences::ListColors(dark);
  list.CustomBgColor = Preferences::ToQColor(colours.back);
  list.CustomBgColor2 = Preferences::ToQColor(colours.back2);
  list.CustomTextColor = Preferences::ToQColor(colours.text);
  list.CustomGridLineColor = dark ? QColor(0x4C, 0x4C, 0x4C) : QColor(0xE7, 0xE9, 0xED);
  list.DefaultRowHeight(int(UI::GetTextSizePreferenceRowHeight()));
  list.CustomTextSize = UI::GetTextSizePreference(false);
  list.Bold(Preferences::TextBold);
  takeTextSize();

  // At the size the user gave it, else as wide as its file's names need at the text size of
  // now, no larger than the window it was opened from; each time centred over that window, by
  // the frame the window manager will draw, as it drew that window.
  QWidget* owner = UI::OwnerToOpenOver(this);
  const Preferences::WindowFrameSettings settings =
      Preferences::FrameSettingsOf(QStringLiteral("FindWindow"));
  Find::FindOpening opening;
  opening.stored = {*settings.Left, *settings.Top, *settings.Width, *settings.Height};
  opening.designed = size();
  opening.least = minimumSize();
  if (owner && !owner->isVisible()) owner = nullptr;
  const QScreen* screen = owner && owner->screen() ? owner->screen() : this->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    opening.border = UI::BorderToFitBy(UI::NormalFrameBeside(owner), screen->devicePixelRatio());
    opening.available = screen->availableGeometry();
  }
  // The owner's frame as the window manager drew it: the widget's may still be its bare window.
  if (owner)
    opening.owner =
        owner->windowHandle() ? owner->windowHandle()->frameGeometry() : owner->frameGeometry();
  const std::optional<QSize> users = Find::UsersFindSize(opening.stored, opening.least);
  opening.firstWidth = firstWidth(owner, users ? std::optional<int>(users->width()) : std::nullopt);
  setGeometry(Find::FindOpeningFrame(opening));
  UI::ReadFrameOnceFramed(*this);
  mOpenedSize = size();
}

void FindWindow::showEvent(QShowEvent* event) {
  HighContrastFriendlyWindow::showEvent(event);
  // The keys go to the first criterion, or to the control the user left them in, and its focus
  // frame shows it, as after a Tab: a user who types at once sees where the typing goes.
  QWidget* focused = focusWidget();
  if (!focused || !focused->isVisibleTo(this) || !focused->isEnabled())
    DateCheck->setFocus(Qt::TabFocusReason);
  setAttribute(Qt::WA_KeyboardFocusChange, true);
}

void FindWindow::takeTextSize() {
  // The headings at the rows' size, as the other lists of items take it.
  UI::ApplyListTextSize(*TxList);
  if (!UI::ApplyFormTextSize(*this)) return;
  // The criteria's rows as tall as their lines, each below moving down by what those above it
  // grew; the list starts lower by as much, and the window grows by it, its list keeping its
  // rows where the screen has the room (its least size stays: on a short screen the list gives
  // way).
  std::vector<UI::FieldPlace> fields;
  for (const Placed& p : mCriteria) fields.push_back({p.designed, UI::LineHeightOf(*p.control)});
  const UI::FieldRoom room = UI::RoomForLines(fields, kKeptRowGap);
  for (size_t i = 0; i < mCriteria.size(); ++i) mCriteria[i].designed = room.places[i];
  const int growth = std::max(0, room.growth);
  mFormGrowth = growth;
  resize(width(), height() + growth);
  placeCriteria();
}

namespace {

// The first width counts the headings bold, wider than they are drawn: the criteria above the
// list, which grow with the window at the larger text sizes, read whole at that width.
int boldHeadingWidth(const CustomListBox& list, int column) {
  const int drawn = list.HeadingWidthNeeded(column);
  if (drawn <= 0) return drawn;
  QFont bold = list.HeadingFont();
  bold.setBold(true);
  const QString heading = list.Heading(column);
  return drawn - int(std::ceil(QFontMetricsF(list.HeadingFont()).horizontalAdvance(heading))) +
         int(std::ceil(QFontMetricsF(bold).horizontalAdvance(heading)));
}

}  // namespace

int FindWindow::firstWidth(const QWidget* owner, std::optional<int> stored) const {
  const CustomListBox& list = *TxList;
  const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
  const Find::ListMeasure measure{[&list, size](const QString& text, int column) {
                                    return list.TextWidthNeeded(text, column, size);
                                  },
                                  [&list](int column) { return boldHeadingWidth(list, column); }};
  Find::FirstWidthRoom room;
  room.designed = Find::kDesignedWidth;
  // The list's margins in the window, its frame and its scroll bar: the rows fill it.
  room.besideColumns =
      (Find::kDesignedWidth - kListWidth) + 2 * list.frameWidth() +
      list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list.verticalScrollBar());
  const QScreen* screen = owner && owner->screen() ? owner->screen() : this->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QMargins border = UI::NormalFrameBeside(owner);
  room.screenRoom = screen ? screen->availableGeometry().width() - border.left() - border.right()
                           : Find::kDesignedWidth;
  Data::CWDatabase* db = database();
  // The names are read only for a window that takes its width from them.
  QStringList presets;
  for (int i = 0; i < NumberCombo->count(); ++i) presets << NumberCombo->itemText(i);
  const Find::PossibleTexts texts =
      stored || !db ? Find::PossibleTexts{}
                    : Find::PossibleFoundTexts(*db, presets, Platform::Clock::today().year());
  return Find::FirstFindWidth(texts, measure, room, stored);
}

QRect Find::CriteriaPlace(FormColumn column, FormFit fit, const QRect& designed, int windowWidth) {
  const int extra = std::max(0, windowWidth - kDesignedWidth);
  if (column == FormColumn::Buttons) return designed.translated(extra, 0);
  const bool right = column == FormColumn::Right;
  const int designedStart = right ? kRight : kLeft;
  const int start = designedStart + (right ? extra / 2 : 0);
  const int width = kWide + (right ? extra - extra / 2 : extra / 2);
  if (fit == FormFit::Keeps) return designed.translated(start - designedStart, 0);
  // An edge at a share of the designed column stands at the same share of the wider one.
  const auto edge = [&](int at) {
    return start + int((qint64(at - designedStart) * width + kWide / 2) / kWide);
  };
  const int left = edge(designed.left()), end = edge(designed.left() + designed.width());
  if (fit == FormFit::Centred)
    return QRect((left + end - designed.width()) / 2, designed.y(), designed.width(),
                 designed.height());
  return QRect(left, designed.y(), end - left, designed.height());
}

QRect Find::TotalPlace(const QRect& total, const QRect& firstButton, int windowWidth) {
  constexpr int kButtonGap = 5;
  const bool beside = firstButton.top() <= total.bottom() && total.top() <= firstButton.bottom() &&
                      firstButton.left() > total.left();
  const int end = beside ? firstButton.left() - kButtonGap : windowWidth - kLeft;
  return QRect(total.left(), total.top(), std::max(0, end - total.left()), total.height());
}

void FindWindow::setTotalText(const QString& text) {
  mTotal = text;
  TotalText->setText(TotalText->fontMetrics().elidedText(text, Qt::ElideRight, mTotalRoom));
}

void FindWindow::placeCriteria() {
  auto* layout = qobject_cast<Platform::AnchorLayout*>(this->layout());
  if (!layout) return;
  const auto placeOf = [this](const QWidget* control) {
    for (const Placed& p : mCriteria)
      if (p.control == control)
        return Find::CriteriaPlace(Find::FormColumn(p.column), Find::FormFit(p.fit), p.designed,
                                   width());
    return QRect();
  };
  // The list as it would stand under the choices one under the other: its top below the form,
  // its bottom the design's distance above the window's.
  constexpr int kListBelow = Find::kDesignedHeight - kListTop - kListHeight;
  const int listTop = kListTop + mFormGrowth;
  const int rowHeight = std::max(1, TxList->RowHeight());
  const int rowsStacked =
      (height() - listTop - kListBelow - 2 * TxList->frameWidth() - TxList->HeaderHeight()) /
      rowHeight;
  const std::array<QRadioButton*, 3> choices{chkUncleared, chkCleared, chkReconciled};
  QRect check = placeOf(chkStatus);
  check.setWidth(std::min(check.width(), chkStatus->sizeHint().width()));
  const Find::StatusChoicePlaces status = Find::StatusChoicesPlaces(
      check, {placeOf(chkUncleared), placeOf(chkCleared), placeOf(chkReconciled)},
      {chkUncleared->sizeHint().width(), chkCleared->sizeHint().width(),
       chkReconciled->sizeHint().width()},
      kStatusGap, width() - kLeft,
      std::min({placeOf(TotalText).y(), placeOf(btnExport).y(), placeOf(FindButton).y()}),
      kKeptRowGap, rowsStacked, kFewestListRows);
  for (const Placed& p : mCriteria) {
    QRect r =
        Find::CriteriaPlace(Find::FormColumn(p.column), Find::FormFit(p.fit), p.designed, width());
    for (size_t i = 0; i < choices.size(); ++i)
      if (p.control == choices[i]) r = status.choices[i];
    if (p.control == TotalText || p.control == btnExport || p.control == EditButton ||
        p.control == FindButton)
      r.translate(0, -status.freed);
    if (p.control == TotalText) {
      r = Find::TotalPlace(r, placeOf(btnExport).translated(0, -status.freed), width());
      mTotalRoom = r.width();
    }
    if (layout->DesignRect(p.control) != r)
      layout->Place(p.control, r, Platform::AnchorLeft | Platform::AnchorTop);
  }
  const QRect list(kLeft, listTop - status.freed, kListWidth,
                   kListHeight - mFormGrowth + status.freed);
  if (layout->DesignRect(TxList) != list) layout->Place(TxList, list, Platform::AnchorAll);
  if (!mTotal.isEmpty()) setTotalText(mTotal);
}

void FindWindow::resizeEvent(QResizeEvent* event) {
  HighContrastFriendlyWindow::resizeEvent(event);
  placeCriteria();
  // Once open, a size other than the one it opened at is the user's.
  if (mOpenedSize.isValid() && event->size() != mOpenedSize) mSizedAt = Find::findSizings().sized();
}

void FindWindow::closeEvent(QCloseEvent* event) {
  TagsField->TagField()->HideAutoCompleteBox();
  // Only a size the user gave it is kept: one the program chose is chosen again at the next
  // opening, for the text size and the names of then.
  const auto normal = Preferences::NormalFrameOf(*this);
  Preferences::StoreFrameInSettings(Preferences::FrameSettingsOf(QStringLiteral("FindWindow")),
                                    Find::findSizings().toStore(mOpenedSize, normal, mSizedAt));
  HighContrastFriendlyWindow::closeEvent(event);
}

// ---- The form ----------------------------------------------------------------------------------

void FindWindow::AmountField_LostFocus(CustomAmountField* field) {
  const QString text = field->text().trimmed();
  if (text.isEmpty()) return;
  const MoneyText::AmountReading reading = MoneyText::readAmountText(text);
  if (reading.kind != MoneyText::AmountReading::Amount) return;
  field->setText(UI::FormatAmount(reading.amount, true, -1));
}

Find::SearchCriteria FindWindow::Criteria() {
  Find::SearchCriteria k;
  if (DateCheck->isChecked())
    k.dates = Find::SearchCriteria::Dates{StartDate->SafeDateValue().date(),
                                          EndDate->SafeDateValue().date()};
  if (AmountCheck->isChecked()) {
    if (AmountField2->text().trimmed().isEmpty()) AmountField2->setText(AmountField1->text());
    Find::SearchCriteria::Amount a;
    const auto read = [](const QString& t) {
      const MoneyText::AmountReading r = MoneyText::readAmountText(t.trimmed());
      return r.kind == MoneyText::AmountReading::Amount ? r.amount : Platform::Currency();
    };
    a.from = read(AmountField1->text());
    a.to = read(AmountField2->text());
    a.withdrawal = TypePopup->currentIndex() == 0;
    k.amount = a;
  }
  if (NumberCheck->isChecked()) k.number = NumberCombo->currentText().trimmed();
  if (PayeeCheck->isChecked())
    k.payee =
        Find::SearchCriteria::Payee{PayeeCombo->currentText(), PayeeCombo->currentIndex() == 1};
  if (MemoCheck->isChecked()) k.memo = MemoField->text().trimmed();
  if (CategoryCheck->isChecked()) {
    UI::EnsureComboSelection(CategoryCombo);
    Find::SearchCriteria::Category c;
    const int row = CategoryCombo->currentIndex();
    if (row >= 0 && !CategoryCombo->currentText().trimmed().isEmpty())
      c.id = CategoryCombo->itemData(row).toLongLong();
    c.blankRow = row == 1;
    k.category = c;
  }
  if (TagsCheck->isChecked()) {
    QList<qint64> ids;
    for (const auto& token : TagsField->TagField()->SelectedTokens())
      if (token && token->tag.toLongLong() > 0) ids << token->tag.toLongLong();
    k.tagIds = ids;
  }
  if (chkAccount->isChecked() && pmAccount->currentIndex() >= 0)
    k.accountId = pmAccount->currentData().toLongLong();
  if (chkStatus->isChecked()) {
    std::optional<int> status;
    if (chkUncleared->isChecked()) status = 0;
    if (chkCleared->isChecked()) status = 1;
    if (chkReconciled->isChecked()) status = 2;
    k.status = status;
  }
  return k;
}

void FindWindow::FindButton_Action() {
  TokenField* tags = TagsField->TagField();
  tags->TriggerEnterKey();
  tags->HideAutoCompleteBox();
  // The amount a caret is still in is evaluated and formatted before it is read.
  QWidget* focused = QApplication::focusWidget();
  if (focused == AmountField1 || focused == AmountField2) focused->clearFocus();
  Find();
}

void FindWindow::Find() {
  Data::CWDatabase* db = database();
  if (!db) return;
  if (DateCheck->isChecked() && !CustomDateControl::DatesExist({StartDate, EndDate})) return;
  const Find::SearchCriteria k = Criteria();
  const Find::CriteriaProblem problem = Find::checkCriteria(k);
  if (problem != Find::CriteriaProblem::None) {
    Platform::msgBox(Find::problemMessage(problem));
    if (problem == Find::CriteriaProblem::TagsBlank) TagsField->TagField()->setFocus();
    if (problem == Find::CriteriaProblem::EndBeforeStart) EndDate->SetFocus();
    if (problem == Find::CriteriaProblem::AmountRange) AmountField1->setFocus();
    return;
  }
  TxList->ScrollPosition(0);
  TxList->ScrollPositionX(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Find::FoundSearch result;
  try {
    result = Find::searchTransactionsAsFound(*db, k);
  } catch (const Data::CWDatabaseException&) {
    QApplication::restoreOverrideCursor();
    return;  // shown by the data layer
  } catch (const std::length_error&) {
    // Past what a found row's codes can name: the list keeps what it showed.
    QApplication::restoreOverrideCursor();
    Platform::msgBox(tooManyFoundRows());
    return;
  }
  const bool longResult = result.table.values.size() >= kLongResultRows;
  mTable = std::move(result.table);
  if (result.names) mNames = std::move(result.names);
  // The room the search read through goes back before the list's own rows and measure take
  // theirs: held beside them it would be the program's peak.
  if (longResult) Platform::GiveBackFreedMemory();
  // Read from the open file whenever a row shows them: one closed or replaced is never read.
  mNames->follow([] { return database(); });
  showRows(std::move(result.newestFirst));
  QString total = Find::totalText(*db, result.total, UI::ResolvedAmountDecimals(-1));
  // A search that finds nothing says so, not only a total of 0.
  if (TxList->RowCount() == 0) total += tr(" (no transaction matched)");
  TotalText->show();
  setTotalText(total);
  TxList->ColumnSortDirection(Find::kDateColumn, Platform::ListBox::SortDescending);
  TxList->PressHeader(Find::kDateColumn);
  // The window keeps the frame it has: the columns give way inside it.
  if (TxList->RowCount() > 0) {
    sizeColumnsToContent();
    // What a long search and the measure freed goes back before the view lays out its rows,
    // each with room of its own, which would otherwise stand beside it until the program
    // rests: a search over all dates frees megabytes between its rows (the texts and pages it
    // read), the measure as much again (every row's texts), the layout then takes more.
    if (longResult) Platform::GiveBackFreedMemory();
  }
  // A search over all dates reads every transaction; given back once the window has rested,
  // since its first layout and paint of the long list free room of their own.
  Data::GiveBackFreedRoomAtRest(app().MainDatabase);
  QApplication::restoreOverrideCursor();
}

void FindWindow::sizeColumnsToContent() {
  // Dates, numbers and amounts as wide as their widest texts; the payees, categories, memos
  // and accounts share what they leave by what their texts need, an empty one its heading
  // alone, the payees, categories and accounts first up to thirty characters, and a text short
  // of room is drawn with "…". The columns never run past the list's right edge, and they
  // share its width again whenever it changes. A width the user dragged stays over every search.
  QStringList expressions(Find::kFoundColumns, QStringLiteral("*"));
  for (int c = 0; c < Find::kFoundColumns; ++c)
    if (TxList->ColumnWidthChosen(c)) expressions[c] = TxList->ColumnWidthExpression(c);
  TxList->ColumnWidths(expressions.join(QLatin1Char(',')));
  UI::KeepTextsWhole(*TxList,
                     Find::FoundColumnRoles(UI::ReadWholeWidth(*TxList, Find::kPayeeColumn)));
}

UI::ColumnRoles Find::FoundColumnRoles(int readWholeWidth) {
  UI::ColumnRoles roles{{kDateColumn, kNumberColumn, kAmountColumn},
                        {kPayeeColumn, kCategoryColumn, kMemoColumn, kAccountColumn},
                        {kPayeeColumn, kCategoryColumn, kMemoColumn, kAccountColumn}};
  if (readWholeWidth > 0)
    for (const int c : {kPayeeColumn, kCategoryColumn, kAccountColumn})
      roles.claim.insert(c, readWholeWidth);
  roles.wholeBeforeCut = true;
  // The rows of one card under "Account" must not keep its heading's room from cut payees.
  roles.shortCellsGive = true;
  return roles;
}

// ---- The list ----------------------------------------------------------------------------------

void FindWindow::showRows(std::vector<quint32> newestFirst) {
  TxList->DeleteAllRows();
  ++mRowsRevision;
  if (!TxList->CellSource())
    TxList->CellSource(Find::FoundCellSource(mTable, mRowsRevision, mNames, *TxList));
  // Every row in one insertion, each drawn from its value, in the order the date column's
  // descending sort gives them: newest first, a day's rows in the list's own order, put in it
  // on the places themselves.
  if (newestFirst.size() != mTable.values.size()) {
    newestFirst.resize(mTable.values.size());
    std::iota(newestFirst.begin(), newestFirst.end(), 0u);
  }
  Find::FoundListBox::sortByDate(mTable, newestFirst, true);
  // The values themselves put in that order, each moved along its cycle of the order in place:
  // the list then keeps nothing a row, and no second table of them is held while they move.
  std::vector<Find::FoundValue>& values = mTable.values;
  std::vector<bool> placed(values.size());
  for (size_t start = 0; start < values.size(); ++start) {
    if (placed[start]) continue;
    const Find::FoundValue first = values[start];
    size_t at = start;
    for (;;) {
      placed[at] = true;
      const size_t from = newestFirst[at];
      if (from == start) {
        values[at] = first;
        break;
      }
      values[at] = values[from];
      at = from;
    }
  }
  newestFirst = {};
  ++mRowsRevision;
  TxList->FillInOrder(int(values.size()));
  static_cast<Find::FoundListBox*>(TxList)->NoteInDateOrder();
}

const Find::FoundValue& FindWindow::FoundValueAt(int listRow) const {
  const int source = TxList->RowSource(listRow);
  if (source >= 0 && size_t(source) < mTable.values.size()) return mTable.values[size_t(source)];
  return mTable.values[size_t(TxList->CellTagRef(listRow, kValueColumn).toInt())];
}

FoundRow FindWindow::FoundRowAt(int listRow) const {
  mNames->generation();
  return mTable.row(FoundValueAt(listRow), *mNames);
}

bool FindWindow::TxList_CellTextPaint(int row, int column) {
  if (column == Find::kAmountColumn) return true;
  // A check number takes the amount's colour; "ATM" or "EFT" keeps the list's.
  bool number = false;
  TxList->CellRef(row, column).trimmed().toDouble(&number);
  return number;
}

std::vector<Find::FoundRowIds> FindWindow::selectedFoundRowIds() const {
  std::vector<Find::FoundRowIds> rows;
  for (const int r : TxList->SelectedRows()) rows.push_back(mTable.ids(FoundValueAt(r)));
  return rows;
}

void FindWindow::RefreshTransactions(const QList<qint64>& transactionIds) {
  Data::CWDatabase* db = database();
  if (!db || transactionIds.isEmpty()) return;
  const QSet<qint64> wanted(transactionIds.begin(), transactionIds.end());
  // The rows read again a part at a time, each by its kind and ids alone: a change to every
  // row of a long result holds no whole row beside its value, nor a second table of them all.
  std::vector<int> listRows;
  for (int r = 0; r < TxList->RowCount(); ++r)
    if (wanted.contains(mTable.transactionId(FoundValueAt(r)))) listRows.push_back(r);
  // A long refresh reads most of the file's rows once: a few pages of cache serve it, as they
  // serve a search, where the file's own cache would keep every page it read resident.
  const bool longRefresh = listRows.size() >= kLongResultRows;
  std::optional<Data::SmallPageCache> cache;
  if (longRefresh) cache.emplace(*db, kLongRefreshCachePages);
  // The parts from the bottom up, each row of a part too, so a row taken out moves none of
  // those still to come.
  bool full = false;
  for (size_t end = listRows.size(); end > 0;) {
    const size_t from = end > kRereadPartRows ? end - kRereadPartRows : 0;
    std::vector<Find::FoundRowIds> part;
    part.reserve(end - from);
    for (size_t i = from; i < end; ++i) part.push_back(mTable.ids(FoundValueAt(listRows[i])));
    Find::FoundReread now;
    try {
      now = Find::rereadFound(*db, part);
    } catch (const Data::CWDatabaseException&) {
      // Shown; the rows not read again keep what they showed.
      if (end == listRows.size()) return;
      break;
    } catch (const std::length_error&) {
      Platform::msgBox(tooManyFoundRows());
      if (end == listRows.size()) return;
      break;
    }
    part = {};
    for (size_t i = end; i-- > from;) {
      const int r = listRows[i];
      const int at = now.at[i - from];
      if (at < 0) {
        TxList->RemoveRow(r);
        continue;
      }
      const int source = TxList->RowSource(r) >= 0 ? TxList->RowSource(r)
                                                   : TxList->CellTagRef(r, kValueColumn).toInt();
      try {
        mTable.put(size_t(source), now.table, size_t(at));
      } catch (const std::length_error&) {
        // The row keeps what it showed; the rest of the part is not read again either.
        Platform::msgBox(tooManyFoundRows());
        full = true;
        break;
      }
      ++mRowsRevision;
      // Drawn from its value again, which now holds what the file holds.
      Platform::ListRow fresh;
      fresh.source = source;
      fresh.fromSource = true;
      TxList->ReplaceRow(r, std::move(fresh));
    }
    if (full) break;
    end = from;
  }
  cache.reset();
  // What found the texts' places was made again for the rows put: not kept with the list.
  mTable.doneAdding();
  showTotal();
  // The columns share the room by what the rows hold now (a category set on them all is wider).
  if (TxList->RowCount() > 0) sizeColumnsToContent();
  // What the parts and the measure freed goes back at once, as after a long search.
  if (longRefresh) Platform::GiveBackFreedMemory();
}

void FindWindow::showTotal() {
  Data::CWDatabase* db = database();
  if (!db || TotalText->isHidden()) return;
  // The rows the list shows now, summed as the search summed them.
  Platform::Currency total;
  for (int r = 0; r < TxList->RowCount(); ++r) {
    const Find::FoundValue& v = FoundValueAt(r);
    if (v.hasAmount)
      total = Platform::Currency::fromDouble(total.toDouble() + mTable.baseAmount(v));
  }
  setTotalText(Find::totalText(*db, total, UI::ResolvedAmountDecimals(-1)));
}

// ---- The commands ------------------------------------------------------------------------------

void FindWindow::BuildActionMenu(QMenu& menu) const {
  const auto add = [&menu](const QString& caption, Command c) {
    menu.addAction(caption)->setData(int(c));
  };
  const auto set = [](const QString& field) {
    return UI::SmartTitleCase(Strings::kSet()) + QLatin1Char(' ') + UI::SmartTitleCase(field);
  };
  add(UI::SmartTitleCase(Strings::kMarkAsCleared()), Command::MarkCleared);
  add(UI::SmartTitleCase(Strings::kMarkAsUncleared()), Command::MarkUncleared);
  menu.addSeparator();
  add(UI::SmartTitleCase(Strings::kEditTransaction()), Command::EditTransaction);
  add(tr("Go to Transaction"), Command::GoToTransaction);
  menu.addSeparator();
  add(UI::SmartTitleCase(Strings::kDeleteTransaction()), Command::DeleteTransaction);
  menu.addSeparator();
  add(set(Strings::kPayee()), Command::SetPayee);
  add(set(Strings::kCategory()), Command::SetCategory);
  add(set(Strings::kNumber()), Command::SetNumber);
  add(set(Strings::kMemo()), Command::SetMemo);
  add(set(Strings::kTags()), Command::SetTags);
  add(set(Strings::kDate()), Command::SetDate);
}

void FindWindow::EditButton_Action() {
  QMenu menu(this);
  BuildActionMenu(menu);
  // Under the button when the keyboard pressed it, else at the pointer.
  const QPoint where = EditButton->underMouse()
                           ? QCursor::pos()
                           : EditButton->mapToGlobal(QPoint(0, EditButton->height()));
  QAction* chosen = menu.exec(where);
  if (!chosen) return;
  RunCommand(Command(chosen->data().toInt()));
}

void FindWindow::RunCommand(Command command) {
  switch (command) {
    case Command::MarkCleared:
      MarkCleared(true);
      return;
    case Command::MarkUncleared:
      MarkCleared(false);
      return;
    case Command::EditTransaction:
      EditTransaction();
      return;
    case Command::GoToTransaction:
      GoToTransaction();
      return;
    case Command::DeleteTransaction:
      DeleteTx();
      return;
    default:
      SetBulk(command);
      return;
  }
}

void FindWindow::EditTransaction() {
  Data::CWDatabase* db = database();
  const int row = TxList->ListIndex();
  if (!db || row < 0) return;
  const qint64 id = FoundRowAt(row).transactionId;
  qint64 account = 0;
  try {
    Data::RecordSetPtr rs =
        db->SQLSelectSafe(QStringLiteral("SELECT AccountID FROM Transactions WHERE ID = ?"), {id});
    if (rs->AfterLastRow()) {
      // Deleted elsewhere since the search: its rows go.
      RefreshTransactions({id});
      return;
    }
    account = rs->IdxField(1).IntegerValue();
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  UI::ItemWindowRequest request;
  request.itemId = QString::number(id);
  request.kind = UI::ItemKind::Transaction;
  request.accountId = account;
  request.parentWindow = this;
  request.forceForm = true;
  request.hideAddMore = true;
  if (UI::OpenItemWindow(request) == 0) RefreshTransactions({id});
}

void FindWindow::GoToTransaction() {
  MainWindowBase* main = app().MainWindowPointer;
  const int row = TxList->ListIndex();
  if (!main || row < 0) return;
  const Find::FoundRow found = FoundRowAt(row);
  // Without a task bar a minimized main window has no other way back: it keeps its maximized
  // or full-screen state, only the minimizing goes.
  if (main->isMinimized()) main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
  main->show();
  // The row's own account, where a transfer side or split line is not shown from the other.
  const bool shown = main->ShowTransaction(found.accountId, found.transactionId) ||
                     (found.recordingAccountId != found.accountId &&
                      main->ShowTransaction(found.recordingAccountId, found.transactionId));
  // Deleted elsewhere since the search, its rows go.
  if (!shown) RefreshTransactions({found.transactionId});
  main->raise();
  main->activateWindow();
}

void FindWindow::MarkCleared(bool cleared) {
  if (!UI::CheckSelected(*TxList)) {
    TxList->setFocus();
    return;
  }
  Data::CWDatabase* db = database();
  if (!db) return;
  const Find::FoundChange change = Find::markFoundRows(*db, selectedFoundRowIds(), cleared);
  if (change.ok) Data::tellAccountsTouched(*db, change.touchedAccounts);
}

void FindWindow::DeleteTx() {
  if (!UI::CheckSelected(*TxList)) {
    TxList->setFocus();
    return;
  }
  Data::CWDatabase* db = database();
  if (!db) return;
  Find::FoundDeletePlan plan;
  try {
    plan = Find::planFoundDelete(*db, selectedFoundRowIds());
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  // Every question comes before anything changes.
  const QString question = plan.wholeForSplitLines.isEmpty()
                               ? Strings::kAreYouSureYouWantToDelete()
                               : Find::wholeTransactionQuestion(*db, plan.wholeForSplitLines);
  if (!Platform::yesNo(question, {}, true, Platform::MessageIcon::Information)) return;
  if (plan.reconciled && !Platform::yesNo(Strings::kTransactionIsReconciledAreYouSure(), {}, true,
                                          Platform::MessageIcon::Information))
    return;
  // The notice the deletion tells at its commit is heard once its rows are out of this list.
  const Data::FileNoticeBatch heardAfterRemoval;
  const Find::FoundChange change = Find::deleteFoundTransactions(*db, plan.transactionIds);
  if (!change.ok) return;  // shown and rolled back; the list is as it was

  // One row stays selected: the nearest staying row above the first deleted one, else the
  // nearest below it.
  const QSet<qint64> gone(plan.transactionIds.begin(), plan.transactionIds.end());
  const auto stays = [&](int r) { return !gone.contains(mTable.transactionId(FoundValueAt(r))); };
  const int first = TxList->ListIndex();
  int keep = -1;
  for (int r = first - 1; r >= 0 && keep < 0; --r)
    if (stays(r)) keep = r;
  for (int r = first + 1; r < TxList->RowCount() && keep < 0; ++r)
    if (stays(r)) keep = r;
  // Every row of a deleted transaction goes, its other lines and sides included.
  int removedAbove = 0;
  TxList->ListIndex(-1);
  for (int r = TxList->RowCount(); r-- > 0;)
    if (!stays(r)) {
      if (r < keep) ++removedAbove;
      TxList->RemoveRow(r);
    }
  TxList->ListIndex(keep < 0 ? -1 : keep - removedAbove);
  showTotal();
}

void FindWindow::SetBulk(Command command) {
  Data::CWDatabase* db = database();
  if (!db) return;
  // The selected rows' transactions, each once in row order, read from their values: a whole
  // row for each of a long selection would take ten times their room.
  QList<qint64> ids;
  QSet<qint64> seen;
  for (const int r : TxList->SelectedRows()) {
    const qint64 id = mTable.transactionId(FoundValueAt(r));
    if (!seen.contains(id)) {
      seen.insert(id);
      ids << id;
    }
  }
  QSet<qint64> touched;
  try {
    touched = Data::AccountsMovedBy(*db, ids);
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  const UI::BulkSetResult result =
      UI::OpenSetBulkWindow(*TxList, command == Command::SetCategory, command == Command::SetMemo,
                            command == Command::SetNumber, command == Command::SetPayee,
                            command == Command::SetTags, command == Command::SetDate, true);
  // This window has no status bar of its own: the main window tells what the job did.
  const auto sayDone = [&result] {
    if (!result.done.isEmpty() && app().MainWindowPointer)
      app().MainWindowPointer->SayDone(result.done);
  };
  if (!result.changed) {
    sayDone();
    return;
  }
  QList<qint64> changed;
  for (const QString& id : result.ids) changed << id.toLongLong();
  // The rows show what the file holds now, also where a setter left a transaction unchanged.
  RefreshTransactions(changed);
  try {
    touched.unite(Data::AccountsMovedBy(*db, changed));
  } catch (const Data::CWDatabaseException&) {
  }
  Data::tellAccountsTouched(*db, touched);
  sayDone();
}

void FindWindow::btnExport_Action() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString text = UI::CopyToSpreadsheet(*TxList, false, true, 44);
  QApplication::restoreOverrideCursor();
  const QString target = UI::ChooseExportFile(
      QString(), Strings::kExport() + QStringLiteral(".csv"), QStringLiteral("CSV (*.csv *.CSV)"));
  if (target.isEmpty()) return;
  const QFileDevice::FileError error = Platform::WriteWholeFile(target, text.toUtf8());
  if (error != QFileDevice::NoError) {
    app().ShowError(QStringLiteral("Error saving CSV file."), qint64(error),
                    QStringLiteral("FindWindow.btnExport.Action"));
    return;
  }
  // The export ends saying how many found rows went where, as the page exports do.
  Platform::msgBox(
      UI::ExportedText(TxList->RowCount(), QStringLiteral("row"), QStringLiteral("rows"), target));
}

namespace Find {

std::optional<Preferences::Frame> FindSizings::toStore(
    const QSize& opened, const std::optional<Preferences::Frame>& normal, quint64 sizedAt) {
  const std::optional<Preferences::Frame> frame = FindFrameToStore(opened, normal);
  if (!frame || sizedAt < mStored) return std::nullopt;
  mStored = sizedAt;
  return frame;
}

FindSizings& findSizings() {
  static FindSizings sizings;
  return sizings;
}

void InstallFindWindows() {
  // Find belongs to the main window it is opened from (the one the user was last in), so the
  // window manager keeps it in front of that window while the user works in it.
  UI::windowOpeners().Register<UI::MakeWindow>(
      QStringLiteral("FindWindow"), [] { return new FindWindow(app().MainWindowPointer.data()); });
}

}  // namespace Find
