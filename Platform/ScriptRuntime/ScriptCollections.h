// The keyed collections of the class library that the engine's script side hands out or takes:
// System.Collections.Hashtable (object keys and values) and
// System.Collections.Generic.Dictionary`2. Both keep their entries in insertion order in
// collected arrays, which is also their enumeration order, and find keys by a linear search:
// they hold a handful of entries (request and response headers). Keys are equal when they are
// one object, strings of the same characters, or boxed values of one class with equal bytes.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptGenericClasses.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptRuntime
{
bool KeysEqual(ScriptObject* a, ScriptObject* b);

// Appends an entry to a pair of parallel arrays holding `count` entries, doubling both when
// they are full.
template <class K, class V>
void AppendEntry(ScriptArrayOf<K>*& keys, ScriptArrayOf<V>*& values, int32_t& count, const K& key, const V& value)
{
    if (count == keys->GetLength())
    {
        auto* grownKeys = ScriptNewArray<K>(count * 2);
        auto* grownValues = ScriptNewArray<V>(count * 2);
        for (int32_t i = 0; i < count; ++i)
        {
            (*grownKeys)[i] = (*keys)[i];
            (*grownValues)[i] = (*values)[i];
        }
        keys = grownKeys;
        values = grownValues;
    }
    (*keys)[count] = key;
    (*values)[count] = value;
    ++count;
}
}

namespace System::Collections
{
class Hashtable : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Hashtable, ScriptObject, kCoreLibraryName, "System.Collections", "Hashtable")
public:
    Hashtable();

    int32_t get_Count() { return _count; }
    // A null key raises ArgumentNullException, a key already present ArgumentException.
    void Add(ScriptObject* key, ScriptObject* value);
    // Null for a key not present; a null key raises ArgumentNullException.
    ScriptObject* get_Item(ScriptObject* key);
    // Replaces the value of a key present, else adds the entry.
    void set_Item(ScriptObject* key, ScriptObject* value);
    bool ContainsKey(ScriptObject* key);

    // Entry i (0 <= i < Count) in enumeration order.
    ScriptObject* KeyAt(int32_t i) { return (*_keys)[i]; }
    ScriptObject* ValueAt(int32_t i) { return (*_values)[i]; }

    ScriptArrayOf<ScriptObject*>* _keys;
    ScriptArrayOf<ScriptObject*>* _values;
    int32_t _count;

private:
    int32_t IndexOf(ScriptObject* key);
};
}

namespace System::Collections::Generic
{
SCRIPT_EXCEPTION_CLASS(KeyNotFoundException, SystemException, "System.Collections.Generic");

namespace Detail
{
// Null keys are refused by the dictionary before it compares.
inline bool DictionaryKeysEqual(ScriptObject* a, ScriptObject* b)
{
    return ScriptRuntime::KeysEqual(a, b);
}
template <class K>
bool DictionaryKeysEqual(const K& a, const K& b)
    requires(!std::is_convertible_v<K, ScriptObject*>)
{
    return a == b;
}
template <class K>
bool DictionaryKeyIsNull(const K& key)
{
    if constexpr (std::is_convertible_v<K, ScriptObject*>)
        return key == nullptr;
    else
        return false;
}
[[noreturn]] void RaiseDuplicateKey();
[[noreturn]] void RaiseKeyNotFound();
[[noreturn]] void RaiseNullKey();
}

template <class K, class V>
class Dictionary : public ScriptObject
{
    SCRIPT_GENERIC_CLASS_WITH_CONSTRUCTORS(Dictionary, ScriptObject, kCoreLibraryName, "System.Collections.Generic",
                                           "Dictionary`2", K, V)
public:
    Dictionary() : _keys(ScriptNewArray<K>(4)), _values(ScriptNewArray<V>(4)), _count(0) {}

    int32_t get_Count() { return _count; }
    // A null key raises ArgumentNullException, a key already present ArgumentException.
    void Add(K key, V value)
    {
        if (IndexOf(key) >= 0)
            Detail::RaiseDuplicateKey();
        Append(key, value);
    }
    // A key not present raises KeyNotFoundException.
    V get_Item(K key)
    {
        int32_t index = IndexOf(key);
        if (index < 0)
            Detail::RaiseKeyNotFound();
        return (*_values)[index];
    }
    void set_Item(K key, V value)
    {
        int32_t index = IndexOf(key);
        if (index >= 0)
            (*_values)[index] = value;
        else
            Append(key, value);
    }
    bool ContainsKey(K key) { return IndexOf(key) >= 0; }
    // False when the key is absent; the later entries keep their order.
    bool Remove(K key)
    {
        const int32_t index = IndexOf(key);
        if (index < 0)
            return false;
        for (int32_t i = index; i + 1 < _count; ++i)
        {
            (*_keys)[i] = (*_keys)[i + 1];
            (*_values)[i] = (*_values)[i + 1];
        }
        --_count;
        (*_keys)[_count] = K();
        (*_values)[_count] = V();
        return true;
    }
    // Every entry goes; the table itself stays, so every holder of it sees it empty.
    void Clear()
    {
        for (int32_t i = 0; i < _count; ++i)
        {
            (*_keys)[i] = K();
            (*_values)[i] = V();
        }
        _count = 0;
    }
    bool TryGetValue(K key, V* value)
    {
        int32_t index = IndexOf(key);
        *value = index >= 0 ? (*_values)[index] : V();
        return index >= 0;
    }

    K KeyAt(int32_t i) { return (*_keys)[i]; }
    V ValueAt(int32_t i) { return (*_values)[i]; }

    ScriptArrayOf<K>* _keys;
    ScriptArrayOf<V>* _values;
    int32_t _count;

private:
    int32_t IndexOf(const K& key)
    {
        if (Detail::DictionaryKeyIsNull(key))
            Detail::RaiseNullKey();
        for (int32_t i = 0; i < _count; ++i)
        {
            if (Detail::DictionaryKeysEqual((*_keys)[i], key))
                return i;
        }
        return -1;
    }
    void Append(const K& key, const V& value) { ScriptRuntime::AppendEntry(_keys, _values, _count, key, value); }
};

template <class K, class V>
void Dictionary<K, V>::DeclareScriptMembers(ScriptClassBuilder<Dictionary>& builder)
{
    SCRIPT_FIELD(_keys).Private();
    SCRIPT_FIELD(_values).Private();
    SCRIPT_FIELD(_count).Private();
    SCRIPT_METHOD(get_Count);
    SCRIPT_METHOD(Add);
    SCRIPT_METHOD(get_Item);
    SCRIPT_METHOD(set_Item);
    SCRIPT_METHOD(ContainsKey);
    SCRIPT_METHOD(Clear);
}
}
