// The HUD's coin counter and villager count: the coins' roll after an inventory change, its
// restart from the shown value, the fades with the label's object, and the villagers' count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRITxt.h"
#include "Game/Interface/CurrencyHudPresenter.h"
#include "Game/Interface/CurrencyHudView.h"
#include "Game/Interface/VillagerHudPresenter.h"
#include "Game/Interface/VillagerHudView.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Tests/Game/Interface/HudFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace hud_counters_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// A coin model whose total a test sets directly. It sends no notice of its own; ChangeCoins raises
// the event that makes the counter read it.
class HudCountersCoins : public ScriptObject, public virtual ICurrencyHudModel
{
    SCRIPT_CLASS(HudCountersCoins, ScriptObject, kGameAssemblyName, "HudCountersTests", "HudCountersCoins")
public:
    int32_t get_currentVaderQuantity() override { return quantity; }
    int32_t quantity = 0;
};

// Keeps its subscribers in a list, so a test can raise the change itself and see whether the
// presenter has let go. The total is fixed at 3, which gives labels such as "1/3".
class HudCountersVillagers : public ScriptObject, public virtual IVillagerHudModel
{
    SCRIPT_CLASS(HudCountersVillagers, ScriptObject, kGameAssemblyName, "HudCountersTests", "HudCountersVillagers")
public:
    void add_RescuedVillagerCountChanged(CvCallback* callback) override { changed.push_back(callback); }
    void remove_RescuedVillagerCountChanged(CvCallback* callback) override { RemoveLastSame(changed, callback); }
    int32_t get_rescuedVillagers() override { return rescued; }
    int32_t get_totalVillagers() override { return 3; }
    bool get_showVillagers() override { return true; }
    CvCallbackList changed;
    int32_t rescued = 0;
};
}

// GoWith takes a plain ScriptObject, so the interface is registered here for the presenter to
// reach it through the script type. The villagers' model does the same.
SCRIPT_MEMBERS(hud_counters_tests::HudCountersCoins)
{
    builder.Interface<Corvane::Speck::ICurrencyHudModel>();
}

SCRIPT_MEMBERS(hud_counters_tests::HudCountersVillagers)
{
    builder.Interface<Corvane::Speck::IVillagerHudModel>();
}

namespace hud_counters_tests
{
class HudCountersTest : public hud_frames::HudFramesTest
{
protected:
    // A label behind the game's text facade, and one picture, both disabled widgets.
    CvUITxt* MakeLabel(SE::GameObject* parent)
    {
        SE::GameObject* object = Object("Label");
        object->get_transform()->SetParent(parent->get_transform(), false);
        // The widget and the text facade in front of it share one object, and the widget is added
        // first.
        object->AddComponent<UILabel>()->set_enabled(false);
        return object->AddComponent<CvRIRITxt>();
    }
    ScriptArrayOf<CvSprite*>* MakePictures(SE::GameObject* parent)
    {
        SE::GameObject* object = Object("Picture");
        object->get_transform()->SetParent(parent->get_transform(), false);
        object->AddComponent<UISprite>()->set_enabled(false);
        auto* pictures = ScriptNewArray<CvSprite*>(1);
        pictures->begin()[0] = object->AddComponent<CvRIRISprite>();
        return pictures;
    }

    // Builds a complete counter. The quantity is set before GoWith, so the first total is shown at
    // once and does not roll up from 0.
    CurrencyHudPresenter* MakeCoins(int32_t quantity)
    {
        SE::GameObject* object = Object("Coins");
        auto* view = object->AddComponent<CurrencyHudView>();
        view->m_coinQuantity = MakeLabel(object);
        view->m_spritesToFade = MakePictures(object);
        auto* presenter = object->AddComponent<CurrencyHudPresenter>();
        m_Coins = ScriptNew<HudCountersCoins>();
        m_Coins->quantity = quantity;
        presenter->GoWith(m_Coins);
        return presenter;
    }

    std::string LabelText(CvUITxt* label) { return Framework::Utf8(label->get_text()); }

    void ChangeCoins(int32_t quantity)
    {
        // The event carries no quantity, so the model must hold the new total before the event is
        // raised.
        m_Coins->quantity = quantity;
        EventBus::get_instance()->Raise(ScriptNew<InventoryEvent>());
    }

