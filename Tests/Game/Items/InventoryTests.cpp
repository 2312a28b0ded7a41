// The inventory over the save slot's counts: events for every change, refused removals, its fallbacks
// without its services, heart containers, using items (the escape warp to the world map among
// them); the item database's tables and lookups, the item objects and the consumables on offer.
#include <limits>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Currency.h"
#include "Game/Items/IconDatabase.h"
#include "Game/Items/Instause.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/PermaUpgrade.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/World/IRoomTransitionGui.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/settings/BuildSettings.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace inventory_tests
{
using namespace progress_tests;

// Each event becomes one line of id, old count, new count and purchased flag, so a test can
// compare whole sequences, order included.
std::vector<std::string> g_Events;

void NoteInventory(ScriptObject*, ScriptObject* record)
{
    // The cast is unchecked; it holds because this function is registered for InventoryEvent
    // alone.
    auto* event = static_cast<InventoryEvent*>(record);
    g_Events.push_back(Framework::Utf8(event->get_itemId()) + " " + std::to_string(event->get_oldQuantity()) + " " +
                       std::to_string(event->get_newQuantity()) + (event->get_purchased() ? " true" : " false"));
}

// Checkpoint and GUI events share one list, so the order between the two kinds can be checked as
// well.
std::vector<std::string> g_Raised;

void NoteCheckpoint(ScriptObject*, ScriptObject* record)
{
    auto* event = static_cast<CheckpointReachedEvent*>(record);
    g_Raised.push_back("checkpoint " + Framework::Utf8(event->get_checkpointId()) +
                       (event->get_inventory() != nullptr ? " with the inventory" : ""));
}

void NoteGui(ScriptObject*, ScriptObject* record)
{
    auto* event = static_cast<GuiEvent*>(record);
    // The command is written as its number, which is the 1 in the escape warp's expected line.
    g_Raised.push_back("gui " + Framework::Utf8(event->get_name()) + " " +
                       std::to_string(static_cast<int32_t>(event->get_command())) +
                       (event->get_showScrim() ? " scrim" : ""));
}

// The GUI's room transition, kept for the test to cover the screen when it wants.
class HeldTransitionGui : public RevazErevav::ScriptBehaviour, public virtual IRoomTransitionGui
{
    SCRIPT_CLASS(HeldTransitionGui, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "InventoryTestsGui")
public:
    void StartRoomTransition(CvCallback* callbackToChangeRoom) override
    {
        // The callback is stored and not called. The room change therefore waits until the test
        // calls it, and the count tells whether the transition was asked for more than once.
        ++asked;
        callback = callbackToChangeRoom;
    }

    int32_t asked = 0;
    CvCallback* callback = nullptr;
};

class InventoryTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        // The list is global and may hold lines from before, so it is emptied before the listener
        // is added.
        g_Events.clear();
        EventBus::get_instance()->AddListener<InventoryEvent>(EventBusHandler::Make(&NoteInventory, nullptr));
        MakeServices();
    }
    void TearDown() override
    {
        // The handler is made anew from the same function and null target as in SetUp; that pair
        // is what identifies the listener to remove.
        EventBus::get_instance()->RemoveListener<InventoryEvent>(EventBusHandler::Make(&NoteInventory, nullptr));
        g_Events.clear();
        ProgressTest::TearDown();
    }

    // Copies a script list into standard strings in the same order, so that EXPECT_EQ can compare
    // and print it.
    std::vector<std::string> Texts(IdTexts* ids)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < ids->Count(); ++i)
            texts.push_back(Framework::Utf8((*ids)[i]));
        return texts;
    }
};

