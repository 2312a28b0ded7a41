/*
 * Turns variables and free text into log lines, and draws shapes, lines and rays for debugging.
 * The Text functions supply only the value part of a line; the DebugVariable template in the
 * header adds the name, logs the line and finishes the action. The logging actions do their work
 * once in OnEnter, while the drawing ones never call Finish here and draw again on each callback.
 */
#include "Kits/StateActions/Debug/DebugActions.h"

#include "Kits/StateKit/ActionHelpers.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Gizmos.h"
#include "ScriptEngine/Transform.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
STATE_ACTION_INSTANCE(DebugBool);
STATE_ACTION_INSTANCE(DebugFloat);
STATE_ACTION_INSTANCE(DebugInt);
STATE_ACTION_INSTANCE(DebugVector3);
STATE_ACTION_INSTANCE(DebugGameObject);
STATE_ACTION_INSTANCE(DebugObject);

// Capitalised as script code prints a boolean.
std::string DebugBoolKind::Text(FsmBool* variable)
{
    return variable->get_Value() ? "True" : "False";
}

std::string DebugFloatKind::Text(FsmFloat* variable)
{
    return ScriptRuntime::FormatFloat(variable->get_Value(), "");
}

std::string DebugIntKind::Text(FsmInt* variable)
{
    return std::to_string(variable->get_Value());
}

std::string DebugVector3Kind::Text(FsmVector3* variable)
{
    const SE::Vector3 value = variable->get_Value();
    // One decimal per component, so (1.5, 0, -3) reads "(1.5, 0.0, -3.0)". Smaller differences do
    // not show in the log.
    return "(" + ScriptRuntime::FormatFloat(value.x, "F1") + ", " + ScriptRuntime::FormatFloat(value.y, "F1") + ", " +
           ScriptRuntime::FormatFloat(value.z, "F1") + ")";
}

std::string DebugGameObjectKind::Text(FsmGameObject* variable)
{
    // The variable can be set and still hold no object, so this "None" follows the variable's
    // name, unlike the bare "None" line of a None parameter.
    SE::GameObject* held = variable->get_Value().Get();
    return held == nullptr ? "None" : KitText(held->get_name());
}

std::string DebugObjectKind::Text(FsmObject* variable)
{
    SE::Object* held = variable->get_Value();
    return held == nullptr ? "None" : ScriptRuntime::ObjectToStringUTF8(held, "");
}

void DebugFsmVariable::Reset()
{
    logLevel = 0;
    fsmVar = nullptr;
}

void DebugFsmVariable::OnEnter()
{
    // The variable builds its own text here, so no kind is involved. Required comes before the
    // call because Reset leaves fsmVar null.
    ActionHelpers::DebugLog(get_Fsm(), static_cast<LogLevel>(logLevel), Required(fsmVar)->DebugString());
    Finish();
}

void DebugLog::Reset()
{
    logLevel = 0;
    text = FsmString::op_Implicit(KitEmptyString());
}

void DebugLog::OnEnter()
{
    // A null parameter and an empty text are both skipped quietly, but the action still finishes,
    // so the state is not held up.
    if (text != nullptr && !KitIsNullOrEmpty(text->get_Value()))
        ActionHelpers::DebugLog(get_Fsm(), static_cast<LogLevel>(logLevel), text->get_Value());
    Finish();
}

void DebugDrawShape::Reset()
{
    gameObject = nullptr;
    shape = Sphere;
    color = FsmColor::op_Implicit(SE::Color::get_gray());
    radius = FsmFloat::op_Implicit(1.0f);
    size = FsmVector3::op_Implicit(SE::Vector3(1.0f, 1.0f, 1.0f));
}

// The target is looked up on each call, so the shape follows a moving object and a missing one
// just draws nothing until it is back.
void DebugDrawShape::OnDrawGizmos()
{
    SE::GameObject* target = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (target == nullptr || target->get_transform() == nullptr)
        return;
    // The gizmo colour is shared state that the draw calls below read, so it has to be set before
    // them.
    SE::Gizmos::set_color(ReadValue(color));
    const SE::Vector3 at = target->get_transform()->get_position();
    switch (shape)
    {
    case Sphere: SE::Gizmos::DrawSphere(at, ReadValue(radius)); break;
    case Cube: SE::Gizmos::DrawCube(at, ReadValue(size)); break;
    case WireSphere: SE::Gizmos::DrawWireSphere(at, ReadValue(radius)); break;
    case WireCube: SE::Gizmos::DrawWireCube(at, ReadValue(size)); break;
    // An unknown shape number draws nothing. Radius matters only to the spheres and size only to
    // the cubes.
    default: break;
    }
}

void DrawDebugLine::Reset()
{
    fromObject = NoneParameter<FsmGameObject>();
    fromPosition = NoneParameter<FsmVector3>();
    toObject = NoneParameter<FsmGameObject>();
    toPosition = NoneParameter<FsmVector3>();
    color = FsmColor::op_Implicit(SE::Color::get_white());
}

void DrawDebugLine::OnUpdate()
{
    const SE::Vector3 from = ActionHelpers::GetPosition(fromObject, fromPosition);
    const SE::Vector3 to = ActionHelpers::GetPosition(toObject, toPosition);
    // A duration of 0 keeps the line for one frame, which is why it is drawn again in every
    // update. The last argument lets nearer objects hide it.
    SE::Debug::DrawLine(from, to, ReadValue(color), 0.0f, true);
}

void DrawDebugRay::Reset()
{
    fromObject = NoneParameter<FsmGameObject>();
    fromPosition = NoneParameter<FsmVector3>();
    direction = NoneParameter<FsmVector3>();
    color = FsmColor::op_Implicit(SE::Color::get_white());
}

void DrawDebugRay::OnUpdate()
{
    const SE::Vector3 from = ActionHelpers::GetPosition(fromObject, fromPosition);
    // The ray's length is that of the direction: from (1, 0, 0) with direction (0, 5, 0) it ends
    // at (1, 5, 0). A direction of zero length shows nothing.
    SE::Debug::DrawRay(from, ReadValue(direction), ReadValue(color), 0.0f, true);
}

SCRIPT_MEMBERS(DebugFsmVariable)
{
    SCRIPT_FIELD(logLevel);
    SCRIPT_FIELD(fsmVar);
}

SCRIPT_MEMBERS(DebugLog)
{
    SCRIPT_FIELD(logLevel);
    SCRIPT_FIELD(text);
}

SCRIPT_MEMBERS(DebugDrawShape)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(shape);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(radius);
    SCRIPT_FIELD(size);
}

SCRIPT_MEMBERS(DrawDebugLine)
{
    SCRIPT_FIELD(fromObject);
    SCRIPT_FIELD(fromPosition);
    SCRIPT_FIELD(toObject);
    SCRIPT_FIELD(toPosition);
    SCRIPT_FIELD(color);
}

SCRIPT_MEMBERS(DrawDebugRay)
{
    SCRIPT_FIELD(fromObject);
    SCRIPT_FIELD(fromPosition);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(color);
}
}
