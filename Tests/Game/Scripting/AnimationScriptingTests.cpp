// The level scripts' animation and facing actions in machines from their readable data: a clip on
// every tagged object (and what is said when a tag, clip or target is missing), a clip queued on
// the hero only when his art has it, the owner's clip waited for on the game clock (editor
// stand-ins removed, destroyed art looked for again), facing left, right or toward the hero (level
// counts as right), the owner's art turned toward him, and the hero held in place at z 0.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Runtime/core/tags/TagManager.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/FrontEnd/FrontEndMachines.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/KeptScriptObject.h"

namespace animation_scripting_tests
{
using namespace Corvane::Speck;
using FrontEndTests::ActiveState;
using FrontEndTests::AddMachine;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Shared by the art in a test, in the order of the calls: Play adds "object:clip" and Queue adds
// "queued:clip". It is a global because the art is made by the engine's AddComponent and has no
// link back to the fixture, so SetUp and TearDown both empty it.
std::vector<std::string> g_Plays;

// Art that notes the clips it plays; each clip lasts 1.5 s.
class ScriptedArt : public CvAnim
{
    SCRIPT_CLASS(ScriptedArt, CvAnim, kGameAssemblyName, "AnimationScriptingTests", "ScriptedArt")
public:
    // The entry starts with the name of the object that carries the art, so a test can tell which
    // of several arts played: art on "B" given "wave" adds "B:wave".
    void Play(ScriptString* clipName) override
    {
        g_Plays.push_back(Framework::Utf8(get_gameObject()->get_name()) + ":" + Framework::Utf8(clipName));
    }
    // The length is the same for whatever clip is named, even one HasClip denies such as "bow". At
    // the fixture's 30 frames a second 1.5 s is 45 frames, which is where the frame counts 44 and
    // 47 in the tests below come from.
    float GetLength(ScriptString*) override { return 1.5f; }
    // Marked apart from Play so that a test fails if the clip is started at once instead of
    // queued. The object's name is left out, since a single art is queued on in these tests.
    void Queue(ScriptString* clipName) override { g_Plays.push_back("queued:" + Framework::Utf8(clipName)); }
    // Only "wave" is a clip of this art.
    bool HasClip(ScriptString* clipName) override { return Framework::Utf8(clipName) == "wave"; }

protected:
    // There is no Anim behind this art. The overrides above answer by themselves and never ask for
    // one.
    Anim* get_anim() override { return nullptr; }
};

// Fixture that puts one action in a small machine and runs level frames by hand. It replaces two
// pieces of global state, the tag list and the hero in Tobbin::m_instance, and puts both right
// again after each test.
class AnimationScriptingTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        // The built-in tags ("Finish", "EditorOnly", ...), as a loaded player has them.
        TagManager::ResetDefaults();
        g_Plays.clear();
        // Taken before a test can call HeroAt, which overwrites the static without looking at what
        // it held.
        m_SavedHero = Tobbin::m_instance;
    }
    void TearDown() override
    {
        // The base is torn down before the hero is put back, so during that step m_instance still
        // holds what the test left there.
        LevelFramesTest::TearDown();
        TagManager::ResetDefaults();
        Tobbin::m_instance = m_SavedHero;
        g_Plays.clear();
    }

    // Wraps one action, given as a complete JSON object, in a machine that goes from "Run" to
    // "Done" on FINISHED. The active state therefore tells whether the action has finished: "Run"
    // means it is still working, "Done" that it ended. The text is pasted in as it stands, so
    // quotes inside it must already be valid JSON.
    StateWorks::StateKit::StateKitFSM* Script(GameObject* owner, const std::string& action)
    {
        const std::string source = R"({"name": "Act", "states": [{"name": "Run", "actions": [)" + action +
                                   R"(], "transitions": [{"event": "FINISHED", "to": "Done"}]},
            {"name": "Done", "actions": []}]})";
        return AddMachine(owner, source.c_str());
    }

    // Makes a hero who has a place but takes no part in the scene. The object is switched off
    // before the component is added, so Tobbin is never on an active object here. The actions
    // reach him through Tobbin::m_instance, which this sets; a second call replaces the first hero
    // there without destroying him.
    Tobbin* HeroAt(float x, float y)
    {
        GameObject* object = Object("Tobbin");
        object->SetActive(false);
        auto* hero = object->AddComponent<Tobbin>();
        Tobbin::m_instance = hero;
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        return hero;
    }

    // The hero from before the test, put back by TearDown.
    KeptScriptObject<Tobbin> m_SavedHero;
};