TEST_F(InventoryTest, EveryChangeIsAnnouncedAndRefusedRemovalsChangeNothing)
{
    m_Inventory->AddItem(T("coin"), 5, false);
    m_Inventory->AddItem(T("coin"), 5, true);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"coin 0 5 false", "coin 5 10 false"})) << "purchased is never set";
    g_Events.clear();
    // Ten coins are held. A request for 11 is refused as a whole and does not take the ten that
    // are there.
    EXPECT_FALSE(m_Inventory->RemoveItem(T("coin"), 11));
    EXPECT_FALSE(m_Inventory->RemoveItem(T("coin"), 0));
    EXPECT_FALSE(m_Inventory->RemoveItem(T("gem"), 1)) << "no entry";
    EXPECT_FALSE(m_Inventory->RemoveItem(nullptr, 1));
    // Adding nothing, or adding under an empty id, is ignored without an event, just like the
    // refused removals above.
    m_Inventory->AddItem(T("coin"), 0, false);
    m_Inventory->AddItem(T(""), 3, false);
    EXPECT_TRUE(g_Events.empty());
    EXPECT_TRUE(m_Inventory->RemoveItem(T("coin"), 10));
    EXPECT_EQ(g_Events, (std::vector<std::string>{"coin 10 0 false"}));
    // Taking the last coin leaves the key with a count of 0, and the saved slot carries that entry
    // too. An item once held can thus be told from one never held.
    EXPECT_TRUE(m_Save->GetSavedData<InventoryData>()->GetSavedData()->ContainsKey(T("coin"))) << "kept at 0";
    m_Save->Save();
    EXPECT_NE(Read(Slot(0)).find(R"("inventory":{"coin":0})"), std::string::npos);

    // Removing a negative quantity would add it: refused, however far below 0.
    g_Events.clear();
    // Removing -40 from 0 would leave 40. The smallest 32-bit value is tried as well because its
    // negation does not fit in 32 bits, so a check made by negating would miss it.
    for (int32_t quantity : {-40, std::numeric_limits<int32_t>::min()})
        EXPECT_FALSE(m_Inventory->RemoveItem(T("coin"), quantity)) << quantity;
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 0);
    EXPECT_TRUE(g_Events.empty());
    // Additions wrap round in 32 bits, past the largest count.
    m_Inventory->AddItem(T("Sponge"), std::numeric_limits<int32_t>::max(), false);
    m_Inventory->AddItem(T("healthPotion"), 2, false);
    // The count used is 2147483647 + 2, which wraps to the smallest value plus 1. Taking that from
    // 3 slots wraps again and gives the smallest value plus 2, or -2147483646.
    EXPECT_EQ(m_Inventory->get_availableConsumableSlots(), std::numeric_limits<int32_t>::min() + 2);
}

TEST_F(InventoryTest, WithoutItsServicesTheInventoryWarnsCountsNothingAndFallsBack)
{
    // A locator of its own that serves nothing, asleep so the fixture's stays the one in use.
    RevazErevav::GameObject* bare = Object("BareServices");
    bare->SetActive(false);
    // A second inventory, given the bare locator directly, so the fixture's own inventory and its
    // services stay as they are.
    auto* alone = Object("LoneInventory")->AddComponent<InventoryService>();
    ConsoleCapture console;
    alone->InitService(bare->AddComponent<ServiceLocator>());
    for (const char* line : {"InventoryService is unable to find the SaveService.",
                             "InventoryService is unable to find the ItemDatabase."})
        EXPECT_NE(console.Text().find(line), std::string::npos) << line;
    alone->AddItem(T("coin"), 5, false);
    // With nowhere to keep a count nothing changed, so no event may claim otherwise.
    EXPECT_TRUE(g_Events.empty());
    EXPECT_FALSE(alone->RemoveItem(T("coin"), 1));
    EXPECT_EQ(alone->GetQuantity(T("coin")), 0);
    // With nothing counted, all three slots read as free.
    EXPECT_EQ(alone->get_availableConsumableSlots(), 3);
    EXPECT_EQ(alone->GetUpgrades()->Count(), 0);
    EXPECT_EQ(alone->GetUnpurchasedUpgrades()->Count(), 0);
    EXPECT_EQ(Framework::Utf8(alone->GetName(T("Sponge"))), "The Unknown");
    EXPECT_EQ(Framework::Utf8(alone->GetDescription(T("healthPotion"))), "Item is missing a description.");
    EXPECT_EQ(alone->GetPrice(T("Sponge")), 0);

    // The slot's counts stay when a load brings none.
    m_Inventory->AddItem(T("coin"), 7, false);
    // A null load stands for a slot without inventory data; the seven coins added before it must
    // survive.
    m_Save->GetSavedData<InventoryData>()->LoadData(nullptr);
    EXPECT_EQ(m_Inventory->GetQuantity(T("coin")), 7);
}

