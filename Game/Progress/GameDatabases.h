// The game's fixed tables besides the items: the levels (world, number, title, start, scene) and
// the villagers to rescue, two data assets reached through the game data service, and the names
// and numbers of the worlds.
#pragma once

#include "Game/Framework/AutoInitService.h"
#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Framework/ServiceLocator.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ScriptableObject.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class CvAnim;

enum class WorldType : int32_t
{
    debug = 0,
    village = 1,
    forest = 2,
    swamp = 3,
    cave = 4,
    ice = 5,
    lava = 6,
    castle = 7,
};
}
SCRIPT_ENUM(Corvane::Speck::WorldType, kGameAssemblyName, "Corvane.Speck", "WorldType");

namespace Corvane::Speck
{
class WorldTypeHelper : public ScriptObject
{
    SCRIPT_CLASS(WorldTypeHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck", "WorldTypeHelper")
public:
    static ScriptString* GetName(WorldType w);
    static int32_t GetWorldNumber(WorldType w);
};

class LevelData : public ScriptObject
{
    SCRIPT_CLASS(LevelData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LevelData")
public:
    ScriptString* get_title() const { return m_title; }
    WorldType get_world() const { return m_world; }
    int32_t get_level() const { return m_level; }
    RevazErevav::Vector2 get_startPosition() const { return m_startPosition; }
    RevazErevav::GameObject* get_universePrefab() const { return m_universePrefab ? m_universePrefab.Get() : nullptr; }
    // The localized name key, or the localized title when there is no key.
    ScriptString* get_name() const;
    bool get_isTown() const { return m_world == WorldType::village; }
    // Debug levels last; otherwise by world, then by number.
    int32_t CompareTo(ScriptObject* o);

    ScriptString* m_title = nullptr;
    ScriptString* m_nameId = nullptr;
    WorldType m_world = WorldType::debug;
    int32_t m_level = 0;
    RevazErevav::Vector2 m_startPosition;
    bool startFacingLeft = false;
    ScriptString* m_preloadedSceneName = nullptr;
    bool m_preloadedInScene = false;
    RevazErevav::ObjectRef<RevazErevav::GameObject> m_universePrefab;
};

using LevelDataList = System::Collections::Generic::List<LevelData*>;

class LevelDatabase : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(LevelDatabase, RevazErevav::ScriptableObject, kGameAssemblyName, "Corvane.Speck", "LevelDatabase")
public:
    using Cache = System::Collections::Generic::Dictionary<ScriptString*, LevelData*>;
    // Built once, on first use; a title twice raises the runtime's argument error.
    Cache* get_levelDataCache();
    LevelData* GetLevelData(ScriptString* key);
    LevelData* GetLevelData(WorldType world, int32_t level);
    ScriptArrayOf<LevelData*>* GetAllLevelData();
    void Sort();

    LevelDataList* m_levelData = nullptr;
    Cache* m_levelDataCache = nullptr;
};

class VillagerData : public ScriptObject
{
    SCRIPT_CLASS(VillagerData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "VillagerData")
public:
    ScriptString* get_id() const { return m_id; }
    WorldType get_world() const { return m_world; }
    int32_t get_level() const { return m_level; }
    CvAnim* get_animationPrefab() const { return m_animationPrefab; }
    bool get_isUnique() const { return m_isUnique; }
    ScriptString* get_dialogueText() const { return m_dialogueText; }
    ScriptString* get_portraitId() const { return m_portraitId; }

    ScriptString* m_id = nullptr;
    WorldType m_world = WorldType::forest;
    int32_t m_level = 0;
    CvAnim* m_animationPrefab = nullptr;
    bool m_isUnique = false;
    ScriptString* m_dialogueText = nullptr;
    ScriptString* m_portraitId = nullptr;
};

using VillagerDataList = System::Collections::Generic::List<VillagerData*>;

class VillagerDatabase : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(VillagerDatabase, RevazErevav::ScriptableObject, kGameAssemblyName, "Corvane.Speck",
                 "VillagerDatabase")
public:
    using Cache = System::Collections::Generic::Dictionary<ScriptString*, VillagerData*>;
    Cache* get_villagerDataCache();
    // The villager under the id, warning when there is none (named for levels, as the callers know it).
    VillagerData* GetLevelData(ScriptString* key);
    VillagerData* GetVillagerData(ScriptString* id);
    ScriptArrayOf<VillagerData*>* GetAllVillagerData();

    VillagerDataList* m_villagerData = nullptr;
    Cache* m_villagerDataCache = nullptr;
};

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

class GameDataServiceRegistration : public GenericMBServiceRegistrationOf<GameDataService>
{
    SCRIPT_CLASS(GameDataServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Speck",
                 "GameDataServiceRegistration")
};
}