// Three objects share one tag and a single frame must reach all of them. An action that stopped at
// the first match would leave one entry instead of three.
TEST_F(AnimationScriptingTest, AClipPlaysOnEveryTaggedObjectInOneFrame)
{
    for (const char* name : {"A", "B", "C"})
    {
        GameObject* prop = Object(name);
        // "Finish" is one of the built-in tags that SetUp restores, so it can be set without being
        // registered first.
        prop->set_tag(Framework::Text("Finish"));
        prop->AddComponent<ScriptedArt>();
    }
    Script(Object("Script"), R"({"type": "Corvane.Speck.AnimAction", "m_tagName": "Finish", "m_animName": "wave"})");
    RunFrame();
    // Sorted because the order in which tagged objects are found is not part of what is checked;
    // the number of entries and their names are.
    std::vector<std::string> sorted = g_Plays;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"A:wave", "B:wave", "C:wave"}));
}

// The clip lasts 1.5 s and a frame 1/30 s. After 44 frames 1.47 s have gone by and the action must
// still be waiting; after 47 frames it is 1.57 s and it must have ended. The margin on both sides
// keeps rounding and the frame in which the clip starts from deciding the result.
TEST_F(AnimationScriptingTest, TheOwnersClipIsWaitedForOnTheGameClock)
{
    // Both tests that wait for a clip's end with m_finishAtEnd have a GameplayManager in the
    // scene; the one that does not wait for the end runs without it.
    Object("Gameplay")->AddComponent<GameplayManager>();
    GameObject* owner = Object("Villager");
    // The art sits on a child, not on the owner itself, so the action has to look below its owner.
    // That is also why the entry reads "Art:bow" and not "Villager:bow".
    Object("Art")->AddComponent<ScriptedArt>()->get_transform()->set_parent(owner->get_transform());
    auto* machine = Script(owner, R"({"type": "Corvane.Speck.PlacementAnimAction", "m_animClipToPlay": "bow",
        "m_finishAtEnd": true})");
    RunFrames(44);
    // A single entry after 44 frames also shows that the clip is started once and not again in
    // each frame of the wait.
    EXPECT_EQ(g_Plays, std::vector<std::string>{"Art:bow"});
    EXPECT_EQ(ActiveState(machine), "Run");
    RunFrames(3);
    EXPECT_EQ(ActiveState(machine), "Done");
}

// Hero and sign are both at x 4, so neither side is nearer and the tie must go to the right. The
// sign starts mirrored at x scale -2 and ends at 2: the sign of the scale changes and its size
// stays.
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

    // The first frame lets the action note where the hero stands, (4, 2). He must not be moved
    // before that frame has run, or the new place would be the one held.
    auto* freeze = Script(Object("Freeze"), R"({"type": "Corvane.Speck.FreezeTobbinPosition"})");
    RunFrame();
    // Moved on all three axes, depth included. One frame later he is expected back at (4, 2) with
    // z 0, so the 3 in depth must not survive either.
    Tobbin::m_instance->get_transform()->set_position(Vector3(9.0f, 9.0f, 3.0f));
    RunFrame();
    EXPECT_EQ(Tobbin::m_instance->get_transform()->get_position(), Vector3(4.0f, 2.0f, 0.0f));
    EXPECT_EQ(ActiveState(freeze), "Run") << "it holds until the state is left";
}

