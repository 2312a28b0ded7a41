// Loot in a physics level: a drop's coins go to the coin factory (twice with "Midas"), other items
// drop as collectables, "noLoot" and heart pieces drop nothing; sprays of denominations, the
// factory's bounds, its preloaded coins and a denomination without coins; coins and
// items collectable only after their delays, back in the pool after their float or their shrink,
// and all taken back at a room change; a collected coin's flight to the HUD's loot chest; the loot
// notification's label.
#include <limits>
#include <numeric>

#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRITxt.h"
#include "Game/Items/Icon.h"
#include "Game/Items/IconDatabase.h"
#include "Game/Loot/LootDropTest.h"
#include "Game/Loot/LootNotification.h"
#include "Game/World/SpeckRoom.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/settings/BuildSettings.h"
#include "Tests/Game/Loot/LootFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace loot_drop_tests
{
using namespace loot_fixture;
using progress_tests::T;

// Every table has exactly one entry with raffle tickets, so each draw has a known result. In
// "Potion" the entry "never" holds 0 tickets and must not come out; "Nameless" leaves out the id
// on purpose.
constexpr const char* kTables = R"({
    "Purse": [{"id": "coin", "quantity": 3, "raffleTickets": 1}],
    "Potion": [{"id": "healthPotion", "raffleTickets": 1}, {"id": "never", "raffleTickets": 0}],
    "Nothing": [{"id": "noLoot", "raffleTickets": 1}],
    "Heart": [{"id": "heartPiece", "raffleTickets": 1}],
    "Nameless": [{"raffleTickets": 1}]
})";

// Adds up coin values rather than counting coins, since a random spray can pay the same amount in
// different ways: 10 + 1 + 1 and 5 + 5 + 1 + 1 are both 12.
int32_t ValueOut(const std::vector<VaderLoot*>& coins)
{
    return std::accumulate(coins.begin(), coins.end(), 0, [](int32_t sum, VaderLoot* coin) { return sum + coin->coinValue; });
}

class LootDropTest : public LootTest
{
protected:
    // Keeps the hero on the loot's spot for the coming frames.
    void Touch(Tobbin* hero, RevazErevav::Component* loot)
    {
        // Loot moves by itself, so the hero has to be put back on it before each step; a single
        // call does not keep the two in contact.
        hero->get_transform()->set_position(loot->get_transform()->get_position());
    }
};

TEST_F(LootDropTest, ADropSendsItsCoinsToTheFactoryDoubledWithMidasAndDropsOtherItems)
{
    // With 1 as the only denomination the number of coins equals the amount paid, so the purse's
    // quantity of 3 shows as three coins.
    LootManager* manager = Manager(kTables, {1});
    manager->GenerateLoot(T("Purse"), Vector2(0.0f, 5.0f));
    EXPECT_EQ(manager->m_debugPrevQuantity, 3);
    EXPECT_EQ(manager->get_activeCollectableLoots()->Count(), 0) << "coins are no collectable items";
    // Coins leave one by one, 0.05 s apart. Three of them need about 0.1 s from first to last,
    // which 0.2 s covers.
    StepFor(0.2f);
    EXPECT_EQ(CoinsOut().size(), 3u);

    m_Inventory->AddItem(T("Midas"));
    manager->GenerateLoot(T("Purse"), Vector2(0.0f, 5.0f));
    // The purse's 3 doubled. "Midas" is taken out of the inventory right after, so that the drops
    // below run without it.
    EXPECT_EQ(manager->m_debugPrevQuantity, 6);
    m_Inventory->RemoveItem(T("Midas"));

    ConsoleCapture console;
    for (const char* nothing : {"Nothing", "Heart"})
    {
        // The quantity still reads 6 from the last purse when the loop begins, so the 0 shows that
        // a drop of nothing resets it as well.
        manager->GenerateLoot(T(nothing), Vector2(1.0f, 1.0f));
        EXPECT_EQ(manager->m_debugPrevQuantity, 0) << nothing;
        EXPECT_EQ(manager->get_activeCollectableLoots()->Count(), 0) << nothing;
    }
    EXPECT_EQ(console.Text(), "") << "noLoot drops nothing and says nothing";

    manager->GenerateLoot(T("Potion"), Vector2(2.0f, 3.0f));
    // Unlike coins, the potion is listed as soon as GenerateLoot returns, with no step in between.
    ASSERT_EQ(manager->get_activeCollectableLoots()->Count(), 1);
    CollectableLoot* item = (*manager->get_activeCollectableLoots())[0];
    EXPECT_EQ(Framework::Utf8(item->get_itemId()), "healthPotion");
    const Vector3 at = item->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 2.0f);
    EXPECT_FLOAT_EQ(at.y, 3.0f);

    // An entry without an id drops an item without one, and says so.
    console.Clear();
    manager->GenerateLoot(T("Nameless"), Vector2(2.0f, 3.0f));
    // The count goes from 1 to 2: the missing id is reported, but the item is still dropped and
    // listed.
    EXPECT_EQ(manager->get_activeCollectableLoots()->Count(), 2);
    EXPECT_NE(console.Text().find("} Could not find item with id \n"), std::string::npos) << console.Text();
}

