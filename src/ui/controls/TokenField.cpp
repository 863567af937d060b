#include "ui/controls/TokenField.h"

namespace {

QString withoutAngles(QString text) {
  text.remove(QLatin1Char('<'));
  text.remove(QLatin1Char('>'));
  return text;
}

}  // namespace

TokenClass::TokenClass(const QString& tag, const QString& text, const QColor& color)
    : tag(withoutAngles(tag)), myText(withoutAngles(text)), myColor(color) {}

bool TokenField::AddAvailableToken(std::shared_ptr<TokenClass> token) {
  if (!token || mAvailableByTag.contains(token->tag)) return false;
  mAvailable.append(token);
  mAvailableByTag.insert(token->tag, token);
  return true;
}

void TokenField::ClearAvailableTokens() {
  mAvailable.clear();
  mAvailableByTag.clear();
}
