// A fixture for moving platforms and the objects that ride on them, over real physics: the
// fixed-step service with its phases first and last in each step (as in the game's data), the
// service locator, a hero box with its movement controller and hero component, and kinematic
// platforms. The hero's instance, the universe and the platforms' shared totals are put back.
#pragma once

#include <algorithm>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Time/FixedUpdateServiceRegistration.h"
#include "Game/World/Universe.h"
#include "Tests/Game/Characters/BodyScenes.h"
#include "Tests/Game/Time/ScriptOrder.h"

namespace platform_scenes
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using SE::GameObject;
using SE::Vector2;
using SE::Vector3;

class PlatformSceneTest : public body_scenes::BodySceneTest
{
protected:
    struct Hero
    {
        Tobbin* tobbin;
        TobbinMovementController* movement;
        RigidbodySkinnedBoxController* box;
    };

    void SetUp() override
    {
        BodySceneTest::SetUp();
        m_Saved = Saved{Tobbin::m_instance,
                        Universe::instance,
                        MovingPlatform::lastMovedFixedFrameCount,
                        MovingPlatform::m_totalTobbinMovementRequest,
                        MovingPlatform::m_totalTobbinMovementRequestQuantity};
        Tobbin::m_instance = nullptr;
        Universe::instance = nullptr;
        MovingPlatform::lastMovedFixedFrameCount = 0;
        MovingPlatform::m_totalTobbinMovementRequest = Vector2(0.0f, 0.0f);
        MovingPlatform::m_totalTobbinMovementRequestQuantity = 0;
        GameObject* services = Object("FixedUpdateService");
        services->AddComponent<EarlyFixedUpdateRunner>();
        services->AddComponent<LateFixedUpdateRunner>();
        services->AddComponent<FixedUpdateService>();
        auto* registration = services->AddComponent<FixedUpdateServiceRegistration>();
        registration->RegisterService(Object("Services")->AddComponent<ServiceLocator>());
    }
    void TearDown() override
    {
        BodySceneTest::TearDown();
        Tobbin::m_instance = m_Saved.hero;
        Universe::instance = m_Saved.universe;
        MovingPlatform::lastMovedFixedFrameCount = m_Saved.lastMoved;
        MovingPlatform::m_totalTobbinMovementRequest = m_Saved.total;
        MovingPlatform::m_totalTobbinMovementRequestQuantity = m_Saved.quantity;
    }

    // A 1 x 2 hero box standing (a skin above) at `bottom`, pressed down as gravity would.
    static Hero MakeHero(float x, float bottom)
    {
        GameObject* object = KinematicBody("Tobbin", x, bottom + 1.0f + 0.001f, 1.0f, 2.0f);
        auto* box = object->AddComponent<RigidbodySkinnedBoxController>();
        auto* movement = object->AddComponent<TobbinMovementController>();
        movement->m_characterController = box;
        auto* tobbin = object->AddComponent<Tobbin>();
        tobbin->m_tobbinMovementController = movement;
        box->set_velocity(Vector2(0.0f, -1.0f));
        return Hero{tobbin, movement, box};
    }

    // A kinematic platform with its top at `top`.
    template <class T = MovingPlatform>
    static T* MakePlatform(const char* name, float x, float top, float width, int32_t layer = 16,
                           float height = 1.0f)
    {
        GameObject* object = KinematicBody(name, x, top - height / 2.0f, width, height, layer);
        return object->AddComponent<T>();
    }

    static bool Carries(MovingPlatform* platform, ICharacter* character)
    {
        const auto& list = platform->get_charactersOnPlatform();
        return std::find(list.begin(), list.end(), character) != list.end();
    }

    static float X(SE::Component* component) { return component->get_transform()->get_position().x; }

private:
    // The phases run first and last in each fixed step, as in the game's data.
    level_frames::ScriptOrder m_Early{ScriptClassOf<EarlyFixedUpdateRunner>(), kEarlyFixedUpdateExecutionOrder};
    level_frames::ScriptOrder m_Late{ScriptClassOf<LateFixedUpdateRunner>(), kLateFixedUpdateExecutionOrder};
    struct Saved
    {
        Tobbin* hero;
        Universe* universe;
        int32_t lastMoved;
        Vector2 total;
        int32_t quantity;
    };
    // Static data, which the collector scans.
    static inline Saved m_Saved{};
};
}
