#include "Game/Doodads/CheatDoodad.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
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
    // The sound is the last step of the use: without the shared sounds the use still completes
    // (and spends the doodad) instead of stopping with a null reference.
    AudioSingleton* sounds = AudioSingleton::get_instance();
    if (!Framework::IsAlive(sounds))
    {
        Framework::LogError(Framework::RealTimeInBraces() + "CheatDoodad " +
                            Framework::Utf8(get_gameObject()->get_name()) + " has no shared sounds to play TreasureOpen.");
        return;
    }
    sounds->PlaySound(AudioSingletonEnum::TreasureOpen, true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::CheatDoodad)
{
}
