/*
 * Checks typed text character by character while copying it into a plain form with '.' as its
 * separator, then converts that copy in the C locale. The shorter overload only supplies the
 * current locale's separator, or '.' when the locale gives none.
 */
#include "ui/common/RealNumberText.h"

#include <QLocale>

#include "engine/NumberTexts.h"

bool ParseRealNumber(const QString& text, QChar separator, double& value) {
  int start = 0;
  if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) start = 1;
  bool digits = false;
  bool separator_seen = false;
  QString plain = text.left(start);
  for (int i = start; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c >= u'0' && c <= u'9') {
      digits = true;
      plain += c;
    } else if (c == separator && !separator_seen) {
      separator_seen = true;
      // With ',' as separator "-1,5" is rebuilt as "-1.5", while "1,5,0" is refused at its second
      // comma.
      plain += u'.';
    } else {
      return false;
    }
  }
  if (!digits) return false;
  bool converted = false;
  const double parsed = QLocale::c().toDouble(plain, &converted);
  if (!converted) return false;
  value = parsed;
  return true;
}

bool ParseRealNumber(const QString& text, double& value) {
  const QString point = QLocale().decimalPoint();
  return ParseRealNumber(text, point.isEmpty() ? QChar(u'.') : point.front(), value);
}

void UseSystemDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  if (point.size() == 1 && point.front().unicode() < 0x80) SetDecimalSeparator(point.front().toLatin1());
}
