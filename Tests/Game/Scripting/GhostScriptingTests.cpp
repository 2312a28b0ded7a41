// The cut scenes' ghost: its fade in over its time on engine time (then its caller hears once) and
// out over a second, the level's catalogue of prefabs by name, and the level script that makes it
// beside the hero under the room's placed objects and waits for it to be shown (or leaves no copy
// when the prefab has no ghost), and every ghost of the scene shown or hidden at once.
#include <string>
#include <vector>

#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/Ghost.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Scripting/GhostActions.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/FrontEnd/FrontEndMachines.h"
#include "Tests/Game/Doodads/GhostFixture.h"
#include "Tests/Game/World/ActiveRoom.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/KeptScriptObject.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"

namespace ghost_scripting_tests
{
using namespace Corvane::Speck;
using FrontEndTests::ActiveState;
using FrontEndTests::AddMachine;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Adds the hero and the prefab catalogue to the state that the ghost fixture guards. Both are
// static instances that the actions read, so they are saved before a test and restored after it.
class GhostScriptingTest : public ghost_fixture::GhostTest
{
protected:
    void SetUp() override
    {
        GhostTest::SetUp();
        m_SavedHero = Tobbin::m_instance;
        m_SavedCatalogue = ScriptingPrefabs::m_instance;
        // Cleared so that a catalogue from outside the test cannot be used in place of the one the
        // test makes.
        ScriptingPrefabs::m_instance = nullptr;
    }
    void TearDown() override
    {
        GhostTest::TearDown();
        Tobbin::m_instance = m_SavedHero;
        ScriptingPrefabs::m_instance = m_SavedCatalogue;
    }


    KeptScriptObject<Tobbin> m_SavedHero;
    KeptScriptObject<ScriptingPrefabs> m_SavedCatalogue;
};

// At 30 frames a second, 15 frames are 0.5 s: a quarter of the 2 s fade in, but half of the fade
// out, which takes 1 s whatever the ghost's own time is. The fade in is over after 61 frames, one
// past the 60 it needs, and the fade out after 31, one past its 30.
TEST_F(GhostScriptingTest, AGhostFadesInOverItsTimeCallsBackOnceAndFadesOutOverASecond)
{
    Ghost* ghost = MakeGhost(2.0f);
    ASSERT_NE(ghost->get_ghostAnimation(), nullptr);
    EXPECT_EQ(Alpha(ghost), 0.0f);
    // The art is switched off, not just transparent, until the ghost is shown, and it is switched
    // off again when the fade out ends.
    EXPECT_FALSE(ghost->get_ghostAnimation()->get_gameObject()->get_activeSelf());
    ghost->ShowGhost(CvCallback::Make(&NoteShown));
    RunFrames(15);
    EXPECT_NEAR(Alpha(ghost), 0.25f, 1e-4f);
    RunFrames(46);
    EXPECT_EQ(Alpha(ghost), 1.0f);
    // More frames after the end of the fade, so a callback made in each frame at full alpha would
    // be counted more than once.
    RunFrames(5);
    EXPECT_EQ(shown, 1);

    ghost->HideGhost();
    RunFrames(15);
    EXPECT_NEAR(Alpha(ghost), 0.5f, 1e-4f);
    RunFrames(16);
    EXPECT_FALSE(ghost->get_ghostAnimation()->get_gameObject()->get_activeSelf());
}

// The hero at (1, 2, 5) plus the offset (2, 1) puts the ghost at (3, 3), with z 0 and not his
// depth of 5. The ghost takes 1 s to appear: after 20 frames, 0.67 s, the script still waits, and
// after 35 it has gone on.
TEST_F(GhostScriptingTest, TheScriptMakesTheGhostBesideTheHeroAndWaitsUntilItIsShown)
{
    GameObject* heroObject = Object("Tobbin");
    heroObject->SetActive(false);
    Tobbin::m_instance = heroObject->AddComponent<Tobbin>();
    heroObject->get_transform()->set_position(Vector3(1.0f, 2.0f, 5.0f));
    SpeckRoom* room = world_tests::MakeActiveRoom("R1", 10, 5);
    // The room's parent for placed objects is set by hand, and the new ghost must end up under it.
    room->m_doodadParent = Object("Doodads")->get_transform();

    // The prefab is an ordinary ghost living in the scene, so the search below finds two ghosts,
    // this one and the copy.
    Ghost* prefab = MakeGhost(1.0f);
    auto* catalogue = Object("Prefabs")->AddComponent<ScriptingPrefabs>();
    catalogue->m_scriptingPrefabs = ScriptNewArray<GameObject*>(1);
    (*catalogue->m_scriptingPrefabs)[0] = prefab->get_gameObject();

    auto* machine = AddMachine(Object("Script"), R"({"name": "Ghost", "states": [{"name": "Make",
        "actions": [{"type": "Corvane.Speck.CreateAndShowGhost", "m_offset": [2, 1]}],
        "transitions": [{"event": "FINISHED", "to": "Shown"}]}, {"name": "Shown", "actions": []}]})");
    RunFrames(20);
    EXPECT_EQ(ActiveState(machine), "Make");
    RunFrames(15);
    EXPECT_EQ(ActiveState(machine), "Shown");
    ScriptArrayOf<Ghost*>* ghosts = RevazErevav::Object::FindObjectsOfType<Ghost>();
    ASSERT_EQ(ghosts->GetLength(), 2);
    // The order of the search result is not relied on: the copy is whichever of the two is not the
    // prefab.
    Ghost* made = (*ghosts)[0] == prefab ? (*ghosts)[1] : (*ghosts)[0];
    EXPECT_EQ(made->get_transform()->get_position(), Vector3(3.0f, 3.0f, 0.0f));
    EXPECT_EQ(made->get_transform()->get_parent(), room->m_doodadParent) << "it goes with the room's placed objects";
}

