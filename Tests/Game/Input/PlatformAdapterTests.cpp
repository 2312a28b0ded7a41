// The phone build's platform adapters, on objects made by the tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRITxt.h"
#include "Game/Input/ForceAspectRatio.h"
#include "Game/Input/InputSourceLabel.h"
#include "Game/Input/InputSourcePlacement.h"
#include "Game/Input/RepositionIfMobile.h"
#include "Game/Input/ResizeWidgetIfMobile.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UILocalize.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "ScriptEngine/ObjectModel.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace platform_adapter_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Checks four kinds of phone adapter: the letterbox rectangle, repositioning, widget resizing, and
// the prefab or text chosen for the input device. Tests build objects through Make, which lists
// them in m_Made so that TearDown can destroy whatever is still alive. Components are driven by
// hand: a test sets their fields, then calls Awake or Start or activates the object, because no
// scene does it. The placement and label tests also change static state of ButtonInput and
// Localization, which outlives the fixture, so they save it first and put it back at the end.
class PlatformAdapterTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }

    // The name matters beyond debugging: the resize test looks for "button" in the logged message.
    // Objects that a component creates by itself do not pass through here and must be added to
    // m_Made by the test.
    GameObject* Make(const char* name)
    {
        auto* object = ScriptNew<GameObject>(Framework::Text(name));
        m_Made.push_back(object);
        return object;
    }

    void TearDown() override
    {
        for (GameObject* object : m_Made)
        {
            // A test may already have destroyed one of its objects, as the placement test does
            // with GoneGlyph, so the list can hold dead entries.
            if (Framework::IsAlive(object))
                RevazErevav::Object::DestroyImmediate(object);
        }
    }

    // Destroy waits for the end of the frame through the delayed calls.
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    // Declared after m_Time, so it is torn down before it. Both managers outlive TearDown, since
    // members are destroyed only after that has run.
    ScopedManager<DelayedCallManager> m_DelayedCalls{kDelayedCallManagerSlot};

    // Script objects the collector keeps: the list lives in the fixture, scanned as the test runs.
    std::vector<GameObject*> m_Made;
};

