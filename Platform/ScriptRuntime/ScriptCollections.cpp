/*
 * Implements key comparison, the non-generic Hashtable and the exception helpers that the
 * Dictionary template calls. Each Hashtable operation goes through IndexOf, which refuses null
 * keys and scans the entries in order; new entries go through AppendEntry. The two arrays are
 * parallel, so a key and its value share one index below _count.
 */
#include "Platform/ScriptRuntime/ScriptCollections.h"

#include <cstring>

namespace ScriptRuntime
{
bool KeysEqual(ScriptObject* a, ScriptObject* b)
{
    if (a == b)
        return true;
    // Two nulls were already equal above, so here at most one side is null.
    if (a == nullptr || b == nullptr)
        return false;
    ScriptClass* klass = ObjectGetClass(a);
    // Boxes of different classes never match, even with the same number inside: an int 1 is not a
    // long 1. The string casts and the byte comparison below rely on this.
    if (klass != ObjectGetClass(b))
        return false;
    if (klass == ScriptClassOf<ScriptString>())
    {
        auto* left = static_cast<ScriptString*>(a);
        auto* right = static_cast<ScriptString*>(b);
        const int32_t length = StringLength(left);
        // Lengths are compared first so that memcmp stays within both strings: "ab" and "abc" stop
        // at 2 against 3.
        return length == StringLength(right) &&
               std::memcmp(StringChars(left), StringChars(right), sizeof(char16_t) * static_cast<size_t>(length)) ==
                   0;
    }
    if (ClassIsValueType(klass))
    {
        int32_t alignment = 0;
        const int32_t size = ClassGetValueSize(klass, &alignment);
        // Bytes decide, not numeric equality, so boxed 0.0f and -0.0f are different keys.
        return std::memcmp(ObjectUnbox(a), ObjectUnbox(b), static_cast<size_t>(size)) == 0;
    }
    return false;
}
}

namespace System::Collections
{
namespace
{
// Must not be zero, because growth doubles the count: 4, 8, 16, while 0 would stay 0.
constexpr int32_t kInitialCapacity = 4;
}

Hashtable::Hashtable()
    : _keys(ScriptNewArray<ScriptObject*>(kInitialCapacity)),
      _values(ScriptNewArray<ScriptObject*>(kInitialCapacity)),
      _count(0)
{
}

int32_t Hashtable::IndexOf(ScriptObject* key)
{
    if (key == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: key");
    // Stops at _count, since the slots after it are spare capacity and not entries.
    for (int32_t i = 0; i < _count; ++i)
    {
        if (ScriptRuntime::KeysEqual((*_keys)[i], key))
            return i;
    }
    return -1;
}

void Hashtable::Add(ScriptObject* key, ScriptObject* value)
{
    if (IndexOf(key) >= 0)
        ScriptRuntime::RaiseNew("System", "ArgumentException", "Item has already been added.");
    // The key is known to be absent, so set_Item ends in its append branch.
    set_Item(key, value);
}

ScriptObject* Hashtable::get_Item(ScriptObject* key)
{
    int32_t index = IndexOf(key);
    return index >= 0 ? (*_values)[index] : nullptr;
}

void Hashtable::set_Item(ScriptObject* key, ScriptObject* value)
{
    int32_t index = IndexOf(key);
    if (index >= 0)
    {
        (*_values)[index] = value;
        return;
    }
    // The arrays and the count are passed by reference: a full table has both arrays replaced by
    // larger ones.
    ScriptRuntime::AppendEntry(_keys, _values, _count, key, value);
}

bool Hashtable::ContainsKey(ScriptObject* key)
{
    return IndexOf(key) >= 0;
}

SCRIPT_MEMBERS(Hashtable)
{
    SCRIPT_FIELD(_keys).Private();
    SCRIPT_FIELD(_values).Private();
    SCRIPT_FIELD(_count).Private();
    SCRIPT_METHOD(get_Count);
    SCRIPT_METHOD(Add);
    SCRIPT_METHOD(get_Item);
    SCRIPT_METHOD(set_Item);
    SCRIPT_METHOD(ContainsKey);
}
}

namespace System::Collections::Generic
{
SCRIPT_MEMBERS(KeyNotFoundException) {}

namespace Detail
{
void RaiseDuplicateKey()
{
    ScriptRuntime::RaiseNew("System", "ArgumentException", "An element with the same key already exists in the dictionary.");
}

void RaiseKeyNotFound()
{
    ScriptRuntime::RaiseNew("System.Collections.Generic", "KeyNotFoundException",
                            "The given key was not present in the dictionary.");
}

void RaiseNullKey()
{
    ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: key");
}
}
}
