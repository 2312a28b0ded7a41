// An enemy for the enemies' tests: a "Beetle(Clone)" with its parts as a prefab links them (a
// movement controller over a machine with "idle", "getHit" and "dead" states reached by global
// events, stub art, health, combat, a trigger hit box, effects and sounds), the stat service over
// a table given as text, the level's loot manager, and a log of the enemy events in the order
// raised. The loot manager's and the hero's registrations are put back after each test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Game/Characters/BasicCombatController.h"
#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/CharacterSfx.h"
#include "Game/Characters/CharacterVFX.h"
#include "Game/Characters/NPCRigidbodyMovementController.h"
#include "Game/Characters/NpcCharacterControllerMovementController.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcShowZiruvoZedezInEditor.h"
#include "Game/Characters/NpcStatService.h"
#include "Game/Characters/NpcStatServiceRegistration.h"
#include "Game/Loot/VaderFactory.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Game/World/LootManager.h"
#include "Game/World/LootTableDatabase.h"
#include "Game/World/TobbinCamera.h"
#include "Game/World/Universe.h"
#include "Game/World/World.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmTransition.h"
#include "Kits/StateKit/KitLists.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Game/Framework/FrameworkText.h"

namespace enemy_fixture
{
using namespace Corvane::Speck;

constexpr const char* kStats = R"({
  "Beetle": {"characterName": "Beetle", "maxHealth": 2, "lootTableId": "X", "speed": 1.5},
  "Armadillo": {"characterName": "Armadillo", "maxHealth": 2, "isInvincible": true}
})";
constexpr const char* kLoot = R"({"X": [{"id": "coin", "quantity": 2, "raffleTickets": 1}]})";

inline std::vector<std::string> g_Events;
inline LootManager* g_Loot = nullptr;

inline void NoteHit(ScriptObject*, ScriptObject* record)
{
    g_Events.push_back("EnemyHitEvent " + Framework::Utf8(static_cast<EnemyHitEvent*>(record)->get_enemyId()));
}
inline void NoteKill(ScriptObject*, ScriptObject* record)
{
    g_Events.push_back("TobbinKilledEnemyEvent " +
                       Framework::Utf8(static_cast<TobbinKilledEnemyEvent*>(record)->get_enemyId()) + " after " +
                       std::to_string(g_Loot != nullptr ? g_Loot->m_debugPrevQuantity : -1) + " coins");
}
inline void NoteDeath(ScriptObject*, ScriptObject* record)
{
    g_Events.push_back("EnemyDiedEvent " + Framework::Utf8(static_cast<EnemyDiedEvent*>(record)->get_enemyId()));
}

