// Scene components that keep or drop what a scene shows, over the player loop: the fan of upward
// rays looking for the hero (stopped by terrain), editor-only objects removed, sorting applied, and
// the visual helpers that do nothing while what they work on is missing.
#include <limits>
#include <string>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/KillEditorOnly.h"
#include "Game/Presentation/ParticleRandomize.h"
#include "Game/Presentation/RaycastGroup.h"
#include "Game/Presentation/Reparent.h"
#include "Game/Presentation/Scrim.h"
#include "Game/Presentation/SortingLayer.h"
#include "Game/Presentation/TweenMaterialFloat.h"
#include "Game/Presentation/UvPan.h"
#include "Game/Presentation/pan.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace scene_filters_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::RaycastGroup;

// Adds a physics manager and the default tags to the level frames fixture. The tests build small
// scenes, run frames so that the components do their work, and then look at the scene or at the
// console.
class SceneFiltersTest : public level_frames::LevelFramesTest
{
protected:
    // The built-in tags ("MainCamera", "EditorOnly", ...), as a loaded player has them.
    void SetUp() override
    {
        // The base set-up runs first; the tags and the physics manager are then brought to their
        // defaults on top of it.
        level_frames::LevelFramesTest::SetUp();
        TagManager::ResetDefaults();
        m_Physics->AwakeFromLoad(kAwakeDefault);
    }
    void TearDown() override
    {
        level_frames::LevelFramesTest::TearDown();
        // Reset once more, so that tags touched by one test do not carry over to the next.
        TagManager::ResetDefaults();
    }

    // A box collider of size 1 on a layer, at (x, y).
    SE::GameObject* Box(const char* name, int32_t layer, float x, float y)
    {
        SE::GameObject* box = Object(name);
        box->set_layer(layer);
        box->get_transform()->set_position(SE::Vector3(x, y, 0.0f));
        // The collider reaches 0.5 to each side of its centre, so a box at y 6 is met from below
        // at 5.5.
        box->AddComponent<SE::BoxCollider>();
        return box;
    }

    // The object is left where it is created and only the width settings are filled in, so ray
    // offsets in the tests are plain x values.
    RaycastGroup* Fan(float width, float deltaWidth)
    {
        auto* fan = Object("Vent")->AddComponent<RaycastGroup>();
        fan->m_width = width;
        fan->m_deltaWidth = deltaWidth;
        return fan;
    }

    // The fan's query under a main camera of orthographic size 5 (a reach of 10), made for the
    // query alone: the test's frames render nothing.
    static bool Query(RaycastGroup* fan, SE::RaycastHit& hit)
    {
        // The camera has to carry the MainCamera tag to be found as the main one. The reach is the
        // full height of its view, twice the orthographic size: 2 * 5 = 10.
        SE::GameObject* camera = Object("Main Camera");
        camera->set_tag(Framework::Text("MainCamera"));
        auto* view = camera->AddComponent<SE::Camera>();
        view->set_orthographic(true);
        view->set_orthographicSize(5.0f);
        const bool found = fan->RaycastForTobbin(hit);
        // Destroyed at once, not at the end of a frame, so no main camera is left over for the
        // frames and queries that follow.
        SE::Object::DestroyImmediate(camera);
        return found;
    }

    // A member, so it is in place before SetUp uses it and stays until TearDown has finished.
    ScopedManager<PhysicsManager> m_Physics{kPhysicsManagerSlot};
};

TEST_F(SceneFiltersTest, TheRayFanFindsTheClosestHeroHitThatNoTerrainHides)
{
    // A width of 2 in steps of 0.5 gives five rays, at x -1, -0.5, 0, 0.5 and 1.
    RaycastGroup* fan = Fan(2.0f, 0.5f);
    Box("Hero", 20, 1.0f, 6.0f);        // over the last ray (offset +1), 5.5 up
    Box("Close", 20, -0.5f, 4.0f);      // over the second ray, 3.5 up
    Box("Terrain", 10, -0.5f, 2.0f);    // below it on the same ray
    Box("Far", 20, 3.0f, 3.0f);         // beside every ray
    RunFrame();

    SE::RaycastHit hit{};
    ASSERT_TRUE(Query(fan, hit));
    EXPECT_EQ(Framework::Utf8(hit.get_collider()->get_gameObject()->get_name()), "Hero")
        << "the closer hero box lies beyond the terrain on its ray";
    EXPECT_NEAR(hit.get_distance(), 5.5f, 0.01f);

    // Only Close is left above the rays on the hero's layer, and the terrain covers it: the
    // terrain spans x -1 to 0 from 1.5 up, while Close starts at 3.5.
    SE::Object::DestroyImmediate(SE::GameObject::Find(Framework::Text("Hero")));
    RunFrame();
    EXPECT_FALSE(Query(fan, hit));
    // The same hit still held 5.5 from the first query, so this shows that a miss overwrites the
    // distance.
    EXPECT_EQ(hit.get_distance(), std::numeric_limits<float>::max());

    fan->m_width = 0.0f;
    // Its underside is at 0.5 and the terrain's at 1.5, so the single ray at x 0 meets this box
    // first.
    Box("Above", 20, 0.0f, 1.0f); // below the terrain's edge at x 0
    RunFrame();
    EXPECT_TRUE(Query(fan, hit)) << "a width of 0 casts one ray from the object";

    // A step of 0 would never get across the width. The box is still above the fan, so the miss
    // comes from refusing the setting and not from a lack of something to hit.
    fan->m_deltaWidth = 0.0f;
    ConsoleCapture console;
    EXPECT_FALSE(Query(fan, hit));
    EXPECT_NE(console.Text().find("RaycastGroup on Vent needs a m_deltaWidth above 0, not 0."), std::string::npos);
}

