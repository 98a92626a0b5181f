/*
 * Decides which numbers a field accepts and words the refusal. LowestAllowedValue alone holds the
 * lower limit; the check and the message both ask it, so they cannot disagree.
 */
#include "engine/ValueRules.h"

#include <cstdint>
#include <limits>

std::int32_t LowestAllowedValue(ValueField field, ValueDoor door) {
  switch (field) {
    case ValueField::Width:
    case ValueField::Height:
      return door == ValueDoor::Entered ? 1 : 0;
    case ValueField::CutWidth:
    case ValueField::EdgeTrim:
    case ValueField::SheetCount:
      return 0;
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new field is left out of the switch.
  return 0;
}

bool IsAllowedValue(ValueField field, std::int64_t value, ValueDoor door) {
  return value >= LowestAllowedValue(field, door) && value <= std::numeric_limits<std::int32_t>::max();
}

const char* ValueFieldName(ValueField field) {
  switch (field) {
    case ValueField::CutWidth:
      return "width of cut";
    case ValueField::Width:
      return "width";
    case ValueField::Height:
      return "height";
    case ValueField::EdgeTrim:
      return "edge trim";
    case ValueField::SheetCount:
      return "sheet count";
  }
  return "value";
}

std::string ValueRequirement(ValueField field, ValueDoor door) {
  return LowestAllowedValue(field, door) > 0 ? "a whole number greater than 0"
                                             : "a whole number of at least 0";
}

std::string ValueRefusal(ValueField field, std::int64_t value, ValueDoor door) {
  std::string refusal = std::string(ValueFieldName(field)) + " " + std::to_string(value) + ", expected " +
                        ValueRequirement(field, door);
  // The upper limit is named only when it is passed: an entered width of 3000000000 ends in
  // "greater than 0 and at most 2147483647".
  if (value > std::numeric_limits<std::int32_t>::max()) {
    refusal += " and at most " + std::to_string(std::numeric_limits<std::int32_t>::max());
  }
  return refusal;
}
