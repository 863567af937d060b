// The tag field: its tokens from the Tags table, new tags from typed names, the list button
// and the frame.
#include "ui/controls/TagFieldContainer.h"

#include <QPainter>
#include <QPointer>
#include <QToolButton>

#include "data/CWDatabase.h"
#include "platform/services/Yield.h"
#include "ui/AppShell.h"
#include "ui/Choosers.h"
#include "ui/controls/TokenField.h"

namespace {

// The live tag fields, in the order they were made: the constructor appends and the destructor
// removes. NotifyTagsChanged reaches the open windows through this list.
QList<QPointer<TagFieldContainer>>& openTagFields() {
  static QList<QPointer<TagFieldContainer>> fields;
  return fields;
}

bool darkMode() { return UI::shell().IsBlackMode(); }

}  // namespace

TagFieldContainer::TagFieldContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TagFieldContainer"));
  setFocusPolicy(Qt::NoFocus);
  resize(320, 25);

  mField = new TokenField(this);
  mField->setObjectName(QStringLiteral("TagField"));
  mField->AllowCustomTokens() = true;
  // Only markers of tags that exist get in: a pasted or set id that names no row is dropped,
  // so the editors never read a tag id without a Tags row.
  mField->AllowMissingTokens() = false;
  mField->TextFont = QStringLiteral("System");
  mField->TextSize = 0;
  mField->TokenCornerRadius = 10;
  mField->TokenMargin = 2;
  mField->TokenPaddingX = 3;
  mField->TokenPaddingY = 1;
  // Mode 0 keeps the token field from painting a list button of its own; mButton beside it takes
  // that part.
  mField->ListButtonMode = 0;

  mButton = new QToolButton(this);
  mButton->setObjectName(QStringLiteral("TagListButton"));
  mButton->setText(QStringLiteral("\u25BE"));
  // A click on the button must not take the focus from the field, since losing it with the list
  // closed would turn half-typed text into a tag.
  mButton->setFocusPolicy(Qt::NoFocus);
  mButton->setAutoRaise(false);
  mButton->setToolButtonStyle(Qt::ToolButtonTextOnly);

  connect(mField, &TokenField::Open, this, [this] { Populate(); });
  // The flag follows the field's signals and not the button's clicks, because the field's model
  // can also open and close the list.
  connect(mField, &TokenField::WillShowAutocompletePopup, this, [this] { mTagListOpen = true; });
  connect(mField, &TokenField::WillHideAutoCompletePopup, this, [this] { mTagListOpen = false; });
  connect(mField, &TokenField::FailedToGenerateCustomToken, this, [] { Platform::beep(); });
  connect(mButton, &QToolButton::clicked, this, [this] { TagListButton_Action(); });
  // Gives the field the tag for a newly typed name: the id of the new Tags row as text, or nullopt
  // to refuse the token.
  mField->GenerateTagForNewToken = [this](TokenField*,
                                          const QString& text) -> std::optional<QString> {
    Data::CWDatabase* db = UI::shell().MainDatabase();
    if (!db) return std::nullopt;
    const qint64 id = db->AddTagToDB(text, true);
    // A failed insert (already reported) makes no token; the commit beeps for it.
    if (id <= 0) return std::nullopt;
    // The other open fields refill to offer the new tag; this one is left out because it is in the
    // middle of making the token.
    NotifyTagsChanged(this);
    return QString::number(id);
  };
  openTagFields().append(this);
  // Qt holds back the resize event of a widget not yet shown, so the children are placed here by
  // hand. The handler ignores its argument, which is why null will do.
  resizeEvent(nullptr);
  paintButtonFace();
}

TagFieldContainer::~TagFieldContainer() { openTagFields().removeAll(this); }

void TagFieldContainer::Populate() { UI::PopulateTagsTokenField(mField); }

void TagFieldContainer::NotifyTagsChanged(const TagFieldContainer* except) {
  // Works on a copy, so a field opened or closed during a refill does not disturb the loop; one
  // destroyed meanwhile reads as null and is skipped.
  const auto fields = openTagFields();
  for (const QPointer<TagFieldContainer>& f : fields) {
    if (!f || f == except) continue;
    try {
      f->Populate();
    } catch (const Data::CWDatabaseException&) {
      // shown; that field keeps the tokens it had
    }
  }
}

void TagFieldContainer::resizeEvent(QResizeEvent*) {
  // At 320 by 25 the field is 302 by 22 at (1, 1) and the button starts at 303, 16 wide, which
  // leaves one pixel all round the pair for the painted frame.
  mField->setGeometry(1, 1, std::max(0, width() - 18), std::max(0, height() - 3));
  mButton->setGeometry(width() - 17, 1, 16, std::max(0, height() - 2));
}

bool ReturnGoesOnFromTags(bool suggestionsShown) { return !suggestionsShown; }

bool TagFieldContainer::TakeReturn() {
  // Read before the key is passed on, because taking a suggestion can close the list and the
  // answer depends on how it stood when Return was pressed.
  const bool shown = mField->AutoCompleteShown();
  mField->TriggerEnterKey();
  return ReturnGoesOnFromTags(shown);
}

void TagFieldContainer::TagListButton_Action() {
  // Hiding the list emits WillHideAutoCompletePopup, which clears mTagListOpen, so the next click
  // opens it again.
  if (mTagListOpen) {
    mField->HideAutoCompleteBox(nullptr);
    mField->setFocus(Qt::OtherFocusReason);
    return;
  }
  mField->setFocus(Qt::OtherFocusReason);
  mField->DisplayAutoCompleteBox();
}

void TagFieldContainer::paintButtonFace() {
  const bool dark = darkMode();
  QColor face = dark ? palette().color(QPalette::Button) : QColor(0xFF, 0xFF, 0xFF);
  QColor caption = dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0);
  // Disabled, the button takes the field's disabled look.
  if (!isEnabled()) {
    face = palette().color(QPalette::Disabled, QPalette::Base);
    caption = palette().color(QPalette::Disabled, QPalette::Text);
  }
  // The colours are fixed in the sheet as text, so each change of palette or enabled state needs a
  // new one. It is set on the button alone, so the style change it causes does not come back to
  // this widget's changeEvent.
  mButton->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: none; }")
                             .arg(face.name(), caption.name()));
}

void TagFieldContainer::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
    if (event->type() == QEvent::PaletteChange) paintButtonFace();
  }
  if (event->type() == QEvent::EnabledChange) paintButtonFace();
  QWidget::changeEvent(event);
}

void TagFieldContainer::paintEvent(QPaintEvent*) {
  QPainter g(this);
  const QColor frame = darkMode() ? palette().color(QPalette::Mid) : mField->BorderColor;
  g.setPen(frame);
  g.setBrush(Qt::NoBrush);
  // The half-pixel offset centres the one-wide line on the outermost pixels: at width 320 the
  // sides run at 0.5 and 319.5.
  g.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}
