// The token field's content: raw text at the boundary, items inside.
#include "ui/controls/TokenModel.h"

#include <algorithm>

namespace {

// Tags must stay free of both signs: a tag holding "/>" would end its own marker early when
// ParseRaw reads the raw text back.
QString withoutAngles(QString text) {
  text.remove(QLatin1Char('<'));
  text.remove(QLatin1Char('>'));
  return text;
}

// Characters that may stand in the content: printing ones and the blank. Line breaks and tabs
// of pasted text become blanks so the words they separated stay apart; other control
// characters (function keys, Home, End) never get in.
bool keepCharacter(QChar c) { return c == QLatin1Char(' ') || c.isPrint(); }
QChar pastedCharacter(QChar c) {
  if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
    return QLatin1Char(' ');
  return c;
}

const QString kOpen = QStringLiteral("</");
const QString kClose = QStringLiteral("/>");

}  // namespace

TokenClass::TokenClass(const QString& tag, const QString& text, const QColor& color)
    : tag(withoutAngles(tag)), myText(withoutAngles(text)), myColor(color) {}

bool TokenClass::MatchesAutoComplete(const QString& typed) const {
  if (typed.size() > myText.size()) return false;
  return QStringView(myText).left(typed.size()).compare(typed, Qt::CaseInsensitive) == 0;
}

// ---- Raw text ------------------------------------------------------------------------------

TokenItems TokenModel::ParseRaw(const QString& raw) {
  TokenItems items;
  qsizetype i = 0;
  while (i < raw.size()) {
    if (raw.mid(i, 2) == kOpen) {
      // The search starts past the opening, so the slash of "</" cannot serve as the one of "/>"
      // too: "</>" is no token and only its slash is kept. In "a</x/>b" the opening is at 1 and
      // the closing at 4, the tag is the character at 3, and reading goes on at 6.
      const qsizetype close = raw.indexOf(kClose, i + 2);
      if (close >= 0) {
        items.push_back(TokenItem::token(raw.mid(i + 2, close - i - 2)));
        i = close + 2;
        continue;
      }
    }
    const QChar c = raw.at(i);
    if (c != QLatin1Char('<') && c != QLatin1Char('>')) items.push_back(TokenItem::character(c));
    ++i;
  }
  return items;
}

QString TokenModel::RawOf(const TokenItems& items) {
  QString raw;
  for (const TokenItem& item : items) {
    if (item.isToken)
      raw += kOpen + item.tag + kClose;
    else
      raw += item.ch;
  }
  return raw;
}

QString TokenModel::ParseTags(QString text) {
  // The angle signs go first, so clipboard text cannot bring markers of its own; the only ones in
  // the result are made below.
  text = withoutAngles(text);
  const QString opening = QStringLiteral("{TOKEN:");
  qsizetype from = 0;
  for (;;) {
    const qsizetype start = text.indexOf(opening, from, Qt::CaseInsensitive);
    if (start < 0) break;
    const qsizetype end = text.indexOf(QLatin1Char('}'), start + opening.size());
    if (end < 0) break;  // no closing brace: the rest stays as it is
    // For "{TOKEN:x}" start is 0 and end is 8; the nine characters give way to the five of "</x/>"
    // and the search goes on at 5.
    const QString marker =
        kOpen + text.mid(start + opening.size(), end - start - opening.size()) + kClose;
    text.replace(start, end - start + 1, marker);
    from = start + marker.size();  // a tag that itself reads "{TOKEN:" is not read again
  }
  return text;
}

// Adds up the raw width of the items before the caret: one for a character, the tag's length plus
// four for a token, as both delimiters take two. With the items a, token x, b and the caret at 2
// this is 1 + 5 = 6. Positions past the last item count one each.
qint64 TokenModel::GetUseableSelStart() const {
  qint64 offset = 0;
  for (qint64 i = 0; i < mSelStart; ++i) {
    if (i < ItemCount()) {
      const TokenItem& item = mItems[size_t(i)];
      offset += item.isToken ? item.tag.size() + 4 : 1;
    } else {
      offset += 1;
    }
  }
  return offset;
}

