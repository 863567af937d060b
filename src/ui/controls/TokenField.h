// TokenField: a text-entry control drawn by the program itself, showing chosen items as
// rounded tokens among typed text; it completes typed text from the tokens it offers and turns
// typed text into tokens on Return, Tab, the token-ending Space or the loss of focus. Its
// content lives in a TokenModel; painting only reads it.
#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/menus/MenuTarget.h"
#include "ui/controls/TokenFieldAutoComplete.h"
#include "ui/controls/TokenFieldLayout.h"
#include "ui/controls/TokenModel.h"
namespace UI {
struct KeyPress;
}

class TokenField : public QWidget, public Platform::MenuTarget {
  Q_OBJECT

 public:
  explicit TokenField(QWidget* parent = nullptr);
  ~TokenField() override;

  // ---- Appearance and behaviour --------------------------------------------------------------
  int AutoCompleteBoxHeight = 100;
  int AutoCompleteBoxTopAdjust = 0;
  QColor BackgroundColor = QColor(0xFF, 0xFF, 0xFF);
  QColor BorderColor = QColor(0xC5, 0xC5, 0xC5);
  int InnerPadding = 5;
  QPixmap ListButtonIcon;
  int ListButtonMode = 0;  // 0 never, 1 while the mouse is over the field, 2 always
  bool MultiLine = false;
  bool ParentParent = false;
  QColor TextColor = QColor(0, 0, 0);
  QString TextFont;
  QColor TextSelectionColor = QColor(0xA3, 0xCC, 0xFE);
  int TextSize = 12;  // 0: the platform's default size
  int TokenCornerRadius = 12;
  int TokenMargin = 3;
  int TokenPaddingX = 10;
  int TokenPaddingY = 2;
  bool TriggerSelectionWithSpaceBar = false;
  // The width its tokens and typed text take on one line, the caret after them included.
  int ContentWidth() const;
  // How far its content is scrolled sideways as last drawn (0: from its start).
  int ScrolledBy() const { return int(scrollX); }
  bool& AllowCustomTokens() { return mModel.AllowCustomTokens; }
  bool& AllowMissingTokens() { return mModel.AllowMissingTokens; }

  // ---- The operations the holders call -------------------------------------------------------
  bool AddAvailableToken(const TokenPtr& token) { return mModel.AddAvailableToken(token); }
  void ClearAvailableTokens() { mModel.ClearAvailableTokens(); }
  void ClearCreatedTokens() { mModel.ClearCreatedTokens(); }
  void CloneStateTo(TokenField* target) const;
  // Shows the list with every token while no word is pending.
  void DisplayAutoCompleteBox() { ShowAutoCompleteBox(true); }
  QList<TokenPtr>& GetCreatedTokens() { return mModel.GetCreatedTokens(); }
  QString GetRawText() const { return mModel.GetRawText(); }
  void HideAutoCompleteBox(QObject* sender = nullptr);
  QList<TokenPtr> SelectedTokens() const { return mModel.SelectedTokens(); }
  void SelectToken(const QString& tag) { mModel.SelectToken(tag); }
  void SetRawText(const QString& raw) { mModel.SetRawText(raw); }
  void TriggerEnterKey() { mModel.TriggerEnterKey(); }

  const QList<TokenPtr>& availableTokens() const { return mModel.AvailableTokens(); }
  TokenPtr availableToken(const QString& tag) const { return mModel.KnownToken(tag); }
  TokenModel& Model() { return mModel; }
  const TokenModel& Model() const { return mModel; }

  // Answers the tag of a token made from typed text (see TokenModel::Events).
  std::function<std::optional<QString>(TokenField*, const QString&)> GenerateTagForNewToken;

  // ---- Keyboard, clipboard, autocomplete -----------------------------------------------------
  // True when the key was handled here; false leaves it to the window.
  bool Event_KeyDown(const UI::KeyPress& key);
  bool _EditCopy_Action();
  bool _EditCut_Action();
  bool _EditPaste_Action();
  bool _EditSelectAll_Action();
  void ShowAutoCompleteBox(bool showAll);
  void AutoCompleteSelected(QObject* sender, const QString& tag);
  bool AutoCompleteShown() const;
  TokenFieldAutoCompleteListBoxCC* AutoCompleteList() const { return MyAutoCompleteLB; }

  // ---- Layout and mouse ----------------------------------------------------------------------
  qint64 GetSelPositionFromXY(double x, double y, bool includeButtons);
  const std::vector<TokenFieldRegion>& Regions() const { return myRegions; }
  double scrollX = 0;
  double scrollY = 0;
  bool CaretVisible() const { return dCaretVisible; }
  bool BlinkRunning() const { return dRefreshTimer.isActive(); }

  // Platform::MenuTarget: the Edit menu's Copy, Cut, Paste and Select All.
  bool HasMenuHandler(const QString& name) const override;
  bool HandleMenuCommand(const QString& name) override;
  void EnableMenuItems(const Platform::MenuItems& items) override;

  QSize sizeHint() const override { return {302, 22}; }

 signals:
  void ClickedListButton();
  void FailedToGenerateCustomToken();
  void Open();
  void PressedEnterWithoutNewToken();
  void PressedEscapeKey();
  void SelectedTokensChanged();
  void TextChange();
  void TokenCreated(const TokenPtr& token);
  void TokenSelected(const TokenPtr& token);
  void WillHideAutoCompletePopup();
  void WillShowAutocompletePopup();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QFont textFont() const;
  TokenLayout layoutNow() const;
  // The text is laid out and drawn a character at a time; each character is shaped once per
  // font, not on every paint, and a token's text is measured once.
  struct CharGlyphs {
    double advance = 0;
    QList<QGlyphRun> runs;  // positions from the baseline at the character's left edge
  };
  void useFont(const QFont& font) const;
  const CharGlyphs& glyphsOf(QChar c) const;
  double textWidthOf(const QString& text) const;
  void followCaret(const TokenLayout& layout);
  void DelayRefreshTimer();
  void moveVertically(bool up, bool shift);
  bool inFieldOrList(QWidget* w) const;
  void placeAutoCompleteList();
  void focusMoved(QWidget* old, QWidget* now);

  TokenModel mModel;
  std::vector<TokenFieldRegion> myRegions;
  QTimer dRefreshTimer;
  bool dCaretVisible = false;
  double dLastCaretPositionX = 0;
  double dLastCaretPositionY = 0;
  qint64 dLineMaxHeight = 0;
  double maxX = 0;
  double maxY = 0;
  qint64 DraggingSelectionPointBegin = -1;
  QString mouseDownOnToken;
  bool MouseWithinControl = false;
  bool HasScrolledSinceLastAction = false;
  bool SwitchingFocusToAutoComplete = false;
  bool mOpened = false;
  QPointer<TokenFieldAutoCompleteListBoxCC> MyAutoCompleteLB;
  mutable QFont mShapedFont;
  mutable int mShapedDpi = 0;
  mutable bool mShapedFontSet = false;
  mutable QHash<char16_t, CharGlyphs> mGlyphs;
  mutable QHash<QString, double> mTextWidths;
};
