// Crush detection: a box detector half its controller's size killing its character when a kinematic
// crusher of a crushing layer reaches into it, and the hero's detector's rays across its own box.
#include <string>

#include "Game/Characters/BaseCharacter.h"
#include "Game/Characters/controllers/BoxCrushedDetector.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Characters/controllers/RigidbodySphereController.h"
#include "Game/Characters/controllers/SphereCrushedDetector.h"
#include "Game/Characters/controllers/TobbinCrushedDetector.h"
#include "Tests/Game/Characters/BodyScenes.h"
#include "Tests/Support/ScriptExceptionText.h"

namespace crush_detection_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::BoxCrushedDetector;
using Corvane::Speck::RigidbodySkinnedBoxController;
using Corvane::Speck::TobbinCrushedDetector;
using SE::Vector3;

// A character that counts the deaths it is asked to start.
class CountedDeaths : public Corvane::Speck::BaseCharacter
{
    SCRIPT_CLASS(CountedDeaths, Corvane::Speck::BaseCharacter, kGameAssemblyName, "CrushDetectionTests",
                 "CountedDeaths")
public:
    // These getters hand back null, so the character has no movement, health or hit box behind it,
    // and a death can show only as a count.
    Corvane::Speck::MovementController* get_movementController() override { return nullptr; }
    Corvane::Speck::CharacterSheet* get_characterSheet() override { return nullptr; }
    Corvane::Speck::HealthController* get_healthController() override { return nullptr; }
    Corvane::Speck::HitBox* get_hitBox() override { return nullptr; }
    Corvane::Speck::CharacterVFX* get_characterVfx() override { return nullptr; }
    Corvane::Speck::Anim* get_characterAnimation() override { return nullptr; }
    void TakeDamage(Corvane::Speck::IDoodad*, float) override {}
    // Counting leaves the character in no dead state, so a second call adds up like the first. The
    // tests tell one started death from repeated ones by this number.
    void StartDeath() override { ++deaths; }
    void DeathComplete() override {}
    void Exit() override {}
    int32_t deaths = 0;
};

class CrushDetectionTest : public body_scenes::BodySceneTest
{
protected:
    // A 1 x 2 character at (0, 1) with its box controller, its detector on a child.
    void MakeCharacter()
    {
        SE::GameObject* object = KinematicBody("Enemy", 0.0f, 1.0f, 1.0f, 2.0f);
        m_character = object->AddComponent<CountedDeaths>();
        m_controller = object->AddComponent<RigidbodySkinnedBoxController>();
        // The child starts as 1 x 1 on layer 0, neither of which it should keep: the first test
        // expects the detector to replace both with values taken from the controller.
        SE::GameObject* child = KinematicBody("Detector", 0.0f, 1.0f, 1.0f, 1.0f, 0);
        // Passing true keeps the world position, so the child stays centred on the character at
        // (0, 1) instead of moving by its parent's offset.
        child->get_transform()->SetParent(object->get_transform(), true);
        child->GetComponent<SE::BoxCollider>()->set_isTrigger(true);
        m_detector = child->AddComponent<BoxCrushedDetector>();
        // The controller has to be set before the first Step, because the detector's Start raises
        // without one.
        m_detector->m_boxController = m_controller;
    }

    CountedDeaths* m_character = nullptr;
    RigidbodySkinnedBoxController* m_controller = nullptr;
    BoxCrushedDetector* m_detector = nullptr;
};

TEST_F(CrushDetectionTest, TheInnerBoxIsHalfTheControllersAndOnlyCrushingLayersReachingItKill)
{
    MakeCharacter();
    SE::GameObject* crusher = KinematicBody("Crusher", 5.0f, 1.0f, 1.0f, 1.0f, 16);
    SE::GameObject* harmless = KinematicBody("Harmless", -5.0f, 1.0f, 1.0f, 1.0f, 9);
    Step(2);
    EXPECT_EQ(m_detector->get_gameObject()->get_layer(), 20) << "the controller's layer";
    // Half of the 1 x 2 controller gives 0.5 x 1. The inner box therefore spans x -0.25 to 0.25,
    // while the controller spans -0.5 to 0.5.
    EXPECT_EQ(m_detector->get_gameObject()->GetComponent<SE::BoxCollider>()->get_size(), Vector3(0.5f, 1.0f, 255.0f));
    EXPECT_NEAR(m_detector->m_radius, 0.245f, 1e-6f);

    // Into the controller's box only (its right quarter), then into the inner box.
    crusher->get_transform()->set_position(Vector3(0.95f, 1.0f, 0.0f));
    // The crusher's left face is now at 0.95 - 0.5 = 0.45: inside the controller's edge at 0.5 but
    // 0.2 short of the inner box's edge at 0.25.
    Step(3);
    EXPECT_EQ(m_character->deaths, 0);
    // This box covers the whole inner box, so its layer is all that keeps it from killing. The
    // crusher stays at 0.95 meanwhile.
    harmless->get_transform()->set_position(Vector3(0.0f, 1.0f, 0.0f));
    Step(3);
    EXPECT_EQ(m_character->deaths, 0) << "layer 9 never crushes";
    // The left face moves to 0.6 - 0.5 = 0.1, which is 0.15 past the inner box's edge at 0.25.
    crusher->get_transform()->set_position(Vector3(0.6f, 1.0f, 0.0f));
    Step(3);
    EXPECT_GT(m_character->deaths, 1) << "every stay contact starts the death again";
}

