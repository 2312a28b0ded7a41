// Members of the attributes and the component-attribute queries the engine makes when it
// adds a script component.
#include "ScriptEngine/Attributes.h"

#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
SCRIPT_MEMBERS(DisallowMultipleComponent) {}
SCRIPT_MEMBERS(SerializeField) {}
SCRIPT_MEMBERS(SerializePrivateVariables) {}
SCRIPT_MEMBERS(HideInInspector) {}

SCRIPT_MEMBERS(FormerlySerializedAsAttribute)
{
    SCRIPT_FIELD(m_oldName).Private();
}

SCRIPT_MEMBERS(ISerializationCallbackReceiver)
{
    builder.AbstractMethod<void()>("OnBeforeSerialize");
    builder.AbstractMethod<void()>("OnAfterDeserialize");
}

SCRIPT_MEMBERS(AttributeHelperEngine)
{
    SCRIPT_METHOD(GetRequiredComponents);
    SCRIPT_METHOD(GetParentTypeDisallowingMultipleInclusion);
    SCRIPT_METHOD(CheckIsEditorScript);
}

System::Type* AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(System::Type* type)
{
    ScriptClass* stop = ScriptClassOf<ScriptBehaviour>();
    ScriptClass* attribute = ScriptClassOf<DisallowMultipleComponent>();
    ScriptClass* found = nullptr;
    for (ScriptClass* klass = ScriptRuntime::SystemTypeGetClass(type); klass != nullptr && klass != stop;
         klass = ScriptRuntime::ClassGetParent(klass))
    {
        if (ScriptRuntime::ClassHasAttribute(klass, attribute))
            found = klass;
    }
    if (found == nullptr)
        return nullptr;
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(found)));
}

ScriptArrayOf<System::Type*>* AttributeHelperEngine::GetRequiredComponents(System::Type*)
{
    return nullptr;
}

bool AttributeHelperEngine::CheckIsEditorScript(System::Type*)
{
    return false;
}
}
