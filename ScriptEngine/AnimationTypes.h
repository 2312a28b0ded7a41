// The legacy animation's script-side enumerations, its clip asset, and the script handles of
// the engine's animation states and clip events: how a clip wraps past its end, how its state
// blends with the others. Enumerations are stored as their integer values.
#pragma once

#include <cstdint>

#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
enum class WrapMode : int32_t
{
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

enum class AnimationBlendMode : int32_t
{
    Blend = 0,
    Additive = 1,
};

class AnimationClip : public Object
{
    SCRIPT_CLASS(AnimationClip, Object, kEngineAssemblyName, "RevazErevav", "AnimationClip")
};

// The script side of one engine animation state: m_Ptr is the engine state, cleared by the
// engine when the state goes.
class AnimationState : public ScriptObject
{
    SCRIPT_CLASS(AnimationState, ScriptObject, kEngineAssemblyName, "RevazErevav", "AnimationState")
public:
    void* m_Ptr;
};

// The script side of a clip event: while the engine calls an event's function, m_Ptr is that
// event (m_Source 1); an event made by a script owns its own (m_Source 0).
class AnimationEvent : public ScriptObject
{
    SCRIPT_CLASS(AnimationEvent, ScriptObject, kEngineAssemblyName, "RevazErevav", "AnimationEvent")
public:
    void* m_Ptr;
    int32_t m_Source;
};
}

SCRIPT_ENUM(RevazErevav::WrapMode, kEngineAssemblyName, "RevazErevav", "WrapMode");
SCRIPT_ENUM(RevazErevav::AnimationBlendMode, kEngineAssemblyName, "RevazErevav", "AnimationBlendMode");
