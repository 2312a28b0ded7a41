// The bone animation kit's script module ("ZiruvoZedez.dll"): its image name and the list,
// text and log helpers its records share. Kit classes live in the script namespace ZiruvoZedez.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Attributes.h"

inline constexpr const char* kBoneAnimationAssemblyName = "ZiruvoZedez.dll";

// A stored field of the kit: public and hidden from the property inspector.
#define BONE_STORED_FIELD(field) SCRIPT_FIELD(field).Attribute<RevazErevav::HideInInspector>()

namespace ZiruvoZedez
{
template <class T>
using BoneList = System::Collections::Generic::List<T>;

template <class T>
BoneList<T>* NewBoneList()
{
    return ScriptNew<BoneList<T>>();
}

template <class T>
int32_t BoneListCount(const BoneList<T>* list)
{
    return list != nullptr ? list->_size : 0;
}

// List.Add with its common case inline: room left in the items, the value goes in place.
template <class T>
inline void BoneListAdd(BoneList<T>* list, const T& value)
{
    if (list->_items != nullptr && list->_size < list->_items->GetLength())
    {
        (*list->_items)[list->_size++] = value;
        ++list->_version;
    }
    else
        list->Add(value);
}

template <class T>
void BoneListInsert(BoneList<T>* list, int32_t index, const T& value)
{
    list->Add(value);
    for (int32_t i = list->_size - 1; i > index; --i)
        (*list->_items)[i] = (*list->_items)[i - 1];
    (*list->_items)[index] = value;
}

template <class T>
void BoneListRemoveAt(BoneList<T>* list, int32_t index)
{
    if (index < 0 || index >= list->_size)
        ScriptRuntime::RaiseNew("System", "ArgumentOutOfRangeException", "Index was out of range.");
    for (int32_t i = index; i + 1 < list->_size; ++i)
        (*list->_items)[i] = (*list->_items)[i + 1];
    (*list->_items)[--list->_size] = T();
    ++list->_version;
}

// The entry at index, raising the list's range error outside [0, Count).
template <class T>
T& BoneListAt(BoneList<T>* list, int32_t index)
{
    if (list == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (index < 0 || index >= list->_size)
        ScriptRuntime::RaiseNew("System", "ArgumentOutOfRangeException", "Index was out of range.");
    return (*list->_items)[index];
}

// Removes every entry the predicate picks, keeping the others in order.
template <class T, class Predicate>
void BoneListRemoveAll(BoneList<T>* list, Predicate remove)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < list->_size; ++i)
        if (!remove((*list->_items)[i]))
            (*list->_items)[kept++] = (*list->_items)[i];
    for (int32_t i = kept; i < list->_size; ++i)
        (*list->_items)[i] = T();
    list->_size = kept;
    ++list->_version;
}

// Sorts with a comparer answering -1, 0 or 1; equal entries keep their order.
template <class T, class Compare>
void BoneListSort(BoneList<T>* list, Compare compare)
{
    for (int32_t i = 1; i < list->_size; ++i)
    {
        T value = (*list->_items)[i];
        int32_t j = i - 1;
        while (j >= 0 && compare((*list->_items)[j], value) > 0)
        {
            (*list->_items)[j + 1] = (*list->_items)[j];
            --j;
        }
        (*list->_items)[j + 1] = value;
    }
    ++list->_version;
}

ScriptString* BoneString(const char* utf8);
ScriptString* BoneString(const std::string& utf8);
ScriptString* BoneEmptyString();
std::string BoneText(const ScriptString* text);
// Ordinal equality; none equals only none.
bool BoneStringEquals(const ScriptString* a, const ScriptString* b);
// Equality after lower-casing both sides.
bool BoneStringEqualsIgnoreCase(const ScriptString* a, const ScriptString* b);

void BoneLogWarning(const char* message);
void BoneLogError(const char* message);
}