TEST_F(LootDropTest, ASprayPaysItsAmountInRandomDenominationsOneCoinEveryTwentiethOfASecond)
{
    LootManager* manager = Manager("{}", {1, 5, 10});
    Floor(0.0f, -1.0f, 40.0f, 1.0f);
    // The denominations are drawn at random, so the spray is repeated five times to see more than
    // one mix.
    for (int round = 0; round < 5; ++round)
    {
        manager->get_vaderFactory()->MakePixels(12, Vector2(0.0f, 1.0f));
        size_t seen = 0;
        double lastCoin = -1.0, now = 0.0;
        // The longest spray of 12 is twelve ones, about 0.55 s from first coin to last. The loop
        // has to outlast that, or the sum checked after it would fall short.
        for (int frame = 0; frame < 40; ++frame, now += kStep)
        {
            const size_t out = CoinsOut().size();
            if (out != seen)
            {
                EXPECT_EQ(out, seen + 1) << "one coin at a time";
                if (lastCoin >= 0.0)
                {
                    // The time is a running sum of steps, so a gap of exactly 0.05 s may come out
                    // a hair short; the tolerance absorbs the rounding.
                    EXPECT_GE(now - lastCoin, 0.05 - 1e-6);
                }
                lastCoin = now;
                seen = out;
            }
            Step();
        }
        const std::vector<VaderLoot*> coins = CoinsOut();
        EXPECT_EQ(ValueOut(coins), 12);
        for (VaderLoot* coin : coins)
            EXPECT_TRUE(coin->coinValue == 1 || coin->coinValue == 5 || coin->coinValue == 10);
        // Takes the coins of this round back, so that the next round can again count from zero.
        EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(nullptr));
        EXPECT_TRUE(CoinsOut().empty());
    }

    // The first manager is destroyed at once, before the second is made, so the two never stand in
    // the level together.
    RevazErevav::Object::DestroyImmediate(manager->get_gameObject());
    LootManager* fivesAndTens = Manager("{}", {5, 10});
    // Of 5 and 10 only the 5 fits into 7. It leaves 2, less than the smallest denomination, and
    // the spray ends there.
    fivesAndTens->get_vaderFactory()->MakePixels(7, Vector2(0.0f, 1.0f));
    StepFor(0.5f);
    const std::vector<VaderLoot*> coins = CoinsOut();
    ASSERT_EQ(coins.size(), 1u) << "the 2 left over are not paid";
    EXPECT_EQ(coins[0]->coinValue, 5);
    fivesAndTens->get_vaderFactory()->MakePixels(0, Vector2(0.0f, 1.0f));
    StepFor(0.2f);
    EXPECT_EQ(CoinsOut().size(), 1u) << "an amount of 0 drops nothing";
}

