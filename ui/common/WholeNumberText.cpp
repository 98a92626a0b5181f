#include "ui/common/WholeNumberText.h"

bool ParseWholeNumber(const QString& text, std::int32_t& value) {
  int start = 0;
  if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) start = 1;
  if (start == text.size()) return false;
  for (int i = start; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
  }
  bool in_range = false;
  const int parsed = text.toInt(&in_range, 10);
  if (!in_range) return false;
  value = parsed;
  return true;
}
