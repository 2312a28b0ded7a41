#include "Game/Doodads/CheatDoodad.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"

namespace Corvane::Speck
{
void CheatDoodad::OnInteract()
{
    Tobbin* hero = get_tobbin();
    if (hero == nullptr)
        return;
    Framework::Required(hero->get_stats())->AwardAbility(Framework::Text("evolve"));
    Framework::Required(AudioSingleton::get_instance())->PlaySound(AudioSingletonEnum::TreasureOpen, true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CheatDoodad)
{
}
