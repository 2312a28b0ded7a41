/*
 * Adds up frame times on the chosen clock and destroys the game object at the limit.
 */
#include "Game/Presentation/DestroyAfterXSeconds.h"

#include "Game/Time/GameTime.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Time;
}

void DestroyAfterXSeconds::Update()
{
    m_elapsed += useGameTime ? GameTime::get_deltaTime() : Time::get_deltaTime();
    // A lifeDuration of 0 is met on the first Update.
    if (m_elapsed >= lifeDuration)
        Destroy(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::DestroyAfterXSeconds)
{
    SCRIPT_FIELD(lifeDuration);
    SCRIPT_FIELD(useGameTime);
    SCRIPT_FIELD(m_elapsed).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
