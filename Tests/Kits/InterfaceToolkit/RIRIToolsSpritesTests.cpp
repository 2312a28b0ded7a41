/*
 * Checks two helpers for sprite widgets: one snaps a hierarchy to whole positions and sizes, the
 * other adds a sprite under a parent and picks its drawing type from the atlas entry. Atlases,
 * objects and widgets are built through the SpriteTest base.
 */
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/UI/UIAnchor.h"
#include "Tests/Kits/InterfaceToolkit/SpriteTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
class RIRIToolsSpritesTest : public SpriteTest
{
};

TEST_F(RIRIToolsSpritesTest, VaderPerfectSizesWidgetsAndRoundsWhatNoAnchorPlaces)
{
    // The width of 21 is odd on purpose, so that sizing has to raise it to 22.
    UIAtlas* atlas = NewAtlas(64, 64, {{"Odd", 0, 0, 21, 30}});
    SE::GameObject* top = NewObject("Top");
    top->get_transform()->set_localPosition(SE::Vector3(1.4f, 2.6f, 0.0f));
    ToolkitTestSprite* sprite = NewWidget<ToolkitTestSprite>("Sprite", top);
    sprite->set_atlas(atlas);
    sprite->set_spriteName(Text("Odd"));
    sprite->get_transform()->set_localPosition(SE::Vector3(0.5f, -0.5f, 0.0f));
    SE::GameObject* pinned = NewObject("Pinned", top);
    pinned->AddComponent<UIAnchor>();
    pinned->get_transform()->set_localPosition(SE::Vector3(3.3f, 0.0f, 0.0f));

    // One call on the top covers its children too. Positions round to whole numbers with halves
    // going away from zero, so 0.5 becomes 1 and -0.5 becomes -1.
    RIRITools::MakeVaderPerfect(top->get_transform());
    EXPECT_EQ(top->get_transform()->get_localPosition(), SE::Vector3(1.0f, 3.0f, 0.0f));
    EXPECT_EQ(sprite->get_width(), 22);
    EXPECT_EQ(sprite->get_transform()->get_localPosition(), SE::Vector3(1.0f, -1.0f, 0.0f));
    EXPECT_EQ(pinned->get_transform()->get_localPosition(), SE::Vector3(3.3f, 0.0f, 0.0f)) << "its anchor places it";
}

}

namespace
{
TEST_F(RIRIToolsSpritesTest, AddedSpritesAreSlicedWhenTheirSpriteHasABorder)
{
    // Only Button has a border, 4 on each side, and that alone makes the added sprite sliced.
    UIAtlas* atlas = NewAtlas(64, 64, {{"Button", 0, 0, 16, 16, {4, 4, 4, 4}}, {"Heart", 16, 0, 16, 16}});
    SE::GameObject* parent = NewObject("Parent");
    NewWidget<ToolkitTestSprite>("Below", parent)->set_depth(4);

    UISprite* framed = RIRITools::AddSprite(parent, atlas, Text("Button"));
    EXPECT_EQ(framed->get_type(), UIBasicSprite::Type::Sliced);
    EXPECT_EQ(framed->get_atlas(), atlas);
    EXPECT_EQ(UTF8(framed->get_spriteName()), "Button");
    // One above the depth of 4 already in use under the parent.
    EXPECT_EQ(framed->get_depth(), 5);
    EXPECT_EQ(UTF8(framed->get_gameObject()->get_name()), "Sprite");
    // The new sprite is 100 wide and does not take the 16 of its atlas entry.
    EXPECT_EQ(framed->get_width(), 100);

    EXPECT_EQ(RIRITools::AddSprite(parent, atlas, Text("Heart"))->get_type(), UIBasicSprite::Type::Simple);
    // Without an atlas there is no border to look up, so the type stays Simple and nothing raises.
    UISprite* bare = RIRITools::AddSprite(parent, nullptr, Text("Heart"));
    EXPECT_EQ(bare->get_type(), UIBasicSprite::Type::Simple);
    EXPECT_EQ(bare->get_atlas(), nullptr);
}
}
