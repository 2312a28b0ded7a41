/*
 * Checks the searches for game objects by tag and the choice of the main camera. Each test resets
 * the tags, builds objects through the fixture, and then changes their tags and their active or
 * enabled state to see which ones the searches still return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/tags/TagSearches.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"

namespace
{
using TagSearches = GameObjectTest;
using GameObjects = std::vector<GameObject*>;
}

TEST_F(TagSearches, ActiveTaggedGameObjectsOnly)
{
    TagManager::ResetDefaults();
    GameObject& untagged = Make("untagged");
    GameObject& first = Make("first");
    GameObject& second = Make("second");
    GameObject& hidden = Make("hidden", false);
    const uint16_t player = static_cast<uint16_t>(StringToTag("Player"));
    for (GameObject* gameObject : {&first, &second, &hidden})
        gameObject->SetTag(player);
    (void)untagged;

    // The object left without a tag exists and is active, yet a search for the untagged value does
    // not return it.
    EXPECT_EQ(FindGameObjectWithTag(kUntaggedTag), nullptr);
    GameObjects found;
    FindGameObjectsWithTag(player, found);
    ASSERT_EQ(found.size(), 2u);
    // The single search must agree with the front of the list, whichever of the two objects that
    // is.
    EXPECT_EQ(FindGameObjectWithTag(player), found[0]);
    EXPECT_EQ(std::count(found.begin(), found.end(), &hidden), 0);

    second.SetActive(false);
    found.clear();
    FindGameObjectsWithTag(player, found);
    EXPECT_EQ(found, GameObjects{&first});
    EXPECT_EQ(FindGameObjectWithTag(20000), nullptr);
}

TEST_F(TagSearches, MainCameraIsTheFirstEnabledCameraTaggedMainCamera)
{
    TagManager::ResetDefaults();
    GameObject& disabled = Make("disabled camera");
    GameObject& untaggedCamera = Make("untagged camera");
    GameObject& noCamera = Make("no camera");
    // Each object misses one condition: the first has the tag but a disabled camera, the second an
    // enabled camera but no tag, the third the tag but no camera. The search must therefore give
    // null until "main" meets them all.
    for (GameObject* gameObject : {&disabled, &noCamera})
        gameObject->SetTag(kMainCameraTag);
    GameObjectTestClasses::AttachComponent<Camera>(disabled).SetEnabled(false);
    GameObjectTestClasses::AttachComponent<Camera>(untaggedCamera);
    EXPECT_EQ(FindMainCamera(), nullptr);

    GameObject& main = Make("main");
    main.SetTag(kMainCameraTag);
    Camera& camera = GameObjectTestClasses::AttachComponent<Camera>(main);
    EXPECT_EQ(FindMainCamera(), &camera);
    // The enabled cameras leave the render manager before their game objects go.
    untaggedCamera.SetActive(false);
    main.SetActive(false);
}
