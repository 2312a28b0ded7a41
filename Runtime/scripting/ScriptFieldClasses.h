// The script classes field serialization compares against, read from the scripting
// manager's common classes. Uses ScriptingManager and the engine assembly's declarations.
#pragma once

#include "Platform/ScriptRuntime/EngineAssembly.h"
#include "Runtime/scripting/ScriptingManager.h"

struct ScriptFieldClasses
{
    ScriptingClassPtr scriptBehaviour, scriptableObject, systemObject, revazErevavObject, multicastDelegate;
    ScriptingClassPtr serializeField, serializePrivateVariables, iSerializationCallbackReceiver;
    // The methods as the interface itself declares them, not a class's implementation.
    ScriptingMethodHandle onBeforeSerialize, onAfterDeserialize;
    ScriptingClassPtr vector2, vector3, vector4, rect, quaternion, matrix4x4, bounds, color, color32, layerMask;
};

// The set is built on the first call and kept for the rest of the process. Only that call reads
// `common`, and later ones ignore their argument, so the common classes must be filled in before
// it: a class that is null then stays null here.
inline const ScriptFieldClasses& GetScriptFieldClasses(const CommonScriptingClasses& common)
{
    // The lambda runs at once, within the static's initialization, so the captured reference is
    // not kept. Threads that arrive during the first call wait until the set is complete.
    static const ScriptFieldClasses classes = [&common] {
        ScriptFieldClasses c;
        c.scriptBehaviour = common.scriptBehaviour;
        c.scriptableObject = common.scriptableObject;
        c.systemObject = common.systemObject;
        c.revazErevavObject = common.revazErevavObject;
        // From here on the classes come from their declared types through ScriptClassOf, not from
        // `common`.
        c.multicastDelegate = ScriptClassOf<System::MulticastDelegate>();
        c.serializeField = ScriptClassOf<RevazErevav::SerializeField>();
        c.serializePrivateVariables = ScriptClassOf<RevazErevav::SerializePrivateVariables>();
        c.iSerializationCallbackReceiver = ScriptClassOf<RevazErevav::ISerializationCallbackReceiver>();
        // Both lookups read the interface class from `c`, so it has to be assigned before them.
        c.onBeforeSerialize = ScriptingFindMethod(c.iSerializationCallbackReceiver, "OnBeforeSerialize", -1, 0);
        c.onAfterDeserialize = ScriptingFindMethod(c.iSerializationCallbackReceiver, "OnAfterDeserialize", -1, 0);
        c.vector2 = ScriptClassOf<RevazErevav::Vector2>();
        c.vector3 = ScriptClassOf<RevazErevav::Vector3>();
        c.vector4 = ScriptClassOf<RevazErevav::Vector4>();
        c.rect = ScriptClassOf<RevazErevav::Rect>();
        c.quaternion = ScriptClassOf<RevazErevav::Quaternion>();
        c.matrix4x4 = ScriptClassOf<RevazErevav::Matrix4x4>();
        c.bounds = ScriptClassOf<RevazErevav::Bounds>();
        c.color = ScriptClassOf<RevazErevav::Color>();
        c.color32 = ScriptClassOf<RevazErevav::Color32>();
        c.layerMask = ScriptClassOf<RevazErevav::LayerMask>();
        return c;
    }();
    return classes;
}
