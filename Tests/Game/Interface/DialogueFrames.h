// The dialogue's frame for tests: the level's frames with the engine's screen, a dialogue box
// prefab made in code (portraits "Mole" and "Ghost", a speaker's name, the line typed a letter a
// frame, sliding in over 30 frames), the manager over a dialogue file, an asleep hero whose movement
// controller only counts its input locks, and the Ok button held through a test pad. The hero's
// instance and the text assets are put back and destroyed when the test ends.
#pragma once

#include <string>
#include <vector>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRITxt.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Interface/DialogueBox.h"
#include "Game/Interface/DialogueDatabase.h"
#include "Game/Interface/DialogueManager.h"
#include "Game/Interface/PortraitSelector.h"
#include "Game/Interface/TypewriterSpriteText.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/TextAsset.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Input/HeldButtons.h"
#include "Tests/Game/Interface/HudFrames.h"

namespace dialogue_frames
{
class DialogueFramesTest : public hud_frames::HudFramesTest
{
protected:
    using ButtonCode = Corvane::Speck::ButtonCode;
    using DialogueBox = Corvane::Speck::DialogueBox;

    void SetUp() override
    {
        HudFramesTest::SetUp();
        m_SavedHero = Corvane::Speck::Tobbin::m_instance;
    }

    void TearDown() override
    {
        HudFramesTest::TearDown();
        if (!m_Assets.empty())
            DeleteObjectsByInstanceID(m_Assets.data(), static_cast<int>(m_Assets.size()));
        m_Assets.clear();
        Corvane::Speck::Tobbin::m_instance = m_SavedHero;
    }

    RevazErevav::TextAsset* Text(const std::string& text)
    {
        ::TextAsset* asset = CreateObjectOfType<::TextAsset>();
        asset->SetScript(text);
        m_Assets.push_back(asset->GetInstanceID());
        return static_cast<RevazErevav::TextAsset*>(GetScriptingWrapper(asset));
    }

    static RevazErevav::GameObject* Child(RevazErevav::GameObject* parent, const char* name)
    {
        RevazErevav::GameObject* object = Object(name);
        object->get_transform()->SetParent(parent->get_transform(), false);
        return object;
    }

    static CvUITxt* Label(RevazErevav::GameObject* object)
    {
        object->AddComponent<UILabel>()->set_enabled(false);
        return object->AddComponent<CvRIRITxt>();
    }

    // The box's prefab, kept inactive: its offset part holds the portraits ("Mole", "Ghost") with
    // the speaker's name label, the line typed a letter a frame, the next-line prompt and the touch
    // band's collider; it slides between In and Out.
    DialogueBox* BoxPrefab()
    {
        using namespace Corvane::Speck;
        RevazErevav::GameObject* root = Object("DialogueBox");
        root->SetActive(false);
        RevazErevav::GameObject* offset = Child(root, "Offset");
        RevazErevav::GameObject* portraits = Child(offset, "Portraits");
        Child(portraits, "Mole");
        Child(portraits, "Ghost");
        auto* selector = portraits->AddComponent<PortraitSelector>();
        selector->m_nameLabel = Label(Child(offset, "Name"));
        RevazErevav::GameObject* speech = Child(offset, "Speech");
        CvUITxt* line = Label(speech);
        auto* typing = speech->AddComponent<TypewriterSpriteText>();
        typing->spriteText = line;
        RevazErevav::GameObject* in = Child(root, "In");
        RevazErevav::GameObject* out = Child(root, "Out");
        out->get_transform()->set_localPosition(RevazErevav::Vector3{0.0f, -500.0f, 0.0f});
        auto* box = root->AddComponent<DialogueBox>();
        box->m_portraitSelector = selector;
        box->speechText = typing;
        box->offsetGameObject = offset;
        box->inTransform = in->get_transform();
        box->outTransform = out->get_transform();
        box->m_nextLinePrompt = Child(offset, "NextLinePrompt");
        box->m_advanceTouchArea = Child(offset, "AdvanceTouch")->AddComponent<RevazErevav::BoxCollider>();
        return box;
    }

    // The manager with its database read from `dialogue`, awake.
    DialogueManager* Manager(DialogueBox* prefab, const std::string& dialogue)
    {
        RevazErevav::GameObject* object = Object("DialogueManager");
        object->SetActive(false);
        object->AddComponent<DialogueDatabase>()->m_dialogueJSON = Text(dialogue);
        auto* manager = object->AddComponent<DialogueManager>();
        manager->m_dialogueBoxPrefab = prefab;
        object->SetActive(true);
        return manager;
    }

    // The hero, asleep: only his movement controller's input locks are read.
    static Corvane::Speck::TobbinMovementController* Hero()
    {
        using namespace Corvane::Speck;
        RevazErevav::GameObject* object = Object("Tobbin");
        object->SetActive(false);
        auto* hero = object->AddComponent<Tobbin>();
        auto* movement = object->AddComponent<TobbinMovementController>();
        movement->m_deactivateInputIds = ScriptNew<TobbinMovementController::InputIds>();
        hero->m_tobbinMovementController = movement;
        Tobbin::m_instance = hero;
        return movement;
    }

    void Frame(ButtonCode held = ButtonCode::None)
    {
        m_Buttons.pad.held = held;
        RunFrame();
    }
    // Ok goes down in one frame and up in the next.
    void PressOk()
    {
        Frame(ButtonCode::Ok);
        Frame();
    }

    // Frames until the box stands in place (it slides in for a second of real time), so Ok can pass
    // a line; the number of frames run.
    int UntilTheBoxStands(DialogueManager* manager)
    {
        int frames = 0;
        while (!manager->m_dialogueBox->get_standsInPlace() && frames < 90)
        {
            Frame();
            ++frames;
        }
        EXPECT_TRUE(manager->m_dialogueBox->get_standsInPlace()) << "the box still slides after 3 s";
        return frames;
    }

    static std::string Shown(DialogueManager* manager)
    {
        return Framework::Utf8(manager->m_dialogueBox->speechText->spriteText->get_text());
    }

    input_tests::ScopedHeldButtons m_Buttons;

private:
    std::vector<InstanceID> m_Assets;
    // Static data, which the collector scans (the fixture lives in memory it does not).
    static inline Corvane::Speck::Tobbin* m_SavedHero = nullptr;
};
}
