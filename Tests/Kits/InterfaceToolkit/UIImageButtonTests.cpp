/*
 * Checks that an image button shows the right sprite for its normal, hovered, pressed and disabled
 * states, and that its enabled state is that of its collider. The tests call the button's handlers
 * directly, without an event camera, and read back the sprite's name and size. The fixture leaves
 * the object inactive, so each test switches it on first.
 */
#include <string>

#include "Kits/InterfaceToolkit/Controls/UIImageButton.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Kits/InterfaceToolkit/SpriteTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
// A button object with a collider and, below it, a sprite showing "Idle" from an atlas of four
// sprites of different sizes; the image button on it is made with the object switched off, so
// it finds its sprite when switched on.
class UIImageButtonTest : public SpriteTest
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // The last two numbers of an entry are its width and height. They differ between the
        // sprites, so a size check tells which one the widget was snapped to.
        UIAtlas* atlas = NewAtlas(64, 64, {{"Idle", 0, 0, 20, 10}, {"Lit", 0, 10, 30, 12}, {"Down", 0, 22, 40, 16},
                                           {"Off", 0, 38, 10, 10}});
        m_Object = NewObject("Button");
        m_Collider = m_Object->AddComponent<SE::BoxCollider>();
        m_Sprite = NewWidget<ToolkitTestSprite>("Image", m_Object);
        m_Sprite->set_atlas(atlas);
        m_Sprite->set_spriteName(Text("Idle"));
        m_Object->SetActive(false);
        m_Button = m_Object->AddComponent<UIImageButton>();
        m_Button->normalSprite = Text("Idle");
        m_Button->hoverSprite = Text("Lit");
        m_Button->pressedSprite = Text("Down");
        m_Button->disabledSprite = Text("Off");
    }

    // The name of the sprite now on the widget, which is how the tests see the button's state.
    std::string Shown() const { return UTF8(m_Sprite->get_spriteName()); }

    SE::GameObject* m_Object = nullptr;
    SE::BoxCollider* m_Collider = nullptr;
    ToolkitTestSprite* m_Sprite = nullptr;
    UIImageButton* m_Button = nullptr;
};

TEST_F(UIImageButtonTest, HoverAndPressSwapTheSpriteAndSnapTheWidgetToIt)
{
    m_Object->SetActive(true);
    EXPECT_EQ(m_Button->target.Get(), static_cast<UISprite*>(m_Sprite)) << "found below the object";
    EXPECT_EQ(Shown(), "Idle");
    // "Lit" is 30 by 12 in the atlas and the widget takes that size.
    m_Button->OnHover(true);
    EXPECT_EQ(Shown(), "Lit");
    EXPECT_EQ(m_Sprite->get_width(), 30);
    EXPECT_EQ(m_Sprite->get_height(), 12);
    m_Button->OnPress(true);
    EXPECT_EQ(Shown(), "Down");
    m_Button->OnPress(false);
    EXPECT_EQ(Shown(), "Idle") << "nothing is highlighted";
    EXPECT_EQ(m_Sprite->get_width(), 20);

    m_Button->vaderSnap = false;
    m_Button->OnHover(true);
    EXPECT_EQ(Shown(), "Lit");
    // 20 is the width of "Idle", kept from the release above, although "Lit" would be 30 wide.
    EXPECT_EQ(m_Sprite->get_width(), 20) << "no snap: the size stays";

    // Back to "Idle" first, so that the failed change to "Missing" has a known sprite to leave in
    // place.
    m_Button->OnHover(false);
    m_Button->hoverSprite = Text("Missing");
    m_Button->OnHover(true);
    EXPECT_EQ(Shown(), "Idle") << "a name the atlas lacks leaves the sprite";
}

TEST_F(UIImageButtonTest, TheColliderIsTheEnabledStateAndADisabledButtonIgnoresHover)
{
    m_Object->SetActive(true);
    EXPECT_TRUE(m_Button->get_isEnabled());
    // The setter writes through to the collider and swaps the sprite at once.
    m_Button->set_isEnabled(false);
    EXPECT_FALSE(m_Collider->get_enabled());
    EXPECT_FALSE(m_Button->get_isEnabled());
    EXPECT_EQ(Shown(), "Off");
    m_Button->OnHover(true);
    EXPECT_EQ(Shown(), "Off");
    m_Button->set_isEnabled(true);
    EXPECT_TRUE(m_Collider->get_enabled());
    EXPECT_EQ(Shown(), "Idle");

    // With the collider gone there is nowhere to keep the state, so setting it to true has no
    // effect on what is read back.
    SE::Object::DestroyImmediate(m_Collider);
    EXPECT_FALSE(m_Button->get_isEnabled()) << "without a collider a button is never enabled";
    m_Button->set_isEnabled(true);
    EXPECT_FALSE(m_Button->get_isEnabled());
}

TEST_F(UIImageButtonTest, ValidatingFillsTheEmptyNamesWithTheShownSprite)
{
    m_Object->SetActive(true);
    // Null and the empty string both count as unset, while a name already given, such as "Down",
    // is kept.
    m_Button->hoverSprite = nullptr;
    m_Button->disabledSprite = Text("");
    m_Button->OnValidate();
    EXPECT_EQ(UTF8(m_Button->hoverSprite), "Idle");
    EXPECT_EQ(UTF8(m_Button->disabledSprite), "Idle");
    EXPECT_EQ(UTF8(m_Button->pressedSprite), "Down");
}
}
