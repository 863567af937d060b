// The content of a token field without any drawing: a sequence of items (a plain character or
// a token), the caret and selection in item positions, the tokens offered, the one insertion
// with inline completion, the commit of typed text into tokens, deleting and the clipboard
// form. The raw text ("</tag/>" for a token) is produced and read only at the boundary.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TokenClass {
 public:
  // "<" and ">" are removed from the tag and the text.
  TokenClass(const QString& tag, const QString& text, const QColor& color);

  // The text begins with typed, letter case ignored; an empty typed matches every token.
  bool MatchesAutoComplete(const QString& typed) const;
  // No colour of its own: the default token colours apply.
  bool HasDefaultColor() const { return !myColor.isValid() || (myColor.rgb() & 0xFFFFFF) == 0; }

  QString tag;
  QString myText;
  QColor myColor;
};

using TokenPtr = std::shared_ptr<TokenClass>;

// One item of the content.
struct TokenItem {
  bool isToken = false;
  QChar ch;     // a plain character
  QString tag;  // a token's tag

  static TokenItem character(QChar c) { return {false, c, {}}; }
  static TokenItem token(const QString& tag) { return {true, {}, tag}; }
  bool operator==(const TokenItem&) const = default;
};
using TokenItems = std::vector<TokenItem>;

class TokenModel {
 public:
  // What the model tells its owner; an event without a handler is skipped.
  struct Events {
    // The tag of a token made from typed text: empty makes the text its own tag, nothing
    // refuses the token (the text is dropped and the commit counts it as a failure).
    std::function<std::optional<QString>(const QString& text)> GenerateTagForNewToken;
    std::function<void()> FailedToGenerateCustomToken;
    std::function<void()> PressedEnterWithoutNewToken;
    std::function<void()> SelectedTokensChanged;
    std::function<void()> TextChange;
    std::function<void(const TokenPtr&)> TokenCreated;
    std::function<void(const TokenPtr&)> TokenSelected;  // null for a tag nobody offers
    // The autocomplete list: show it for the current word (all tokens when showAll), hide it.
    std::function<void(bool showAll)> ShowAutoComplete;
    std::function<void()> HideAutoComplete;
    // The caret or the selection moved (the field restarts its blink and repaints).
    std::function<void()> SelectionChanged;
  };
  Events events;

  bool AllowCustomTokens = true;
  // Markers of tags nobody offers survive raw insertion (set content, paste).
  bool AllowMissingTokens = true;

  // ---- Raw text ------------------------------------------------------------------------------
  // Reading rule: "</" up to the first "/>" after it is a token; any other character is one
  // plain character. "<" and ">" outside markers (and a "</" with no "/>") are not kept.
  static TokenItems ParseRaw(const QString& raw);
  static QString RawOf(const TokenItems& items);
  // The number of items of a raw text.
  static qint64 GetUseableLength(const QString& raw) { return qint64(ParseRaw(raw).size()); }
  // The clipboard form "{TOKEN:tag}" back to raw text; "{TOKEN:" is found without regard to
  // case, "<" and ">" are dropped, and an opening without a closing "}" stays as text.
  static QString ParseTags(QString text);

  QString GetRawText() const { return RawOf(mItems); }
  const TokenItems& Items() const { return mItems; }
  qint64 ItemCount() const { return qint64(mItems.size()); }
  // Raw offsets of the caret and of the selection's length from a raw offset.
  qint64 GetUseableSelStart() const;
  qint64 GetUseableSelLength(qint64 rawStart) const;

  // ---- Caret and selection (item positions) --------------------------------------------------
  qint64 SelStart() const { return mSelStart; }
  qint64 SelLength() const { return mSelLength; }
  void SetSelLength(qint64 length);
  void SetSelStart(qint64 start);

  // ---- Tokens offered ------------------------------------------------------------------------
  // False for no token and for a tag already offered (letter case ignored).
  bool AddAvailableToken(const TokenPtr& token);
  void ClearAvailableTokens();
  const QList<TokenPtr>& AvailableTokens() const { return mAvailable; }
  TokenPtr KnownToken(const QString& tag) const { return mCached.value(tag.toCaseFolded()); }
  // The tokens offered whose text begins with the current word (all when showAll and no word
  // is pending), sorted by their text.
  QList<TokenPtr> AutoCompleteCandidates(bool showAll) const;

  QString AutoCompleteText;
  QList<TokenPtr>& GetCreatedTokens() { return mCreated; }
  void ClearCreatedTokens() { mCreated.clear(); }

  // ---- Editing -------------------------------------------------------------------------------
  // The one insertion: the token of a non-empty tag (replacing the current word and the
  // selection), else the letters at the caret with inline completion. Raw letters are raw text.
  void AddLetters(const QString& letters, bool isRaw, const QString& tag = {});
  void SelectToken(const QString& tag) { AddLetters({}, false, tag); }
  // Replaces the content without completing it and without showing the list; caret at 0.
  void SetRawText(const QString& raw);
  // The known tokens in content order (a tag inserted twice comes twice).
  QList<TokenPtr> SelectedTokens() const;
  // The raw text without the markers of tags nobody offers.
  QString VerifyTokensMatchAvailable(const QString& raw) const;

  // Turns every run of typed text into tokens (see the field's commit rules).
  void PerformCreateTags(bool fromOtherKey, bool fromTrigger);
  void TriggerEnterKey() { PerformCreateTags(false, true); }
  // Deletes the selection, or else the item after (forward) or before the caret.
  void PerformDelete(bool forward);
  // The selected items in the clipboard form; empty without a selection.
  QString GetCopyString() const;
  // Paste of clipboard text; false when there was nothing to paste.
  bool Paste(const QString& clipboardText);
  void SelectAll();

  // ---- Caret moves of the arrow keys ---------------------------------------------------------
  void MoveLeft(bool shift, bool command);
  void MoveRight(bool shift, bool command);

  // Copies the content, the tokens offered (shared) and the selection to another model.
  void CloneStateTo(TokenModel& target) const;

 private:
  TokenItems cleanRaw(const QString& raw) const;
  void raise(const std::function<void()>& f) const {
    if (f) f();
  }

  TokenItems mItems;
  qint64 mSelStart = 0;
  qint64 mSelLength = 0;
  QList<TokenPtr> mAvailable;
  QHash<QString, TokenPtr> mCached;  // by case-folded tag
  void sortAvailable() const;
  // The tokens whose text begins with typed, as [first, last) of the sorted ones.
  std::pair<qsizetype, qsizetype> sortedMatches(const QString& typed) const;
  // The first token offered whose text begins with typed, in the order they were offered.
  TokenPtr firstMatch(const QString& typed) const;

  // The tokens offered in the list's order, made on the first keystroke after a change to them
  // (a token's text stays as it was offered): the tokens a text begins with stand together
  // there, so a keystroke finds them by two binary searches.
  mutable QList<TokenPtr> mSortedAvailable;
  mutable std::vector<qsizetype> mSortedOrder;  // each sorted token's index among those offered
  mutable bool mSortedValid = false;
  QList<TokenPtr> mCreated;
};
