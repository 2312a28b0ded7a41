// An enemy's guard for the times it cannot be hurt: a hit box of its own, owned by the enemy, that
// takes the hero's blows (each blow once, as every hit box does) and answers them with a sign
// instead of damage: a clink and a spark where the blow met the guard. The enemy's state machine
// switches the guard's object on while the enemy is immune and off while it can be hurt.
#pragma once

#include "Game/Characters/Npc.h"
#include "Game/Presentation/CvAnim.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class HitBox;
struct IDoodad;

class HitDeflector : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(HitDeflector, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "HitDeflector")
public:
    // Gives the guard's hit box its owner, the enemy, so a blow on the guard counts as a blow on the
    // enemy and a swing meets one of them once, and listens to it. Nothing without either.
    void Start();
    void OnDestroy();
    // The sign for one blow: the clink, the spark on the guard's edge nearest the one who struck
    // (the guard's centre when he is gone) and the line "<enemy> deflects the blow".
    void Deflect(IDoodad* thingThatHit);

    Npc* m_character = nullptr;
    HitBox* m_hitBox = nullptr;
    RevazErevav::AudioClip* m_deflectSfx = nullptr;
    CvAnim* m_sparkPrefab = nullptr;

private:
    HitBox* m_listenedTo = nullptr;
};
}
