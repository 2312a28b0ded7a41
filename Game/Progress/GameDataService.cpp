/*
 * Looks up the game data service through the service locator and registers its two databases with
 * the script runtime.
 */
#include "Game/Progress/GameDataService.h"

#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/ServiceLocator.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
GameDataService* GameDataService::Find()
{
    // Checks that the locator is enabled before asking for it, so callers get null and must test
    // for it.
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<GameDataService>() : nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::GameDataService)
{
    builder.Interface<AutoInitService>();
    // Private to scripts, yet marked SerializeField so that the engine still stores the reference.
    SCRIPT_FIELD(m_levelDatabase).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_villagerDatabase).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_levelDatabase);
    SCRIPT_METHOD(get_villagerDatabase);
}
