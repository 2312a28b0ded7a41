// A hero for the characters' tests: an object with the stats (a levels table written as a text
// asset), health and the hero component, optional form controllers with hit boxes, the service
// locator the hero needs to bind and the level's manager, so the game clock runs. The hero's
// cached instance and the assets made here are put back after each test.
#pragma once

#include <string>

#include "Game/Characters/HealthController.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Physics/TobbinLayers.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/TextAsset.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"

namespace hero_fixture
{
// Three forms: 1 and 2 with health 3, the third 3 high; only the second can wall-jump.
constexpr const char* kLevels = R"({
  "1": {"description": "small", "abilities": ["run"], "health": 3, "speed": 4},
  "2": {"description": "middle", "abilities": ["run", "wallJump"], "health": 3, "speed": 5, "unknown": 1},
  "3": {"description": "big", "health": 5}
})";

class HeroTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        m_Physics->AwakeFromLoad(kAwakeDefault);
        m_SavedHero = Corvane::Speck::Tobbin::m_instance;
        Corvane::Speck::Tobbin::m_instance = nullptr;
    }

    void TearDown() override
    {
        if (!m_Assets.empty())
            DeleteObjectsByInstanceID(m_Assets.data(), static_cast<int>(m_Assets.size()));
        Corvane::Speck::Tobbin::m_instance = m_SavedHero;
        LevelFramesTest::TearDown();
    }

    RevazErevav::TextAsset* Text(const std::string& text)
    {
        ::TextAsset* asset = CreateObjectOfType<::TextAsset>();
        asset->SetScript(text);
        m_Assets.push_back(asset->GetInstanceID());
        return static_cast<RevazErevav::TextAsset*>(GetScriptingWrapper(asset));
    }

    // The hero, not yet bound; forms of the given heights (radius 0.4), each with a hit box.
    Corvane::Speck::Tobbin* MakeHero(std::initializer_list<float> formHeights = {},
                                     const std::string& levels = kLevels)
    {
        using namespace Corvane::Speck;
        Object("Services")->AddComponent<ServiceLocator>();
        RevazErevav::GameObject* object = Object("Tobbin");
        object->set_layer(TobbinLayers::_friendlyCharacterControllers);
        auto* stats = object->AddComponent<TobbinStats>();
        stats->m_tobbinLevelsJson = Text(levels);
        auto* hero = object->AddComponent<Tobbin>();
        hero->m_tobbinStats = stats;
        hero->m_healthController = object->AddComponent<HealthController>();
        hero->offset = Object("offset")->get_transform();
        hero->offset->SetParent(object->get_transform(), false);
        hero->m_tobbinAnimControllers = ScriptNewArray<TobbinAnimationController*>(static_cast<int32_t>(formHeights.size()));
        int32_t i = 0;
        for (float height : formHeights)
        {
            RevazErevav::GameObject* formObject = Object(("Form" + std::to_string(i + 1)).c_str());
            formObject->get_transform()->SetParent(object->get_transform(), false);
            auto* form = formObject->AddComponent<TobbinAnimationController>();
            form->m_controllerHeight = height;
            form->m_controllerRadius = 0.4f;
            form->m_feetCollider = formObject->AddComponent<RevazErevav::BoxCollider>();
            RevazErevav::GameObject* boxObject = Object("HitBox");
            boxObject->get_transform()->SetParent(formObject->get_transform(), false);
            boxObject->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
            form->m_hitBox = boxObject->AddComponent<HitBox>();
            (*hero->m_tobbinAnimControllers)[i++] = form;
        }
        return hero;
    }

    // The level's manager started, so the game clock runs.
    void StartClock()
    {
        MakeManager();
        RunFrame();
    }

    static void Pause(bool paused)
    {
        EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(paused, false));
    }

private:
    ScopedManager<PhysicsManager> m_Physics{kPhysicsManagerSlot};
    // Static data, which the collector scans (the fixture lives in memory it does not).
    static inline Corvane::Speck::Tobbin* m_SavedHero = nullptr;
    std::vector<InstanceID> m_Assets;
};
}