TEST_F(InventoryTest, AHeartContainerGivesOneHeartPieceAndIsMarkedBoughtNotCounted)
{
    // The hero has a maximum of 5 and a health of 1, as the log lines below repeat, so a full
    // healing is plain to see.
    Tobbin* hero = MakeHero(5.0f, 1.0f);
    m_Inventory->AddItem(T("heartPiece"), 2, false);
    // Drops the event of the two pieces added in preparation, leaving the container's own event to
    // be checked.
    g_Events.clear();
    ConsoleCapture console;
    m_Inventory->AddItem(T("FirstHeartContainer"), 5, false);
    // A quantity of 5 is asked for, yet the pieces go from 2 to 3: a container gives one piece
    // whatever the quantity. No event names the container itself.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"heartPiece 2 3 false"}));
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 5.0f) << "healed fully";
    for (const char* line : {"Tobbin is getting a heart. Current max health: 5", "Tobbin got a heart. Current max health: 5",
                             "Healing Tobbin because he got a heart. Current health: 1",
                             "Healed Tobbin because he got a heart. Current health: 5"})
        EXPECT_NE(console.Text().find(line), std::string::npos) << line << "\n" << console.Text();
    EXPECT_TRUE(Consumable::HasBeenPurchased(T("FirstHeartContainer")));
    EXPECT_EQ(m_Inventory->GetQuantity(T("FirstHeartContainer")), 0);
    // GetQuantity would also read 0 for a key kept at 0, so the table is asked directly to show
    // that no entry was made.
    EXPECT_FALSE(m_Inventory->get_itemQuantities()->ContainsKey(T("FirstHeartContainer")));
}

TEST_F(InventoryTest, OnlyTheNextHeartContainerIsOffered)
{
    // Builds the expected offer around the containers. They come after the Sponge and before the
    // gem, so the place of the container is checked along with its presence.
    auto offered = [&](std::vector<std::string> containers) {
        std::vector<std::string> all{"healthPotion", "Sponge"};
        all.insert(all.end(), containers.begin(), containers.end());
        all.push_back("gem");
        return all;
    };
    EXPECT_EQ(Texts(Consumable::AvailableConsumableIds()), offered({"FirstHeartContainer"}));
    Consumable::MarkAsPurchased(T("FirstHeartContainer"));
    EXPECT_EQ(Texts(Consumable::AvailableConsumableIds()), offered({"SecondHeartContainer"}));
    Consumable::MarkAsPurchased(T("SecondHeartContainer"));
    EXPECT_EQ(Texts(Consumable::AvailableConsumableIds()), offered({"ThirdHeartContainer"}));
    Consumable::MarkAsPurchased(T("ThirdHeartContainer"));
    // With all three containers bought, nothing takes their place and the rest of the offer is
    // unchanged.
    EXPECT_EQ(Texts(Consumable::AvailableConsumableIds()), offered({}));
    EXPECT_FALSE(Consumable::IsNonHeartContainterConsumable(T("SecondHeartContainer")));
    EXPECT_TRUE(Consumable::IsNonHeartContainterConsumable(T("Sponge")));
    // A null id is not a consumable at all, so the answer is false although it is no heart
    // container either.
    EXPECT_FALSE(Consumable::IsNonHeartContainterConsumable(nullptr));
}