// A box detector placed without its controller raises the null-reference error at its start and at
// each fixed step, instead of reading through no controller.
TEST_F(CrushDetectionTest, ABoxDetectorWithoutItsControllerRaisesTheNullReferenceError)
{
    const std::string nullReference = "System.NullReferenceException: Object reference not set to an instance of an object";
    SE::GameObject* object = KinematicBody("Loose", 0.0f, 1.0f, 1.0f, 1.0f, 0);
    // An inactive object gets no Start or FixedUpdate from the engine, so the calls below are the
    // ones that raise, and each can be checked by itself.
    object->SetActive(false);
    auto* detector = object->AddComponent<BoxCrushedDetector>();
    EXPECT_EQ(RaisedBy([&] { detector->Start(); }), nullReference);
    EXPECT_EQ(RaisedBy([&] { detector->FixedUpdate(); }), nullReference);
    detector->Update() /* nothing sized without the inner box */;
}

TEST_F(CrushDetectionTest, ASphereDetectorFollowsItsControllersRadiusInTheNextFrame)
{
    SE::GameObject* ball = Object("Ball");
    ball->AddComponent<SE::SphereCollider>()->set_radius(0.5f);
    ball->AddComponent<SE::Rigidbody>()->set_isKinematic(true);
    auto* controller = ball->AddComponent<Corvane::Speck::RigidbodySphereController>();
    SE::GameObject* inner = Object("Inner");
    inner->AddComponent<SE::SphereCollider>()->set_isTrigger(true);
    inner->AddComponent<SE::Rigidbody>();
    auto* detector = inner->AddComponent<Corvane::Speck::SphereCrushedDetector>();
    detector->m_sphereController = controller;
    Step(2);
    // The controller's sphere has radius 0.5, and the detector takes half of it.
    EXPECT_EQ(inner->GetComponent<SE::SphereCollider>()->get_radius(), 0.25f);
    EXPECT_TRUE(inner->GetComponent<SE::Rigidbody>()->get_isKinematic());
    // The width is a diameter: 1.2 gives radius 0.6 and a detector of 0.3. Halving a float is
    // exact, so the check below can compare without a tolerance.
    controller->set_width(1.2f);
    Step();
    EXPECT_EQ(inner->GetComponent<SE::SphereCollider>()->get_radius(), 0.3f);
}

TEST_F(CrushDetectionTest, TheHerosDetectorCrushesWhenAFaceIsNearerThanItsThreshold)
{
    const struct
    {
        // Measured from the left edge at x -0.5: 0.7 puts the face at 0.2. The wall is 2 wide, so
        // its centre lies 1 further right, at 1.2.
        float faceFromLeft;
        bool crushed;
    } cases[] = {{0.7f, true}, {0.8f, false}};
    for (const auto& c : cases)
    {
        SE::GameObject* hero = KinematicBody("Hero", 0.0f, 1.0f, 1.0f, 2.0f);
        auto* character = hero->AddComponent<CountedDeaths>();
        hero->AddComponent<RigidbodySkinnedBoxController>();
        auto* detector = hero->AddComponent<TobbinCrushedDetector>();
        detector->m_baseCharacter = character;
        detector->m_scale = 0.5f;
        // A wall entering from the right, its face this far from the box's left edge.
        StaticBox("Wall", -0.5f + c.faceFromLeft + 1.0f, 1.0f, 2.0f, 0.5f);
        Step();
        EXPECT_EQ(detector->RaycastCheck(), c.crushed) << c.faceFromLeft;
        detector->CheckForCrush();
        // The count also covers the Step and the bare RaycastCheck above, so exactly 1 shows that
        // neither of them started a death of its own.
        EXPECT_EQ(character->deaths, c.crushed ? 1 : 0);
        // The hero and wall of this pass must go before the next pass, or the old wall at 0.7
        // would still stand in the new hero's box. The pointers above are dead after this.
        FrameworkTests::DestroyFrameworkObjects();
    }
}
}

SCRIPT_MEMBERS(crush_detection_tests::CountedDeaths)
{
    SCRIPT_FIELD(deaths);
}
