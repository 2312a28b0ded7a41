// The level scripts' animation and facing actions in machines from their readable data: a clip on
// every tagged object, the owner's clip waited for on the game clock, facing toward the hero (level
// counts as right), and the hero held in place at z 0.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Characters/Tobbin.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Runtime/core/tags/TagManager.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/FrontEnd/FrontEndMachines.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/KeptScriptObject.h"

namespace animation_scripting_tests
{
using namespace Corvane::Speck;
using FrontEndTests::ActiveState;
using FrontEndTests::AddMachine;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

std::vector<std::string> g_Plays;

// Art that notes the clips it plays; each clip lasts 1.5 s.
class ScriptedArt : public CvAnim
{
    SCRIPT_CLASS(ScriptedArt, CvAnim, kGameAssemblyName, "AnimationScriptingTests", "ScriptedArt")
public:
    void Play(ScriptString* clipName) override
    {
        g_Plays.push_back(Framework::Utf8(get_gameObject()->get_name()) + ":" + Framework::Utf8(clipName));
    }
    float GetLength(ScriptString*) override { return 1.5f; }

protected:
    Anim* get_anim() override { return nullptr; }
};

class AnimationScriptingTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        // The built-in tags ("Finish", "EditorOnly", ...), as a loaded player has them.
        TagManager::ResetDefaults();
        g_Plays.clear();
        m_SavedHero = Tobbin::m_instance;
    }
    void TearDown() override
    {
        LevelFramesTest::TearDown();
        TagManager::ResetDefaults();
        Tobbin::m_instance = m_SavedHero;
        g_Plays.clear();
    }

    StateWorks::StateKit::StateKitFSM* Script(GameObject* owner, const std::string& action)
    {
        const std::string source = R"({"name": "Act", "states": [{"name": "Run", "actions": [)" + action +
                                   R"(], "transitions": [{"event": "FINISHED", "to": "Done"}]},
            {"name": "Done", "actions": []}]})";
        return AddMachine(owner, source.c_str());
    }

    Tobbin* HeroAt(float x, float y)
    {
        GameObject* object = Object("Tobbin");
        object->SetActive(false);
        auto* hero = object->AddComponent<Tobbin>();
        Tobbin::m_instance = hero;
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        return hero;
    }

    KeptScriptObject<Tobbin> m_SavedHero;
};

TEST_F(AnimationScriptingTest, AClipPlaysOnEveryTaggedObjectInOneFrame)
{
    for (const char* name : {"A", "B", "C"})
    {
        GameObject* prop = Object(name);
        prop->set_tag(Framework::Text("Finish"));
        prop->AddComponent<ScriptedArt>();
    }
    Script(Object("Script"), R"({"type": "Corvane.Speck.AnimAction", "m_tagName": "Finish", "m_animName": "wave"})");
    RunFrame();
    std::vector<std::string> sorted = g_Plays;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"A:wave", "B:wave", "C:wave"}));
}

TEST_F(AnimationScriptingTest, TheOwnersClipIsWaitedForOnTheGameClock)
{
    Object("Gameplay")->AddComponent<GameplayManager>();
    GameObject* owner = Object("Villager");
    Object("Art")->AddComponent<ScriptedArt>()->get_transform()->set_parent(owner->get_transform());
    auto* machine = Script(owner, R"({"type": "Corvane.Speck.PlacementAnimAction", "m_animClipToPlay": "bow",
        "m_finishAtEnd": true})");
    RunFrames(44);
    EXPECT_EQ(g_Plays, std::vector<std::string>{"Art:bow"});
    EXPECT_EQ(ActiveState(machine), "Run");
    RunFrames(3);
    EXPECT_EQ(ActiveState(machine), "Done");
}

TEST_F(AnimationScriptingTest, FacingTheHeroTurnsRightWhenLevelAndTheFreezeHoldsAtZeroDepth)
{
    HeroAt(4.0f, 2.0f);
    GameObject* prop = Object("Sign");
    prop->set_tag(Framework::Text("Finish"));
    prop->get_transform()->set_position(Vector3(4.0f, 0.0f, 0.0f));
    prop->get_transform()->set_localScale(Vector3(-2.0f, 1.0f, 1.0f));
    Script(Object("Face"), R"({"type": "Corvane.Speck.FaceTobbinAction", "m_tagName": "Finish", "m_faceTobbin": true})");
    RunFrame();
    EXPECT_EQ(prop->get_transform()->get_localScale(), Vector3(2.0f, 1.0f, 1.0f));

    auto* freeze = Script(Object("Freeze"), R"({"type": "Corvane.Speck.FreezeTobbinPosition"})");
    RunFrame();
    Tobbin::m_instance->get_transform()->set_position(Vector3(9.0f, 9.0f, 3.0f));
    RunFrame();
    EXPECT_EQ(Tobbin::m_instance->get_transform()->get_position(), Vector3(4.0f, 2.0f, 0.0f));
    EXPECT_EQ(ActiveState(freeze), "Run") << "it holds until the state is left";
}
}

SCRIPT_MEMBERS(animation_scripting_tests::ScriptedArt) {}
