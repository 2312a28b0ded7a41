// The categories and editing hints action classes and their parameters are described with.
// Only editing tools read them; the runtime keeps them as declared values.
#pragma once

#include "Kits/StateKit/KitAssembly.h"
#include "ScriptEngine/EngineAssembly.h"

namespace StateWorks::StateKit
{
enum class ActionCategory : int32_t
{
    Animation = 0,
    Audio = 1,
    Debug = 2,
    Events = 3,
    GameObject = 4,
    GUI = 5,
    Input = 6,
    Math = 7,
    Movement = 8,
    Physics = 9,
    Renderer = 10,
    ScriptControl = 11,
    StateMachine = 12,
    Effects = 13,
    Transform = 14,
    GameLogic = 15,
    String = 16,
    Convert = 17,
    GUIElement = 18,
    Vector3 = 19,
    Material = 20,
    Lights = 21,
    Camera = 22,
    RenderSettings = 23,
    Color = 24,
    Level = 25,
    GUILayout = 26,
    Logic = 27,
    World = 28,
    Screen = 29,
    Movie = 30,
    Time = 31,
    Character = 32,
    Device = 33,
    Controller = 34,
    CharacterController = 35,
    iTween = 36,
    AnimateVariables = 37,
    InputDevice = 38,
    Rect = 39,
    DarevObject = 40,
    Application = 41,
    NavMesh = 42,
    NavMeshAgent = 43,
    Network = 44,
    Vector2 = 45
};

enum class UIHint : int32_t
{
    None = 0,
    TextArea = 1,
    Behaviour = 2,
    Script = 3,
    Method = 4,
    Coroutine = 5,
    Animation = 6,
    Tag = 7,
    Layer = 8,
    Description = 9,
    Variable = 10,
    ScriptComponent = 11,
    Comment = 12,
    NamedColor = 13,
    NamedTexture = 14,
    FsmName = 15,
    FsmEvent = 16,
    FsmFloat = 17,
    FsmInt = 18,
    FsmBool = 19,
    FsmString = 20,
    FsmVector3 = 21,
    FsmGameObject = 22,
    FsmColor = 23,
    FsmRect = 24,
    FsmMaterial = 25,
    FsmTexture = 26,
    FsmQuaternion = 27,
    FsmObject = 28,
    FsmVector2 = 29
};
}
SCRIPT_ENUM(StateWorks::StateKit::ActionCategory, kStateKitAssemblyName, "StateWorks.StateKit", "ActionCategory");
SCRIPT_ENUM(StateWorks::StateKit::UIHint, kStateKitAssemblyName, "StateWorks.StateKit", "UIHint");