TEST_F(LootDropTest, TheFactoryBoundsItsDenominationsPreloadsFiveOfEachCoinAndEndsASprayAtOneWithoutCoins)
{
    // Adding the component to an active object wakes it with no list at all, and both bounds stay
    // 0. Awake is then called by hand to see the other case, a list that exists but is empty.
    auto* bare = Object("BareFactory")->AddComponent<VaderFactory>();
    EXPECT_EQ(bare->m_smallestAwardableAmount, 0) << "no denominations at all";
    EXPECT_EQ(bare->m_largestAwardableAmount, 0);
    bare->m_vaderLootPrefabs = ScriptNewArray<VaderLootValues*>(0);
    bare->Awake();
    // With nothing in the list to lower the smallest or raise the largest, the bounds are left at
    // the opposite ends of the integer range, the smallest above the largest.
    EXPECT_EQ(bare->m_smallestAwardableAmount, std::numeric_limits<int32_t>::max()) << "an empty list";
    EXPECT_EQ(bare->m_largestAwardableAmount, std::numeric_limits<int32_t>::min());

    // The denominations are given out of order, so the bounds of 1 and 10 cannot come from simply
    // reading the first and last entry.
    VaderFactory* factory = Manager("{}", {10, 1, 5})->get_vaderFactory();
    EXPECT_EQ(factory->m_smallestAwardableAmount, 1);
    EXPECT_EQ(factory->m_largestAwardableAmount, 10);
    // The preloaded coins are counted only after one step has run.
    Step();
    for (VaderLootValues* denomination : *factory->m_vaderLootPrefabs)
    {
        VaderLoot* prefab = (*denomination->vaderLootPrefabs)[0];
        // Parked coins of all denominations hang under the pool's own transform, so each child is
        // matched by the prefab it was made from before it is counted.
        RevazErevav::Transform* keeper = PrefabPool::m_instance->get_transform();
        int32_t parked = 0;
        for (int32_t i = 0; i < keeper->get_childCount(); ++i)
            parked += keeper->GetChild(i)->GetComponent<VaderLoot>()->get_prefabType() == prefab ? 1 : 0;
        EXPECT_EQ(parked, VaderFactory::kPreloadedPerPrefab) << denomination->coinValue;
    }

    // A denomination listing no coin objects ends the spray where it is drawn.
    (*factory->m_vaderLootPrefabs)[1]->vaderLootPrefabs = ScriptNewArray<VaderLoot*>(0);
    (*factory->m_vaderLootPrefabs)[2]->vaderLootPrefabs = nullptr;
    // Of the three denominations only the 1 fits into 4, so the draw meets a denomination left
    // without coins, and the spray has to stop there instead of drawing on.
    factory->MakePixels(4, Vector2(0.0f, 1.0f));
    StepFor(0.2f);
    EXPECT_TRUE(CoinsOut().empty());
}

TEST_F(LootDropTest, ACoinIsCollectedOnlyAfterItsDelayAndGoesBackASecondLater)
{
    LootManager* manager = Manager("{}", {1});
    Floor(0.0f, -1.0f, 40.0f, 1.0f);
    Tobbin* hero = Hero();
    manager->get_vaderFactory()->MakePixels(1, Vector2(0.0f, 0.0f));
    Step();
    ASSERT_EQ(CoinsOut().size(), 1u);
    VaderLoot* coin = CoinsOut()[0];
    StepFor(0.18f);
    // Touches the coin every step but stops 0.03 s short of its collectable time. The margin is
    // for the step that follows the check, which could otherwise carry the last touch past the
    // delay.
    while (GameTime::get_gameTime() < coin->m_collectableTime - 0.03f)
    {
        Touch(hero, coin);
        Step();
    }
    EXPECT_FALSE(coin->get_collected()) << "touched at 0.2 s after the throw";
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 0);
    // Five more touched steps carry the coin over its delay. The limit keeps the loop from running
    // forever if the coin is never collected; the assertion after it then fails.
    for (int i = 0; i < 5 && !coin->get_collected(); ++i)
    {
        Touch(hero, coin);
        Step();
    }
    ASSERT_TRUE(coin->get_collected()) << "touched at 0.3 s";
    const float collectedAt = GameTime::get_gameTime();
    // The coin is paid at the moment it is collected, not when it arrives. The same quantity is
    // checked again after the flight, so a second payment on arrival would show.
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 1);
    EXPECT_EQ(coin->get_gameObject()->get_layer(), TobbinLayers::_loot);
    StepFor(0.9f);
    EXPECT_FALSE(PrefabPool::IsInPool(coin)) << "flying to the HUD";
    // Steps only for what is left until 1.05 s after the collection, reckoned from the game time
    // itself, so that the earlier stepping cannot shift the check.
    StepFor(collectedAt + 1.05f - GameTime::get_gameTime());
    EXPECT_TRUE(PrefabPool::IsInPool(coin));
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 1) << "paid once";
}

