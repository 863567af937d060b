/*
 * Produces OFX text by appending to one string, with the form chosen at construction deciding the
 * header and whether leaves get closing tags. Nesting is not checked, so callers must pair open
 * and close themselves.
 */
#include "platform/ofx/OfxWriter.h"

#include "platform/ofx/OfxDocument.h"

namespace Ofx {

QString moneyText(Platform::Currency amount) {
  const qint64 count = amount.count();
  // The magnitude as unsigned, so the most negative count has one too.
  const quint64 magnitude = count < 0 ? quint64(0) - quint64(count) : quint64(count);
  // The count is in ten-thousandths. For -12345000 the parts are 1234 and 5000, giving
  // "1234.5000"; trailing zeros go until two decimals remain, and the sign makes it "-1234.50".
  // Padding to four digits keeps 50 as "0.0050", cut to "0.005", and not "0.50".
  QString text = QString::number(magnitude / 10000) + u'.' +
                 QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
  while (text.endsWith(u'0') && text.size() - text.indexOf(u'.') > 3) text.chop(1);
  return count < 0 ? u'-' + text : text;
}

Writer::Writer(Form form, QStringView version) : mForm(form) {
  if (form == Form::Sgml) {
    // The empty line at the end separates the SGML header from the markup.
    mText = QStringLiteral(
                "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:%1\r\nSECURITY:NONE\r\n"
                "ENCODING:UTF-8\r\nCHARSET:NONE\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\n"
                "NEWFILEUID:NONE\r\n\r\n")
                .arg(version);
  } else {
    mText = QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                "<?OFX OFXHEADER=\"200\" VERSION=\"%1\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
                "NEWFILEUID=\"NONE\"?>\r\n")
                .arg(version);
  }
}

void Writer::open(QStringView tag) { mText += u'<' + tag.toString() + QStringLiteral(">\r\n"); }

void Writer::close(QStringView tag) {
  mText += QStringLiteral("</%1>\r\n").arg(tag);
}

bool Writer::leaf(QStringView tag, QStringView text) {
  // The whole text is checked before anything is appended, so a refused leaf leaves no fragment.
  // The failed mark is never cleared.
  for (QChar c : text) {
    if (c.category() == QChar::Other_Control) {
      mOk = false;
      return false;
    }
  }
  mText += u'<' + tag.toString() + u'>' + escapeText(text);
  if (mForm == Form::Xml) mText += QStringLiteral("</%1>").arg(tag);
  mText += QStringLiteral("\r\n");
  return true;
}

void Writer::money(QStringView tag, Platform::Currency amount) { leaf(tag, moneyText(amount)); }

}  // namespace Ofx
