// The legacy animation's script-side enumerations and its clip asset: how a clip wraps past its
// end and how its state blends with the others. Stored as their integer values.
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
}

SCRIPT_ENUM(RevazErevav::WrapMode, kEngineAssemblyName, "RevazErevav", "WrapMode");
SCRIPT_ENUM(RevazErevav::AnimationBlendMode, kEngineAssemblyName, "RevazErevav", "AnimationBlendMode");
