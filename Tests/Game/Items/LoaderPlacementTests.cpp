// The icon placement: only the current loader's object is placed, and what it placed goes before
// the next arrives.
#include <string>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LocalAssetLoader.h"
#include "Game/Items/LoaderPlacement.h"
#include "Game/Items/PrefabLoader.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace loader_placement_tests
{
namespace SE = RevazErevav;

namespace
{
class LoaderPlacementTest : public level_frames::LevelFramesTest
{
protected:
    // Puts the icon at (7, 8, 9), away from the origin, so that a zero local position seen later
    // can only come from the placement resetting it.
    SE::Transform* Icon(const char* name)
    {
        SE::GameObject* icon = Object(name);
        icon->get_transform()->set_position(SE::Vector3(7.0f, 8.0f, 9.0f));
        return icon->get_transform();
    }
    // A loader that holds its asset back for the given seconds. It lets a test have two loads
    // under way at once and choose which one finishes first.
    static Corvane::Loader* Waiting(SE::Transform* asset, float seconds)
    {
        return ScriptNew<Corvane::LocalAssetLoader>(Corvane::LoaderTypeOf<SE::Transform>(), asset, seconds);
    }
};
}

TEST_F(LoaderPlacementTest, ANewLoadRemovesThePlacedIconAndOnlyTheCurrentLoaderPlaces)
{
    SE::GameObject* slot = Object("Slot");
    slot->set_layer(7);
    SE::Transform* prefab = Icon("IconPrefab");
    // The static call adds the placement component to the slot and loads in the same step; its
    // result is kept because the later loads go through that same component.
    auto* placement = Corvane::Speck::LoaderPlacement::Load(slot, ScriptNew<Corvane::Speck::PrefabLoader>(prefab));
    ASSERT_EQ(slot->get_transform()->get_childCount(), 1);
    SE::Transform* first = slot->get_transform()->GetChild(0);
    EXPECT_EQ(first->get_localPosition(), SE::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(first->get_gameObject()->get_layer(), 7);
    // A null loader brings no new icon, yet it still clears the one placed before. The frame that
    // follows gives the removal time to take effect before the icon is checked.
    EXPECT_EQ(Corvane::Speck::LoaderPlacement::Load(slot, nullptr), placement) << "one placement per object";
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(first)) << "the placed icon goes before the next arrives";

    // The slower of two waiting loaders is the current one: the replaced one's success is not placed.
    SE::Transform* early = Icon("Early");
    SE::Transform* late = Icon("Late");
    placement->Load(Waiting(early, 0.1f));
    placement->Load(Waiting(late, 0.3f));
    // At 30 frames a second, fifteen frames last 0.5 s, past both the 0.1 s and the 0.3 s wait, so
    // the replaced loader has had its chance to place its icon too.
    RunFrames(15);
    EXPECT_EQ(early->get_parent(), nullptr);
    EXPECT_EQ(late->get_parent(), slot->get_transform());

    // A success reported by a loader that is not the current one is destroyed, not placed.
    auto* stray = ScriptNew<Corvane::Speck::PrefabLoader>(prefab);
    // Loaded by hand and never given to the placement, so the placement's current loader is still
    // the one that brought "Late".
    stray->LoadObject();
    SE::Transform* strayIcon = stray->loadedObject;
    placement->HandleLoadSucceeded(stray);
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(strayIcon));
    EXPECT_EQ(late->get_parent(), slot->get_transform());
}

TEST_F(LoaderPlacementTest, AnItemIdWithoutAServiceLocatorOnlyWarnsAndAnEmptyAutoloadDoesNothing)
{
    ConsoleCapture console;
    auto* placement = Object("Slot")->AddComponent<Corvane::Speck::LoaderPlacement>();
    placement->m_autoload = true;
    // Both autoload fields are set before the first frame, so the component starts with autoload
    // on and an empty id.
    placement->m_autoloadId = Framework::Text("");
    RunFrame();
    EXPECT_EQ(console.Text(), "");
    placement->Load(Framework::Text("heartPiece"));
    // Only the tail of the message is compared, from its closing bracket on; what comes before it
    // is left open.
    EXPECT_NE(console.Text().find("] Cannot find ServiceLocator to get icon for id heartPiece"), std::string::npos)
        << console.Text();
    EXPECT_EQ(placement->get_transform()->get_childCount(), 0);
}
}
