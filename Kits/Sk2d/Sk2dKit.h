// The sprite and tile-map kit's script module ("Sk2d.dll") and the helpers its classes share:
// checked array access (a missing array raises System.NullReferenceException, an index outside
// it System.IndexOutOfRangeException, as script code does), the integer remainder of script
// code, text conversion and the error log. Kit classes live in the script namespace "".
#pragma once

#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

inline constexpr const char* kSk2dAssemblyName = "Sk2d.dll";

namespace Sk2d
{
template <class E>
int32_t Length(const ScriptArrayOf<E>* array)
{
    if (array == nullptr)
        ScriptRuntime::RaiseNullReference();
    return array->GetLength();
}

// Length of an array that may be missing (0 then), for the "null or empty" tests.
template <class E>
int32_t LengthOrZero(const ScriptArrayOf<E>* array)
{
    return array != nullptr ? array->GetLength() : 0;
}

template <class E>
E& At(ScriptArrayOf<E>* array, int32_t index)
{
    if (array == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (index < 0 || index >= array->GetLength())
        ScriptRuntime::RaiseIndexOutOfRange();
    return (*array)[index];
}

// A missing object raises as script code does.
using ScriptRuntime::Required;

template <class E>
ScriptArrayOf<E>* NewArray(int32_t length)
{
    return ScriptNewArray<E>(length);
}

// The script remainder: truncating division, the dividend's sign; a zero divisor raises a
// script exception ("Attempted to divide by zero.") instead of faulting.
int32_t Remainder(int32_t dividend, int32_t divisor);
// The script quotient, truncating toward zero; a zero divisor raises likewise.
int32_t Quotient(int32_t dividend, int32_t divisor);

ScriptString* Text(const char* utf8);
ScriptString* Text(const std::string& utf8);
std::string UTF8(const ScriptString* text);
bool TextEquals(const ScriptString* a, const ScriptString* b);
bool IsNullOrEmpty(const ScriptString* text);

// Debug.LogError and Debug.Log of the script side.
void LogError(const std::string& message);
void Log(const std::string& message);
}
