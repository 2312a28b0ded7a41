// A fixture for the hero's movement actions: a room of static boxes with real physics at fixed
// steps of 0.02 s (one per frame), the level's manager and clock, the hero (stats from a levels
// table, health, effects, a box controller on its body) with its movement controller and a movement
// machine written from its readable description and loaded as scene data, and buttons held
// through a registered input source that the button input merges each frame. Everything it
// changed is put back.
#pragma once

#include <string>
#include <vector>

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Characters/TobbinVfx.h"
#include "Game/Characters/actions/TobbinMovementAction.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/IInputSource.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "Game/World/World.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/TextAsset.h"
#include "Tests/Game/Characters/BodyScenes.h"
#include "Tools/MachineWriter/MachineWriter.h"

namespace hero_actions
{
using SerializedTools::Json;

// Three forms; abilities per form as the tests need them.
constexpr const char* kLevels = R"({
  "1": {"description": "block", "abilities": ["ledgeGrab", "punch"], "health": 3, "speed": 4},
  "2": {"description": "agile", "abilities": ["ledgeGrab", "weapon"], "health": 3, "speed": 5},
  "3": {"description": "bruiser", "abilities": ["grabBlock", "push"], "health": 5, "speed": 3}
})";

// The number by which a machine's description names the hero's movement controller (the bundled
// machine's reference to the controller on the hero's prefab becomes it).
inline constexpr int64_t kHeroMovementController = -1;

struct HeldButtons : Corvane::Speck::IInputSource
{
    Corvane::Speck::ButtonCode held = Corvane::Speck::ButtonCode::None;
    Corvane::Speck::ButtonCode GetButtons() override { return held; }
};

class HeroActionsTest : public body_scenes::BodySceneTest
{
protected:
    void SetUp() override
    {
        using Corvane::Speck::ButtonInput;
        BodySceneTest::SetUp();
        m_Saved = Saved{Corvane::Speck::Tobbin::m_instance, Corvane::Speck::Universe::instance,
                        ButtonInput::m_currentButtonCodes, ButtonInput::m_previousButtonCodes,
                        ButtonInput::m_lastFrameUpdated, ButtonInput::get_loadingState(),
                        Corvane::Speck::TobbinMovementAction::m_ledgeGrabAnchor.Get()};
        Corvane::Speck::Tobbin::m_instance = nullptr;
        ButtonInput::m_currentButtonCodes = Corvane::Speck::ButtonCode::None;
        ButtonInput::m_previousButtonCodes = Corvane::Speck::ButtonCode::None;
        ButtonInput::m_lastFrameUpdated = 0;
        ButtonInput::SetLoadingState(ButtonInput::LoadingState::Idle);
        ButtonInput::RegisterInputSource(&m_Buttons);
        MakeManager();
        Step();
    }

    void TearDown() override
    {
        using Corvane::Speck::ButtonInput;
        ButtonInput::UnregisterInputSource(&m_Buttons);
        BodySceneTest::TearDown();
        if (!m_Assets.empty())
            DeleteObjectsByInstanceID(m_Assets.data(), static_cast<int>(m_Assets.size()));
        Corvane::Speck::TobbinMovementAction::m_ledgeGrabAnchor = m_Saved.anchor;
        Corvane::Speck::Tobbin::m_instance = m_Saved.hero;
        Corvane::Speck::Universe::instance = m_Saved.universe;
        ButtonInput::m_currentButtonCodes = m_Saved.current;
        ButtonInput::m_previousButtonCodes = m_Saved.previous;
        ButtonInput::m_lastFrameUpdated = m_Saved.lastMerge;
        ButtonInput::SetLoadingState(m_Saved.loadingState);
    }

    void Hold(Corvane::Speck::ButtonCode buttons) { m_Buttons.held = buttons; }

    // The hero standing with its feet at (x, bottom), form `form`, its machine from `machine`.
    void MakeHero(const Json& machine, float x, float bottom, int32_t form = 2)
    {
        using namespace Corvane::Speck;
        RevazErevav::GameObject* body = KinematicBody("Tobbin", x, bottom + 1.0f + 0.001f, 1.0f, 2.0f);
        m_Box = body->AddComponent<RigidbodySkinnedBoxController>();
        auto* stats = body->AddComponent<TobbinStats>();
        stats->m_tobbinLevelsJson = Text(kLevels);
        stats->set_maxLevel(3);
        stats->set_level(form);
        auto* hero = body->AddComponent<Tobbin>();
        hero->m_tobbinStats = stats;
        hero->m_healthController = body->AddComponent<HealthController>();
        hero->m_characterVfx = body->AddComponent<TobbinVfx>();
        Tobbin::m_instance = hero;

        RevazErevav::GameObject* movement = Object("Movement");
        movement->get_transform()->SetParent(body->get_transform(), false);
        movement->SetActive(false);
        m_Machine = movement->AddComponent<StateWorks::StateKit::StateKitFSM>();
        m_Movement = movement->AddComponent<TobbinMovementController>();
        m_Machine->fsm = Build(machine, m_Movement);
        m_Movement->m_characterController = m_Box;
        movement->SetActive(true);
        hero->m_tobbinMovementController = m_Movement;
        m_Movement->set_facingRight(true);
        // As the hero's own start does: the first call sets the controller up, the second starts
        // the machine.
        m_Movement->Init();
        m_Movement->Init();
    }

