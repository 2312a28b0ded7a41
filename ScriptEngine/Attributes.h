// The attributes the engine reads on script classes and fields, and the helper it asks
// about a component class's attributes.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
// A script component class marked with it may appear only once on a game object.
class DisallowMultipleComponent : public System::Attribute
{
    SCRIPT_CLASS(DisallowMultipleComponent, System::Attribute, kEngineAssemblyName, "RevazErevav",
                 "DisallowMultipleComponent")
};

// What the engine asks about a script component class's attributes when it is added.
class AttributeHelperEngine : public ScriptObject
{
    SCRIPT_CLASS(AttributeHelperEngine, ScriptObject, kEngineAssemblyName, "RevazErevav", "AttributeHelperEngine")
public:
    // The most basic class from `type` up to ScriptBehaviour that disallows multiple
    // inclusion; null when none does.
    static System::Type* GetParentTypeDisallowingMultipleInclusion(System::Type* type);
    // The component types the class requires. Script attributes here carry no arguments,
    // so no class can name a required type: always null.
    static ScriptArrayOf<System::Type*>* GetRequiredComponents(System::Type* klass);
    // A player has no editor scripts.
    static bool CheckIsEditorScript(System::Type* klass);
};

class SerializeField : public System::Attribute
{
    SCRIPT_CLASS(SerializeField, System::Attribute, kEngineAssemblyName, "RevazErevav", "SerializeField")
};

class SerializePrivateVariables : public System::Attribute
{
    SCRIPT_CLASS(SerializePrivateVariables, System::Attribute, kEngineAssemblyName, "RevazErevav",
                 "SerializePrivateVariables")
};

class HideInInspector : public System::Attribute
{
    SCRIPT_CLASS(HideInInspector, System::Attribute, kEngineAssemblyName, "RevazErevav", "HideInInspector")
};

class FormerlySerializedAsAttribute : public System::Attribute
{
    SCRIPT_CLASS(FormerlySerializedAsAttribute, System::Attribute, kEngineAssemblyName, "RevazErevav",
                 "FormerlySerializedAsAttribute")
public:
    ScriptString* m_oldName;
};

struct ISerializationCallbackReceiver
{
    SCRIPT_INTERFACE(ISerializationCallbackReceiver, kEngineAssemblyName, "RevazErevav",
                     "ISerializationCallbackReceiver")
};
}
