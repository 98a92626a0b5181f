// The two directions of the PointerReMap that a scheme file uses to store the references of its
// main scheme: in memory a sheet names the source of its input format and a piece the source of
// its output format; in the file each is replaced by 4 x the format's position in its list
// (counted from 1, so the first format is 4, the second 8), and by 0 when there is none.
#pragma once

#include <vector>

#include "engine/FormatSource.h"
#include "engine/FormatVector.h"
#include "engine/PointerReMap.h"

// The reference a description holds for source (0 for none).
ObjectReference SourceReference(const FormatSource* source);

// Source of the k-th list entry -> 4 k. Null entries keep their position but are not mapped, so a
// reference to a source not in the list is written as 0.
PointerReMap PointerReMapForWriting(const std::vector<const FormatSource*>& sources);
// 4 k -> source of the k-th list entry. Any other number (0, one not a multiple of 4, one past
// the list) is not held and so reads as no format.
PointerReMap PointerReMapForReading(const std::vector<const FormatSource*>& sources);

// The Source of each format of a list, in list order.
std::vector<const FormatSource*> SourcesOf(const FormatVector& formats);
