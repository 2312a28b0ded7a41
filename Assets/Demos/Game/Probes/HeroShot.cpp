/*
 * Fires the spawner on two chosen frames, counting its own Update calls.
 */
#include "Assets/Demos/Game/Probes/HeroShot.h"

#include "Game/Characters/ProjectileSpawner.h"
#include "Game/Framework/FrameworkObjects.h"

void HeroShot::Update()
{
    // Counted before the comparison, so the first Update is frame 1. A shot due while the spawner
    // is not alive is dropped, not delayed.
    ++m_frames;
    if ((m_frames == m_firstShotFrame || m_frames == m_secondShotFrame) && Framework::IsAlive(m_spawner))
        m_spawner->LaunchProjectile();
}

SCRIPT_MEMBERS(HeroShot)
{
    SCRIPT_FIELD(m_spawner);
    SCRIPT_FIELD(m_firstShotFrame);
    SCRIPT_FIELD(m_secondShotFrame);
    SCRIPT_FIELD(m_frames).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