// Showing and hiding every ghost does not wait for them; a ghost without art (warned about when it
// woke) is passed over so the others still show.
TEST_F(GhostScriptingTest, EveryGhostWithArtIsShownAndHiddenAndTheScriptNeverWaits)
{
    // Runs one action in a machine of its own for a single frame and returns the state it is then
    // in. "Done" therefore means that the action finished at once, without waiting for any fade.
    const auto run = [&](const char* type) {
        auto* machine = AddMachine(Object("Script"), (std::string(R"({"name": "All", "states": [{"name": "Run",
            "actions": [{"type": "Corvane.Speck.)") + type + R"("}],
            "transitions": [{"event": "FINISHED", "to": "Done"}]}, {"name": "Done", "actions": []}]})").c_str());
        RunFrame();
        return ActiveState(machine);
    };
    EXPECT_EQ(run("GhostAppearAction"), "Done") << "no ghost in the scene";
    Ghost* first = MakeGhost(1.0f);
    Ghost* second = MakeGhost(1.0f);
    // A ghost with no art, in the scene together with the two good ones. The action must step over
    // it and still reach both of them.
    Object("Bare")->AddComponent<Ghost>();
    EXPECT_EQ(run("GhostAppearAction"), "Done");
    for (Ghost* ghost : {first, second})
    {
        EXPECT_TRUE(ghost->get_ghostAnimation()->get_gameObject()->get_activeSelf());
        // One frame of a 1 s fade has run, so the alpha is a little above 0 and well below 1: the
        // fade has begun, and the action did not jump to the end.
        EXPECT_GT(Alpha(ghost), 0.0f);
        EXPECT_LT(Alpha(ghost), 1.0f) << "fading in";
    }
    // 40 frames are longer than the 30 the fade in needs, so hiding starts from full alpha and a
    // value below 1 can only come from the fade out.
    RunFrames(40);
    EXPECT_EQ(run("GhostDisappearAction"), "Done");
    for (Ghost* ghost : {first, second})
        EXPECT_LT(Alpha(ghost), 1.0f) << "fading out";
    RunFrames(40);
    for (Ghost* ghost : {first, second})
        EXPECT_FALSE(ghost->get_ghostAnimation()->get_gameObject()->get_activeSelf());
}

