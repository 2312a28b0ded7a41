// A level for the loot's tests: the progress services (the inventory counts what is picked up), a
// running game clock, real physics with gravity and fixed steps of 0.02 s (one per frame), a hero
// with a box collider that the test moves by hand, and the prefabs of a coin and of a dropped item
// (inactive scene objects the pool copies). Frames are one fixed step each.
#pragma once

#include "Game/Loot/CollectableLoot.h"
#include "Game/Loot/TobbinDetector.h"
#include "Game/Loot/VaderFactory.h"
#include "Game/Loot/VaderLoot.h"
#include "Game/Loot/VaderLootValues.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/World/LootManager.h"
#include "Game/World/LootTableDatabase.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/TextAsset.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Progress/ProgressFixture.h"

namespace loot_fixture
{
using namespace Corvane::Speck;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

constexpr double kStep = 0.02;

class LootTest : public progress_tests::ProgressTest
{
protected:
    void SetUp() override
    {
        m_PreviousPhysics = GetManagerFromContext(kPhysicsManagerSlot);
        m_Physics = CreateObjectOfType<PhysicsManager>(kMemManager);
        SetManagerInContext(kPhysicsManagerSlot, m_Physics);
        m_Physics->AwakeFromLoad(kAwakeDefault);
        m_PreviousGravity = RevazErevav::Physics::get_gravity();
        RevazErevav::Physics::set_gravity(Vector3(0.0f, -9.81f, 0.0f));
        ProgressTest::SetUp();
        m_Time->SetFixedTimestep(static_cast<float>(kStep));
        m_SavedManager = LootManager::m_instance;
        m_SavedTables = LootManager::m_lootTables;
        m_SavedChest = VaderLoot::m_lootChestTarget;
        m_SavedHudCamera = VaderLoot::m_hudCamera;
        LootManager::m_instance = nullptr;
        LootManager::m_lootTables = nullptr;
        MakeServices();
        MakeManager();
        Step();
    }
    void TearDown() override
    {
        ProgressTest::TearDown();
        if (!m_Assets.empty())
            DeleteObjectsByInstanceID(m_Assets.data(), static_cast<int>(m_Assets.size()));
        m_Assets.clear();
        LootManager::m_instance = m_SavedManager;
        LootManager::m_lootTables = m_SavedTables;
        VaderLoot::m_lootChestTarget = m_SavedChest;
        VaderLoot::m_hudCamera = m_SavedHudCamera;
        RevazErevav::Physics::set_gravity(m_PreviousGravity);
        SetManagerInContext(kPhysicsManagerSlot, m_PreviousPhysics);
        DestroySingleObject(m_Physics);
    }

    void Step(int count = 1) { RunFrames(count, kStep); }
    // Steps until the game clock has moved `seconds` on.
    void StepFor(float seconds)
    {
        const float until = GameTime::get_gameTime() + seconds - 0.001f;
        while (GameTime::get_gameTime() < until)
            Step();
    }

    RevazErevav::TextAsset* Text(const std::string& text)
    {
        ::TextAsset* asset = CreateObjectOfType<::TextAsset>();
        asset->SetScript(text);
        m_Assets.push_back(asset->GetInstanceID());
        return static_cast<RevazErevav::TextAsset*>(GetScriptingWrapper(asset));
    }

    // A static terrain box of the size centred at (x, y).
    static RevazErevav::BoxCollider* Floor(float x, float y, float width, float height)
    {
        RevazErevav::GameObject* object = Object("Floor");
        object->set_layer(TobbinLayers::_terrain);
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        auto* box = object->AddComponent<RevazErevav::BoxCollider>();
        box->set_size(Vector3(width, height, 1.0f));
        return box;
    }

    // The hero: a kinematic 1 x 1 box far from the loot until the test moves it.
    Tobbin* Hero()
    {
        Tobbin* hero = MakeHero(3.0f, 3.0f);
        RevazErevav::GameObject* object = hero->get_gameObject();
        object->set_layer(TobbinLayers::_friendlyCharacterControllers);
        object->get_transform()->set_position(Vector3(100.0f, 100.0f, 0.0f));
        object->AddComponent<RevazErevav::BoxCollider>();
        auto* body = object->AddComponent<RevazErevav::Rigidbody>();
        body->set_isKinematic(true);
        return hero;
    }

    // A loot body: a sphere of radius 0.25 with a body and a trigger child of radius 0.5 carrying
    // the hero detector; inactive, so that it stays a prefab.
    template <class L>
    static L* LootPrefab(const char* name)
    {
        RevazErevav::GameObject* object = Object(name);
        object->SetActive(false);
        object->AddComponent<RevazErevav::SphereCollider>()->set_radius(0.25f);
        auto* body = object->AddComponent<RevazErevav::Rigidbody>();
        body->set_freezeRotation(true);
        RevazErevav::GameObject* detector = Object("Detector");
        detector->get_transform()->SetParent(object->get_transform(), false);
        detector->set_layer(TobbinLayers::_loot);
        auto* sphere = detector->AddComponent<RevazErevav::SphereCollider>();
        sphere->set_radius(0.5f);
        sphere->set_isTrigger(true);
        detector->AddComponent<TobbinDetector>();
        return object->AddComponent<L>();
    }

    // A coin prefab of the value.
    static VaderLoot* Coin(int32_t value)
    {
        VaderLoot* coin = LootPrefab<VaderLoot>(("Coin" + std::to_string(value)).c_str());
        coin->coinValue = value;
        return coin;
    }

    // The loot manager with its coin factory (one coin prefab per value) and the item prefab,
    // registered over the tables.
    LootManager* Manager(const std::string& tables, std::initializer_list<int32_t> values)
    {
        RevazErevav::GameObject* object = Object("LootManager");
        auto* factory = object->AddComponent<VaderFactory>();
        factory->m_vaderLootPrefabs = ScriptNewArray<VaderLootValues*>(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (int32_t value : values)
        {
            auto* denomination = ScriptNew<VaderLootValues>();
            denomination->coinValue = value;
            denomination->vaderLootPrefabs = ScriptNewArray<VaderLoot*>(1);
            (*denomination->vaderLootPrefabs)[0] = Coin(value);
            (*factory->m_vaderLootPrefabs)[i++] = denomination;
        }
        factory->Awake();
        auto* manager = object->AddComponent<LootManager>();
        manager->m_lootJson = Text(tables);
        manager->m_collectableLootPrefab = LootPrefab<CollectableLoot>("ItemPrefab");
        manager->Init();
        return manager;
    }

    // The coins now out of the pool and not yet collected or shrinking.
    static std::vector<VaderLoot*> CoinsOut()
    {
        std::vector<VaderLoot*> out;
        for (VaderLoot* coin : *RevazErevav::Object::FindObjectsOfType<VaderLoot>())
            if (coin->get_gameObject()->get_activeInHierarchy() && !PrefabPool::IsInPool(coin))
                out.push_back(coin);
        return out;
    }

private:
    ::Object* m_PreviousPhysics = nullptr;
    PhysicsManager* m_Physics = nullptr;
    Vector3 m_PreviousGravity{};
    std::vector<InstanceID> m_Assets;
    // Static data, which the collector scans (the fixture lives in memory it does not).
    static inline LootManager* m_SavedManager = nullptr;
    static inline LootTableDatabase* m_SavedTables = nullptr;
    static inline RevazErevav::Transform* m_SavedChest = nullptr;
    static inline RevazErevav::Camera* m_SavedHudCamera = nullptr;
};
}
