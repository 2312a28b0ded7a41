// Places an animation prefab under itself.
#pragma once

#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
// An animation that stands in for another: get_anim hands the base class the clone made in Awake.
class AnimPlacer : public CvAnim
{
    SCRIPT_CLASS(AnimPlacer, CvAnim, kGameAssemblyName, "Corvane.Speck", "AnimPlacer")
public:
    void Awake();

    CvAnim* m_animPrefab = nullptr;

protected:
    Anim* get_anim() override { return m_anim; }

private:
    // Null until Awake has run, and so is the result of get_anim.
    Anim* m_anim = nullptr;
};
}