// Every way a tagged action can lack what it needs is said, and the action finishes.
TEST_F(AnimationScriptingTest, ATaggedActionMissingItsTagClipOrTargetSaysWhyAndFinishes)
{
    // Tagged but without art: this is the target for the case where the object is found and the
    // CvAnim on it is missing. Nothing carries "Finish", so the cases with that tag and valid
    // fields find no target at all.
    Object("Bare")->set_tag(Framework::Text("Player"));
    // Each pair is an action and the text it must log. {"none": true} leaves the variable itself
    // null, while "" gives a variable that holds an empty text; the two take different branches
    // and are told apart by their messages. The expected texts start at "] ", so whatever prefix
    // comes before that is not compared.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "Corvane.Speck.AnimAction", "m_tagName": "Finish", "m_animName": {"none": true}})",
         "] An FsmString is null. Finishing immediately."},
        {R"({"type": "Corvane.Speck.AnimAction", "m_tagName": "", "m_animName": "wave"})",
         "] No tag name or clip name found. Finishing immediately."},
        {R"({"type": "Corvane.Speck.AnimAction", "m_tagName": "Player", "m_animName": ""})",
         "] No tag name or clip name found. Finishing immediately."},
        {R"({"type": "Corvane.Speck.AnimAction", "m_tagName": "Player", "m_animName": "wave"})",
         "] Found the gameObject, but the CvAnim component doesn't exist"},
        {R"({"type": "Corvane.Speck.FaceLeftRightAction", "m_tagName": "Finish", "m_faceRight": {"none": true}})",
         "] An FsmString or FsmBool is null. Finishing immediately."},
        {R"({"type": "Corvane.Speck.FaceLeftRightAction", "m_tagName": "", "m_faceRight": true})",
         "] No tag name found. Finishing immediately."},
        {R"({"type": "Corvane.Speck.FaceLeftRightAction", "m_tagName": "Finish", "m_faceRight": true})",
         "] Could not find a CvAnim component with tag Finish to play."},
        {R"({"type": "Corvane.Speck.FaceTobbinAction", "m_tagName": {"none": true}, "m_faceTobbin": true})",
         "] An FsmString or FsmBool is null. Finishing immediately."},
        {R"({"type": "Corvane.Speck.FaceTobbinAction", "m_tagName": "", "m_faceTobbin": true})",
         "] No tag name found. Finishing immediately."},
        {R"({"type": "Corvane.Speck.FaceTobbinAction", "m_tagName": "Finish", "m_faceTobbin": false})",
         "] Could not find a CvAnim component with tag Finish to play."},
    };
    for (const auto& [action, text] : cases)
    {
        // A new capture for each case, so a message logged by an earlier action cannot satisfy a
        // later one that logs the same text.
        ConsoleCapture console;
        auto* machine = Script(Object("Script"), action);
        RunFrame();
        // "Done" after one frame shows that a failed action still sends FINISHED and does not
        // leave its script stuck in "Run".
        EXPECT_EQ(ActiveState(machine), "Done") << action;
        EXPECT_NE(console.Text().find(text), std::string::npos) << action << "\n" << console.Text();
    }
    EXPECT_TRUE(g_Plays.empty());
}

// The art's HasClip accepts "wave" and nothing else. "dance" and the empty name must be dropped
// without an entry, yet their machines finish in one frame just as the one for "wave" does.
TEST_F(AnimationScriptingTest, OnlyAClipTheHerosArtHasIsQueuedOnHim)
{
    Tobbin* hero = HeroAt(0.0f, 0.0f);
    // The action reaches the art through two links, from the hero to his animation controller and
    // from there to characterAnimation. Both are set by hand because the hero's object is
    // inactive.
    hero->m_tobbinAnimationController = hero->get_gameObject()->AddComponent<TobbinAnimationController>();
    hero->m_tobbinAnimationController->characterAnimation = Object("Art")->AddComponent<ScriptedArt>();
    for (const char* clip : {"wave", "dance", ""})
    {
        auto* machine =
            Script(Object("Queue"), std::string(R"({"type": "Corvane.Speck.TobbinQueueAnimAction", "m_animName": ")") +
                                        clip + R"("})");
        RunFrame();
        EXPECT_EQ(ActiveState(machine), "Done") << clip;
    }
    // One entry for three runs, and marked "queued:", so the clip was handed to Queue and not to
    // Play.
    EXPECT_EQ(g_Plays, std::vector<std::string>{"queued:wave"});
}

