// ValueRules: the one rule for the values that enter the program from outside, whatever the door:
// the cut-width box and the format panels, the scheme file, the formats library file, CSV import
// and the command line all ask here, so that they accept and refuse alike.
//
//   | field          | typed or imported  | stored in a file                              |
//   | width of cut   | at least 0         | at least 0                                    |
//   | width, height  | above 0            | at least 0 (0 is a panel never filled in)     |
//   | edge trim      | at least 0         | at least 0                                    |
//   | sheet count    | at least 0         | at least 0 (a sheet pattern of the main scheme) |
//
// An edge trim as large as a side stays allowed: such a sheet holds nothing. Quantities of
// formats take any whole number (a panel may show a negative remainder), and the order of minimum,
// quantity and maximum is free. Stored sizes may be 0 because a panel starts as 0 x 0 and the
// program saves it so: a file it writes must open again. Such a format holds nothing and fits
// nothing; a negative size is never written and is refused.
#pragma once

#include <cstdint>
#include <string>

enum class ValueField { CutWidth, Width, Height, EdgeTrim, SheetCount };

// Where a value comes from: typed by the user, imported (CSV, command line), or read back from a
// file the program writes.
enum class ValueDoor { Entered, Stored };

// The smallest value field takes through door.
std::int32_t LowestAllowedValue(ValueField field, ValueDoor door = ValueDoor::Entered);
// Whether value may enter through door. Takes 64 bits so that a command-line number outside the
// 32-bit range is judged, not wrapped.
bool IsAllowedValue(ValueField field, std::int64_t value, ValueDoor door = ValueDoor::Entered);

// The field as the messages name it: "width of cut", "width", "height", "edge trim", "sheet count".
const char* ValueFieldName(ValueField field);
// What field takes through door: "a whole number greater than 0" or "a whole number of at least 0".
std::string ValueRequirement(ValueField field, ValueDoor door = ValueDoor::Entered);
// The refusal of a value: "height -5, expected a whole number greater than 0". Meant for values
// that IsAllowedValue refuses.
std::string ValueRefusal(ValueField field, std::int64_t value, ValueDoor door = ValueDoor::Entered);