TEST_F(InventoryTest, UsingItemsSpendsOnlyWhatWasUsed)
{
    // Health is full at 4 of 4, so in town both reasons for refusing the potion apply and the test
    // can see which one is given.
    Tobbin* hero = MakeHero(4.0f, 4.0f);
    m_Save->get_levelData()->set_currentLevelId(T("Brambleton"));
    m_Inventory->AddItem(T("healthPotion"), 1, false);
    EXPECT_EQ(Framework::Utf8(m_Inventory->UseItem(T("healthPotion"))), "ItemShopUnusableInTown")
        << "the town wins over full health";
    EXPECT_EQ(m_Inventory->GetQuantity(T("healthPotion")), 1) << "none spent";

    // Outside the town the first reason falls away, and the same potion is now refused for full
    // health.
    m_Save->get_levelData()->set_currentLevelId(T("Forest 1-1"));
    EXPECT_EQ(Framework::Utf8(m_Inventory->UseItem(T("healthPotion"))), "ItemShopFullHealth");
    EXPECT_EQ(m_Inventory->GetQuantity(T("healthPotion")), 1) << "none spent at full health";
    hero->get_healthController()->set_currentHealth(1.0f);
    // An empty text means that there is no refusal to show. It does not prove that the item was
    // used, since the Midas request below returns it too, so the count is checked each time.
    EXPECT_EQ(Framework::Utf8(m_Inventory->UseItem(T("healthPotion"))), "");
    EXPECT_EQ(m_Inventory->GetQuantity(T("healthPotion")), 0);
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 4.0f);

    hero->get_healthController()->set_currentHealth(1.0f);
    Instause::Use(T("LargeFood"));
    // The health was put back to 1, and 1 + 3 = 4, which is also the maximum at this point.
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 4.0f) << "3 more";
    Instause::Use(T("HeartPiece"));
    // The heart piece moves the maximum from 4 to 5. Without that the health checked after
    // SmallFood could not reach 5.
    EXPECT_EQ(hero->get_healthController()->get_maxHealth(), 5.0f);
    Instause::Use(T("SmallFood"));
    EXPECT_EQ(hero->get_healthController()->get_currentHealth(), 5.0f);

    m_Inventory->AddItem(T("Midas"), 1, false);
    ConsoleCapture console;
    EXPECT_EQ(Framework::Utf8(m_Inventory->UseItem(T("Midas"))), "");
    EXPECT_NE(console.Text().find(" Should never use a PermaUpgrade. InventoryService received a request to use Midas"),
              std::string::npos);
    // A permanent upgrade is not spent: the request is logged and the count stays at 1.
    EXPECT_EQ(m_Inventory->GetQuantity(T("Midas")), 1);
    EXPECT_EQ(Framework::Utf8(m_Inventory->UseItem(nullptr)), "");
}

TEST_F(InventoryTest, AFieldItemIsSpentOutOfTownAndKeptInTownWithItsReason)
{
    // Replaces the fixture's consumable table for this test, so that these four ids are known as
    // consumables.
    m_Items->m_consumableDatabase = Table(R"({"VillagerDetector":{"coinCost":1},"TreasureDetector":{"coinCost":1},
        "BitForce":{"coinCost":1},"FireOrbs":{"coinCost":1}})");
    for (const char* id : {"VillagerDetector", "TreasureDetector", "BitForce", "FireOrbs"})
    {
        // With two of each, one spent leaves 1, which differs both from nothing spent and from the
        // whole stack being taken.
        m_Inventory->AddItem(T(id), 2, false);
        // Set again in each round, because the round before ended in the forest.
        m_Save->get_levelData()->set_currentLevelId(T("Brambleton"));
        EXPECT_EQ(Framework::Utf8(m_Inventory->UseItem(T(id))), "ItemShopUnusableInTown") << id;
        EXPECT_EQ(m_Inventory->GetQuantity(T(id)), 2) << id << " is kept in town";
        m_Save->get_levelData()->set_currentLevelId(T("Forest 1-1"));
        EXPECT_EQ(Framework::Utf8(m_Inventory->UseItem(T(id))), "") << id;
        EXPECT_EQ(m_Inventory->GetQuantity(T(id)), 1) << id << " is spent by one in the field";
    }
}

