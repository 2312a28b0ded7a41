/*
 * Presses the hero down at each fixed step and logs when a platform starts or stops carrying
 * someone. The platform's callback carries this object as its target, and the stored flag turns
 * its notices into one line per real change.
 */
#include "Assets/Demos/Game/Probes/LevelObjectsDemo.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"

namespace
{
void CallPlatformCharactersChanged(const CvCallback& callback)
{
    static_cast<LevelObjectsDemo*>(callback.target)->NotePlatformCharacters();
}
}

void LevelObjectsDemo::Start()
{
    m_platform->add_CharactersOnPlatformChanged(CvCallback::Make(&CallPlatformCharactersChanged, this));
}

void LevelObjectsDemo::NotePlatformCharacters()
{
    // The flag tells whether the platform holds any character at all, so going from one to two
    // logs nothing and going from one to none logs the release.
    const bool carried = !m_platform->get_charactersOnPlatform().empty();
    if (carried == m_Carried)
        return;
    m_Carried = carried;
    Framework::LogInfo(carried ? "Platform carries Tobbin" : "Platform lets Tobbin go");
}

void LevelObjectsDemo::FixedUpdate()
{
    Corvane::Speck::Tobbin* hero = Corvane::Speck::Tobbin::get_instance();
    if (hero == nullptr || !Framework::IsAlive(hero->get_tobbinMovementController()))
        return;
    // Set anew at each step, with x at 0, so this script adds no sideways motion.
    hero->get_tobbinMovementController()->set_baseVelocity(RevazErevav::Vector2(0.0f, kPressDown));
}

SCRIPT_MEMBERS(LevelObjectsDemo)
{
    SCRIPT_FIELD(m_platform);
    SCRIPT_FIELD(m_Carried).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(FixedUpdate);
}
