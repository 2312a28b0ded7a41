// The three item screens as the bundle holds them: each prefab gives its displays the anchors the
// presenter's key links address (at least three consumable slots; five places in the inventory and the
// blacksmith, seven in the shop), both displays write the presenter's message line (else a chosen
// item shows no name), the yes/no buttons sit under the object the screen's animator shows only
// while it asks, and the item button carries its price label.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>

#include "Tests/Support/TestPaths.h"

namespace item_screens_data_tests
{
using Json = nlohmann::json;

std::map<int64_t, Json> BundleObjects()
{
    std::ifstream in(ProjectSourceDirectory() / "Assets/Demos/Game/sharedassets0.json");
    const Json bundle = Json::parse(in, nullptr, false);
    EXPECT_TRUE(bundle.is_object()) << "the bundle's shared assets do not parse";
    std::map<int64_t, Json> byId;
    if (bundle.is_object())
        for (const Json& object : bundle.value("objects", Json::array()))
            if (object.contains("localID"))
                byId[object["localID"].get<int64_t>()] = object;
    return byId;
}

int64_t Ref(const Json& fields, const char* name)
{
    return fields.contains(name) ? fields[name].value("m_PathID", int64_t{0}) : 0;
}

// The path of names to the node of `node`'s tree that owns the component `id`.
bool FindPath(const Json& node, int64_t id, std::string path, std::string& found)
{
    if (!node.is_object())
        return false;
    path += "/" + node.value("name", "");
    for (const Json& component : node.value("components", Json::array()))
        if (component.is_number() && component.get<int64_t>() == id)
        {
            found = path;
            return true;
        }
    for (const Json& child : node.value("children", Json::array()))
        if (FindPath(child, id, path, found))
            return true;
    return false;
}

TEST(ItemScreensData, EachScreenGivesItsDisplaysTheAnchorsAndTheLinesItsPresenterUses)
{
    const std::map<int64_t, Json> byId = BundleObjects();
    struct Screen
    {
        int64_t root;
        const char* name;
        size_t rightPlaces;
    };
    for (const Screen& screen : {Screen{372000, "InventoryMenuPrefab", 5}, Screen{373000, "ItemShopMenu", 7},
                                 Screen{374000, "BlacksmithMenu", 5}})
    {
        SCOPED_TRACE(screen.name);
        ASSERT_TRUE(byId.count(screen.root));
        const Json& tree = byId.at(screen.root).at("prefab");
        ASSERT_EQ(tree.value("name", ""), screen.name);
        const Json& presenter = byId.at(screen.root + 5).at("fields");
        const Json& view = byId.at(screen.root + 4).at("fields");
        const Json& left = byId.at(Ref(presenter, "m_consumables")).at("fields");
        const Json& right = byId.at(Ref(presenter, "m_upgrades")).at("fields");
        EXPECT_GE(left["m_itemIconParents"].size(), 3u);
        EXPECT_EQ(right["m_itemIconParents"].size(), screen.rightPlaces);

        const int64_t line = Ref(presenter, "m_itemDescription");
        ASSERT_NE(line, 0);
        EXPECT_EQ(Ref(left, "m_descriptionText"), line);
        EXPECT_EQ(Ref(right, "m_descriptionText"), line);
        EXPECT_NE(Ref(presenter, "m_exitButton"), 0) << "no way back on screen";

        std::string yes;
        std::string no;
        ASSERT_TRUE(FindPath(tree, Ref(view, "confirmButton"), "", yes));
        ASSERT_TRUE(FindPath(tree, Ref(view, "cancelButton"), "", no));
        const Json& animator = byId.at(Ref(view, "bottomPanelAnimator")).at("fields");
        const Json& controller = byId.at(Ref(animator, "m_Controller")).at("animatorController");
        for (const auto& [clipName, clip] : controller.at("clips").items())
        {
            const Json& bindings = byId.at(clip.value("m_PathID", int64_t{0})).at("animatorClip").at("bindings");
            ASSERT_EQ(bindings.size(), 1u) << clipName;
            const std::string shown = "/" + std::string(screen.name) + "/" + bindings[0].value("path", "") + "/";
            EXPECT_EQ(yes.rfind(shown, 0), 0u) << yes << " is not under " << shown;
            EXPECT_EQ(no.rfind(shown, 0), 0u) << no << " is not under " << shown;
        }
        EXPECT_EQ(controller.at("clips").size(), 2u) << "the prompt is not both shown and hidden";
    }
    const Json& button = byId.at(376006).at("fields");
    EXPECT_NE(Ref(button, "m_priceLabel"), 0) << "the item button shows no price";
}
}
