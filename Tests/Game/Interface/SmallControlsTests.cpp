// The small interface components: the coin label rolling toward the inventory's count, the press
// colour fade and the controller icon's animator state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRITxt.h"
#include "Game/Interface/AutoUpdateCurrencyQuantity.h"
#include "Game/Interface/ChangeColorOnPress.h"
#include "Game/Interface/ControllerBasedPlacement.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Tests/Game/Interface/HudAnimators.h"
#include "Tests/Game/Interface/HudFrames.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace small_controls_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// At this frame length, five times the distance a second comes to 5/60, or a twelfth of the
// distance each frame.
constexpr double kSixtieth = 1.0 / 60.0;

class CoinLabelTest : public progress_tests::ProgressTest
{
protected:
    hud_frames::ScopedScreen m_Screen;
};

TEST_F(CoinLabelTest, TheCountClosesFiveTimesItsDistanceASecondAndAtLeastOneAFrame)
{
    MakeServices();
    SE::GameObject* object = Object("Coins");
    // The object stays inactive until m_quantityText is set, so the component has its label when
    // it is first enabled.
    object->SetActive(false);
    object->AddComponent<UILabel>()->set_enabled(false);
    auto* label = object->AddComponent<CvRIRITxt>();
    auto* coins = object->AddComponent<AutoUpdateCurrencyQuantity>();
    coins->m_quantityText = label;
    object->SetActive(true);
    RunFrame(kSixtieth);
    EXPECT_EQ(Framework::Utf8(label->get_text()), "0");
    EXPECT_FALSE(coins->get_enabled()) << "nothing to roll";

    // A total past what a float holds exactly (2^24) is landed on, not missed by its rounding.
    m_Inventory->AddItem(Framework::Text("coin"), 99999999, false);
    // A frame leaves about 11/12 of the distance, so a roll of 99999999 needs roughly 200 frames,
    // the last two dozen or so moving by one. The limit of 400 leaves room and keeps a roll that
    // never lands from hanging the test.
    for (int frame = 0; frame < 400 && coins->get_enabled(); ++frame)
        RunFrame(kSixtieth);
    EXPECT_EQ(Framework::Utf8(label->get_text()), "99999999");
    EXPECT_FALSE(coins->get_enabled());
    m_Inventory->RemoveItem(Framework::Text("coin"), 99999999);
    for (int frame = 0; frame < 400 && coins->get_enabled(); ++frame)
        RunFrame(kSixtieth);
    EXPECT_EQ(Framework::Utf8(label->get_text()), "0");

    // Each pair is a change and the total it should lead to. The second starts where the first
    // landed: 0 + 1000 = 1000, then 1000 - 400 = 600.
    for (const auto& [add, target] : std::vector<std::pair<int32_t, int32_t>>{{1000, 1000}, {-400, 600}})
    {
        if (add > 0)
            m_Inventory->AddItem(Framework::Text("coin"), add, false);
        else
            m_Inventory->RemoveItem(Framework::Text("coin"), -add);
        // The component switched itself off after the last roll. The inventory's change must have
        // switched it on again before a frame has run.
        ASSERT_TRUE(coins->get_enabled());
        // Holds the signed step of each frame rather than the totals, so the first and last steps
        // can be judged on their own.
        std::vector<int32_t> shown;
        int32_t before = coins->displayedQuantity;
        for (int frame = 0; frame < 200 && coins->get_enabled(); ++frame)
        {
            RunFrame(kSixtieth);
            shown.push_back(coins->displayedQuantity - before);
            before = coins->displayedQuantity;
        }
        ASSERT_GE(shown.size(), 2u);
        // 1000 / 12 = 83.3 gives 83, and -400 / 12 = -33.3 gives -33. Truncation goes toward zero
        // in both directions; rounding down would give -34.
        EXPECT_EQ(shown.front(), add > 0 ? 83 : -33) << "the distance times a twelfth, truncated";
        EXPECT_EQ(std::abs(shown.back()), 1) << "at least one a frame";
        EXPECT_EQ(Framework::Utf8(label->get_text()), std::to_string(target));
        EXPECT_FALSE(coins->get_enabled()) << "the roll stops when it lands";
    }
}

class SmallControlsTest : public hud_frames::HudFramesTest
{
};

