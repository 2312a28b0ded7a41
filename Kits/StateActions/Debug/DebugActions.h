// Looking inside a running machine: a line about a variable (its name, ": " and its value) or a
// free text written to the machine's own log at a chosen level on entry; lines and rays drawn in
// the debug view every frame; a shape drawn at the target when gizmos are drawn.
#pragma once

#include <string>

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/ActionHelpers.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "Kits/StateKit/FsmVar.h"

namespace StateWorks::StateKit::Actions
{
// The line of a variable logging action: "None" for a None parameter, else the variable's name,
// ": " and the kind's text of its value.
template <class Kind>
class DebugVariable : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(DebugVariable, Kind)
public:
    using Variable = typename Kind::Variable;

    int32_t logLevel; // LogLevel
    Variable* variable;

    void Reset() override
    {
        logLevel = 0;
        variable = nullptr;
    }
    void OnEnter() override
    {
        std::string line = "None";
        if (!Required(variable)->get_IsNone())
            line = KitText(variable->get_Name()) + ": " + Kind::Text(Required(variable));
        ActionHelpers::DebugLog(get_Fsm(), static_cast<LogLevel>(logLevel), KitString(line));
        Finish();
    }
};

template <class Kind>
void DebugVariable<Kind>::DeclareScriptMembers(ScriptClassBuilder<DebugVariable<Kind>>& builder)
{
    ACTION_FIELD_NAMED(logLevel, "logLevel");
    ACTION_FIELD_NAMED(variable, Kind::kFieldName);
}

// A variable kind: the action's class name, its variable's field name and type, and the text of
// the variable's value.
#define STATE_ACTIONS_DEBUG_KIND(Name, FieldName, VariableType)                                                   \
    struct Name##Kind                                                                                             \
    {                                                                                                             \
        static constexpr const char* kClassName = #Name;                                                          \
        static constexpr const char* kFieldName = FieldName;                                                      \
        using Variable = VariableType;                                                                            \
        static std::string Text(VariableType* variable);                                                          \
    };                                                                                                            \
    using Name = DebugVariable<Name##Kind>

STATE_ACTIONS_DEBUG_KIND(DebugBool, "boolVariable", FsmBool);
STATE_ACTIONS_DEBUG_KIND(DebugFloat, "floatVariable", FsmFloat);
STATE_ACTIONS_DEBUG_KIND(DebugInt, "intVariable", FsmInt);
STATE_ACTIONS_DEBUG_KIND(DebugVector3, "vector3Variable", FsmVector3);
STATE_ACTIONS_DEBUG_KIND(DebugGameObject, "gameObject", FsmGameObject);
STATE_ACTIONS_DEBUG_KIND(DebugObject, "fsmObject", FsmObject);
#undef STATE_ACTIONS_DEBUG_KIND

// The variable's debug text.
class DebugFsmVariable : public FsmStateAction
{
    STATE_ACTION_CLASS(DebugFsmVariable)
public:
    int32_t logLevel; // LogLevel
    FsmVar* fsmVar;

    void Reset() override;
    void OnEnter() override;
};

// The text; an empty one writes nothing.
class DebugLog : public FsmStateAction
{
    STATE_ACTION_CLASS(DebugLog)
public:
    int32_t logLevel; // LogLevel
    FsmString* text;

    void Reset() override;
    void OnEnter() override;
};

class DebugDrawShape : public FsmStateAction
{
    STATE_ACTION_CLASS(DebugDrawShape)
public:
    static constexpr int32_t Sphere = 0;
    static constexpr int32_t Cube = 1;
    static constexpr int32_t WireSphere = 2;
    static constexpr int32_t WireCube = 3;

    FsmOwnerDefault* gameObject;
    int32_t shape; // ShapeType
    FsmColor* color;
    FsmFloat* radius;
    FsmVector3* size;

    void Reset() override;
    void OnDrawGizmos() override;
};

class DrawDebugLine : public FsmStateAction
{
    STATE_ACTION_CLASS(DrawDebugLine)
public:
    FsmGameObject* fromObject;
    FsmVector3* fromPosition;
    FsmGameObject* toObject;
    FsmVector3* toPosition;
    FsmColor* color;

    void Reset() override;
    void OnUpdate() override;
};

// The direction is in world space, not normalised.
class DrawDebugRay : public FsmStateAction
{
    STATE_ACTION_CLASS(DrawDebugRay)
public:
    FsmGameObject* fromObject;
    FsmVector3* fromPosition;
    FsmVector3* direction;
    FsmColor* color;

    void Reset() override;
    void OnUpdate() override;
};
}
