// ScriptMembers: the public members of script classes found by name, as scene data and player
// text name them: instance methods, fields, and properties made of a "get_" method without
// parameters and a "set_" method with one (a property can be read or written when the method
// exists). Only what the runtime's metadata declares public is found, so a name can reach no
// private or static member. Serialized references, callbacks and the state machines' reflection
// actions look members up and call them through these.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptMembers
{
// The first public instance method of the name on the class, then on each base in turn; null
// when there is none.
const ScriptMethod* FindPublicMethod(ScriptClass* klass, const std::string& name);
// A public instance property's getter on the class or a base; null when there is none.
const ScriptMethod* FindPublicGetter(ScriptClass* klass, const std::string& name);
// A public instance property's setter (one parameter) on the class or a base.
const ScriptMethod* FindPublicSetter(ScriptClass* klass, const std::string& name);
const ScriptField* FindPublicField(ScriptClass* klass, const std::string& name);

// A value type's field comes boxed.
ScriptObject* ReadField(ScriptObject* object, const ScriptField* field);
// value: the reference, or the boxed value of the field's type; null clears the field.
void WriteField(ScriptObject* object, const ScriptField* field, ScriptObject* value);
// The getter's result (boxed for a value); the call's exception is raised on.
ScriptObject* CallGetter(const ScriptMethod* getter, ScriptObject* target);
// value as for WriteField; null passes a null reference or a value type's zero.
void CallSetter(const ScriptMethod* setter, ScriptObject* target, ScriptObject* value);

// The argument slots of a call with these values, in one pass over the parameters: the reference
// itself, a value's unboxed bytes, or zeroes for a missing value of a value type. False, with the
// reason, when the count differs or a value cannot be its parameter (a value type exactly its
// own, a reference its class or a subclass), so a call never reads a value as another type.
class ArgumentSlots
{
public:
    bool Fill(const ScriptMethod* method, ScriptArrayOf<ScriptObject*>* args, std::string& error)
    {
        const int count = ScriptRuntime::MethodGetParamCount(method);
        if ((args != nullptr ? args->GetLength() : 0) != count)
        {
            error = "Parameter count mismatch.";
            return false;
        }
        if (count > kInlineSlots)
            m_Many.resize(static_cast<std::size_t>(count));
        m_Slots = count > kInlineSlots ? m_Many.data() : m_Inline;
        for (int i = 0; i < count; ++i)
        {
            ScriptObject* value = (*args)[i];
            ScriptClass* expected = ScriptRuntime::TypeGetClass(ScriptRuntime::MethodGetParamType(method, i));
            const bool valueType = ScriptRuntime::ClassIsValueType(expected);
            if (value == nullptr)
            {
                m_Slots[i] = valueType ? Zeroes(expected) : nullptr;
                continue;
            }
            ScriptClass* given = ScriptRuntime::ObjectGetClass(value);
            if (valueType ? given != expected : !ScriptRuntime::ClassIsSubclassOf(given, expected, true))
            {
                error = "Object of type '" + ScriptRuntime::ClassGetFullName(given) + "' cannot be converted to type '" +
                        ScriptRuntime::ClassGetFullName(expected) + "'.";
                return false;
            }
            m_Slots[i] = valueType ? ScriptRuntime::ObjectUnbox(value) : value;
        }
        return true;
    }
    void** Slots() { return m_Slots; }

private:
    static constexpr int kInlineSlots = 8;

    void* Zeroes(ScriptClass* klass)
    {
        int32_t alignment = 0;
        m_Zeroes.emplace_back(static_cast<std::size_t>(ScriptRuntime::ClassGetValueSize(klass, &alignment)) + 16);
        return m_Zeroes.back().data();
    }

    void* m_Inline[kInlineSlots];
    void** m_Slots = m_Inline;
    std::vector<void*> m_Many;
    std::vector<std::vector<unsigned char>> m_Zeroes;
};

// The method's result (boxed for a value, null for none); an exception the method raises goes on
// to the caller.
ScriptObject* CallOrRaise(const ScriptMethod* method, ScriptObject* target, void** slots);
// The call with these values, checked as ArgumentSlots fills them: a mismatch raises
// System.ArgumentException with the reason and calls nothing.
ScriptObject* CallWithValues(const ScriptMethod* method, ScriptObject* target, ScriptArrayOf<ScriptObject*>* args);
}