TEST_F(InventoryTest, TheMenusQuestionsComeFromTheCountsAndTheItemDatabase)
{
    EXPECT_EQ(m_Inventory->get_availableConsumableSlots(), 3);
    m_Inventory->AddItem(T("Sponge"), 1, false);
    m_Inventory->AddItem(T("healthPotion"), 2, false);
    m_Inventory->AddItem(T("coin"), 50, false);
    // One Sponge and two potions fill the three slots; the 50 coins are a currency and take none.
    EXPECT_EQ(m_Inventory->get_availableConsumableSlots(), 0);
    m_Inventory->AddItem(T("Bat"), 1, false);
    m_Inventory->AddItem(T("Midas"), 1, false);
    // Added and removed again, Midas is back at a count of 0. It must then be listed as not
    // purchased, while Bat with a count of 1 is listed as owned.
    m_Inventory->RemoveItem(T("Midas"), 1);
    EXPECT_EQ(Texts(m_Inventory->GetUpgrades()), (std::vector<std::string>{"Bat"}));
    EXPECT_EQ(Texts(m_Inventory->GetUnpurchasedUpgrades()), (std::vector<std::string>{"Midas"}));
    EXPECT_EQ(m_Inventory->GetPrice(T("Sponge")), 40);
    // An unknown id is priced at -1 and an empty one at 0, so a caller can tell the two apart. The
    // database itself also answers -1 for a null id.
    EXPECT_EQ(m_Inventory->GetPrice(T("nothing")), -1);
    EXPECT_EQ(m_Inventory->GetPrice(T("")), 0);
    EXPECT_EQ(Framework::Utf8(m_Inventory->GetName(T("Sponge"))), "SpongeName");
    // An unknown id is shown as its own text, whereas a missing description gets a fixed sentence,
    // as the Sponge shows below.
    EXPECT_EQ(Framework::Utf8(m_Inventory->GetName(T("nothing"))), "nothing");
    EXPECT_EQ(Framework::Utf8(m_Inventory->GetDescription(T("healthPotion"))), "healthPotionDescription");
    EXPECT_EQ(Framework::Utf8(m_Inventory->GetDescription(T("Sponge"))), "Item is missing a description.");
}

TEST_F(InventoryTest, LookupsSetTheKindAndTheFactoryBuildsConsumablesAndCurrencies)
{
    ItemData* gem = m_Items->GetItemData(T("gem"));
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->type, ItemType::Consumable) << "the consumable table is asked first";
    EXPECT_EQ(m_Items->GetItemData(T("heartPiece"))->type, ItemType::Currency);
    EXPECT_EQ(m_Items->GetItemData(T("Bat"))->type, ItemType::PermaUpgrade);
    EXPECT_EQ(m_Items->GetItemData(nullptr), nullptr);
    EXPECT_EQ(m_Items->GetPrice(nullptr), -1);
    // The pairs run from a record with a name key, through one without and an id with no record,
    // to the empty and the null id. The last two read as empty text.
    const std::pair<ScriptString*, const char*> names[] = {
        {T("Sponge"), "SpongeName"}, {T("FirstHeartContainer"), "FirstHeartContainer"}, {T("nothing"), "nothing"},
        {T(""), ""}, {nullptr, ""}};
    for (const auto& [id, name] : names)
        EXPECT_EQ(Framework::Utf8(m_Items->GetName(id)), name) << "a record without a name key reads as none";
    EXPECT_TRUE(Currency::IsCurrency(T("heartPiece")));
    // Ids are compared with their case: "heartPiece" is the currency, while "HeartPiece" is an
    // Instause.
    EXPECT_FALSE(Currency::IsCurrency(T("HeartPiece")));
    EXPECT_TRUE(Instause::IsInstause(T("HeartPiece")));

    Consumable* potion = ItemFactory::CreateConsumable(T("healthPotion"));
    // 25 / 2 = 12.5, and rounding down would give 12.
    EXPECT_EQ(potion->get_salePrice(), 13) << "half of 25, rounded up";
    EXPECT_EQ(Framework::Utf8(potion->get_id()), "healthPotion");
    EXPECT_EQ(Framework::Utf8(potion->get_name()), "healthPotionName");
    // ScriptViewAs gives null for an object of another type, so this checks the kind that was
    // built as well as that something was.
    EXPECT_NE(ScriptViewAs<Currency>(ItemFactory::Create(T("coin"))), nullptr);
    ConsoleCapture console;
    // The database knows Bat as a permanent upgrade, but the factory does not build that kind: it
    // logs the id and returns null.
    EXPECT_EQ(ItemFactory::Create(T("Bat")), nullptr);
    EXPECT_NE(console.Text().find("] Did not recognize item id Bat"), std::string::npos);
}

