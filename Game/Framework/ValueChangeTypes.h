// The value-change records: a value before and by how much it changed, its integer form, and the
// event arguments of an updated value.
//
// Holds ValueChangedEvent, IntValueChangedEvent, ValueUpdatedEventArgs and ValueUpdatedEventHandler.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptGenericClasses.h"

// A value change: the value before and the change.
template <class T>
class ValueChangedEvent : public ScriptObject
{
    SCRIPT_GENERIC_CLASS_WITH_CONSTRUCTORS(ValueChangedEvent, ScriptObject, kGameAssemblyName, "",
                                           "ValueChangedEvent`1", T)
public:
    ValueChangedEvent(T beforeVal, T deltaVal) : m_deltaVal(deltaVal), m_beforeVal(beforeVal) {}
    ValueChangedEvent() = default;
    T get_deltaVal() const { return m_deltaVal; }
    T get_beforeVal() const { return m_beforeVal; }

    T m_deltaVal{};
    T m_beforeVal{};
};

template <class T>
void ValueChangedEvent<T>::DeclareScriptMembers(ScriptClassBuilder<ValueChangedEvent>& builder)
{
    SCRIPT_FIELD(m_deltaVal);
    SCRIPT_FIELD(m_beforeVal);
}

class IntValueChangedEvent : public ValueChangedEvent<int32_t>
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(IntValueChangedEvent, ValueChangedEvent<int32_t>, kGameAssemblyName, "",
                                   "IntValueChangedEvent")
public:
    IntValueChangedEvent(int32_t beforeVal, int32_t deltaVal) : ValueChangedEvent<int32_t>(beforeVal, deltaVal) {}
    IntValueChangedEvent() = default;
    // Wraps as 32-bit arithmetic does.
    int32_t get_newVal() const
    {
        return static_cast<int32_t>(static_cast<uint32_t>(m_beforeVal) + static_cast<uint32_t>(m_deltaVal));
    }
};

// The arguments of a value update: the change first, then the value before it. The core
// library stand-in has no event-arguments base class, so the record stands on the script
// object base.
template <class T>
class ValueUpdatedEventArgs : public System::EventArgs
{
    SCRIPT_GENERIC_CLASS_WITH_CONSTRUCTORS(ValueUpdatedEventArgs, System::EventArgs, kGameAssemblyName, "",
                                           "ValueUpdatedEventArgs`1", T)
public:
    ValueUpdatedEventArgs(T deltaVal, T beforeVal) : m_deltaVal(deltaVal), m_beforeVal(beforeVal) {}
    ValueUpdatedEventArgs() = default;
    T get_DeltaVal() const { return m_deltaVal; }
    T get_BeforeVal() const { return m_beforeVal; }

    T m_deltaVal{};
    T m_beforeVal{};
};

template <class T>
void ValueUpdatedEventArgs<T>::DeclareScriptMembers(ScriptClassBuilder<ValueUpdatedEventArgs>& builder)
{
    SCRIPT_FIELD(m_deltaVal).Private();
    SCRIPT_FIELD(m_beforeVal).Private();
}

// A handler of value updates is a framework callback taking the sender and the arguments:
// void(const CvCallback&, ScriptObject* sender, ValueUpdatedEventArgs<T>* args).
template <class T>
struct ValueUpdatedEventHandler
{
    static CvCallback* Make(void (*body)(const CvCallback&, ScriptObject*, ValueUpdatedEventArgs<T>*),
                            ScriptObject* target = nullptr)
    {
        return CvCallback::Make(body, target);
    }
    static void Invoke(const CvCallback* handler, ScriptObject* sender, ValueUpdatedEventArgs<T>* args)
    {
        handler->Call<void, ScriptObject*, ValueUpdatedEventArgs<T>*>(sender, args);
    }
};
