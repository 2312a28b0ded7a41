// Removal from a script list in place, keeping the order of the rest.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace RevazErevav::UI
{
template <class T>
void ListRemoveAt(System::Collections::Generic::List<T>* list, int32_t index)
{
    for (int32_t i = index; i + 1 < list->Count(); ++i)
        (*list)[i] = (*list)[i + 1];
    (*list)[list->Count() - 1] = T{};
    --list->_size;
    ++list->_version;
}

template <class T>
int32_t ListIndexOf(System::Collections::Generic::List<T>* list, T item)
{
    for (int32_t i = 0; i < list->Count(); ++i)
    {
        if ((*list)[i] == item)
            return i;
    }
    return -1;
}

// Removes the first entry equal to the item; whether there was one.
template <class T>
bool ListRemove(System::Collections::Generic::List<T>* list, T item)
{
    const int32_t index = ListIndexOf(list, item);
    if (index < 0)
        return false;
    ListRemoveAt(list, index);
    return true;
}
}