// A collected coin leaves what it rests on and flies for a second, in front of the level, to the
// spot of the main camera's view where the HUD camera shows the loot chest, following that spot as
// the camera moves.
TEST_F(LootDropTest, ACollectedCoinFliesToTheLootChestWhereverTheCameraGoes)
{
    // Two orthographic views 16 x 9 units wide: the HUD's at x 100, where the chest shows at three
    // quarters of the way across and up, and the main one at the origin.
    auto view = [](const char* name, Vector3 at) {
        RevazErevav::GameObject* object = Object(name);
        object->get_transform()->set_position(at);
        auto* camera = object->AddComponent<RevazErevav::Camera>();
        camera->set_orthographic(true);
        // The orthographic size is half the height: 4.5 gives a view 9 units high, and the aspect
        // of 16 / 9 makes it 16 wide.
        camera->set_orthographicSize(4.5f);
        camera->set_aspect(16.0f / 9.0f);
        return camera;
    };
    // The built-in tags ("MainCamera"), as a loaded player has them, for this test only.
    struct DefaultTags
    {
        // The tags are reset on the way in and again on the way out, so the reset at the end also
        // runs when an assertion leaves the test early.
        DefaultTags() { TagManager::ResetDefaults(); }
        ~DefaultTags() { TagManager::ResetDefaults(); }
    } tags;
    ScopedRecordingGfxDevice device;
    // The HUD camera and the chest target are static, shared by all coins, and both are set before
    // the coin is dropped.
    VaderLoot::m_hudCamera = view("HudCamera", Vector3(100.0f, 0.0f, -10.0f));
    RevazErevav::GameObject* chest = Object("LootChest");
    // The HUD view runs from x 92 to 108 and from y -4.5 to 4.5. The chest is therefore at (104 -
    // 92) / 16 = 0.75 across and (2.25 + 4.5) / 9 = 0.75 up.
    chest->get_transform()->set_position(Vector3(104.0f, 2.25f, 0.0f));
    VaderLoot::m_lootChestTarget = chest->get_transform();
    RevazErevav::Camera* main = view("Main Camera", Vector3(0.0f, 0.0f, -10.0f));
    // The tag is what marks this camera as the main one, which is why the built-in tags had to be
    // restored first.
    main->get_gameObject()->set_tag(Framework::Text("MainCamera"));

    LootManager* manager = Manager("{}", {1});
    RevazErevav::BoxCollider* floor = Floor(0.0f, -1.0f, 40.0f, 1.0f);
    Tobbin* hero = Hero();
    manager->get_vaderFactory()->MakePixels(1, Vector2(0.0f, 0.0f));
    Step();
    ASSERT_EQ(CoinsOut().size(), 1u);
    VaderLoot* coin = CoinsOut()[0];
    EXPECT_NEAR(coin->get_hudViewportPosition().x, 0.75f, 1e-4f);
    EXPECT_NEAR(coin->get_hudViewportPosition().y, 0.75f, 1e-4f);
    StepFor(0.5f);
    // Hangs the coin on the floor as if it rested there, so that the missing parent after the
    // collection shows that the coin let go.
    coin->get_transform()->SetParent(floor->get_transform());
    for (int i = 0; i < 5 && !coin->get_collected(); ++i)
    {
        Touch(hero, coin);
        Step();
    }
    ASSERT_TRUE(coin->get_collected());
    EXPECT_EQ(coin->get_transform()->get_parent(), nullptr);
    // The main camera is at z -10 and looks towards the level at z 0, so z -9 is one unit in front
    // of the camera and nearer than the level.
    EXPECT_NEAR(coin->get_transform()->get_position().z, -9.0f, 0.01f) << "in front of the level";
    ASSERT_TRUE(Framework::IsAlive(coin->tweener));
    // The chest's 0.75 carried into the main view, which spans x -8 to 8 and y -4.5 to 4.5: -8 +
    // 0.75 * 16 = 4 and -4.5 + 0.75 * 9 = 2.25.
    EXPECT_NEAR(coin->tweener->to.x, 4.0f, 1e-3f);
    EXPECT_NEAR(coin->tweener->to.y, 2.25f, 1e-3f);
    EXPECT_FLOAT_EQ(coin->tweener->to.z, 0.0f);

    // Moves the camera in mid-flight by 10 across and 3 down. The target has to move by the same
    // amount, from (4, 2.25) to (14, -0.75).
    main->get_transform()->set_position(Vector3(10.0f, -3.0f, -10.0f));
    // At 0.9 s the one-second flight is still under way, so the tween can be read; the 0.15 s
    // after that take it past its end.
    StepFor(0.9f);
    EXPECT_NEAR(coin->tweener->to.x, 14.0f, 1e-3f);
    EXPECT_NEAR(coin->tweener->to.y, -0.75f, 1e-3f);
    StepFor(0.15f);
    EXPECT_TRUE(PrefabPool::IsInPool(coin));
}

