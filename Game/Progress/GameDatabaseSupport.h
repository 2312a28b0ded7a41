// Helpers the sources of LevelDatabase and VillagerDatabase share.
#pragma once

#include <algorithm>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
// Copies the list into a new array, so a caller may reorder the result without touching the list;
// the records themselves are shared, not copied.
template <class Record>
ScriptArrayOf<Record*>* ArrayOf(System::Collections::Generic::List<Record*>* list)
{
    // A null list counts as empty and gives an array of length 0.
    const int32_t count = list != nullptr ? list->Count() : 0;
    auto* array = ScriptNewArray<Record*>(count);
    for (int32_t i = 0; i < count; ++i)
        (*array)[i] = (*list)[i];
    return array;
}
}
