// Plays a clip of the bone animation by its name at start.
#pragma once

#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class AutoplayZiruvoZedezAnimation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AutoplayZiruvoZedezAnimation, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "AutoplayZiruvoZedezAnimation")
public:
    void Start();

    ScriptString* m_animationName = nullptr;
    ZiruvoZedez::BoneAnimation* m_boneAnimation = nullptr;
};
}
