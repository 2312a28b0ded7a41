// The list operations the kit needs beyond Add and Clear, over the runtime's List`1 fields.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace StateWorks::StateKit
{
template <class T>
using KitList = System::Collections::Generic::List<T>;

template <class T>
int32_t KitListIndexOf(const KitList<T>* list, const T& value)
{
    for (int32_t i = 0; list != nullptr && i < list->_size; ++i)
        if ((*list->_items)[i] == value)
            return i;
    return -1;
}

template <class T>
void KitListRemoveAt(KitList<T>* list, int32_t index)
{
    for (int32_t i = index; i + 1 < list->_size; ++i)
        (*list->_items)[i] = (*list->_items)[i + 1];
    (*list->_items)[--list->_size] = T();
    ++list->_version;
}

// Removes the first occurrence; false when absent.
template <class T>
bool KitListRemove(KitList<T>* list, const T& value)
{
    int32_t index = KitListIndexOf(list, value);
    if (index < 0)
        return false;
    KitListRemoveAt(list, index);
    return true;
}

// Drops the first count entries at once.
template <class T>
void KitListRemoveFirst(KitList<T>* list, int32_t count)
{
    for (int32_t i = count; i < list->_size; ++i)
        (*list->_items)[i - count] = (*list->_items)[i];
    for (int32_t i = list->_size - count; i < list->_size; ++i)
        (*list->_items)[i] = T();
    list->_size -= count;
    ++list->_version;
}

// A new array holding the list's entries, in order.
template <class T>
ScriptArrayOf<T>* KitListToArray(const KitList<T>* list)
{
    int32_t count = list != nullptr ? list->_size : 0;
    ScriptArrayOf<T>* array = ScriptNewArray<T>(count);
    for (int32_t i = 0; i < count; ++i)
        (*array)[i] = (*list->_items)[i];
    return array;
}

// One shared empty array per element type, made on first use: what a variable set answers for
// a kind it holds no array of. Static data, so the collector keeps each alive.
template <class T>
struct Arrays
{
    static ScriptArrayOf<T>* get_Empty()
    {
        static ScriptArrayOf<T>* empty = ScriptNewArray<T>(0);
        return empty;
    }
};

template <class T>
int32_t KitArrayLength(const ScriptArrayOf<T>* array)
{
    return array != nullptr ? array->GetLength() : 0;
}
}
