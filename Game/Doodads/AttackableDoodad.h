// An attacked object that reacts to its first (or every) accepted attack.
#pragma once

#include "Game/DoodadBase/IDoodad.h"
#include "Game/Doodads/AttackDetecterDoodad.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class AttackableDoodad : public AttackDetecterDoodad
{
    SCRIPT_CLASS(AttackableDoodad, AttackDetecterDoodad, kGameAssemblyName, "Corvane.Speck", "AttackableDoodad")
public:
    void OnAttacked(IDoodad* thingThatHit, float damage) override;
    virtual void OnAttackedByTobbin() = 0;
    virtual bool get_hittableMultipleTimes() = 0;
    // Detaches the attacked effect, plays it and lets it go ten seconds later.
    void OnDestroy();
    CvAnim* get_attackedEffect() const { return m_attackedEffect; }

    CvAnim* m_attackedEffect = nullptr;
    ScriptArrayOf<RevazErevav::GameObject*>* m_objectsDisabledOnAttack = nullptr;
    bool m_hasBeenHit = false;
};
}