qint64 TokenModel::GetUseableSelLength(qint64 rawStart) const {
  // The item at that raw offset, then SelLength items from it.
  qint64 offset = 0;
  size_t index = 0;
  // An offset inside a marker moves on to the item after it: in "a</x/>b" the offsets 2 to 6 lead
  // to index 2.
  while (index < mItems.size() && offset < rawStart) {
    offset += mItems[index].isToken ? mItems[index].tag.size() + 4 : 1;
    ++index;
  }
  qint64 length = 0;
  for (qint64 n = 0; n < mSelLength; ++n, ++index) {
    if (index < mItems.size())
      length += mItems[index].isToken ? mItems[index].tag.size() + 4 : 1;
    else
      length += 1;
  }
  return length;
}

// ---- Caret and selection -------------------------------------------------------------------

void TokenModel::SetSelLength(qint64 length) {
  // Only the lower bound is kept here, as in SetSelStart: caret and length may reach past the
  // items, so code that indexes with them must cap them at ItemCount. Two setters in a row raise
  // SelectionChanged twice.
  mSelLength = std::max<qint64>(0, length);
  raise(events.SelectionChanged);
}

void TokenModel::SetSelStart(qint64 start) {
  mSelStart = std::max<qint64>(0, start);
  raise(events.SelectionChanged);
}

// ---- Tokens offered ------------------------------------------------------------------------

bool TokenModel::AddAvailableToken(const TokenPtr& token) {
  if (!token) return false;
  // The folded tag identifies a token; texts may repeat. List and hash are filled together, so
  // KnownToken finds what the list offers.
  const QString key = token->tag.toCaseFolded();
  if (mCached.contains(key)) return false;
  mAvailable.append(token);
  mCached.insert(key, token);
  mSortedValid = false;
  return true;
}

void TokenModel::ClearAvailableTokens() {
  mAvailable.clear();
  mCached.clear();
  mSortedValid = false;
}

