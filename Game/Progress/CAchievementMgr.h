// On the scene object "_AchievementMgr", kept across scene loads. Listeners are callbacks taking
// the completed status (CAchievementStatus*), called in the order they subscribed.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Progress/CAchievement.h"
#include "Game/Progress/CAchievementStatus.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class InventoryService;
class SaveService;

using AchievementList = System::Collections::Generic::List<CAchievement*>;
using AchievementStatusMap = System::Collections::Generic::Dictionary<ScriptString*, CAchievementStatus*>;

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

    // Every inventory change runs the item tester.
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
