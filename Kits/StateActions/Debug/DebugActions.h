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
        if (!Deref(variable)->get_IsNone())
            line = KitText(variable->get_Name()) + ": " + Kind::Text(Deref(variable));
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

struct DebugBoolKind
{
    static constexpr const char* kClassName = "DebugBool";
    static constexpr const char* kFieldName = "boolVariable";
    using Variable = FsmBool;
    static std::string Text(FsmBool* variable);
};

struct DebugFloatKind
{
    static constexpr const char* kClassName = "DebugFloat";
    static constexpr const char* kFieldName = "floatVariable";
    using Variable = FsmFloat;
    static std::string Text(FsmFloat* variable);
};

struct DebugIntKind
{
    static constexpr const char* kClassName = "DebugInt";
    static constexpr const char* kFieldName = "intVariable";
    using Variable = FsmInt;
    static std::string Text(FsmInt* variable);
};

struct DebugVector3Kind
{
    static constexpr const char* kClassName = "DebugVector3";
    static constexpr const char* kFieldName = "vector3Variable";
    using Variable = FsmVector3;
    static std::string Text(FsmVector3* variable);
};

struct DebugGameObjectKind
{
    static constexpr const char* kClassName = "DebugGameObject";
    static constexpr const char* kFieldName = "gameObject";
    using Variable = FsmGameObject;
    static std::string Text(FsmGameObject* variable);
};

struct DebugObjectKind
{
    static constexpr const char* kClassName = "DebugObject";
    static constexpr const char* kFieldName = "fsmObject";
    using Variable = FsmObject;
    static std::string Text(FsmObject* variable);
};

using DebugBool = DebugVariable<DebugBoolKind>;
using DebugFloat = DebugVariable<DebugFloatKind>;
using DebugInt = DebugVariable<DebugIntKind>;
using DebugVector3 = DebugVariable<DebugVector3Kind>;
using DebugGameObject = DebugVariable<DebugGameObjectKind>;
using DebugObject = DebugVariable<DebugObjectKind>;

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