TEST_F(InventoryTest, TheFirstIconOfAnIdIsUsedAndAnIdWithoutOneGetsTheNoIdIcon)
{
    auto* icons = Object("Icons")->AddComponent<IconDatabase>();
    RevazErevav::Transform* first = Object("First")->get_transform();
    RevazErevav::Transform* second = Object("Second")->get_transform();
    RevazErevav::GameObject* fallback = Object("NoId");
    // The Sponge appears twice with different transforms, so the lookup shows which entry won. The
    // noId entry is the fallback for the rest.
    const std::pair<const char*, RevazErevav::Transform*> entries[] = {
        {"Sponge", first}, {"Sponge", second}, {"noId", fallback->get_transform()}};
    icons->m_iconPrefabs = ScriptNewArray<Icon*>(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        auto* icon = ScriptNew<Icon>();
        icon->id = T(entries[i].first);
        icon->icon = entries[i].second;
        (*icons->m_iconPrefabs)[i] = icon;
    }
    // The first lookup turns the list into a table and drops the list, so m_iconPrefabs has to be
    // filled before any icon is asked for.
    EXPECT_EQ(icons->GetIcon(T("Sponge"))->get_prefab(), first);
    EXPECT_EQ(icons->m_iconPrefabs, nullptr) << "the list goes once the table is made";
    // The null needs its cast so that all three elements of the braced list have the same type.
    for (ScriptString* id : {T("nothing"), T(""), static_cast<ScriptString*>(nullptr)})
    {
        // A new capture for each id keeps one id's message from answering for the next.
        ConsoleCapture console;
        PrefabLoader* loader = icons->GetIcon(id);
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->get_prefab(), fallback->get_transform());
        EXPECT_NE(console.Text().find("] Could not find any item data for " + Framework::Utf8(id)), std::string::npos);
    }
    EXPECT_EQ(icons->GetIcon(T("healthPotion"))->get_prefab(), fallback->get_transform()) << "known, without an icon";
    // The table still refers to the destroyed fallback. The lookup must notice that it is dead and
    // return null rather than a loader for it.
    RevazErevav::Object::DestroyImmediate(fallback);
    EXPECT_EQ(icons->GetIcon(T("healthPotion")), nullptr) << "no noId icon: no loader";
}

TEST_F(InventoryTest, ItemTablesThatAreNotTablesAreRefusedWithTheirReason)
{
    // Each text breaks one rule: a missing closing brace, a document that is an array, a record or
    // field of the wrong type, a fraction, and a cost out of range. 3000000000 is above the 32-bit
    // limit of 2147483647, while -1 fits and is refused for its sign.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a":{"coinCost":1})", "parse error"},
        {R"([1])", "the document is not an object"},
        {R"({"a":3})", "a is not an object"},
        {R"({"a":{"name":7}})", "a.name is not a string"},
        {R"({"a":{"coinCost":1.5}})", "a.coinCost is not a 32-bit integer"},
        {R"({"a":{"coinCost":3000000000}})", "a.coinCost is not a 32-bit integer"},
        {R"({"a":{"coinCost":-1}})", "a.coinCost is negative"},
    };
    for (const auto& [text, reason] : cases)
    {
        ConsoleCapture console;
        // A single bad record refuses the whole table; no partly read one is returned.
        EXPECT_EQ(ItemDatabase::ParseItemTable(text, "Consumables"), nullptr) << text;
        EXPECT_NE(console.Text().find(std::string("Item data Consumables could not be read: ")), std::string::npos);
        EXPECT_NE(console.Text().find(reason), std::string::npos) << console.Text();
    }
    ItemTable* table = ItemDatabase::ParseItemTable(R"({"b":{"coinCost":2,"extra":true},"a":{}})", "Consumables");
    ASSERT_NE(table, nullptr);
    // "b" stands before "a" in the text, so a table sorted by key would fail here. The unknown
    // field "extra" is passed over, and a record without a cost gets 0.
    EXPECT_EQ(Framework::Utf8(table->KeyAt(0)), "b") << "in the document's order";
    EXPECT_EQ(table->ValueAt(1)->coinCost, 0);
}