TEST(ForceAspectRatioRect, TallerScreensGetBarsAboveAndBelowWiderOnesAtTheSides)
{
    struct Case
    {
        int32_t width;
        int32_t height;
        float x, y, w, h;
    };
    // The expected values follow from a 16:9 view. 2048x1536 is 4:3, so the height is (4/3) /
    // (16/9) = 0.75 and y is (1 - 0.75) / 2 = 0.125. 2436x1125 is wider than 16:9, so the width is
    // 18000 / 21924 = 0.82102 and x is half the remainder, 0.08949.
    const Case cases[] = {
        {2048, 1536, 0.0f, 0.125f, 1.0f, 0.75f},
        {2436, 1125, 0.08949f, 0.0f, 0.82102f, 1.0f},
        {1920, 1080, 0.0f, 0.0f, 1.0f, 1.0f},
        {400, 300, 0.0f, 0.125f, 1.0f, 0.75f},
        // A window shrunk to nothing keeps the whole view rather than a rectangle of 0 / 0.
        {0, 0, 0.0f, 0.0f, 1.0f, 1.0f},
        {0, 300, 0.0f, 0.0f, 1.0f, 1.0f},
        {400, 0, 0.0f, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const RevazErevav::Rect rect = ForceAspectRatio::LetterboxRect(c.width, c.height);
        // The tolerance matches the expected values, which are written to five decimals.
        EXPECT_NEAR(rect.get_x(), c.x, 1e-5f);
        EXPECT_NEAR(rect.get_y(), c.y, 1e-5f);
        EXPECT_NEAR(rect.get_width(), c.w, 1e-5f);
        EXPECT_NEAR(rect.get_height(), c.h, 1e-5f);
    }
}

TEST_F(PlatformAdapterTest, AdaptersRepositionOrRemoveForThePhone)
{
    GameObject* target = Make("target");
    target->get_transform()->set_position(Vector3(3, 4, 0));
    GameObject* moved = Make("moved");
    // AddComponent runs Awake at once on an active object, while m_mobilePosition is still null.
    moved->AddComponent<RepositionIfMobile>()->m_mobilePosition = target->get_transform();
    // The field is set after the component's Awake ran, so run it again as the scene would have.
    moved->GetComponent<RepositionIfMobile>()->Awake();
    EXPECT_EQ(Framework::Utf8(moved->get_transform()->get_position().ToString()), "(3.0, 4.0, 0.0)");

    GameObject* alone = Make("alone");
    alone->get_transform()->set_position(Vector3(1, 1, 1));
    // The target stays null here, so Awake must leave the object where it was.
    alone->AddComponent<RepositionIfMobile>();
    EXPECT_EQ(Framework::Utf8(alone->get_transform()->get_position().ToString()), "(1.0, 1.0, 1.0)");
}

TEST_F(PlatformAdapterTest, TheMobileSizeRoundsHalvesAwayFromZero)
{
    GameObject* button = Make("button");
    auto* sprite = button->AddComponent<UISprite>();
    auto* resize = button->AddComponent<ResizeWidgetIfMobile>();
    // The two halves tell the rounding rules apart: rounding to even would turn 120.5 into 120,
    // and truncation would turn 63.5 into 63. Only rounding up from both gives 121 by 64.
    resize->m_newSize = RevazErevav::Vector2(120.5f, 63.5f);
    resize->Start();
    EXPECT_EQ(sprite->get_width(), 121);
    EXPECT_EQ(sprite->get_height(), 64);

    // Without a sprite nothing happens.
    auto* alone = Make("alone")->AddComponent<ResizeWidgetIfMobile>();
    alone->m_newSize = RevazErevav::Vector2(10.0f, 10.0f);
    alone->Start();

    // A stored size no pixel count can take is refused, and the sprite keeps its own.
    for (const RevazErevav::Vector2 size : {RevazErevav::Vector2(std::nanf(""), 20.0f),
                                           RevazErevav::Vector2(20.0f, INFINITY), RevazErevav::Vector2(3e9f, 20.0f)})
    {
        // A new capture for each size, so a message logged for one cannot satisfy the check for
        // the next.
        ConsoleCapture console;
        // 3e9 is finite but above the largest 32-bit integer, 2147483647, so a test for NaN and
        // infinity alone would let it through.
        resize->m_newSize = size;
        resize->Start();
        // 121 by 64 is left from the first Start, so the loop depends on that earlier step having
        // succeeded.
        EXPECT_EQ(sprite->get_width(), 121);
        EXPECT_EQ(sprite->get_height(), 64);
        EXPECT_NE(console.Text().find("The mobile size of button is "), std::string::npos) << console.Text();
    }
}

TEST_F(PlatformAdapterTest, ThePlacementPutsTheDeviceKindsPrefabUnderItsParentOnItsLayer)
{
    // Both fields are static and shared with other tests, so their values are kept for the end of
    // the test.
    const bool previousOverride = ButtonInput::m_overrideActive;
    const InputType previousKind = ButtonInput::m_overriddenPlatform;
    ButtonInput::m_overrideActive = true;
    ButtonInput::m_overriddenPlatform = InputType::Touch;
    GameObject* prefab = Make("TouchGlyph");
    GameObject* parent = Make("Slot");
    parent->set_layer(5);
    GameObject* holder = Make("Holder");
    // While the holder is inactive the new component does not start, which leaves time to fill its
    // fields. Activating it afterwards triggers the placement.
    holder->SetActive(false);
    auto* placement = holder->AddComponent<InputSourcePlacement>();
    placement->m_touchPrefab = prefab;
    placement->m_touchParent = parent->get_transform();
    holder->SetActive(true);
    // Fatal on failure, because the next line takes child 0.
    ASSERT_EQ(parent->get_transform()->get_childCount(), 1);
    RevazErevav::GameObject* placed = parent->get_transform()->GetChild(0)->get_gameObject();
    // The placement made this object, not Make, so it is listed by hand for TearDown.
    m_Made.push_back(placed);
    // Only the parent was given layer 5, so the value must have come from there and not from the
    // prefab.
    EXPECT_EQ(placed->get_layer(), 5);

    // A kind without a prefab places nothing.
    ButtonInput::m_overriddenPlatform = InputType::Xbox;
    GameObject* other = Make("Other");
    other->SetActive(false);
    // The touch prefab is set while the forced kind is Xbox, which shows that another kind's
    // prefab is not used as a substitute.
    other->AddComponent<InputSourcePlacement>()->m_touchPrefab = prefab;
    other->SetActive(true);
    EXPECT_EQ(other->get_transform()->get_childCount(), 0);

    // A prefab destroyed since the scene named it is no prefab: nothing placed, nothing raised.
    GameObject* gone = Make("GoneGlyph");
    GameObject* third = Make("Third");
    third->SetActive(false);
    third->AddComponent<InputSourcePlacement>()->m_xboxPrefab = gone;
    // The field keeps its reference to the destroyed object, so a plain null comparison would not
    // notice that it is gone.
    RevazErevav::Object::DestroyImmediate(gone);
    {
        ConsoleCapture console;
        third->SetActive(true);
        EXPECT_EQ(console.Text(), "");
    }
    EXPECT_EQ(third->get_transform()->get_childCount(), 0);
    ButtonInput::m_overrideActive = previousOverride;
    ButtonInput::m_overriddenPlatform = previousKind;
}

TEST_F(PlatformAdapterTest, TheLabelShowsTheDeviceKindsTextAndFollowsTheLanguage)
{
    const bool previousOverride = ButtonInput::m_overrideActive;
    const InputType previousKind = ButtonInput::m_overriddenPlatform;
    // The localization's class state, put back afterwards.
    const auto previousTable = Localization::mOldDictionary;
    const auto previousLanguage = Localization::mLanguage;
    const auto previousLanguages = Localization::mLanguages;
    const auto previousDictionary = Localization::mDictionary;
    const auto previousIndex = Localization::mLanguageIndex;
    const auto previousSet = Localization::localizationHasBeenSet;
    auto* table = ScriptNew<Localization::TextTable>();
    table->set_Item(Framework::Text("PressWii"), Framework::Text("Press the remote's A"));
    // The table has to be in place before Start runs below, since the label's text is looked up in
    // it.
    Localization::Set(Framework::Text("English"), table);
    ButtonInput::m_overrideActive = true;
    ButtonInput::m_overriddenPlatform = InputType::WiiU;

    // The first pass has no UILocalize and the second has one. Both must show the translated text.
    for (bool localized : {false, true})
    {
        GameObject* object = Make(localized ? "Localized" : "Plain");
        object->AddComponent<UILabel>();
        object->AddComponent<CvRIRITxt>();
        UILocalize* localize = localized ? object->AddComponent<UILocalize>() : nullptr;
        auto* label = object->AddComponent<InputSourceLabel>();
        label->m_wiiText = Framework::Text("PressWii");
        label->Start();
        EXPECT_EQ(Framework::Utf8(object->GetComponent<UILabel>()->get_text()), "Press the remote's A");
        if (localize != nullptr)
        {
            // The component holds the key, not the translated text, so the text can be looked up
            // again when the language changes.
            EXPECT_EQ(Framework::Utf8(localize->key), "PressWii");
        }
    }
    ButtonInput::m_overrideActive = previousOverride;
    ButtonInput::m_overriddenPlatform = previousKind;
    Localization::mOldDictionary = previousTable;
    Localization::mLanguage = previousLanguage;
    Localization::mLanguages = previousLanguages;
    Localization::mDictionary = previousDictionary;
    Localization::mLanguageIndex = previousIndex;
    Localization::localizationHasBeenSet = previousSet;
}
}