TEST_F(SceneFiltersTest, VisualHelpersWithoutWhatTheyWorkOnDoNothing)
{
    // Capturing starts before the components are added, so an exception logged while they are set
    // up or run would show in the check further down.
    ConsoleCapture console;
    SE::GameObject* bare = Object("Bare");
    bare->AddComponent<Corvane::Speck::UvPan>()->m_panVelocity = SE::Vector2(1.0f, 0.0f);
    bare->AddComponent<pan>()->Speed = 1.0f;
    bare->AddComponent<Corvane::Speck::TweenMaterialFloat>();
    bare->AddComponent<ParticleRandomize>();
    auto* scrim = bare->AddComponent<Corvane::Speck::Scrim>();
    // Both calls come before the first frame, so they must cope with a scrim that has not yet been
    // through the loop and has nothing to fade.
    scrim->SetAlphaNow(0.3f);
    scrim->SetAlpha(1.0f, 2.0f);

    SE::GameObject* top = Object("Top");
    SE::GameObject* middle = Object("Middle");
    middle->get_transform()->set_parent(top->get_transform());
    SE::GameObject* leaf = Object("Leaf");
    leaf->get_transform()->set_parent(middle->get_transform());
    SE::GameObject* gone = Object("Gone");
    // The target is destroyed before any frame runs, so the component holds a reference to a dead
    // object when it acts. It must treat that as no target, and leaf then moves up one level, from
    // middle to top.
    leaf->AddComponent<Reparent>()->reparentToParentOf = gone->get_transform();
    SE::Object::DestroyImmediate(gone);
    RunFrames(2);
    EXPECT_EQ(leaf->get_transform()->get_parent(), top->get_transform()) << "a destroyed target counts as none";

    RaycastGroup* fan = Fan(2.0f, 0.5f);
    SE::RaycastHit hit{};
    // Called directly and not through Query, which would supply the main camera whose absence is
    // tested here.
    EXPECT_FALSE(fan->RaycastForTobbin(hit)) << "no main camera, no reach";
    EXPECT_EQ(hit.get_distance(), std::numeric_limits<float>::max());
    EXPECT_EQ(console.Text().find("Exception"), std::string::npos) << console.Text();

    // No finite number of steps covers an infinite width, so the fan has to refuse it before
    // casting. The expected text stops short of the value, which leaves the printed form of
    // infinity open.
    fan->m_width = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(Query(fan, hit));
    EXPECT_NE(console.Text().find("RaycastGroup on Vent cannot spread its rays over a m_width of "), std::string::npos)
        << console.Text();
}

TEST_F(SceneFiltersTest, EditorOnlyObjectsGoAndSortingReachesTheRenderersAsked)
{
    SE::GameObject* note = Object("Note");
    note->set_tag(Framework::Text("EditorOnly"));
    SE::GameObject* keeper = Object("Keeper");
    keeper->set_tag(Framework::Text("EditorOnly"));
    // The component sits on an object with the same tag as the one it removes, so only the
    // exception for its own object can keep it.
    keeper->AddComponent<Corvane::Speck::KillEditorOnly>();
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(note));
    EXPECT_TRUE(Framework::IsAlive(keeper)) << "its own object stays";

    SE::GameObject* sign = Object("Sign");
    auto* own = sign->AddComponent<SE::MeshRenderer>();
    SE::GameObject* child = Object("Child");
    child->get_transform()->set_parent(sign->get_transform());
    auto* below = child->AddComponent<SE::MeshRenderer>();
    auto* sorting = sign->AddComponent<SortingLayer>();
    sorting->sortingOrder = 7;
    RunFrame();
    EXPECT_EQ(own->get_sortingOrder(), 7);
    // The child shows that the order goes to the component's own renderer alone until
    // applyToHierarchy is set.
    EXPECT_EQ(below->get_sortingOrder(), 0);
    sorting->applyToHierarchy = true;
    // The order was already applied in the frame before, so applyToHierarchy is switched on
    // together with executeOnUpdate, which has it applied again.
    sorting->executeOnUpdate = true;
    RunFrame();
    EXPECT_EQ(below->get_sortingOrder(), 7);

    auto* bare = Object("Bare")->AddComponent<SortingLayer>();
    bare->sortingOrder = 3;
    ConsoleCapture console;
    RunFrame();
    // The whole text is compared with nothing, so even a warning about the absent renderer would
    // fail the test.
    EXPECT_EQ(console.Text(), "") << "an object without a renderer is left alone";
}
}
