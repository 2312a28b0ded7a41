/*
 * Stores typed C++ values in a tween's argument table. The value overloads share one helper that
 * boxes with the class of the C++ type, while the array and object overloads store the object
 * itself, so the overload chosen at the call decides which class ArgumentReader later finds under
 * the key.
 */
#include "Kits/Tween/TweenArguments.h"

namespace TweenArguments
{
namespace
{
template <class T>
void SetBoxed(Hashtable* table, const char* key, const T& value)
{
    table->set_Item(ScriptRuntime::StringNewUTF8(key), ScriptRuntime::BoxValue(ScriptClassOf<T>(), &value));
}
}

Hashtable* NewTable()
{
    return ScriptNew<Hashtable>();
}

void Set(Hashtable* table, const char* key, float value)
{
    SetBoxed(table, key, value);
}

void Set(Hashtable* table, const char* key, int32_t value)
{
    SetBoxed(table, key, value);
}

void Set(Hashtable* table, const char* key, bool value)
{
    SetBoxed(table, key, value);
}

void Set(Hashtable* table, const char* key, RevazErevav::Vector3 value)
{
    SetBoxed(table, key, value);
}

void Set(Hashtable* table, const char* key, iTween::EaseType value)
{
    SetBoxed(table, key, value);
}

void Set(Hashtable* table, const char* key, iTween::LoopType value)
{
    SetBoxed(table, key, value);
}

void Set(Hashtable* table, const char* key, RevazErevav::Space value)
{
    SetBoxed(table, key, value);
}

void Set(Hashtable* table, const char* key, ScriptArrayOf<RevazErevav::Vector3>* value)
{
    // A null array is stored as a null value, which ArgumentReader treats like an absent key.
    table->set_Item(ScriptRuntime::StringNewUTF8(key), value != nullptr ? value->AsArray() : nullptr);
}

void Set(Hashtable* table, const char* key, ScriptObject* value)
{
    table->set_Item(ScriptRuntime::StringNewUTF8(key), value);
}
}