TEST_F(InventoryTest, AnEscapeWarpKeepsTheProgressAndLeavesForTheMapThreeSecondsLater)
{
    // A build list of the test's own, without scenes: the map's load shows as its refusal.
    ::Object* previousSettings = GetManagerPointerFromContext(kBuildSettingsSlot);
    // Takes the place of the current build settings, which were saved above and go back at the
    // end.
    BuildSettings* settings = CreateObjectOfType<BuildSettings>();
    SetManagerInContext(kBuildSettingsSlot, settings);
    g_Raised.clear();
    EventBus::get_instance()->AddListener<CheckpointReachedEvent>(EventBusHandler::Make(&NoteCheckpoint, nullptr));
    EventBus::get_instance()->AddListener<GuiEvent>(EventBusHandler::Make(&NoteGui, nullptr));
    m_Save->get_levelData()->set_currentLevelId(T("Forest 1-1"));
    Tobbin* hero = MakeHero(4.0f, 4.0f);
    auto* gui = Object("GUI")->AddComponent<HeldTransitionGui>();
    m_Items->m_consumableDatabase = Table(R"({"EscapeWarp":{"coinCost":60}})");
    // Two warps, so that one spent leaves a count that can be found in the saved slot.
    m_Inventory->AddItem(T("EscapeWarp"), 2, false);
    // No slot file may exist beforehand, otherwise finding one later would not prove that the warp
    // saved it.
    ASSERT_FALSE(std::filesystem::exists(Slot(0)));

    // Up to the bitstreamed check no frame is run, so spending, announcing, saving and the hero's
    // change of state must all happen within this call.
    EXPECT_EQ(Framework::Utf8(m_Inventory->UseItem(T("EscapeWarp"))), "");
    EXPECT_EQ(m_Inventory->GetQuantity(T("EscapeWarp")), 1) << "one spent";
    // The shared list shows the order: the checkpoint with the inventory comes first, then the
    // menu's GUI event.
    EXPECT_EQ(g_Raised, (std::vector<std::string>{"checkpoint EscapeWarp with the inventory", "gui InventoryMenuPrefab 1 scrim"}));
    EXPECT_TRUE(std::filesystem::exists(Slot(0))) << "the slot saved";
    // The file holds 1 and not 2, so the warp was taken off before the slot was written.
    EXPECT_NE(progress_tests::Read(Slot(0)).find("\"EscapeWarp\":1"), std::string::npos)
        << "the slot is written without the warp used: " << progress_tests::Read(Slot(0));
    EXPECT_TRUE(hero->get_bitstreamed());

    // Frames of a tenth of a second: the transition is asked for once, after 3 s.
    int askedAt = 0;
    // Stops at the first request. Three seconds are 30 frames of 0.1 s; frame 31 is allowed too
    // because adding up 0.1 is not exact, and the limit of 40 ends a wait that never succeeds.
    for (int frame = 1; frame <= 40 && askedAt == 0; ++frame)
    {
        RunFrame(0.1);
        if (gui->asked > 0)
            askedAt = frame;
    }
    EXPECT_GE(askedAt, 30);
    EXPECT_LE(askedAt, 31);
    // Half a second more shows that the request is not repeated while the GUI is still holding the
    // callback.
    RunFrames(5, 0.1);
    EXPECT_EQ(gui->asked, 1);
    ConsoleCapture console;
    ASSERT_NE(gui->callback, nullptr);
    // Stands in for the moment when the screen is covered. The callback loads the map, and since
    // the build list is empty the refusal naming the map's scene index shows which scene was asked
    // for.
    gui->callback->Call<void>();
    EXPECT_NE(console.Text().find("(" + std::to_string(SpeckPlaces::get_MAP()->sceneIx) + ") couldn't be loaded"),
              std::string::npos)
        << console.Text();

    EventBus::get_instance()->RemoveListener<CheckpointReachedEvent>(EventBusHandler::Make(&NoteCheckpoint, nullptr));
    EventBus::get_instance()->RemoveListener<GuiEvent>(EventBusHandler::Make(&NoteGui, nullptr));
    g_Raised.clear();
    // The old settings go back into the slot before the test's own are destroyed, so the slot
    // never points to a destroyed object.
    SetManagerInContext(kBuildSettingsSlot, previousSettings);
    DestroySingleObject(settings);
}
}

SCRIPT_MEMBERS(inventory_tests::HeldTransitionGui)
{
    // Names the interface in the script type as well as in the C++ class, so that the component is
    // known to the script side as an IRoomTransitionGui.
    builder.Interface<Corvane::Speck::IRoomTransitionGui>();
}
