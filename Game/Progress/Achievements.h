// Achievements: the definitions a scene lists (data assets), the progress of each kept in memory
// only, and the manager that adds progress from the game's events (boss kills, inventory changes)
// and from its testers over the saved progress (villagers, items, pixels), telling its listeners
// when one completes. Uses the save, inventory and game data services and the level statistics.
// CAchievementAward grants progress from scenes (the level scripts' AchievementAction stands with
// the level-scripting actions).
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ScriptableObject.h"

namespace Corvane::Speck
{
class InventoryService;
class SaveService;

// An achievement of the game's data; only its id is read.
class CAchievement : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(CAchievement, RevazErevav::ScriptableObject, kGameAssemblyName, "Corvane.Speck", "CAchievement")
public:
    ScriptString* m_AchievementId = nullptr;
    ScriptString* m_AndroidAchievementId = nullptr;
    ScriptString* m_DisplayText = nullptr;
    int32_t m_Index = 0;
    float m_Completeness = 0.0f;
    int32_t m_Score = 0;
};

// One achievement's progress: complete from a value of 1 on.
class CAchievementStatus : public ScriptObject
{
    SCRIPT_CLASS(CAchievementStatus, ScriptObject, kGameAssemblyName, "Corvane.Speck", "CAchievementStatus")
public:
    bool get_IsCompleted() const { return m_bCompleted; }
    float get_value() const { return m_value; }
    void set_value(float value) { m_value = value; }
    // Marks it complete once the value reaches 1; whether it is complete.
    bool UpdateStatus();

    bool m_bCompleted = false;
    CAchievement* m_Ref = nullptr;
    float m_value = 0.0f;
};

using AchievementList = System::Collections::Generic::List<CAchievement*>;
using AchievementStatusMap = System::Collections::Generic::Dictionary<ScriptString*, CAchievementStatus*>;

// On the scene object "_AchievementMgr", kept across scene loads. Listeners are callbacks taking
// the completed status (CAchievementStatus*), called in the order they subscribed.
class CAchievementMgr : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CAchievementMgr, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CAchievementMgr")
public:
    static constexpr const char* kObjectName = "_AchievementMgr";
    static constexpr int32_t kVillagersPerLevel = 3;
    static constexpr int32_t kPixelsForAchievement = 11240;

    // The cached manager, else the one on the scene object of its name; null without one.
    static CAchievementMgr* get_instance();
    static void set_instance(CAchievementMgr* value) { m_Inst = value; }

    void Awake();
    // One status per listed id (the first of an id), then the bus: inventory changes and kills.
    void Start();
    void OnDestroy();

    void Subscribe(CvCallback* listener) { ListenersDelegate.push_back(listener); }
    void Unsubscribe(CvCallback* listener) { RemoveLastSame(ListenersDelegate, listener); }
    CAchievementStatus* Query(ScriptString* key);
    // Progress toward a known, unfinished achievement; the listeners hear of its completion once.
    void Award(ScriptString* key, float achVal);
    // The villager and the item testers, each run at once.
    void Process();

    void HandleEvent_OnCurrencyChange(ScriptObject* e);
    void HandleEvent_TobbinKilledEnemy(ScriptObject* e);
    void HandleEnemyDied(ScriptObject* e);
    void CheckBossKillAchievements(ScriptString* enemyId);
    void AchievementTester();
    void ItemAchievementTester();
    // The villagers found in these levels (the level in play counted live), awarding `achID` when
    // all of them are found.
    int32_t GetVillagerFoundCount(ScriptArrayOf<ScriptString*>* levelNames, ScriptString* achID);
    ScriptObject* AchievementTesterAsync();
    ScriptObject* ItemAchievementTesterAsync();

    InventoryService* get_inventory();
    SaveService* get_saveService();
    void Logger(ScriptString*) {}

    static inline CAchievementMgr* m_Inst = nullptr;
    AchievementList* m_Achievements = nullptr;
    AchievementStatusMap* m_AchievementStatus = nullptr;
    CvCallbackList ListenersDelegate;
    InventoryService* m_Inventory = nullptr;
    SaveService* m_SaveService = nullptr;
};
}

namespace Corvane::Speck
{
// Grants its achievement when it starts.
class CAchievementAward : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CAchievementAward, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CAchievementAward")
public:
    void Start();

    ScriptString* m_AchievementId = nullptr;
};
}