TEST_F(LootDropTest, UncollectedCoinsAndItemsShrinkAwayWithinTheirTimesAndARoomChangeTakesAllBack)
{
    LootManager* manager = Manager(kTables, {1});
    Floor(0.0f, -1.0f, 40.0f, 1.0f);
    manager->GenerateLoot(T("Potion"), Vector2(0.0f, 0.0f));
    manager->get_vaderFactory()->MakePixels(1, Vector2(0.0f, 0.0f));
    Step();
    CollectableLoot* item = (*manager->get_activeCollectableLoots())[0];
    VaderLoot* coin = CoinsOut()[0];
    StepFor(3.95f);
    EXPECT_FALSE(PrefabPool::IsInPool(coin));
    // Brings the time to about 4.2 s after the drop, just short of the item's least lifetime of
    // 4.25 s. The 2.2 s that follow end at about 6.4 s, past the longest one.
    StepFor(0.25f);
    EXPECT_FALSE(PrefabPool::IsInPool(item)) << "an item lasts at least 4.25 s";
    // Checked a little past 6.25 s: the timers start a frame after the drop and add a frame's time each.
    StepFor(2.2f);
    EXPECT_TRUE(PrefabPool::IsInPool(coin)) << "a coin lasts at most 6.25 s";
    EXPECT_TRUE(PrefabPool::IsInPool(item)) << "an item lasts at most 6.25 s";

    manager->GenerateLoot(T("Potion"), Vector2(0.0f, 0.0f));
    manager->GenerateLoot(T("Purse"), Vector2(0.0f, 0.0f));
    StepFor(0.2f);
    ASSERT_EQ(CoinsOut().size(), 3u);
    // The list keeps what shrank away until the room changes; the pool hands the item out again.
    ASSERT_EQ(manager->get_activeCollectableLoots()->Count(), 2);
    // Index 0 is the potion that shrank away earlier and is still listed; index 1 is the one just
    // dropped.
    CollectableLoot* second = (*manager->get_activeCollectableLoots())[1];
    EXPECT_FALSE(PrefabPool::IsInPool(second));
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(nullptr));
    EXPECT_TRUE(CoinsOut().empty());
    EXPECT_TRUE(PrefabPool::IsInPool(second));
    // The room change empties the list as well as returning the loot, so entries that had already
    // shrunk away are gone too.
    EXPECT_EQ(manager->get_activeCollectableLoots()->Count(), 0);
}