// The first lookup turns the array into a map and then empties the array. On the way the null
// entry is skipped, and the second "Ghost" is ignored because the name is already taken. Later
// lookups use the map alone.
TEST_F(GhostScriptingTest, TheCatalogueKeepsTheFirstPrefabOfANameAndIsBuiltOnce)
{
    auto* catalogue = Object("Prefabs")->AddComponent<ScriptingPrefabs>();
    GameObject* first = Object("Ghost");
    catalogue->m_scriptingPrefabs = ScriptNewArray<GameObject*>(3);
    (*catalogue->m_scriptingPrefabs)[0] = first;
    (*catalogue->m_scriptingPrefabs)[1] = nullptr;
    (*catalogue->m_scriptingPrefabs)[2] = Object("Ghost");
    // No test code sets the static here; the catalogue in the scene is the one get_instance must
    // give back.
    EXPECT_EQ(ScriptingPrefabs::get_instance(), catalogue);
    EXPECT_EQ(catalogue->GetPrefab(Framework::Text("Ghost")), first);
    EXPECT_EQ(catalogue->GetPrefab(Framework::Text("Ghost")), first) << "the map outlives the released array";
    EXPECT_EQ(catalogue->m_scriptingPrefabs->GetLength(), 0);
    ConsoleCapture console;
    // A name that is not in the map gives null and a message, so callers must be ready for null.
    EXPECT_EQ(catalogue->GetPrefab(Framework::Text("Bat")), nullptr);
    EXPECT_NE(console.Text().find("] Could not find prefab with name Bat."), std::string::npos);
}

// A prefab destroyed before the catalogue is first used counts as none, as a destroyed object
// does: the prefabs after it are still found.
TEST_F(GhostScriptingTest, ADestroyedPrefabIsPassedOverWhenTheCatalogueIsBuilt)
{
    auto* catalogue = Object("Prefabs")->AddComponent<ScriptingPrefabs>();
    GameObject* gone = Object("Bat");
    GameObject* ghost = Object("Ghost");
    catalogue->m_scriptingPrefabs = ScriptNewArray<GameObject*>(2);
    (*catalogue->m_scriptingPrefabs)[0] = gone;
    (*catalogue->m_scriptingPrefabs)[1] = ghost;
    // Destroyed after it was put in the array and before the first GetPrefab, which is when the
    // map is built. The dead entry comes first, so a build that stopped there would miss "Ghost".
    RevazErevav::Object::DestroyImmediate(gone);
    EXPECT_EQ(catalogue->GetPrefab(Framework::Text("Ghost")), ghost);
    // One entry and not two: the destroyed prefab is not kept under its old name either.
    EXPECT_EQ(catalogue->get_prefabDictionary()->get_Count(), 1);
}

// A prefab that cannot show a ghost leaves nothing behind in the room: the script goes on without it.
TEST_F(GhostScriptingTest, AGhostPrefabWithoutAGhostLeavesNoCopyBehind)
{
    GameObject* heroObject = Object("Tobbin");
    heroObject->SetActive(false);
    Tobbin::m_instance = heroObject->AddComponent<Tobbin>();
    world_tests::MakeActiveRoom("R1", 10, 5);
    // The catalogue does hold a prefab named "Ghost", so the lookup succeeds; it is a bare object
    // without a Ghost component, and the failure comes after that.
    auto* catalogue = Object("Prefabs")->AddComponent<ScriptingPrefabs>();
    catalogue->m_scriptingPrefabs = ScriptNewArray<GameObject*>(1);
    (*catalogue->m_scriptingPrefabs)[0] = Object("Ghost");
    ConsoleCapture console;
    auto* machine = AddMachine(Object("Script"), R"({"name": "Ghost", "states": [{"name": "Make",
        "actions": [{"type": "Corvane.Speck.CreateAndShowGhost"}],
        "transitions": [{"event": "FINISHED", "to": "Shown"}]}, {"name": "Shown", "actions": []}]})");
    // The script must go on within two frames, as there is no ghost whose fade it could wait for.
    RunFrames(2);
    EXPECT_EQ(ActiveState(machine), "Shown");
    EXPECT_NE(console.Text().find("Cannot create the ghost: the prefab has no ghost with art."), std::string::npos);
    // A copy made by the engine is named after its prefab with "(Clone)" added, so finding none
    // under that name shows that the copy was removed again.
    EXPECT_EQ(RevazErevav::GameObject::Find(Framework::Text("Ghost(Clone)")), nullptr);
}
}
