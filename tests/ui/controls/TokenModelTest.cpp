// The token field's content without a widget: reading and writing raw text, positions, the
// insertion with inline completion, setting the content, the commit of typed text with its
// events in order, deleting, the clipboard form and the arrow-key moves.
#include <gtest/gtest.h>

#include <QStringList>

#include "ui/controls/TokenModel.h"

namespace {

QString marker(const QString& tag) { return QStringLiteral("</") + tag + QStringLiteral("/>"); }

TokenPtr token(const QString& tag, const QString& text) {
  return std::make_shared<TokenClass>(tag, text, QColor(0, 0, 0));
}

// A model that writes every event it raises into a log.
struct Logged {
  TokenModel m;
  QStringList log;
  bool listShown = false;

  Logged() {
    auto& e = m.events;
    e.FailedToGenerateCustomToken = [this] { log << "failed"; };
    e.PressedEnterWithoutNewToken = [this] { log << "enterWithoutToken"; };
    e.SelectedTokensChanged = [this] { log << "selectedChanged"; };
    e.TextChange = [this] { log << "text"; };
    e.TokenCreated = [this](const TokenPtr& t) { log << "created " + t->tag; };
    e.TokenSelected = [this](const TokenPtr& t) { log << "selected " + (t ? t->tag : "null"); };
    e.ShowAutoComplete = [this](bool) {
      listShown = true;
      log << "show";
    };
    e.HideAutoComplete = [this] {
      listShown = false;
      log << "hide";
    };
  }
  void offer(const QString& tag, const QString& text) { m.AddAvailableToken(token(tag, text)); }
  void type(const QString& letters) {
    for (QChar c : letters) m.AddLetters(QString(c), false);
  }
  QStringList take() {
    QStringList out = log;
    log.clear();
    return out;
  }
};

TEST(TokenModelTest, rawTextReadsByTheReadingRuleAndWritesBackUnchanged) {
  struct Case {
    QString raw;
    qint64 items;
    QString written;  // what RawOf gives back
  };
  const Case cases[] = {
      {QString(), 0, QString()},
      {QStringLiteral("a") + marker("3") + QStringLiteral("b"), 3,
       QStringLiteral("a") + marker("3") + "b"},
      {marker(QString()) + marker("a/b"), 2, marker(QString()) + marker("a/b")},
      {marker("x/"), 1, marker("x/")},
      // A "</" with no "/>" after it, and angles outside markers, are not kept.
      {QStringLiteral("a</b"), 3, QStringLiteral("a/b")},
      {QStringLiteral("a>b<c"), 3, QStringLiteral("abc")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw.toStdString());
    EXPECT_EQ(TokenModel::GetUseableLength(c.raw), c.items);
    EXPECT_EQ(TokenModel::RawOf(TokenModel::ParseRaw(c.raw)), c.written);
  }
}

TEST(TokenModelTest, positionsCountItemsAndRawOffsetsCountCharacters) {
  TokenModel m;
  m.SetRawText(QStringLiteral("a") + marker("3") + QStringLiteral("b"));
  m.SetSelStart(2);
  EXPECT_EQ(m.GetUseableSelStart(), 6);
  m.SetSelStart(1);
  m.SetSelLength(2);
  EXPECT_EQ(m.GetUseableSelLength(1), 6);
  m.SetSelStart(9);  // past the end: one per missing item
  EXPECT_EQ(m.GetUseableSelStart(), 7 + 6);
  m.SetSelStart(-4);
  EXPECT_EQ(m.SelStart(), 0);
}

TEST(TokenModelTest, parseTagsReadsTheClipboardFormAndAlwaysEnds) {
  struct Case {
    QString clipboard;
    QString raw;
  };
  const Case cases[] = {
      {QStringLiteral("a{TOKEN:12}b"), QStringLiteral("a") + marker("12") + "b"},
      {QStringLiteral("{token:7}{Token:8}"), marker("7") + marker("8")},
      {QStringLiteral("<b>old</b>"), QStringLiteral("bold/b")},
      // No closing brace: the rest stays as text, and the conversion ends.
      {QStringLiteral("x{TOKEN:5"), QStringLiteral("x{TOKEN:5")},
      {QStringLiteral("{TOKEN:1}y{TOKEN:2"), marker("1") + QStringLiteral("y{TOKEN:2")},
      // A tag that itself reads "{TOKEN:" is not read a second time.
      {QStringLiteral("{TOKEN:{TOKEN:x}"), marker("{TOKEN:x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard.toStdString());
    EXPECT_EQ(TokenModel::ParseTags(c.clipboard), c.raw);
  }
}

TEST(TokenModelTest, typingCompletesInlineFromTheFirstTokenOfferedAndShowsTheList) {
  Logged f;
  f.offer("1", "Groceries");
  f.offer("2", "Gas");
  f.offer("3", "Garden");
  f.type("gro");
  EXPECT_EQ(f.m.GetRawText(), QStringLiteral("groceries"));
  EXPECT_EQ(f.m.SelStart(), 3);
  EXPECT_EQ(f.m.SelLength(), 6);
  EXPECT_TRUE(f.listShown);
  EXPECT_EQ(f.m.AutoCompleteText, QStringLiteral("gro"));
  f.type("c");  // replaces the selected completion and completes again
  EXPECT_EQ(f.m.GetRawText(), QStringLiteral("groceries"));
  EXPECT_EQ(f.m.SelStart(), 4);
  EXPECT_EQ(f.m.SelLength(), 5);
  f.type("x");  // no token matches any more: the list goes
  EXPECT_EQ(f.m.GetRawText(), QStringLiteral("grocx"));
  EXPECT_EQ(f.m.SelLength(), 0);
  EXPECT_FALSE(f.listShown);

  Logged g;
  g.offer("2", "Gas");
  g.offer("3", "Garden");
  g.type("ga");
  EXPECT_EQ(g.m.GetRawText(), QStringLiteral("gas"));  // first match in offering order
  const QList<TokenPtr> listed = g.m.AutoCompleteCandidates(false);
  ASSERT_EQ(listed.size(), 2);
  EXPECT_EQ(listed[0]->myText, QStringLiteral("Garden"));  // the list is sorted by text
}

// Over texts that differ only in letter case, that begin one another and that sort after "z"
// when case is ignored: the word completes from the first token offered that it begins, and
// the list holds every such token sorted by text, however the word's letters are cased.
TEST(TokenModelTest, completionAndListFindEveryTokenTheWordBeginsWhateverItsCase) {
  Logged f;
  const QStringList offered = {"zeta",
                               "Alpha",
                               "alpine",
                               "ALPS",
                               "Al",
                               "beta",
                               QString::fromUtf8("\u00c5lborg"),
                               QString::fromUtf8("\u00e5lesund"),
                               "alp",
                               "alps"};
  for (int i = 0; i < offered.size(); ++i) f.offer(QString::number(i + 1), offered[i]);
  struct Case {
    const char* typed;
    const char* raw;  // the content after typing it: the word, then the completion selected
    QStringList listed;
  };
  const Case cases[] = {
      {"a", "alpha", {"Al", "alp", "Alpha", "alpine", "ALPS", "alps"}},
      {"ALP", "ALPha", {"alp", "Alpha", "alpine", "ALPS", "alps"}},
      {"alpi", "alpine", {"alpine"}},
      {"alps", "alps", {"ALPS", "alps"}},
      {"alpx", "alpx", {}},
      {"\u00e5", "\u00e5lborg", {"\u00c5lborg", "\u00e5lesund"}},
      {"\u00c5LE", "\u00c5LEsund", {"\u00e5lesund"}},
      {"Z", "Zeta", {"zeta"}},
      {"b", "beta", {"beta"}},
      {"c", "c", {}},
  };
  for (const Case& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    f.m.SetRawText({});
    f.type(typed);
    EXPECT_EQ(f.m.GetRawText(), QString::fromUtf8(c.raw)) << c.typed;
    EXPECT_EQ(f.m.SelLength(), f.m.ItemCount() - typed.size()) << c.typed;
    EXPECT_EQ(f.listShown, !c.listed.isEmpty()) << c.typed;
    QStringList listed;
    for (const TokenPtr& t : f.m.AutoCompleteCandidates(false)) listed << t->myText;
    QStringList expected;
    for (const QString& text : c.listed) expected << text;
    EXPECT_EQ(listed, expected) << c.typed;
  }

  // A token offered after typing began is found by the next keystroke.
  f.m.SetRawText({});
  f.type("ala");
  EXPECT_FALSE(f.listShown);
  f.offer("11", "Alabama");
  f.m.SetRawText({});
  f.type("ala");
  EXPECT_EQ(f.m.GetRawText(), QStringLiteral("alabama"));
  ASSERT_EQ(f.m.AutoCompleteCandidates(false).size(), 1);
}

TEST(TokenModelTest, typedAnglesAndControlCharactersNeverGetIn) {
  Logged f;
  f.type("a");
  f.take();
  f.m.AddLetters(QStringLiteral("<>"), false);
  EXPECT_EQ(f.m.GetRawText(), QStringLiteral("a"));
  EXPECT_TRUE(f.take().contains("text"));  // still a change event
  f.m.AddLetters(QString(QChar(1)) + QChar(4) + QChar(0x1B), false);
  EXPECT_EQ(f.m.GetRawText(), QStringLiteral("a"));
  // Pasted line breaks become blanks; other control characters are dropped.
  f.m.Paste(QStringLiteral("b\nc") + QChar(7));
  EXPECT_EQ(f.m.GetRawText(), QStringLiteral("ab c"));
}

TEST(TokenModelTest, aChosenTokenReplacesTheWordBeforeTheCaretAndKeepsTextAfterIt) {
  Logged f;
  f.offer("3", "Groceries");
  f.m.SetRawText(QStringLiteral("xy") + marker("3") + QStringLiteral("gro tail"));
  f.m.SetSelStart(6);  // after "gro"
  f.take();
  f.m.SelectToken("3");
  EXPECT_EQ(f.m.GetRawText(), QStringLiteral("xy") + marker("3") + marker("3") + " tail");
  EXPECT_EQ(f.m.SelStart(), 4);
  EXPECT_EQ(f.take(), (QStringList{"hide", "text", "selected 3", "selectedChanged"}));

  // A tag nobody offers still goes in; its event carries no token and it is not selected.
  f.m.AllowMissingTokens = false;
  f.m.SelectToken("9");
  EXPECT_TRUE(f.take().contains("selected null"));
  EXPECT_EQ(f.m.SelectedTokens().size(), 2);

  // Inserting with the caret past the end appends.
  f.m.SetSelStart(99);
  f.m.AddLetters(QStringLiteral("!"), false);
  EXPECT_TRUE(f.m.GetRawText().endsWith('!'));
}

TEST(TokenModelTest, setRawTextNeitherCompletesNorShowsTheList) {
  Logged f;
  f.offer("1", "Splitwise");
  f.m.SetRawText(QStringLiteral("Split"));
  EXPECT_EQ(f.m.GetRawText(), QStringLiteral("Split"));
  EXPECT_EQ(f.m.SelStart(), 0);
  EXPECT_EQ(f.m.SelLength(), 0);
  EXPECT_FALSE(f.listShown);
  EXPECT_FALSE(f.take().contains("show"));
  f.m.SetRawText({});
  EXPECT_EQ(f.m.ItemCount(), 0);
  EXPECT_TRUE(f.take().contains("text"));
}

TEST(TokenModelTest, missingTokensFollowTheFlagOnRawInsertion) {
  for (const bool allowMissing : {false, true}) {
    SCOPED_TRACE(allowMissing);
    TokenModel m;
    m.AllowCustomTokens = false;
    m.AllowMissingTokens = allowMissing;
    m.AddAvailableToken(token("3", "Three"));
    m.SetRawText(marker("3") + marker("9"));
    EXPECT_EQ(m.GetRawText(), allowMissing ? marker("3") + marker("9") : marker("3"));
    ASSERT_EQ(m.SelectedTokens().size(), 1);
    EXPECT_EQ(m.SelectedTokens()[0]->tag, QStringLiteral("3"));
    EXPECT_EQ(m.SelStart(), 0);
  }
}

TEST(TokenModelTest, theOfferOfTokensKeepsOneTokenPerTag) {
  TokenModel m;
  EXPECT_FALSE(m.AddAvailableToken(nullptr));
  const TokenPtr first = token("a", "First");
  EXPECT_TRUE(m.AddAvailableToken(first));
  EXPECT_FALSE(m.AddAvailableToken(token("A", "Second")));
  EXPECT_EQ(m.KnownToken("a"), first);
  EXPECT_EQ(m.AvailableTokens().size(), 1);
  EXPECT_EQ(TokenClass("<x>", "<y>", QColor()).tag, QStringLiteral("x"));

  m.SetRawText(marker("a") + marker("a"));
  EXPECT_EQ(m.SelectedTokens().size(), 2);  // the same tag twice comes twice
  m.ClearAvailableTokens();
  EXPECT_EQ(m.GetRawText(), marker("a") + marker("a"));
  EXPECT_TRUE(m.SelectedTokens().isEmpty());
}

TEST(TokenModelTest, theCommitTurnsTypedTextIntoTokensWithItsEventsInOrder) {
  struct Case {
    const char* name;
    QString raw;
    bool allowCustom;
    bool trigger;
    QString rawAfter;
    QStringList events;
  };
  const QString t1 = marker("1");
  const Case cases[] = {
      {"empty field", {}, true, false, {}, {"hide", "enterWithoutToken"}},
      {"empty field by trigger", {}, true, true, {}, {"hide"}},
      {"tokens only", t1, true, false, t1, {"hide", "enterWithoutToken"}},
      {"other case matches",
       QStringLiteral("fOOD"),
       true,
       false,
       t1,
       {"hide", "text", "selected 1", "selectedChanged"}},
      {"blanks between tokens",
       t1 + "   " + t1,
       true,
       false,
       t1 + t1,
       {"hide", "text", "enterWithoutToken"}},
      {"new before matched",
       QStringLiteral("food") + t1 + QStringLiteral(" trip "),
       true,
       false,
       t1 + t1 + marker("trip"),
       {"hide", "text", "created trip", "selected trip", "selected 1", "selectedChanged"}},
      {"no custom tokens", QStringLiteral("trip"), false, false, {}, {"hide", "failed", "text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Logged f;
    f.offer("1", "Food");
    f.m.AllowCustomTokens = c.allowCustom;
    f.m.SetRawText(c.raw);
    f.take();
    if (c.trigger)
      f.m.TriggerEnterKey();
    else
      f.m.PerformCreateTags(false, false);
    EXPECT_EQ(f.m.GetRawText(), c.rawAfter);
    EXPECT_EQ(f.take(), c.events);
    EXPECT_EQ(f.m.SelStart(), f.m.ItemCount());
    EXPECT_EQ(f.m.SelLength(), 0);
    EXPECT_TRUE(f.m.AutoCompleteText.isEmpty());
  }
}

TEST(TokenModelTest, theCommitAsksForNewTagsAndDropsARefusedOne) {
  Logged f;
  f.offer("1", "Food");
  f.offer("2", "food");  // two tokens with one text: both go in
  QStringList asked;
  f.m.events.GenerateTagForNewToken = [&](const QString& text) -> std::optional<QString> {
    asked << text;
    if (text == QLatin1String("broken")) return std::nullopt;  // e.g. the insert failed
    if (text == QLatin1String("dup")) return QStringLiteral("1");
    return QStringLiteral("7");
  };
  f.m.SetRawText(QStringLiteral("food") + marker("x") + QStringLiteral("broken") + marker("x") +
                 QStringLiteral("dup") + marker("x") + QStringLiteral("new"));
  f.take();
  f.m.PerformCreateTags(false, false);
  EXPECT_EQ(asked, (QStringList{"broken", "dup", "new"}));
  EXPECT_EQ(f.m.GetRawText(),
            marker("1") + marker("2") + marker("x") + marker("x") + marker("x") + marker("7"));
  EXPECT_EQ(f.take(), (QStringList{"hide", "failed", "text", "created 7", "selected 7",
                                   "selected 1", "selected 2", "selectedChanged"}));
  EXPECT_EQ(f.m.GetCreatedTokens().size(), 1);
  EXPECT_EQ(f.m.GetCreatedTokens()[0]->myText, QStringLiteral("new"));
}

TEST(TokenModelTest, deletingRemovesCharactersAndWholeTokens) {
  struct Case {
    const char* name;
    qint64 selStart;
    qint64 selLength;
    bool forward;
    QString rawAfter;
    qint64 caret;
    QStringList events;
  };
  const QString t = marker("12");
  // Content: a, token 12, b
  const Case cases[] = {
      {"backspace after a token",
       2,
       0,
       false,
       QStringLiteral("ab"),
       1,
       {"hide", "text", "selectedChanged"}},
      {"backspace after a character", 1, 0, false, t + "b", 0, {"hide", "text"}},
      {"forward delete before a token",
       1,
       0,
       true,
       QStringLiteral("ab"),
       1,
       {"hide", "text", "selectedChanged"}},
      {"backspace at the start", 0, 0, false, "a" + t + "b", 0, {"hide", "text"}},
      {"forward delete at the end", 3, 0, true, "a" + t + "b", 3, {"hide", "text"}},
      {"selection", 0, 3, false, QString(), 0, {"hide", "text", "selectedChanged"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Logged f;
    f.m.SetRawText("a" + t + "b");
    f.m.SetSelStart(c.selStart);
    f.m.SetSelLength(c.selLength);
    f.take();
    f.m.PerformDelete(c.forward);
    EXPECT_EQ(f.m.GetRawText(), c.rawAfter);
    EXPECT_EQ(f.m.SelStart(), c.caret);
    EXPECT_EQ(f.take(), c.events);
  }
}

TEST(TokenModelTest, theClipboardFormRoundTrips) {
  TokenModel m;
  m.AddAvailableToken(token("12", "Twelve"));
  m.SetRawText(QStringLiteral("a") + marker("12") + QStringLiteral("b"));
  EXPECT_TRUE(m.GetCopyString().isEmpty());  // nothing selected
  m.SelectAll();
  EXPECT_EQ(m.SelLength(), 3);
  EXPECT_EQ(m.GetCopyString(), QStringLiteral("a{TOKEN:12}b"));
  EXPECT_EQ(TokenModel::ParseTags(m.GetCopyString()), m.GetRawText());

  for (const bool known : {true, false}) {
    TokenModel into;
    into.AllowMissingTokens = false;
    if (known) into.AddAvailableToken(token("12", "Twelve"));
    into.Paste(QStringLiteral("a{TOKEN:12}b"));
    EXPECT_EQ(into.GetRawText(),
              known ? QStringLiteral("a") + marker("12") + "b" : QStringLiteral("ab"));
  }
  TokenModel empty;
  EXPECT_FALSE(empty.Paste({}));
}

TEST(TokenModelTest, arrowsMoveAndGrowTheSelection) {
  TokenModel m;
  m.SetRawText(QStringLiteral("abcdef"));
  // Left at 0 only drops the selection.
  m.SetSelLength(2);
  m.MoveLeft(false, false);
  EXPECT_EQ(m.SelStart(), 0);
  EXPECT_EQ(m.SelLength(), 0);
  // A selection of items 3 to 5: Left collapses before it and one further, Right to its end.
  m.SetSelLength(3);
  m.SetSelStart(2);
  m.MoveLeft(false, false);
  EXPECT_EQ(m.SelStart(), 1);
  m.SetSelLength(3);
  m.SetSelStart(2);
  m.MoveRight(false, false);
  EXPECT_EQ(m.SelStart(), 5);
  EXPECT_EQ(m.SelLength(), 0);
  // Shift+Right twice, Shift+Left once: three items from one before the start.
  m.SetSelStart(2);
  m.MoveRight(true, false);
  m.MoveRight(true, false);
  m.MoveLeft(true, false);
  EXPECT_EQ(m.SelStart(), 1);
  EXPECT_EQ(m.SelLength(), 3);
  // Command: to the ends, and Shift+Command selects to them.
  m.MoveRight(true, true);
  EXPECT_EQ(m.SelLength(), 5);
  m.MoveLeft(true, true);
  EXPECT_EQ(m.SelStart(), 0);
  EXPECT_EQ(m.SelLength(), 6);
  m.MoveRight(false, true);
  EXPECT_EQ(m.SelStart(), 6);
  m.MoveLeft(false, true);
  EXPECT_EQ(m.SelStart(), 0);
  m.MoveRight(false, true);
  m.MoveRight(false, false);  // at the end nothing changes
  EXPECT_EQ(m.SelStart(), 6);
}

TEST(TokenModelTest, cloningCopiesContentOfferAndSelection) {
  TokenModel a;
  a.AllowCustomTokens = false;
  a.AddAvailableToken(token("1", "One"));
  a.SetRawText(QStringLiteral("x") + marker("1"));
  a.SetSelStart(1);
  TokenModel b;
  a.CloneStateTo(b);
  EXPECT_EQ(b.GetRawText(), a.GetRawText());
  EXPECT_FALSE(b.AllowCustomTokens);
  EXPECT_EQ(b.SelStart(), 1);
  EXPECT_EQ(b.KnownToken("1"), a.KnownToken("1"));
}

}  // namespace