// Each direction is asked for twice, so both a turn and a request to face the way it already faces
// are covered. The x scale goes from -2 to 2, stays 2, then becomes -2 and stays -2. An action
// that flipped the sign instead of setting it would fail on the second pass. The y scale of 3
// shows that the other axes are left alone.
TEST_F(AnimationScriptingTest, FacingLeftOrRightSetsOnlyTheSignOfTheScaleAndSaysSo)
{
    GameObject* prop = Object("Sign");
    prop->set_tag(Framework::Text("Finish"));
    prop->get_transform()->set_localScale(Vector3(-2.0f, 3.0f, 1.0f));
    for (const bool right : {true, true, false, false})
    {
        ConsoleCapture console;
        Script(Object("Face"), std::string(R"({"type": "Corvane.Speck.FaceLeftRightAction", "m_tagName": "Finish",
            "m_faceRight": )") + (right ? "true" : "false") + "}");
        RunFrame();
        EXPECT_EQ(prop->get_transform()->get_localScale(), Vector3(right ? 2.0f : -2.0f, 3.0f, 1.0f)) << right;
        // The message is expected on all four passes, including the two in which the scale does
        // not change.
        EXPECT_NE(console.Text().find(std::string("] Facing Sign right: ") + (right ? "True" : "False")),
                  std::string::npos);
    }
}

// The owner stands at x 4 and a positive x scale faces right. A hero at 6 wants a scale of 1, one
// at 2 wants -1, and one at 4 leaves the art as it is. This differs from the tagged facing action
// above, where a level hero counts as being to the right.
TEST_F(AnimationScriptingTest, TheOwnersArtTurnsTowardTheHeroOnlyWhenItFacesAway)
{
    struct Case
    {
        // Where the hero stands, the art's x scale before the frame, and the scale expected after
        // it.
        float heroX, artScaleX, turnedScaleX;
    };
    const Case cases[] = {
        {6.0f, 1.0f, 1.0f},   // hero to the right, already facing him
        {6.0f, -1.0f, 1.0f},  // hero to the right, facing away
        {2.0f, 1.0f, -1.0f},  // hero to the left, facing away
        {2.0f, -1.0f, -1.0f}, // hero to the left, already facing him
        {4.0f, -1.0f, -1.0f}, // hero level with it: unchanged
    };
    for (const Case& c : cases)
    {
        HeroAt(c.heroX, 0.0f);
        GameObject* owner = Object("Villager");
        owner->get_transform()->set_position(Vector3(4.0f, 0.0f, 0.0f));
        // Here the art is on the owner itself, so the scale that is turned is the owner's own.
        owner->AddComponent<ScriptedArt>();
        owner->get_transform()->set_localScale(Vector3(c.artScaleX, 1.0f, 1.0f));
        // With m_everyFrame false the action turns the art once and finishes, which the "Done"
        // below relies on.
        auto* machine =
            Script(owner, R"({"type": "Corvane.Speck.PlacementAnimFaceTobbinAction", "m_everyFrame": false})");
        RunFrame();
        EXPECT_EQ(owner->get_transform()->get_localScale().x, c.turnedScaleX) << c.heroX << " " << c.artScaleX;
        EXPECT_EQ(ActiveState(machine), "Done");
        // Owner and hero are made anew for each case. They are destroyed at once so that an
        // earlier villager and its machine do not live on into the next pass.
        RevazErevav::Object::DestroyImmediate(owner);
        RevazErevav::Object::DestroyImmediate(Tobbin::m_instance->get_gameObject());
    }
}

