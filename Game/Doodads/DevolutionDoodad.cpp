/*
 * Takes one level from a hero of level 2 or higher on touch, then removes itself.
 */
#include "Game/Doodads/DevolutionDoodad.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
void DevolutionDoodad::OnTobbinTriggerEnter()
{
    TobbinStats* stats = Tobbin::RequiredStats();
    if (stats->get_level() < 2)
        return;
    const float now = RevazErevav::Time::get_time();
    // A touch at 10.0 blocks others up to and including 10.5. Refused touches leave the stored
    // time alone, so they do not lengthen the wait.
    if (now <= m_lastTobbinTouchedTime + kMinimumTimeBetweenDevolutions)
        return;
    stats->LevelDown();
    m_lastTobbinTouchedTime = now;
    Destroy(get_gameObject(), kDestroyDelay);
}
}

SCRIPT_MEMBERS(Corvane::Speck::DevolutionDoodad)
{
    SCRIPT_FIELD(m_lastTobbinTouchedTime).Private().NotSerialized();
}
