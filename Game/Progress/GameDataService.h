// The game data service: the levels and villagers tables.
#pragma once

#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/LevelDatabase.h"
#include "Game/Progress/VillagerDatabase.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class GameDataService : public RevazErevav::ScriptBehaviour, public virtual AutoInitService
{
    SCRIPT_CLASS(GameDataService, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "GameDataService")
public:
    void InitService(ServiceLocator*) override {}
    LevelDatabase* get_levelDatabase() const { return m_levelDatabase ? m_levelDatabase.Get() : nullptr; }
    VillagerDatabase* get_villagerDatabase() const
    {
        return m_villagerDatabase ? m_villagerDatabase.Get() : nullptr;
    }
    // The locator's service, or null (quietly when there is no locator).
    static GameDataService* Find();

    RevazErevav::ObjectRef<LevelDatabase> m_levelDatabase;
    RevazErevav::ObjectRef<VillagerDatabase> m_villagerDatabase;
};
}