class EnemyTest : public hero_fixture::HeroTest
{
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        m_SavedLoot = LootManager::m_instance;
        m_SavedTables = LootManager::m_lootTables;
        m_SavedUniverse = Universe::instance;
        LootManager::m_instance = nullptr;
        LootManager::m_lootTables = nullptr;
        Universe::instance = nullptr;
        TobbinCamera::set_instance(nullptr);
        g_Events.clear();
        EventBus* bus = EventBus::get_instance();
        bus->AddListener<EnemyHitEvent>(EventBusHandler::Make(&NoteHit, nullptr));
        bus->AddListener<TobbinKilledEnemyEvent>(EventBusHandler::Make(&NoteKill, nullptr));
        bus->AddListener<EnemyDiedEvent>(EventBusHandler::Make(&NoteDeath, nullptr));
    }
    void TearDown() override
    {
        EventBus* bus = EventBus::get_instance();
        bus->RemoveListener<EnemyHitEvent>(EventBusHandler::Make(&NoteHit, nullptr));
        bus->RemoveListener<TobbinKilledEnemyEvent>(EventBusHandler::Make(&NoteKill, nullptr));
        bus->RemoveListener<EnemyDiedEvent>(EventBusHandler::Make(&NoteDeath, nullptr));
        g_Loot = nullptr;
        LootManager::m_instance = m_SavedLoot;
        LootManager::m_lootTables = m_SavedTables;
        Universe::instance = m_SavedUniverse;
        TobbinCamera::set_instance(nullptr);
        HeroTest::TearDown();
    }

    // The locator with the stat service, the loot manager and the running game clock.
    void MakeLevel(const std::string& stats = kStats)
    {
        RevazErevav::GameObject* services = Object("Services");
        services->AddComponent<ServiceLocator>();
        auto* service = Object("NpcStats")->AddComponent<NpcStatService>();
        service->m_defaultNpcStats = Text(stats);
        auto* registration = service->get_gameObject()->AddComponent<NpcStatServiceRegistration>();
        registration->RegisterService(ServiceLocator::get_Get());
        // The coin factory without denominations: drops count their coins and throw none.
        RevazErevav::GameObject* loot = Object("LootManager");
        loot->AddComponent<VaderFactory>();
        g_Loot = loot->AddComponent<LootManager>();
        g_Loot->m_lootJson = Text(kLoot);
        g_Loot->Init();
        StartClock();
    }

    // A camera rig, so enemies that always respawn come back.
    static void MakeCamera() { Object("GameCamera")->AddComponent<TobbinCamera>(); }

    // The game camera's rig over a view 16 x 9 around the origin, held still; the main camera is
    // found by its tag, so the tags must know "MainCamera".
    static TobbinCamera* MakeCameraRig()
    {
        RevazErevav::GameObject* eye = Object("Main Camera");
        eye->set_tag(Framework::Text("MainCamera"));
        eye->get_transform()->set_position(RevazErevav::Vector3(0.0f, 0.0f, -10.0f));
        auto* camera = eye->AddComponent<RevazErevav::Camera>();
        camera->set_orthographic(true);
        auto* rig = eye->AddComponent<TobbinCamera>();
        rig->set_enabled(false);
        rig->m_orthoGameplayCameras = ScriptNewArray<RevazErevav::Camera*>(1);
        (*rig->m_orthoGameplayCameras)[0] = camera;
        rig->m_halfWidth = 8.0f;
        rig->m_halfHeight = 4.5f;
        TobbinCamera::set_instance(rig);
        return rig;
    }

    // The level's active room, with these bounds.
    static SpeckRoom* MakeRoom(RevazErevav::Vector3 centre, RevazErevav::Vector3 size)
    {
        // Inactive, so neither builds anything at Awake.
        RevazErevav::GameObject* object = Object("Universe");
        object->SetActive(false);
        auto* universe = object->AddComponent<Universe>();
        auto* world = object->AddComponent<World>();
        RevazErevav::GameObject* roomObject = Object("Room");
        roomObject->SetActive(false);
        auto* room = roomObject->AddComponent<SpeckRoom>();
        room->set_bounds(RevazErevav::Bounds(centre, size));
        world->m_activeRoom = room;
        universe->m_frontWorld = world;
        Universe::instance = universe;
        return room;
    }

    static StateWorks::StateKit::Fsm* Machine()
    {
        using namespace StateWorks::StateKit;
        auto* machine = ScriptNew<Fsm>();
        machine->name = Framework::Text("movement");
        auto* events = ScriptNew<KitList<FsmEvent*>>();
        const char* names[] = {"idle", "getHit", "dead"};
        machine->states = ScriptNewArray<FsmState*>(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            auto* state = ScriptNew<FsmState>(machine);
            state->name = Framework::Text(names[i]);
            state->transitions = ScriptNewArray<FsmTransition*>(0);
            (*machine->states)[i] = state;
        }
        const std::pair<const char*, const char*> globals[] = {{"getHit", "getHit"}, {"death", "dead"}};
        machine->globalTransitions = ScriptNewArray<FsmTransition*>(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            auto* transition = ScriptNew<FsmTransition>();
            auto* stored = ScriptNew<FsmEvent>();
            stored->name = Framework::Text(globals[i].first);
            transition->fsmEvent = stored;
            transition->toState = Framework::Text(globals[i].second);
            (*machine->globalTransitions)[i] = transition;
            events->Add(ScriptNew<FsmEvent>(stored));
        }
        machine->events = KitListToArray(events);
        machine->startState = Framework::Text("idle");
        return machine;
    }

    // The enemy at (2, -0.5), not yet initialised; `withMachine` false leaves its movement
    // controller without one. `beforeWaking` sees the machine before its object wakes (and loads
    // its states' actions). `Kind` is the enemy's class, `Mover` its movement controller's.
    template <class Kind = Npc, class Mover = NPCRigidbodyMovementController>
    Kind* MakeEnemy(const char* name = "Beetle(Clone)", bool withMachine = true,
                    const std::function<void(StateWorks::StateKit::Fsm*)>& beforeWaking = {})
    {
        using RevazErevav::GameObject;
        GameObject* object = Object(name);
        object->get_transform()->set_position(RevazErevav::Vector3(2.0f, -0.5f, 0.0f));
        object->AddComponent<CharacterSfx>();
        object->AddComponent<NpcShowZiruvoZedezInEditor>();
        auto* npc = object->AddComponent<Kind>();
        npc->m_healthController = object->AddComponent<HealthController>();
        npc->combatController = object->AddComponent<BasicCombatController>();
        npc->m_characterVfx = object->AddComponent<CharacterVFX>();

        GameObject* art = Object("Art");
        art->get_transform()->SetParent(object->get_transform(), false);
        npc->animationController = art->AddComponent<CharacterAnimationController>();
        npc->animationController->m_characterAnimation = art->AddComponent<CvStubAnim>();

        GameObject* movement = Object("Movement");
        movement->set_layer(TobbinLayers::_enemyCharacterControllers);
        movement->get_transform()->SetParent(object->get_transform(), false);
        movement->SetActive(false);
        if (withMachine)
        {
            StateWorks::StateKit::Fsm* machine = Machine();
            if (beforeWaking)
                beforeWaking(machine);
            movement->AddComponent<StateWorks::StateKit::StateKitFSM>()->fsm = machine;
        }
        auto* controller = movement->AddComponent<Mover>();
        movement->SetActive(true);
        npc->m_movementController = controller;

        GameObject* box = Object("HitBox");
        box->get_transform()->SetParent(object->get_transform(), false);
        box->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        npc->m_hitBox = box->AddComponent<HitBox>();
        return npc;
    }

    static std::string State(Npc* npc)
    {
        return Framework::Utf8(npc->get_movementController()->get_movementFsm()->get_ActiveStateName());
    }

private:
    LootManager* m_SavedLoot = nullptr;
    LootTableDatabase* m_SavedTables = nullptr;
    Universe* m_SavedUniverse = nullptr;
};
}