    // The model of the counter made last. It is null until MakeCoins has run, so ChangeCoins must
    // not be called before that.
    HudCountersCoins* m_Coins = nullptr;
};

TEST_F(HudCountersTest, CoinsRollToTheNewTotalWithinAThirdOfASecondNeverSlowerThanOneAFrame)
{
    CurrencyHudPresenter* coins = MakeCoins(0);
    CvUITxt* label = Framework::Required(coins->TypedView())->get_coinQuantity();
    EXPECT_EQ(LabelText(label), "0");

    ChangeCoins(1000);
    int32_t shown = 0;
    int frames = 0;
    // The limit of 20 frames ends the loop even if the roll never arrives; the check on the frame
    // count then fails.
    while (coins->get_displayedCoinQuantity() != 1000 && frames < 20)
    {
        RunFrame();
        ++frames;
        // The easing starts slowly, so this also covers the first frames, where the eased step is
        // smallest.
        EXPECT_GE(coins->get_displayedCoinQuantity() - shown, 1) << "frame " << frames;
        shown = coins->get_displayedCoinQuantity();
    }
    EXPECT_LE(frames, 10) << "one third of a second at thirty frames a second";
    EXPECT_EQ(LabelText(label), "1,000");

    // Small changes still move one a frame: 1000 to 1003 takes three frames.
    ChangeCoins(1003);
    // Spread over the ten frames of a roll, three coins would be less than one a frame. The
    // minimum step of one takes over, and the roll ends after three frames.
    RunFrame();
    EXPECT_EQ(LabelText(label), "1,001");
    RunFrames(2);
    EXPECT_EQ(LabelText(label), "1,003");
    // Two spare frames show that the minimum step does not carry the count past 1,003.
    RunFrames(2);
    EXPECT_EQ(coins->get_displayedCoinQuantity(), 1003);

    // A total past what a float holds exactly (2^24) is landed on, not missed by its rounding.
    ChangeCoins(99999999);
    // Floats of this size lie 8 apart, so 99,999,999 becomes 100,000,000 as a float. The roll has
    // to end on the integer total itself. Ten frames are the roll and two are spare.
    RunFrames(12);
    EXPECT_EQ(LabelText(label), "99,999,999");
}

TEST_F(HudCountersTest, AChangeDuringTheRollRestartsFromTheValueShown)
{
    CurrencyHudPresenter* coins = MakeCoins(0);
    ChangeCoins(600);
    // Three of the roll's ten frames leave the count strictly between its ends, which the two
    // assertions make sure of before the test goes on.
    RunFrames(3);
    const int32_t shown = coins->get_displayedCoinQuantity();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 600);
    ChangeCoins(0);
    // The new roll takes the shown value as its start, not the 600 it was heading for, so the
    // number does not jump.
    EXPECT_EQ(coins->m_originalQuantity, shown);
    RunFrame();
    EXPECT_LT(coins->get_displayedCoinQuantity(), shown);
    EXPECT_GT(coins->get_displayedCoinQuantity(), shown / 2) << "the roll starts over, slowly, from the shown value";
    // With the frame above this makes ten, a full roll time counted from the second change.
    RunFrames(9);
    EXPECT_EQ(coins->get_displayedCoinQuantity(), 0);

    // The same total again starts nothing.
    ChangeCoins(0);
    // A new roll would have stored the 0 now on show as its start. The old start is still there,
    // so none began.
    EXPECT_EQ(coins->m_originalQuantity, shown);
}