TEST_F(LootDropTest, AnItemIsPickedUpOnlyAfterItsDelayAndTheNotificationShowsIt)
{
    LootManager* manager = Manager(kTables, {1});
    Floor(0.0f, -1.0f, 40.0f, 1.0f);
    Tobbin* hero = Hero();
    RevazErevav::GameObject* label = Object("LootText");
    // Label, text and notification share one object. The notification is added last, when the text
    // it fills is already there.
    label->AddComponent<UILabel>()->set_enabled(false);
    CvUITxt* text = label->AddComponent<CvRIRITxt>();
    label->AddComponent<LootNotification>();
    auto* icons = Object("Icons")->AddComponent<IconDatabase>();
    auto* icon = ScriptNew<Icon>();
    icon->id = T("healthPotion");
    icon->icon = Object("PotionIcon")->get_transform();
    icons->m_iconPrefabs = ScriptNewArray<Icon*>(1);
    (*icons->m_iconPrefabs)[0] = icon;
    // The database has to be in the inventory before the drop, so that the item finds its icon
    // when it appears.
    m_Inventory->m_iconDatabase = icons;
    manager->GenerateLoot(T("Potion"), Vector2(0.0f, 0.0f));
    CollectableLoot* item = (*manager->get_activeCollectableLoots())[0];
    Step();
    // Counts children whose name begins with "PotionIcon" instead of comparing whole names,
    // because the name of a copy may carry a suffix.
    int32_t placed = 0;
    for (int32_t i = 0; i < item->get_transform()->get_childCount(); ++i)
        placed += Framework::Utf8(item->get_transform()->GetChild(i)->get_name()).rfind("PotionIcon", 0) == 0 ? 1 : 0;
    EXPECT_EQ(placed, 1) << "the item shows its icon";
    // The icon has been counted, so the database is taken away again and the pickup below runs
    // without one.
    m_Inventory->m_iconDatabase = nullptr;
    StepFor(0.16f);
    // The same approach as with the coin: touch every step, and stop 0.03 s before the item
    // becomes collectable.
    while (GameTime::get_gameTime() < item->collectableGameTime - 0.03f)
    {
        Touch(hero, item);
        Step();
    }
    EXPECT_FALSE(item->get_touched()) << "touched at 0.2 s after the drop";
    for (int i = 0; i < 5 && !item->get_touched(); ++i)
    {
        Touch(hero, item);
        Step();
    }
    ASSERT_TRUE(item->get_touched()) << "touched at 0.3 s";
    EXPECT_EQ(m_Inventory->GetQuantity(T("healthPotion")), 1);
    // The text shown is the item's id as it stands.
    EXPECT_EQ(Framework::Utf8(text->get_text()), "healthPotion");
    // 0.95 s is still within the one-second float, and the next 0.1 s go past it.
    StepFor(0.95f);
    EXPECT_FALSE(PrefabPool::IsInPool(item)) << "floating up";
    StepFor(0.1f);
    EXPECT_TRUE(PrefabPool::IsInPool(item));
    EXPECT_TRUE(item->get_awarded());
    // Still one potion after the float: the return to the pool did not award it a second time.
    EXPECT_EQ(m_Inventory->GetQuantity(T("healthPotion")), 1);
}

TEST_F(LootDropTest, TheDevelopersDropComponentStaysOnlyInADevelopmentBuild)
{
    ::Object* previous = GetManagerPointerFromContext(kBuildSettingsSlot);
    BuildSettings* settings = CreateObjectOfType<BuildSettings>();
    // The test's own settings take the build settings' slot, so the flag can be switched without
    // touching the settings that were there.
    SetManagerInContext(kBuildSettingsSlot, settings);
    for (bool developmentBuild : {true, false})
    {
        settings->isDebugBuild = developmentBuild;
        RevazErevav::GameObject* object = Object("DropTester");
        // The full name is needed, because the plain LootDropTest is this file's fixture.
        object->AddComponent<Corvane::Speck::LootDropTest>();
        Step();
        // The check is on the whole object, not just the component: outside a development build
        // the object itself is gone after one step.
        EXPECT_EQ(Framework::IsAlive(object), developmentBuild);
    }
    // The previous settings go back into the slot before the test's own are destroyed, so the slot
    // never points at a destroyed object.
    SetManagerInContext(kBuildSettingsSlot, previous);
    DestroySingleObject(settings);
}
}
