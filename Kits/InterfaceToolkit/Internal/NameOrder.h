// NameOrder: the one text ordering by which the toolkit sorts names for people (an atlas's sprite
// table, animation frames): the platform's default, culture-aware order rather than the ordinal
// one. Letters compare by their case-folded form first, so "apple" comes before "Banana"; where
// two names differ only in case the lower-case one comes first; names equal on every count fall
// back to their code units, so the order is total.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace InterfaceToolkit
{
// Below 0 when a sorts before b, 0 when equal, above 0 after; an absent name sorts first.
int32_t CompareNames(const ScriptString* a, const ScriptString* b);
}
