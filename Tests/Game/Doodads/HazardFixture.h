// A fixture for the level's hazards: the hero fixture's level frame, the hero with a 1 x 2 box
// controller on real physics, and a still game camera whose view runs 8 units each side of x and 4.5
// above and below y of its position, put in place of the cached rig for the test, over a recording
// graphics device.
#pragma once

#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/World/TobbinCamera.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Runtime/core/tags/TagManager.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace hazard_fixture
{
class HazardTest : public hero_fixture::HeroTest
{
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        TagManager::ResetDefaults();
        s_SavedRig = Corvane::Speck::TobbinCamera::get_instance();
    }
    void TearDown() override
    {
        HeroTest::TearDown();
        Corvane::Speck::TobbinCamera::set_instance(s_SavedRig);
        TagManager::ResetDefaults();
    }

    // The hero, cached, with his box controller's bottom at `bottom` and his status effects.
    Corvane::Speck::RigidbodySkinnedBoxController* StartHero(float x, float bottom,
                                                             const std::string& levels = hero_fixture::kLevels)
    {
        using namespace Corvane::Speck;
        Tobbin* hero = MakeHero({}, levels);
        Tobbin::m_instance = hero;
        hero->m_statusEffectController = ScriptNew<StatusEffectController>();
        RigidbodySkinnedBoxController* box = MakeBox(hero->get_gameObject(), x, bottom);
        hero->m_tobbinMovementController = hero->get_gameObject()->AddComponent<TobbinMovementController>();
        hero->m_tobbinMovementController->m_characterController = box;
        // An empty movement machine takes the events the movement sends it.
        hero->m_tobbinMovementController->set_movementFsm(
            hero->get_gameObject()->AddComponent<StateWorks::StateKit::StateKitFSM>());
        return box;
    }

    // A 1 x 2 box controller on a kinematic body, its bottom at `bottom`.
    static Corvane::Speck::RigidbodySkinnedBoxController* MakeBox(RevazErevav::GameObject* object, float x,
                                                                  float bottom)
    {
        object->get_transform()->set_position(RevazErevav::Vector3(x, bottom + 1.0f, 0.0f));
        object->AddComponent<RevazErevav::BoxCollider>()->set_size(RevazErevav::Vector3(1.0f, 2.0f, 1.0f));
        auto* body = object->AddComponent<RevazErevav::Rigidbody>();
        body->set_useGravity(false);
        body->set_isKinematic(true);
        return object->AddComponent<Corvane::Speck::RigidbodySkinnedBoxController>();
    }

    Corvane::Speck::TobbinCamera* MakeCamera(RevazErevav::Vector3 at)
    {
        using namespace Corvane::Speck;
        RevazErevav::GameObject* eye = Object("Main Camera");
        eye->set_tag(Framework::Text("MainCamera"));
        eye->get_transform()->set_position(at);
        auto* camera = eye->AddComponent<RevazErevav::Camera>();
        auto* rig = eye->AddComponent<TobbinCamera>();
        rig->set_enabled(false);
        rig->m_orthoGameplayCameras = ScriptNewArray<RevazErevav::Camera*>(1);
        (*rig->m_orthoGameplayCameras)[0] = camera;
        rig->m_halfWidth = 8.0f;
        rig->m_halfHeight = 4.5f;
        TobbinCamera::set_instance(rig);
        return rig;
    }

private:
    // The camera renders in every frame.
    ScopedRecordingGfxDevice m_Device;
    // Static data, which the collector scans.
    static inline Corvane::Speck::TobbinCamera* s_SavedRig = nullptr;
};
}
