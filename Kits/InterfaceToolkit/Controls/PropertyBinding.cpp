#include "Kits/InterfaceToolkit/Controls/PropertyBinding.h"

#include <cstring>

namespace
{
// Value equality of what a member gives: text by its characters, a value by its bytes, anything
// else by identity.
bool SameBoundValue(ScriptObject* a, ScriptObject* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    ScriptClass* klass = ScriptRuntime::ObjectGetClass(a);
    if (klass != ScriptRuntime::ObjectGetClass(b))
        return false;
    if (klass == ScriptClassOf<ScriptString>())
        return ScriptRuntime::StringToUTF8(static_cast<ScriptString*>(a)) ==
               ScriptRuntime::StringToUTF8(static_cast<ScriptString*>(b));
    if (ScriptRuntime::ClassIsValueType(klass))
        return std::memcmp(ScriptRuntime::ObjectUnbox(a), ScriptRuntime::ObjectUnbox(b),
                           static_cast<std::size_t>(ScriptRuntime::ClassGetValueSize(klass, nullptr))) == 0;
    return a == b;
}
}

void PropertyBinding::Start()
{
    UpdateTarget();
    if (update == UpdateCondition::OnStart)
        set_enabled(false);
}

void PropertyBinding::Update()
{
    if (update == UpdateCondition::OnUpdate)
        UpdateTarget();
}

void PropertyBinding::LateUpdate()
{
    if (update == UpdateCondition::OnLateUpdate)
        UpdateTarget();
}

void PropertyBinding::FixedUpdate()
{
    if (update == UpdateCondition::OnFixedUpdate)
        UpdateTarget();
}

void PropertyBinding::OnValidate()
{
    if (source != nullptr)
        source->Reset();
    if (target != nullptr)
        target->Reset();
}

void PropertyBinding::UpdateTarget()
{
    if (source == nullptr || target == nullptr || !source->get_isValid() || !target->get_isValid())
        return;
    switch (direction)
    {
    case Direction::SourceUpdatesTarget: target->Set(source->Get()); break;
    case Direction::TargetUpdatesSource: source->Set(target->Get()); break;
    case Direction::BiDirectional:
        if (source->GetPropertyType() != target->GetPropertyType())
            return;
        // A value counts as seen only once it was written: a side that refuses it (a read-only
        // member) would otherwise look changed at the next update and overwrite the other side's
        // new value with its stale one.
        if (ScriptObject* current = source->Get(); mLastValue == nullptr || !SameBoundValue(mLastValue, current))
        {
            if (target->Set(current))
                mLastValue = current;
        }
        else if (ScriptObject* back = target->Get(); !SameBoundValue(mLastValue, back))
        {
            if (source->Set(back))
                mLastValue = back;
        }
        break;
    }
}

SCRIPT_MEMBERS(PropertyBinding)
{
    SCRIPT_FIELD(source);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(update);
    SCRIPT_FIELD(editMode);
    SCRIPT_FIELD(mLastValue).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnValidate);
    SCRIPT_METHOD(UpdateTarget);
}