void TokenModel::sortAvailable() const {
  // Sorted once, not per keystroke: picking from the sorted tokens keeps their order.
  if (mSortedValid) return;
  // Indices are sorted, not the tokens, so firstMatch can get from a sorted place back to the
  // order of offering. Texts equal but for case are ordered by exact comparison: "b", "A", "a"
  // offered in that order give 1, 2, 0.
  mSortedOrder.resize(size_t(mAvailable.size()));
  for (size_t i = 0; i < mSortedOrder.size(); ++i) mSortedOrder[i] = qsizetype(i);
  std::stable_sort(mSortedOrder.begin(), mSortedOrder.end(), [this](qsizetype a, qsizetype b) {
    const QString& x = mAvailable[a]->myText;
    const QString& y = mAvailable[b]->myText;
    const int c = x.compare(y, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : x < y;
  });
  mSortedAvailable.clear();
  mSortedAvailable.reserve(mAvailable.size());
  for (qsizetype i : mSortedOrder) mSortedAvailable.append(mAvailable[i]);
  mSortedValid = true;
}

std::pair<qsizetype, qsizetype> TokenModel::sortedMatches(const QString& typed) const {
  sortAvailable();
  // Ignoring letter case, a text that begins with typed sorts at or after it and before every
  // text that sorts after it without beginning with it.
  const auto first = std::lower_bound(mSortedAvailable.cbegin(), mSortedAvailable.cend(), typed,
                                      [](const TokenPtr& t, const QString& text) {
                                        return t->myText.compare(text, Qt::CaseInsensitive) < 0;
                                      });
  // The matches form one block starting at first, so a binary search finds its end. For "Ann",
  // "Bank", "bar", "Cat" and typed "ba" the result is 1 and 3; equal ends mean no match.
  const auto last =
      std::partition_point(first, mSortedAvailable.cend(),
                           [&typed](const TokenPtr& t) { return t->MatchesAutoComplete(typed); });
  return {first - mSortedAvailable.cbegin(), last - mSortedAvailable.cbegin()};
}

TokenPtr TokenModel::firstMatch(const QString& typed) const {
  const auto [first, last] = sortedMatches(typed);
  if (first == last) return nullptr;
  // The block is in text order, but inline completion takes the token offered earliest. With "bar"
  // offered before "Bank" the sorted order is 1, 0, and "ba" picks index 0, "bar".
  qsizetype earliest = mSortedOrder[size_t(first)];
  for (qsizetype i = first + 1; i < last; ++i)
    earliest = std::min(earliest, mSortedOrder[size_t(i)]);
  return mAvailable[earliest];
}

QList<TokenPtr> TokenModel::AutoCompleteCandidates(bool) const {
  sortAvailable();
  // The current word alone decides: an empty one gives the whole sorted list, any other its block
  // of matches.
  if (AutoCompleteText.isEmpty()) return mSortedAvailable;
  const auto [first, last] = sortedMatches(AutoCompleteText);
  return mSortedAvailable.mid(first, last - first);
}

QList<TokenPtr> TokenModel::SelectedTokens() const {
  QList<TokenPtr> out;
  for (const TokenItem& item : mItems)
    if (item.isToken)
      if (TokenPtr t = KnownToken(item.tag)) out.append(t);
  return out;
}

QString TokenModel::VerifyTokensMatchAvailable(const QString& raw) const {
  TokenItems kept;
  for (const TokenItem& item : ParseRaw(raw))
    if (!item.isToken || KnownToken(item.tag)) kept.push_back(item);
  return RawOf(kept);
}

TokenItems TokenModel::cleanRaw(const QString& raw) const {
  TokenItems out;
  // Markers of missing tokens go, unless the field keeps them.
  for (const TokenItem& item :
       ParseRaw(AllowMissingTokens ? raw : VerifyTokensMatchAvailable(raw))) {
    if (item.isToken) {
      out.push_back(item);
    } else {
      const QChar c = pastedCharacter(item.ch);
      if (keepCharacter(c)) out.push_back(TokenItem::character(c));
    }
  }
  return out;
}

// ---- Editing -------------------------------------------------------------------------------

void TokenModel::AddLetters(const QString& letters, bool isRaw, const QString& tag) {
  TokenItems insertion;
  // A tag takes precedence and the letters are then not read.
  if (!tag.isEmpty()) {
    insertion.push_back(TokenItem::token(withoutAngles(tag)));
  } else if (isRaw) {
    insertion = cleanRaw(letters);
  } else {
    for (QChar c : withoutAngles(letters))
      if (keepCharacter(c)) insertion.push_back(TokenItem::character(c));
  }

  const size_t start = size_t(std::min<qint64>(mSelStart, ItemCount()));
  const size_t end = size_t(std::min<qint64>(qint64(start) + mSelLength, ItemCount()));
  TokenItems before(mItems.begin(), mItems.begin() + qsizetype(start));
  const TokenItems after(mItems.begin() + qsizetype(end), mItems.end());

  // The current word: the plain text typed since the last token before the caret.
  size_t wordStart = before.size();
  while (wordStart > 0 && !before[wordStart - 1].isToken) --wordStart;
  // The word is rebuilt from the items at each insertion, since caret moves do not update it. With
  // a token, b and a before the caret and n inserted it becomes "ban"; an inserted token starts it
  // anew.
  AutoCompleteText.clear();
  for (size_t i = wordStart; i < before.size(); ++i) AutoCompleteText += before[i].ch;
  for (const TokenItem& item : insertion) {
    if (item.isToken)
      AutoCompleteText.clear();
    else
      AutoCompleteText += item.ch;
  }

  TokenItems completion;
  if (!tag.isEmpty()) {
    before.resize(wordStart);  // the token replaces the word typed before it
    AutoCompleteText.clear();
    raise(events.HideAutoComplete);
  } else {
    // An empty word would match each token offered, so it must not reach firstMatch.
    const TokenPtr match = AutoCompleteText.isEmpty() ? nullptr : firstMatch(AutoCompleteText);
    if (match) {
      // Only the rest of the text is added, and typed letters keep their case: "ban" against
      // "Bank" adds "k".
      for (QChar c : match->myText.mid(AutoCompleteText.size()))
        completion.push_back(TokenItem::character(c));
      if (events.ShowAutoComplete) events.ShowAutoComplete(false);
    } else {
      raise(events.HideAutoComplete);
    }
  }

  TokenItems content = before;
  content.insert(content.end(), insertion.begin(), insertion.end());
  const qint64 caret = qint64(content.size());
  content.insert(content.end(), completion.begin(), completion.end());
  content.insert(content.end(), after.begin(), after.end());
  // The items are in place before the setters run, because a SelectionChanged handler may read the
  // content. The caret stands before the completion, which is selected, so the next letter typed
  // replaces it.
  mItems = std::move(content);
  SetSelLength(qint64(completion.size()));
  SetSelStart(caret);
  raise(events.TextChange);
  if (!tag.isEmpty()) {
    if (events.TokenSelected) events.TokenSelected(KnownToken(withoutAngles(tag)));
    raise(events.SelectedTokensChanged);
  }
}

void TokenModel::SetRawText(const QString& raw) {
  mItems = cleanRaw(raw);
  AutoCompleteText.clear();
  raise(events.HideAutoComplete);
  SetSelLength(0);
  SetSelStart(0);
  raise(events.TextChange);
}

// Reads the items from left to right into a new content: tokens are carried over, and each run of
// characters between them becomes one or more tokens or is dropped. TokenCreated and TokenSelected
// wait until content and caret are final.
void TokenModel::PerformCreateTags(bool fromOtherKey, bool fromTrigger) {
  raise(events.HideAutoComplete);
  TokenItems result;
  QList<TokenPtr> created;
  QList<TokenPtr> matched;
  bool failure = false;

  size_t i = 0;
  while (i < mItems.size()) {
    if (mItems[i].isToken) {
      result.push_back(mItems[i]);
      ++i;
      continue;
    }
    QString run;
    while (i < mItems.size() && !mItems[i].isToken) run += mItems[i++].ch;
    run = run.trimmed();
    if (run.isEmpty()) continue;
    bool found = false;
    // Texts need not be unique, so the search goes on after a hit: two tokens with this text and
    // different tags both go in.
    for (const TokenPtr& t : mAvailable) {
      if (t->myText.compare(run, Qt::CaseInsensitive) == 0) {
        result.push_back(TokenItem::token(t->tag));
        matched.append(t);
        found = true;
      }
    }
    if (found) continue;
    if (!AllowCustomTokens) {
      // A failed run is not added to the result, so its text leaves the content while later runs
      // are still handled.
      failure = true;
      continue;
    }
    std::optional<QString> newTag = QString();
    if (events.GenerateTagForNewToken) newTag = events.GenerateTagForNewToken(run);
    if (!newTag) {
      failure = true;
      continue;
    }
    auto token =
        std::make_shared<TokenClass>(newTag->isEmpty() ? run : *newTag, run, QColor(0, 0, 0));
    // The tag can be empty here if it held nothing but angle signs. A token that passes is offered
    // from now on, so the same text in a later run matches it instead of making another.
    if (token->tag.isEmpty() || !AddAvailableToken(token)) {
      failure = true;
      continue;
    }
    created.append(token);
    result.push_back(TokenItem::token(token->tag));
  }

  if (failure) raise(events.FailedToGenerateCustomToken);
  if (result != mItems) {
    mItems = result;
    raise(events.TextChange);
  }
  AutoCompleteText.clear();
  SetSelLength(0);
  SetSelStart(ItemCount());
  // New tokens are reported first and matched ones after them, whatever their order in the
  // content; tokens carried over are not reported.
  for (const TokenPtr& t : created) {
    mCreated.append(t);
    if (events.TokenCreated) events.TokenCreated(t);
    if (events.TokenSelected) events.TokenSelected(t);
  }
  for (const TokenPtr& t : matched)
    if (events.TokenSelected) events.TokenSelected(t);
  if (!created.isEmpty() || !matched.isEmpty())
    raise(events.SelectedTokensChanged);
  else if (!failure && !fromOtherKey && !fromTrigger)
    raise(events.PressedEnterWithoutNewToken);
}

void TokenModel::PerformDelete(bool forward) {
  raise(events.HideAutoComplete);
  const size_t start = size_t(std::min<qint64>(mSelStart, ItemCount()));
  const size_t end = size_t(std::min<qint64>(qint64(start) + mSelLength, ItemCount()));
  bool tokenWent = false;
  size_t from = start;
  size_t to = end;
  // The direction counts only without a selection. Backwards at the start or forwards at the end,
  // the range stays empty and nothing is erased, but TextChange is still raised.
  if (from == to) {
    if (forward && to < mItems.size())
      ++to;
    else if (!forward && from > 0)
      --from;
  }
  for (size_t k = from; k < to; ++k) tokenWent = tokenWent || mItems[k].isToken;
  mItems.erase(mItems.begin() + qsizetype(from), mItems.begin() + qsizetype(to));
  SetSelLength(0);
  SetSelStart(qint64(from));
  raise(events.TextChange);
  if (tokenWent) raise(events.SelectedTokensChanged);
}

QString TokenModel::GetCopyString() const {
  QString out;
  // The end is capped at the items. Token a followed by b gives "{TOKEN:a}b", which ParseTags
  // turns back into "</a/>b".
  const qint64 end = std::min(mSelStart + mSelLength, ItemCount());
  for (qint64 k = mSelStart; k < end; ++k) {
    const TokenItem& item = mItems[size_t(k)];
    if (item.isToken)
      out += QStringLiteral("{TOKEN:") + item.tag + QLatin1Char('}');
    else
      out += item.ch;
  }
  return out;
}

bool TokenModel::Paste(const QString& clipboardText) {
  if (clipboardText.isEmpty()) return false;
  // Going in as raw text, tags nobody offers are kept or dropped by AllowMissingTokens in
  // cleanRaw.
  AddLetters(ParseTags(clipboardText), true);
  return true;
}

void TokenModel::SelectAll() {
  SetSelLength(ItemCount());
  SetSelStart(0);
}

// ---- Arrow keys ----------------------------------------------------------------------------

void TokenModel::MoveLeft(bool shift, bool command) {
  if (!shift) {
    SetSelLength(0);
    if (command)
      SetSelStart(0);
    else if (mSelStart > 0)
      SetSelStart(mSelStart - 1);
    else
      SetSelStart(0);
  } else if (command) {
    // The length comes first because it is worked out from the old start; the right end stays put.
    // From start 3 and length 2, shift with command gives length 5 at 0, shift alone length 3 at
    // 2.
    SetSelLength(mSelStart + mSelLength);
    SetSelStart(0);
  } else if (mSelStart > 0) {
    SetSelLength(mSelLength + 1);
    SetSelStart(mSelStart - 1);
  }
}

void TokenModel::MoveRight(bool shift, bool command) {
  const qint64 n = ItemCount();
  if (!shift) {
    if (mSelLength > 0) {
      // The end is taken before the length is cleared. A selection collapses to its end even with
      // command held.
      const qint64 end = std::min(mSelStart + mSelLength, n);
      SetSelLength(0);
      SetSelStart(end);
    } else if (mSelStart < n) {
      SetSelLength(0);
      SetSelStart(command ? n : mSelStart + 1);
    }
  } else if (mSelStart + mSelLength < n) {
    SetSelLength(command ? n - mSelStart : mSelLength + 1);
  }
}

// Writes the fields directly, so the target raises no events and keeps its own handlers. Its
// sorted list is marked stale, because the indices in it belong to the tokens it offered before.
void TokenModel::CloneStateTo(TokenModel& target) const {
  target.AllowCustomTokens = AllowCustomTokens;
  target.AllowMissingTokens = AllowMissingTokens;
  target.AutoCompleteText = AutoCompleteText;
  target.mAvailable = mAvailable;
  target.mCached = mCached;
  target.mSortedValid = false;
  target.mCreated = mCreated;
  target.mItems = mItems;
  target.mSelLength = mSelLength;
  target.mSelStart = mSelStart;
}