// The art it turns every frame may go (a pooled prop parked, a cut scene's stand-in removed): a
// destroyed art counts as none, and the art found next is turned instead.
TEST_F(AnimationScriptingTest, TurningEveryFrameFindsNewArtWhenItsArtIsGone)
{
    // The owner keeps its default place, so a hero at x 6 is to its right and art with an x scale
    // of -1 faces away from him.
    HeroAt(6.0f, 0.0f);
    GameObject* owner = Object("Villager");
    GameObject* first = Object("First");
    first->AddComponent<ScriptedArt>();
    first->get_transform()->set_parent(owner->get_transform());
    first->get_transform()->set_localScale(Vector3(-1.0f, 1.0f, 1.0f));
    auto* machine = Script(owner, R"({"type": "Corvane.Speck.PlacementAnimFaceTobbinAction", "m_everyFrame": true})");
    RunFrame();
    EXPECT_EQ(first->get_transform()->get_localScale().x, 1.0f);
    // The art goes while the action is still running and after it has already been turned once, so
    // an action that remembers what it found now holds a destroyed object.
    RevazErevav::Object::DestroyImmediate(first);
    GameObject* second = Object("Second");
    second->AddComponent<ScriptedArt>();
    second->get_transform()->set_parent(owner->get_transform());
    // The new art starts facing away as well. A scale of 1 after the next frame can only come from
    // the action having found it and turned it.
    second->get_transform()->set_localScale(Vector3(-1.0f, 1.0f, 1.0f));
    RunFrame();
    EXPECT_EQ(second->get_transform()->get_localScale().x, 1.0f);
    EXPECT_EQ(ActiveState(machine), "Run") << "it keeps turning until its state is left";
}

// Art tagged "EditorOnly" is a level editor's stand-in: it is removed, and the clip waits for
// real art.
TEST_F(AnimationScriptingTest, TheOwnersClipSkipsEditorOnlyArtAndWaitsForRealArt)
{
    GameObject* owner = Object("Villager");
    GameObject* standIn = Object("StandIn");
    standIn->set_tag(Framework::Text("EditorOnly"));
    standIn->AddComponent<ScriptedArt>();
    standIn->get_transform()->set_parent(owner->get_transform());
    auto* machine = Script(owner, R"({"type": "Corvane.Speck.PlacementAnimAction", "m_animClipToPlay": "bow"})");
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(standIn));
    EXPECT_EQ(ActiveState(machine), "Run");
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Run") << "still no art";
    // Art added two frames late is picked up in the next frame. As m_finishAtEnd is not set, the
    // action ends in the same frame in which it starts the clip.
    Object("Art")->AddComponent<ScriptedArt>()->get_transform()->set_parent(owner->get_transform());
    RunFrame();
    // The list holds nothing from "StandIn", so the clip was not played on it before it was
    // removed.
    EXPECT_EQ(g_Plays, std::vector<std::string>{"Art:bow"});
    EXPECT_EQ(ActiveState(machine), "Done");
}

// "First" starts its clip in frame 1 and is destroyed, and "Second" starts the clip in frame 2.
// After 44 more frames the second clip has run 1.47 s and must still be waited for. Counted from
// the first start it would be 45 frames, the clip's full 1.5 s, so a wait that kept the old start
// would already be over.
TEST_F(AnimationScriptingTest, TheOwnersClipIsPlayedAgainOnArtThatReplacesDestroyedArt)
{
    Object("Gameplay")->AddComponent<GameplayManager>();
    GameObject* owner = Object("Villager");
    GameObject* first = Object("First");
    first->AddComponent<ScriptedArt>()->get_transform()->set_parent(owner->get_transform());
    auto* machine = Script(owner, R"({"type": "Corvane.Speck.PlacementAnimAction", "m_animClipToPlay": "bow",
        "m_finishAtEnd": true})");
    RunFrame();
    RevazErevav::Object::DestroyImmediate(first);
    Object("Second")->AddComponent<ScriptedArt>()->get_transform()->set_parent(owner->get_transform());
    RunFrame();
    EXPECT_EQ(g_Plays, (std::vector<std::string>{"First:bow", "Second:bow"}));
    RunFrames(44);
    EXPECT_EQ(ActiveState(machine), "Run") << "the new art's clip is waited for from its start";
    RunFrames(3);
    EXPECT_EQ(ActiveState(machine), "Done");
}
}

// The body is empty because ScriptedArt has no fields of its own to list. It stands outside the
// namespace, so the class is named in full.
SCRIPT_MEMBERS(animation_scripting_tests::ScriptedArt) {}
