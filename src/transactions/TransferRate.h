// Whether a transfer needs an exchange rate, the rate proposed for it, and whether a typed rate
// can be stored. The editor's rate field follows these decisions.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

class ColonLabel;

namespace Data {
class CWDatabase;
}

namespace Transactions {

struct RateDecision {
  enum class Action { Hide, Show, Keep };
  Action action = Action::Hide;
  QString sourceCode;  // the editor account's currency
  QString targetCode;  // the chosen account's currency
};

// The category chooser's selection decides: no selection hides; a row tagged -1 keeps what is
// shown; a category hides; an account of another currency than the editor's account shows.
// An editor account or chosen row without an Accounts row hides.
RateDecision DecideRate(Data::CWDatabase& db, qint64 accountId, bool hasSelection,
                        qint64 selectedTag);

// What the entry forms do with a decision: show(true, target, source) shows the rate field for
// the pair, show(false, {}, {}) hides it, and Keep leaves it as it is.
template <class Show>
void ApplyRateDecision(const RateDecision& d, Show&& show) {
  switch (d.action) {
    case RateDecision::Action::Keep:
      return;
    case RateDecision::Action::Hide:
      show(false, QString(), QString());
      return;
    case RateDecision::Action::Show:
      show(true, d.targetCode, d.sourceCode);
      return;
  }
}

// The rate's caption for the pair written into the label; the inline strip shows it without
// its colon.
void SetRateCaption(ColonLabel& label, const QString& sourceCode, const QString& targetCode,
                    bool inlineHost);

// Units of the target currency per unit of the source, from the currency table; nothing when
// either currency has no usable rate (so no rate of 0 or infinity is ever proposed).
std::optional<double> ProposedRate(Data::CWDatabase& db, const QString& targetCode,
                                   const QString& sourceCode);

// The rate as the field shows it and the record step reads it back.
QString RateText(double rate, const QLocale& locale = QLocale());
// A typed rate: a finite number above 0 in the user's locale (blanks trimmed), else nothing.
std::optional<double> ParseRate(const QString& text, const QLocale& locale = QLocale());

// The caption of the rate field: "Rate (SRC/TGT)".
QString RateCaption(const QString& sourceCode, const QString& targetCode);

// The form's amounts row while the rate shows: the deposit field from `creditLeft`, then the
// rate field, ending a gap before the split button (`splitLeft`, `splitRight`). The rate field is
// as wide as its figure needs, at least `designRate`, and its caption above it reaches over the
// split button's column, the field widening further where the caption needs more; both take it
// from the deposit field, which keeps `creditLeast`. Short of that, the rate has what is left.
struct RateRowPlaces {
  int creditWidth = 0;
  int rateLeft = 0, rateWidth = 0;
  int captionWidth = 0;  // from rateLeft
};
RateRowPlaces PlaceRateRow(int creditLeft, int splitLeft, int splitRight, int designRate,
                           int figureNeed, int captionNeed, int creditLeast);

}  // namespace Transactions
