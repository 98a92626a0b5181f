#include "ui/common/WholeNumberText.h"

#include <limits>

#include "engine/NumberTexts.h"

bool ParseWholeNumber(const QString& text, std::int32_t& value) {
  // The rule of every door; a character outside ASCII becomes bytes that are no digits, so it is
  // refused as it should be.
  const std::optional<std::int64_t> parsed = WholeNumberFromText(text.toStdString());
  if (!parsed || *parsed < std::numeric_limits<std::int32_t>::min() ||
      *parsed > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  value = static_cast<std::int32_t>(*parsed);
  return true;
}