TEST_F(SmallControlsTest, APressFadesTheSpriteInAQuarterSecondAndAReleaseFadesBackFromWhereItIs)
{
    SE::GameObject* object = Object("Button");
    auto* sprite = object->AddComponent<UISprite>();
    sprite->set_enabled(false);
    auto* press = object->AddComponent<ChangeColorOnPress>();
    // Reset is called by hand here and finds the sprite on the same object, which the assertion
    // confirms before the fade relies on it.
    press->Reset();
    ASSERT_EQ(press->m_spriteToChangeColor, sprite);
    sprite->set_color(press->m_normalColor);

    press->OnPress(true);
    // Three frames stop inside the fade, with the alpha strictly between its two ends, so the
    // release has to start from a mixed colour.
    RunFrames(3);
    const float midway = sprite->get_color().a;
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 1.0f);
    press->OnPress(false);
    RunFrame();
    EXPECT_LT(sprite->get_color().a, midway) << "back from the colour it had, not from the pressed one";
    EXPECT_GT(sprite->get_color().a, 0.5f);
    RunFrames(9);
    // Exact equality is meant: once its time is over, the fade must land on the normal colour and
    // not merely come near it.
    EXPECT_EQ(sprite->get_color().a, 0.5f);
    EXPECT_EQ(sprite->get_color().r, 1.0f);
}

TEST_F(SmallControlsTest, TheControllerIconShowsThePlaystationStateForTouch)
{
    hud_animators::BoolAnimators animators;
    SE::GameObject* prefab = Object("Icon");
    auto* prefabAnimator = animators.Add(prefab, {"xbox", "playstation", "keyboard", "wii"});
    SE::GameObject* object = Object("Placement");
    // Activation is what makes the icon, so the prefab has to be assigned while the object is
    // still inactive. The instance is there straight after SetActive, without a frame.
    object->SetActive(false);
    auto* placement = object->AddComponent<ControllerBasedPlacement>();
    placement->m_buttonIconPrefab = prefabAnimator;
    object->SetActive(true);
    ASSERT_NE(placement->m_instance, nullptr);
    EXPECT_EQ(placement->m_instance->get_transform()->get_parent(), object->get_transform());
    EXPECT_TRUE(placement->m_instance->GetBool(Framework::Text("playstation")));
    EXPECT_FALSE(placement->m_instance->GetBool(Framework::Text("xbox")));
    // Switching the placement off clears the state it had set but keeps the instance, which is why
    // it can still be asked.
    object->SetActive(false);
    EXPECT_FALSE(placement->m_instance->GetBool(Framework::Text("playstation")));

}

// A missing icon is told once, however often the placement is enabled again.
TEST_F(SmallControlsTest, AControllerIconThatIsMissingIsReportedOnceAndNotOnEveryEnable)
{
    // A plain find cannot tell one report from several, so this counts the places where the part
    // occurs.
    const auto count = [](const std::string& text, const std::string& part) {
        int found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    };
    ConsoleCapture console;
    SE::GameObject* broken = Object("Broken");
    // The object is active and no prefab is set, so the first enable fails within this call. The
    // loop adds three more, making four enables for one report.
    broken->AddComponent<ControllerBasedPlacement>();
    for (int i = 0; i < 3; ++i)
    {
        broken->SetActive(false);
        broken->SetActive(true);
    }
    EXPECT_EQ(count(console.Text(), "ControllerBasedPlacement Broken had a problem instantiating it's Animator prefab."), 1)
        << console.Text();
    // Leaving out the first letter matches both "Exception" and "exception".
    EXPECT_EQ(count(console.Text(), "xception"), 0) << console.Text();

    hud_animators::BoolAnimators animators;
    auto* prefabAnimator = animators.Add(Object("Icon"), {"xbox", "playstation", "keyboard", "wii"});
    SE::GameObject* object = Object("Placement");
    object->SetActive(false);
    auto* placement = object->AddComponent<ControllerBasedPlacement>();
    placement->m_buttonIconPrefab = prefabAnimator;
    object->SetActive(true);
    ASSERT_NE(placement->m_instance, nullptr);
    object->SetActive(false);
    // The icon is destroyed while the placement is off, and at once rather than at a frame's end,
    // so the next enable already finds it gone.
    SE::Object::DestroyImmediate(placement->m_instance->get_gameObject());
    // Forgets the first half's output, so the counts below belong to the lost icon alone.
    console.Clear();
    // The placement is inactive at this point, so each round enables first. Disabling without an
    // icon must pass quietly too.
    for (int i = 0; i < 3; ++i)
    {
        object->SetActive(true);
        object->SetActive(false);
    }
    EXPECT_EQ(count(console.Text(), "ControllerBasedPlacement Placement lost its button icon and shows no controller."), 1)
        << console.Text();
    EXPECT_EQ(count(console.Text(), "xception"), 0) << console.Text();
}
}
