// A notification (Corvane.App): a case-insensitive type name and a body of named properties,
// published on the notification bus.
#pragma once

#include "Game/Framework/InsertionOrderedMap.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::App
{
class Notification : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Notification, ScriptObject, kGameAssemblyName, "Corvane.App", "Notification")
public:
    explicit Notification(ScriptString* type, ScriptObject* body = nullptr);
    Notification() = default;

    bool get_bodyAsBool();
    Notification* Set(ScriptString* key, ScriptObject* value);
    // The property when it exists and is a T (a script class), else null.
    ScriptObject* TryGet(ScriptString* key, const ScriptClass* type);
    ScriptArrayOf<ScriptString*>* get_propertyNames();
    ScriptString* ToString();
    ScriptString* get_type() { return type; }
    ScriptObject* get_body() { return body; }
    void set_body(ScriptObject* value) { body = value; }

    InsertionOrderedMap<ScriptString*, ScriptObject*, ScriptStringEqual> m_properties;
    ScriptString* type = nullptr;
    ScriptObject* body = nullptr;
};

// The type lower-cased (ASCII letters and the runtime's invariant lower case of others); a
// null type raises the argument-null error.
ScriptString* LowerNotificationType(ScriptString* type);
}
