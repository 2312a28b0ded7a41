// Set-if-changed: every UI property setter stores through these and acts only when they report
// a change. Colours compare by their four channels exactly, values by their own equality,
// engine objects by the engine's equality (a destroyed object equals none), other references
// by identity.
#pragma once

#include <type_traits>

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Color.h"

namespace RevazErevav::UI
{
struct SetPropertyUtility
{
    static bool SetColor(Color& currentValue, Color newValue)
    {
        if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
            currentValue.a == newValue.a)
            return false;
        currentValue = newValue;
        return true;
    }

    template <class T>
    static bool SetStruct(T& currentValue, const T& newValue)
    {
        if (currentValue == newValue)
            return false;
        currentValue = newValue;
        return true;
    }

    template <class T>
    static bool SetClass(T*& currentValue, T* newValue)
    {
        if (currentValue == nullptr && newValue == nullptr)
            return false;
        if (currentValue != nullptr && SameReference(currentValue, newValue))
            return false;
        currentValue = newValue;
        return true;
    }

    template <class T>
    static bool SetClass(ObjectRef<T>& currentValue, T* newValue)
    {
        T* stored = currentValue.Get();
        if (!SetClass(stored, newValue))
            return false;
        currentValue = stored;
        return true;
    }

private:
    template <class T>
    static bool SameReference(T* current, T* other)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return Object::op_Equality(current, other);
        else
            return current == other;
    }
};
}
