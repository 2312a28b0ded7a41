// One-off effects of the characters' machines: CharEffectAction copies an effect under any
// character and plays it, TobbinEffectAction picks the effect (and optionally the bone it hangs
// from) by the hero's form and freezes it with the hero; each copy is destroyed after its time.
// TweenMaterialWhiteness pulses its own copy of a renderer's material to white and back on the
// game clock.
#pragma once

#include "Game/Characters/actions/TobbinMovementAction.h"
#include "Game/Presentation/CvAnim.h"

namespace RevazErevav
{
class Material;
}

namespace Corvane::Speck
{
class CharEffectAction : public CharacterAction
{
    SCRIPT_CLASS(CharEffectAction, CharacterAction, kGameAssemblyName, "Corvane.Speck", "CharEffectAction")
public:
    void OnEnter() override;

    CvAnim* m_effectAnimPrefab = nullptr;
    StateWorks::StateKit::FsmFloat* m_destroyTime = nullptr;
    Anim* m_instantiatedEffectAnim = nullptr;
};

class TobbinEffectAction : public TobbinMovementAction
{
    SCRIPT_CLASS(TobbinEffectAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "TobbinEffectAction")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_prefabDescription = nullptr;
    ScriptArrayOf<CvAnim*>* m_effectAnimPrefab = nullptr;
    ScriptString* m_timeDescription = nullptr;
    StateWorks::StateKit::FsmFloat* m_destroyTime = nullptr;
    ScriptString* m_boneDescription = nullptr;
    ScriptArrayOf<StateWorks::StateKit::FsmString*>* m_optionalParentBoneName = nullptr;
    Anim* m_instantiatedEffectAnim = nullptr;
};

class TweenMaterialWhiteness : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TweenMaterialWhiteness, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TweenMaterialWhiteness")
public:
    static constexpr const char* kColorPercent = "_ColorPercent";

    void Start();
    void Update();

    RevazErevav::Material* targetMaterial = nullptr;

private:
    void SetWhiteness(float colorAmount);
};
}