// A roll time of 0 or one that is no finite number gives no easing to follow (0 / 0, or an eased
// share that never grows): the count lands on the new total in the next frame instead of creeping
// one a frame toward it for hours.
TEST_F(HudCountersTest, ARollTimeOfZeroOrNoFiniteNumberLandsOnTheTotalInTheNextFrame)
{
    for (const float time : {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(time);
        CurrencyHudPresenter* coins = MakeCoins(0);
        // Set after the counter is bound but before the change, so the roll started by the change
        // uses it.
        coins->m_quantityUpdateTime = time;
        ChangeCoins(99999999);
        RunFrame();
        EXPECT_EQ(coins->get_displayedCoinQuantity(), 99999999);
        // The second change goes down, so landing at once is checked in both directions.
        ChangeCoins(5);
        RunFrame();
        EXPECT_EQ(coins->get_displayedCoinQuantity(), 5);
    }
}

TEST_F(HudCountersTest, CoinFadesSwitchTheLabelAndPicturesOffAtTheEndAndOnBeforeTheFadeIn)
{
    CurrencyHudPresenter* coins = MakeCoins(5);
    CurrencyHudView* view = Framework::Required(coins->TypedView());
    SE::GameObject* labelObject = view->get_coinQuantity()->get_gameObject();
    SE::GameObject* pictureObject = view->get_spritesToFade()->begin()[0]->get_gameObject();
    // Lets the counter settle at full alpha, so the fade measured next begins from 1.
    RunFrames(11);
    EXPECT_FLOAT_EQ(coins->GetAlpha(), 1.0f);

    coins->Hide(true);
    // The flag follows the request, not the fade: it is already set while the label can still be
    // seen.
    EXPECT_TRUE(coins->get_isHidden());
    RunFrames(5);
    EXPECT_GT(coins->GetAlpha(), 0.0f);
    EXPECT_LT(coins->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(view->get_spritesToFade()->begin()[0]->get_alpha(), coins->GetAlpha());
    // The objects must stay active during the fade, or it would be cut short on its first frame.
    EXPECT_TRUE(labelObject->get_activeSelf());
    RunFrames(6);
    EXPECT_FLOAT_EQ(coins->GetAlpha(), 0.0f);
    EXPECT_FALSE(labelObject->get_activeSelf());
    EXPECT_FALSE(pictureObject->get_activeSelf());

    coins->Hide(false);
    EXPECT_FALSE(coins->get_isHidden());
    EXPECT_FALSE(labelObject->get_activeSelf()) << "switched on only after the frame ends";
    RunFrame();
    EXPECT_TRUE(labelObject->get_activeSelf());
    EXPECT_TRUE(pictureObject->get_activeSelf());
    RunFrames(11);
    EXPECT_FLOAT_EQ(coins->GetAlpha(), 1.0f);
}

TEST_F(HudCountersTest, CoinsWithoutAModelOnlyLog)
{
    CurrencyHudPresenter* coins = MakeCoins(7);
    // Taken away after binding, so the counter already shows 7 and has a value to keep.
    coins->set_Model(nullptr);
    ConsoleCapture console;
    EventBus::get_instance()->Raise(ScriptNew<InventoryEvent>());
    EXPECT_NE(console.Text().find(" CurrencyHudPresenter is missing a Model."), std::string::npos);
    // Gives a roll started by mistake a frame in which to move the count.
    RunFrame();
    EXPECT_EQ(coins->get_displayedCoinQuantity(), 7);
}

TEST_F(HudCountersTest, TheVillagerCountStepsOneAFrameTowardTheRescuedCount)
{
    SE::GameObject* object = Object("Villagers");
    auto* view = object->AddComponent<VillagerHudView>();
    view->m_villagerHudLabel = MakeLabel(object);
    auto* presenter = object->AddComponent<VillagerHudPresenter>();
    auto* model = ScriptNew<HudCountersVillagers>();
    model->rescued = 1;
    presenter->GoWith(model);
    EXPECT_EQ(LabelText(view->m_villagerHudLabel), "1/3");
    // Binding subscribes exactly once; a second subscription would handle each change twice.
    ASSERT_EQ(model->changed.size(), 1u);

    // The model's own count stays at 1, so the target of 3 comes from the event's argument. The
    // label then goes from 1 to 2 to 3, one step a frame.
    RaiseEvent(model->changed, int32_t{3});
    RunFrame();
    EXPECT_EQ(LabelText(view->m_villagerHudLabel), "2/3");
    RunFrame();
    EXPECT_EQ(LabelText(view->m_villagerHudLabel), "3/3");

    // Unbinding has to take the callback off the model again, or the model would go on calling a
    // presenter that has let it go.
    presenter->Unbind();
    EXPECT_TRUE(model->changed.empty());
}
}