    // The hero's art: a stub animation (no clips) on an inactive object, with a bone animation whose
    // one bone "hands" lies `handsHeight` above the hero's position.
    void GiveArt(float handsHeight)
    {
        using namespace Corvane::Speck;
        RevazErevav::GameObject* art = Object("Art");
        art->SetActive(false);
        art->get_transform()->SetParent(Tobbin::m_instance->get_transform(), false);
        auto* form = art->AddComponent<TobbinAnimationController>();
        form->characterAnimation = art->AddComponent<CvStubAnim>();
        auto* bones = art->AddComponent<ZiruvoZedez::BoneAnimation>();
        bones->mBoneSource = ScriptNewArray<ZiruvoZedez::AnimationBone*>(1);
        auto* hands = ScriptNew<ZiruvoZedez::AnimationBone>(bones, 0, 0, Framework::Text("hands"), art->get_transform(),
                                                            0, true, nullptr);
        hands->boneTransform.Get()->set_localPosition(RevazErevav::Vector3(0.0f, handsHeight, 0.0f));
        (*bones->mBoneSource)[0] = hands;
        Tobbin::m_instance->m_tobbinAnimationController = form;
    }

    // The level's active room, with these bounds.
    static void MakeRoom(RevazErevav::Vector3 centre, RevazErevav::Vector3 size)
    {
        using namespace Corvane::Speck;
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
    }

    std::string State() const { return Framework::Utf8(m_Machine->get_ActiveStateName()); }
    RevazErevav::Vector2 Position() const { return m_Box->get_position(); }
    // The hero's feet: the bottom of its 2-high box.
    float Feet() const { return m_Box->get_position().y - 1.0f; }

    template <class T>
    T* ActionOf(const char* stateName, int index = 0)
    {
        StateWorks::StateKit::FsmState* state = m_Machine->get_Fsm()->GetState(Framework::Text(stateName));
        return state != nullptr ? static_cast<T*>((*state->get_Actions())[index]) : nullptr;
    }

    // Frames until the machine is in the state, at most `limit`; false when it never got there.
    bool StepUntil(const char* stateName, int limit = 200)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (State() == stateName)
                return true;
            Step();
        }
        return State() == stateName;
    }

    Corvane::Speck::TobbinMovementController* m_Movement = nullptr;
    Corvane::Speck::RigidbodySkinnedBoxController* m_Box = nullptr;
    StateWorks::StateKit::StateKitFSM* m_Machine = nullptr;

private:
    RevazErevav::TextAsset* Text(const std::string& text)
    {
        ::TextAsset* asset = CreateObjectOfType<::TextAsset>();
        asset->SetScript(text);
        m_Assets.push_back(asset->GetInstanceID());
        return static_cast<RevazErevav::TextAsset*>(GetScriptingWrapper(asset));
    }

protected:
    // A machine from its description; the id kHeroMovementController names `movement`.
    static StateWorks::StateKit::Fsm* Build(const Json& description,
                                            Corvane::Speck::TobbinMovementController* movement)
    {
        std::string error;
        ScriptObject* machine = MachineWriter::BuildMachine(
            description,
            [movement](int64_t id, ScriptClass*, std::string& reason) -> ScriptObject* {
                if (id == kHeroMovementController)
                    return movement;
                ::Object* object = FindObjectInMap(static_cast<InstanceID>(id));
                if (object == nullptr)
                    reason = "no object " + std::to_string(id);
                return object != nullptr ? GetScriptingWrapper(object) : nullptr;
            },
            error);
        EXPECT_EQ(error, "");
        return static_cast<StateWorks::StateKit::Fsm*>(machine);
    }

private:
    struct Saved
    {
        Corvane::Speck::Tobbin* hero;
        Corvane::Speck::Universe* universe;
        Corvane::Speck::ButtonCode current;
        Corvane::Speck::ButtonCode previous;
        int32_t lastMerge;
        Corvane::Speck::ButtonInput::LoadingState loadingState;
        RevazErevav::Transform* anchor;
    };
    // Static data, which the collector scans.
    static inline Saved m_Saved{};
    HeldButtons m_Buttons;
    std::vector<InstanceID> m_Assets;
};
}
