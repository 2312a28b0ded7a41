// The level tally over the progress services: its machine, built from the readable description and
// loaded as scene data loads it, heals the hero, counts the level's coins, brings the rescued
// villagers in on real time, checks for a perfect rescue and waits for Ok; the loot reveal's pace;
// the presenters' edge cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RIRI/CvRIRIBtn.h"
#include "Game/Framework/RIRI/CvRIRITxt.h"
#include "Game/FrontEnd/Tally/LootIconPresenter.h"
#include "Game/FrontEnd/Tally/TallyActions.h"
#include "Game/FrontEnd/Tally/TallyCoins.h"
#include "Game/FrontEnd/Tally/TallyLootActions.h"
#include "Game/FrontEnd/Tally/TallyManager.h"
#include "Game/FrontEnd/Tally/TallyVillagersPresenter.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Items/Consumable.h"
#include "Game/Items/Currency.h"
#include "Game/Items/Icon.h"
#include "Game/Items/IconDatabase.h"
#include "Game/Items/Item.h"
#include "Game/Items/ItemData.h"
#include "Game/Items/LoaderPlacement.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Interface/HudFrames.h"
#include "Tests/Game/Progress/ProgressFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/MachineWriter/MachineWriter.h"

namespace tally_tests
{
namespace SE = RevazErevav;
namespace SK = StateWorks::StateKit;
using namespace Corvane::Speck;
using progress_tests::T;
using SerializedTools::Json;

// The tally of a level: held in "Idle" (an empty state would finish as the machine starts, and that
// FINISHED would run ahead of the tally's own), then the GUI shut, the coins and villagers screens
// switched on, the perfect check (3 of 3 goes to "Sanctuary"), the loot reveal and a wait for Ok.
// "@Name" stands for the test's object of that name.
const char* const kTallyMachine = R"({
  "name": "TallyFSM",
  "states": [
    {"name": "Idle", "actions": [{"type": "BoolTest", "boolVariable": false, "everyFrame": true}],
     "transitions": [{"event": "FINISHED", "to": "CloseGui"}]},
    {"name": "CloseGui", "actions": [{"type": "Corvane.Speck.DisableGuiAction"}],
     "transitions": [{"event": "FINISHED", "to": "Coins"}]},
    {"name": "Coins", "actions": [{"type": "ActivateGameObject", "gameObject": {"ownerOption": 1, "gameObject": "@Coins"},
                                   "activate": true}],
     "transitions": [{"event": "FINISHED", "to": "Villagers"}]},
    {"name": "Villagers", "actions": [{"type": "Corvane.Speck.TallyRescuedVillagers", "m_tallyVillagersObject": "@Villagers"}],
     "transitions": [{"event": "FINISHED", "to": "Perfect"}]},
    {"name": "Perfect", "actions": [{"type": "Corvane.Speck.CheckForPerfectAction", "m_eventToFire": "perfect",
                                     "m_numVillagersRequiredForPerfect": 3}],
     "transitions": [{"event": "FINISHED", "to": "Loot"}, {"event": "perfect", "to": "Sanctuary"}]},
    {"name": "Loot", "actions": [{"type": "Corvane.Speck.TallyIdentifyLootAction", "m_maxAllItemsRevealTime": 1.5,
                                  "m_maxSingleItemRevealTime": 1.0}],
     "transitions": [{"event": "FINISHED", "to": "WaitForOk"}]},
    {"name": "WaitForOk", "actions": [{"type": "Corvane.Speck.WaitForButtonInputAction", "m_waitForThisButton": 1024}],
     "transitions": [{"event": "FINISHED", "to": "Done"}]},
    {"name": "Sanctuary"},
    {"name": "Done"}]
})";

// A global, because the health callback is made from a plain function that carries no state of its
// own; SetUp sets it back to zero so that no count leaks from one test into the next.
int g_HealthEvents = 0;

// Both floats go unread: the test asks only whether a health change was raised, not how large it
// was.
void CountHealthEvent(const CvCallback&, float, float)
{
    ++g_HealthEvents;
}

// Adds to the progress fixture a database of three villagers, the tally's two screens and its
// machine. A test calls StartLevel, then MakeScreens, then MakeTally if it needs the machine;
// MakeTally reads m_Coins and m_Villagers, so it can't come before MakeScreens.
class TallyTest : public progress_tests::ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        g_HealthEvents = 0;
        // The button codes and the loading state are static and outlive a test, so they are read
        // here before the lines below overwrite them, and TearDown puts them back.
        m_SavedButtons = ButtonInput::m_currentButtonCodes;
        m_SavedPrevious = ButtonInput::m_previousButtonCodes;
        m_SavedLoadingState = ButtonInput::get_loadingState();
        ButtonInput::SetLoadingState(ButtonInput::LoadingState::NoDisplay);
        ButtonInput::m_currentButtonCodes = ButtonCode::None;
        ButtonInput::m_previousButtonCodes = ButtonCode::None;
        // Must come before the villager database is handed to m_Data below, and before any test
        // reaches for the save or the inventory.
        MakeServices();
        auto* villagers = SE::ScriptableObject::CreateInstance<VillagerDatabase>();
        villagers->m_villagerData = ScriptNew<VillagerDataList>();
        // The three villagers "Forest 1-1" holds.
        for (const char* id : {"Rosie", "Basil", "Thyme"})
        {
            auto* villager = ScriptNew<VillagerData>();
            villager->m_id = T(id);
            // World forest and level 1 tie each villager to "Forest 1-1"; these two fields give
            // the 3 in "2 of 3", and changing one of them changes the total.
            villager->m_world = WorldType::forest;
            villager->m_level = 1;
            // The prefab is a component on a live scene object named after the villager, not an
            // asset.
            villager->m_animationPrefab = Object(id)->AddComponent<CvStubAnim>();
            villagers->m_villagerData->Add(villager);
        }
        m_Data->m_villagerDatabase = villagers;
        m_VillagerData = villagers;
    }
    void TearDown() override
    {
        // These statics hold objects that a test made, so they are cleared lest the next test's
        // reveal start with stale slots or items.
        TallyStatekitAction::icons = nullptr;
        TallyStatekitAction::unidentifiedConsumables = nullptr;
        TallyStatekitAction::unidentifiedEquipment = nullptr;
        ButtonInput::m_currentButtonCodes = m_SavedButtons;
        ButtonInput::m_previousButtonCodes = m_SavedPrevious;
        ButtonInput::SetLoadingState(m_SavedLoadingState);
        ProgressTest::TearDown();
        // The database goes after the base teardown, since m_Data was given a pointer to it. The
        // pointer is still null if SetUp ended before making one.
        if (m_VillagerData != nullptr)
            SE::Object::DestroyImmediate(m_VillagerData);
    }

    // Ids go into the statistics unchecked, so a test can pass one that the database doesn't know,
    // such as "Nobody". Each call makes a new LevelStatistics, so a test that calls this again
    // destroys the earlier one first.
    void StartLevel(std::initializer_list<const char*> rescued, const char* level = "Forest 1-1")
    {
        // The level id is set before the statistics component exists, so the component can't start
        // under a different level.
        m_Save->get_levelData()->set_currentLevelId(T(level));
        m_Statistics = Object("LevelStatistics")->AddComponent<LevelStatistics>();
        // Gives the new component a frame to start before villagers are recorded in it.
        RunFrame();
        for (const char* id : rescued)
            m_Statistics->AddVillagerFound(T(id));
    }

    // The object is switched off before any component is added, so what a component does on being
    // enabled waits until the machine or the test switches the screen on.
    SE::GameObject* Screen(const char* name)
    {
        SE::GameObject* object = Object(name);
        object->SetActive(false);
        return object;
    }

    // Puts the disabled UILabel on the object ahead of the CvRIRITxt that is returned. The result
    // is typed as CvUITxt, which is all that the presenters and Text() need.
    CvUITxt* Label(SE::GameObject* object)
    {
        object->AddComponent<UILabel>()->set_enabled(false);
        return object->AddComponent<CvRIRITxt>();
    }

    // The coins and villagers screens, inactive until the machine switches them on.
    void MakeScreens()
    {
        SE::GameObject* coins = Screen("Coins");
        Label(coins);
        m_Counter = coins->AddComponent<Counter>();
        m_Coins = coins->AddComponent<TallyCoins>();
        // The links that scene data would supply are set by hand while the screen is still
        // inactive, so they are in place when it is first enabled.
        m_Coins->m_coinCounter = m_Counter;
        SE::GameObject* villagers = Screen("Villagers");
        m_Villagers = villagers->AddComponent<TallyVillagersPresenter>();
        m_Villagers->m_villagerText = Label(villagers);
        SE::GameObject* grid = Object("Grid");
        // The grid is active in itself and hidden only through its inactive parent, so it appears
        // together with the villagers screen.
        grid->get_transform()->SetParent(villagers->get_transform(), false);
        m_Villagers->m_villagerGrid = grid->AddComponent<UIGrid>();
    }

    // The tally's object: its machine from the description, loaded disabled as the scene keeps it.
    TallyManager* MakeTally()
    {
        std::string text = kTallyMachine;
        const std::pair<const char*, SE::GameObject*> screens[] = {{"Coins", m_Coins->get_gameObject()},
                                                                    {"Villagers", m_Villagers->get_gameObject()}};
        for (const auto& [name, object] : screens)
        {
            // The quotes are part of the token, so the JSON string "@Coins" becomes a bare number,
            // the object's instance id. Only the first occurrence is replaced, and a name missing
            // from the description makes replace throw, because find then returns npos.
            const std::string token = std::string("\"@") + name + "\"";
            text.replace(text.find(token), token.size(), std::to_string(object->GetInstanceID()));
        }
        std::string error;
        // The resolver passed here does the reverse of the replacement above: it looks the id up
        // in the object map and returns the script object, or null for an id that the map doesn't
        // hold.
        ScriptObject* machine = MachineWriter::BuildMachine(
            Json::parse(text),
            [](int64_t id, ScriptClass*, std::string&) -> ScriptObject* {
                ::Object* object = FindObjectInMap(static_cast<InstanceID>(id));
                return object != nullptr ? GetScriptingWrapper(object) : nullptr;
            },
            error);
        // EXPECT rather than ASSERT, because an ASSERT can't be used in a function that returns a
        // value; after a failed build the helper reports the error and goes on.
        EXPECT_EQ(error, "");
        SE::GameObject* object = Object("Tally");
        // The object stays inactive until the component has its machine and is disabled; otherwise
        // the component could wake with no machine, or start running before the level's end.
        object->SetActive(false);
        m_Machine = object->AddComponent<SK::StateKitFSM>();
        m_Machine->fsm = static_cast<SK::Fsm*>(machine);
        m_Machine->set_enabled(false);
        // Added while the object is still inactive, so that the manager wakes beside a machine
        // that is already complete.
        auto* tally = object->AddComponent<TallyManager>();
        object->SetActive(true);
        return tally;
    }

    // Both helpers convert to UTF-8 std::string, so that tests can compare with plain literals and
    // failures print readable text.
    std::string State() { return Framework::Utf8(m_Machine->get_ActiveStateName()); }
    std::string Text(CvUITxt* label) { return Framework::Utf8(label->get_text()); }

    VillagerDatabase* m_VillagerData = nullptr;
    LevelStatistics* m_Statistics = nullptr;
    Counter* m_Counter = nullptr;
    TallyCoins* m_Coins = nullptr;
    TallyVillagersPresenter* m_Villagers = nullptr;
    SK::StateKitFSM* m_Machine = nullptr;
    hud_frames::ScopedScreen m_Screen;
    ButtonCode m_SavedButtons = ButtonCode::None;
    ButtonCode m_SavedPrevious = ButtonCode::None;
    ButtonInput::LoadingState m_SavedLoadingState = ButtonInput::LoadingState::NoDisplay;
};

// Follows the machine from end to end. Idle holds until the level's end is raised; then one frame
// carries it through the coins, villagers, perfect and loot states, as none of them has anything
// to wait for here. With 2 rescued against the 3 required, the perfect check finishes without its
// event, so the path leads to Loot and on to WaitForOk.
TEST_F(TallyTest, TheLevelEndHealsCountsBringsTheVillagersInOnRealTimeAndWaitsForOk)
{
    StartLevel({"Rosie", "Basil"});
    for (int i = 0; i < 12; ++i)
        m_Inventory->AddItem(T("coin"));
    // The first number is the full health and the second the current one, so this hero has nothing
    // to heal.
    Tobbin* hero = MakeHero(3.0f, 3.0f);
    Tobbin::m_instance = hero;
    // Registered before the event is raised, so that an unwanted heal would be counted.
    hero->get_healthController()->add_HealthChangedEvent(CvCallback::Make(&CountHealthEvent));
    MakeScreens();
    MakeTally();
    // One frame for the manager to start before the event is raised; it also shows that the
    // machine doesn't enable itself.
    RunFrame();
    EXPECT_FALSE(m_Machine->get_enabled()) << "the machine waits, disabled, for the level's end";

    EventBus::get_instance()->Raise(ScriptNew<LevelEndReachedEvent>());
    // No frame runs between the raise and these two checks, so healing and enabling must both
    // happen inside the event's handler.
    EXPECT_EQ(g_HealthEvents, 0) << "a full hero is not healed";
    EXPECT_TRUE(m_Machine->get_enabled());
    RunFrame();
    EXPECT_EQ(State(), "WaitForOk") << "2 of 3 rescued is not perfect, and there is no loot to reveal";
    EXPECT_TRUE(m_Coins->get_gameObject()->get_activeSelf());
    CvUITxt* villagerText = m_Villagers->m_villagerText;
    EXPECT_EQ(Text(villagerText), "Villagers Rescued: 2 of 3");

    // No level manager: the game clock stands still, the villagers come on real time all the same.
    SE::Transform* grid = m_Villagers->m_villagerGrid->get_transform();
    CvUITxt* coinText = m_Coins->get_gameObject()->GetComponent<CvUITxt>();
    std::vector<int> arrivals;
    std::vector<int> shownCoins;
    // 75 frames are two and a half seconds at thirty frames a second, enough for two arrivals one
    // second apart with time to spare.
    for (int frame = 1; frame <= 75; ++frame)
    {
        const int before = grid->get_childCount();
        RunFrame();
        // A frame is noted once however many children it adds, so two villagers arriving together
        // would leave one entry and fail the size check below.
        if (grid->get_childCount() > before)
            arrivals.push_back(frame);
        // stoi throws on text that isn't a number, so the label must already show a count in the
        // first of these frames.
        shownCoins.push_back(std::stoi(Text(coinText)));
    }
    // ASSERT, because the next line indexes both entries.
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_NEAR(arrivals[1] - arrivals[0], 30, 1) << "one second apart";
    EXPECT_FALSE(m_Villagers->get_enabled()) << "done once every villager is shown";
    EXPECT_FLOAT_EQ(grid->GetChild(0)->get_localScale().x, 0.015625f);
    EXPECT_EQ(shownCoins.back(), 12);
    // Together with the last value of 12, this shows that the counter climbs to its total and
    // never drops on the way.
    for (size_t i = 1; i < shownCoins.size(); ++i)
        EXPECT_GE(shownCoins[i], shownCoins[i - 1]);

    // Previous None with current Ok makes Ok newly pressed in this frame, not held over from an
    // earlier one.
    ButtonInput::m_previousButtonCodes = ButtonCode::None;
    ButtonInput::m_currentButtonCodes = ButtonCode::Ok;
    RunFrame();
    EXPECT_EQ(State(), "Done");
}

// Three rescued meets the required 3, so the check sends "perfect" and the machine goes to
// Sanctuary instead of Loot. This takes a single frame although villagers arrive a second apart:
// the check doesn't wait for them to be shown.
TEST_F(TallyTest, AllThreeRescuedGoesToTheSanctuaryAndAHurtHeroIsHealedFully)
{
    StartLevel({"Rosie", "Basil", "Thyme"});
    Tobbin::m_instance = MakeHero(5.0f, 1.5f);
    MakeScreens();
    MakeTally();
    RunFrame();
    EventBus::get_instance()->Raise(ScriptNew<LevelEndReachedEvent>());
    // Read before the next frame runs, so the rise from 1.5 to 5 comes from the event itself and
    // not from the machine.
    EXPECT_FLOAT_EQ(Tobbin::m_instance->get_healthController()->get_currentHealth(), 5.0f);
    RunFrame();
    EXPECT_EQ(State(), "Sanctuary");
}

// Covers the coin tick with and without a running game clock, then the villagers screen with an
// unknown id, and last the same screen with no statistics at all.
TEST_F(TallyTest, TheTickWaitsForGameTimeAndTheVillagersScreenSkipsBadIds)
{
    StartLevel({"Rosie", "Nobody"});
    MakeScreens();
    HudRoutine wait = m_Coins->WaitForSecond(TallyCoins::kTickSeconds);
    // The routine is stepped by hand, so the test decides when it is asked and can count the
    // frames exactly; the coins screen itself stays inactive.
    auto* routine = static_cast<FrameworkRoutine*>(wait.Get());
    for (int frame = 0; frame < 5; ++frame)
    {
        EXPECT_TRUE(routine->MoveNext()) << "the game clock stands without a level manager";
        RunFrame();
    }
    // With a level manager the game clock runs. The stalled wait is dropped and a fresh one made
    // after this frame, so that the whole wait is measured on a moving clock.
    MakeManager();
    RunFrame();
    HudRoutine running = m_Coins->WaitForSecond(TallyCoins::kTickSeconds);
    routine = static_cast<FrameworkRoutine*>(running.Get());
    int frames = 0;
    // At thirty frames a second the clock gains about 0.033 s a frame: the wait holds at 0 and at
    // 0.033, and ends at 0.067, past 0.05, so two frames are counted. The limit of 10 keeps a wait
    // that never ends from hanging the test.
    while (routine->MoveNext() && frames < 10)
    {
        RunFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 2) << "0.05 s of game time at thirty frames a second";

    ConsoleCapture console;
    // The presenter does its counting as the screen is enabled, so the message and the text can be
    // checked without running a frame. "Nobody" is reported and left out, which makes two recorded
    // ids show as 1 of 3.
    m_Villagers->get_gameObject()->SetActive(true);
    EXPECT_NE(console.Text().find("Cannot find villager data for rescued villager with id Nobody"), std::string::npos);
    EXPECT_EQ(Text(m_Villagers->m_villagerText), "Villagers Rescued: 1 of 3");

    // Without statistics the rescued count falls to 0, while the total of 3 still comes from the
    // database.
    SE::Object::DestroyImmediate(m_Statistics->get_gameObject());
    m_Villagers->get_gameObject()->SetActive(false);
    // The presenter disables itself once it is done, and a disabled component wouldn't respond to
    // the activation below, so it is enabled again first.
    m_Villagers->set_enabled(true);
    m_Villagers->get_gameObject()->SetActive(true);
    EXPECT_EQ(Text(m_Villagers->m_villagerText), "Villagers Rescued: 0 of 3");
    // With no villager to bring in, it is done as soon as it is enabled.
    EXPECT_FALSE(m_Villagers->get_enabled());
}

// The count is of the villagers the level holds: one that holds none, as a town, shows no line.
TEST_F(TallyTest, TheVillagersCountToWhatTheLevelHolds)
{
    // The database holds villagers only for forest level 1, so neither place has any: the first is
    // another level of the same world, the second a town.
    for (const char* level : {"Forest 1-2", "Brambleton"})
    {
        StartLevel({}, level);
        MakeScreens();
        m_Villagers->get_gameObject()->SetActive(true);
        // The presenter switches its own object off again while being enabled, so the screen is
        // already inactive when SetActive(true) returns.
        EXPECT_FALSE(m_Villagers->get_gameObject()->get_activeSelf()) << level;
        EXPECT_EQ(Text(m_Villagers->m_villagerText), "") << level;
        // The next StartLevel makes its own statistics, and two of them must not be alive at once.
        SE::Object::DestroyImmediate(m_Statistics->get_gameObject());
    }
    (*m_VillagerData->m_villagerData)[2]->m_level = 2;
    // Thyme was just moved to level 2, so "Forest 1-1" now holds Rosie and Basil only, and one
    // rescue reads "1 of 2".
    StartLevel({"Rosie"});
    MakeScreens();
    m_Villagers->get_gameObject()->SetActive(true);
    EXPECT_EQ(Text(m_Villagers->m_villagerText), "Villagers Rescued: 1 of 2");
}

// Loot with icons: the inventory's icon table knows "healthPotion" and "Sponge".
class TallyLootTest : public TallyTest
{
protected:
    void SetUp() override
    {
        TallyTest::SetUp();
        auto* icons = Object("Icons")->AddComponent<IconDatabase>();
        icons->m_iconPrefabs = ScriptNewArray<Icon*>(2);
        const char* ids[] = {"healthPotion", "Sponge"};
        for (int32_t i = 0; i < 2; ++i)
        {
            auto* icon = ScriptNew<Icon>();
            icon->id = T(ids[i]);
            // The icon is the transform of an object named after the id, so a revealed copy can be
            // recognised by a name such as "Sponge(Clone)".
            icon->icon = Object(ids[i])->get_transform();
            (*icons->m_iconPrefabs)[i] = icon;
        }
        m_Inventory->m_iconDatabase = icons;
    }

    // A quantity of 0 gives a plain Item, used here as equipment; any other gives a Consumable.
    // Callers that cast the result to Consumable must therefore pass a quantity other than 0.
    Item* MakeItem(const char* id, int32_t quantity)
    {
        auto* data = ScriptNew<ItemData>();
        data->id = T(id);
        if (quantity == 0)
        {
            auto* item = ScriptNew<Item>();
            item->m_data = data;
            return item;
        }
        auto* consumable = ScriptNew<Consumable>();
        consumable->m_data = data;
        consumable->quantity = quantity;
        return consumable;
    }

    // The action in a machine of its own, its slots given.
    SK::StateKitFSM* RevealMachine(int32_t slots)
    {
        // A new list on each call, so Placed() counts only the slots of the latest machine. The
        // item lists must be filled before the call, because this machine isn't held disabled as
        // the tally's is and enters its Loot state with no event to wait for.
        TallyStatekitAction::icons = ScriptNew<System::Collections::Generic::List<LoaderPlacement*>>();
        for (int32_t i = 0; i < slots; ++i)
            TallyStatekitAction::icons->Add(Object("Slot")->AddComponent<LoaderPlacement>());
        std::string error;
        // This description names no scene objects, so the resolver has nothing to find and returns
        // null.
        ScriptObject* machine = MachineWriter::BuildMachine(
            Json::parse(R"({"name": "Reveal", "states": [
                {"name": "Loot", "actions": [{"type": "Corvane.Speck.TallyIdentifyLootAction",
                                              "m_maxAllItemsRevealTime": 1.5, "m_maxSingleItemRevealTime": 1.0}],
                 "transitions": [{"event": "FINISHED", "to": "Done"}]},
                {"name": "Done"}]})"),
            [](int64_t, ScriptClass*, std::string&) -> ScriptObject* { return nullptr; }, error);
        EXPECT_EQ(error, "");
        SE::GameObject* object = Object("Reveal");
        object->SetActive(false);
        auto* component = object->AddComponent<SK::StateKitFSM>();
        component->fsm = static_cast<SK::Fsm*>(machine);
        object->SetActive(true);
        return component;
    }

    // A revealed icon becomes a child of its slot, so the children of all slots add up to the
    // reveals shown so far. The slot list must exist, so RevealMachine comes first.
    int Placed()
    {
        int placed = 0;
        for (int32_t i = 0; i < TallyStatekitAction::icons->Count(); ++i)
            placed += (*TallyStatekitAction::icons)[i]->get_transform()->get_childCount();
        return placed;
    }
};

// The potion's quantity of 2 counts as two reveals and the sponge as one. The time for all, 1.5 s,
// shared by 3 gives 0.5 s each, under the 1.0 s limit for a single item, hence 15 frames between
// reveals.
TEST_F(TallyLootTest, ThreeItemsAreRevealedHalfASecondApartIntoTheirSlots)
{
    TallyStatekitAction::unidentifiedConsumables = ScriptNew<System::Collections::Generic::List<Consumable*>>();
    TallyStatekitAction::unidentifiedConsumables->Add(static_cast<Consumable*>(MakeItem("healthPotion", 2)));
    TallyStatekitAction::unidentifiedEquipment = ScriptNew<System::Collections::Generic::List<Item*>>();
    TallyStatekitAction::unidentifiedEquipment->Add(MakeItem("Sponge", 0));
    SK::StateKitFSM* machine = RevealMachine(3);
    std::vector<int> reveals;
    // Stops as soon as the machine is done; the limit of 40 frames leaves room for gaps of 15 and
    // 15.
    for (int frame = 1; frame <= 40 && Framework::Utf8(machine->get_ActiveStateName()) != "Done"; ++frame)
    {
        const int before = Placed();
        RunFrame();
        if (Placed() > before)
            reveals.push_back(frame);
    }
    ASSERT_EQ(reveals.size(), 3u);
    EXPECT_NEAR(reveals[1] - reveals[0], 15, 1) << "half a second at thirty frames a second";
    EXPECT_NEAR(reveals[2] - reveals[1], 15, 1);
    EXPECT_EQ(Framework::Utf8(machine->get_ActiveStateName()), "Done");
    // The last slot holds the sponge, so equipment is revealed after the consumables.
    EXPECT_EQ(Framework::Utf8((*TallyStatekitAction::icons)[2]->get_transform()->GetChild(0)->get_gameObject()->get_name()),
              "Sponge(Clone)");
}

// First a machine with no items given, then one with more reveals than slots; neither may leave
// the machine stuck in Loot.
TEST_F(TallyLootTest, NothingToRevealFinishesAtOnceAndARevealPastTheSlotsShowsNothing)
{
    SK::StateKitFSM* machine = RevealMachine(1);
    RunFrame();
    EXPECT_EQ(Framework::Utf8(machine->get_ActiveStateName()), "Done") << "no items: finished on entering";

    TallyStatekitAction::unidentifiedConsumables = ScriptNew<System::Collections::Generic::List<Consumable*>>();
    TallyStatekitAction::unidentifiedConsumables->Add(static_cast<Consumable*>(MakeItem("healthPotion", 3)));
    machine = RevealMachine(1);
    // Three reveals half a second apart need about 30 frames, so 40 let the machine run past the
    // two that have no slot.
    RunFrames(40);
    EXPECT_EQ(Framework::Utf8(machine->get_ActiveStateName()), "Done");
    EXPECT_EQ(Placed(), 1) << "one slot for three reveals";
}
}

namespace tally_tests
{
TEST_F(TallyLootTest, ALootListShowsItsCoinsAndFliesItsIconsInFromThePresenterWithoutAChest)
{
    SE::GameObject* object = Object("Loot");
    auto* loot = object->AddComponent<LootIconPresenter>();
    loot->m_coinQuantity = Label(Object("CoinLabel"));
    SE::GameObject* grid = Object("Grid");
    grid->get_transform()->SetParent(object->get_transform(), false);
    loot->m_grid = grid->AddComponent<UIGrid>();
    // A child left from an earlier display, there to show that DisplayItems empties the grid
    // before it fills it.
    Object("Stale")->get_transform()->SetParent(grid->get_transform(), false);

    auto* items = ScriptNewArray<Item*>(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        auto* coins = ScriptNew<Currency>();
        coins->m_data = ScriptNew<ItemData>();
        // The quantities are 5 and 6 for the coins and 7 for the gem, so the expected 11 leaves
        // the gem out although it is a Currency too.
        coins->m_data->id = T(i < 2 ? "coin" : "gem");
        coins->tempQuantity = 5 + i;
        (*items)[i] = coins;
    }
    loot->Display(items);
    EXPECT_EQ(loot->get_coinQuantity(), 11) << "the coins only";
    RunFrame();
    EXPECT_EQ(Text(loot->m_coinQuantity), "11");

    // The items the presenter holds are the ones shown; the list is no one's to fill but its own.
    loot->m_equipmentAndConsumables->Add(MakeItem("healthPotion", 1));
    loot->m_equipmentAndConsumables->Add(MakeItem("Sponge", 0));
    ConsoleCapture console;
    loot->DisplayItems(loot->m_equipmentAndConsumables);
    EXPECT_NE(console.Text().find("] Cannot find treasure chest."), std::string::npos);
    SE::Transform* slots = loot->m_grid->get_transform();
    // No frame has run since DisplayItems, so a removal put off to the end of the frame would
    // still show the stale child and give 3.
    ASSERT_EQ(slots->get_childCount(), 2) << "the old children went at once";
    // Slots are named by their index padded to six digits, so the second is "000001", and the
    // icon's copy hangs below the slot.
    EXPECT_EQ(Framework::Utf8(slots->GetChild(1)->get_gameObject()->get_name()), "000001");
    EXPECT_EQ(Framework::Utf8(slots->GetChild(1)->GetChild(0)->get_gameObject()->get_name()), "Sponge(Clone)");
    auto* flight = slots->GetChild(1)->get_gameObject()->GetComponent<TweenPosition>();
    ASSERT_NE(flight, nullptr);
    EXPECT_FLOAT_EQ(flight->delay, 0.1f);
    EXPECT_EQ(flight->method, UITweener::Method::EaseInOut);
}

// Both states wait on the same button. First leaves only on "pressed" and Second, which is given
// no event, only on FINISHED, so each state reached proves which of the two was sent.
TEST_F(TallyTest, AButtonWaitSendsItsEventOnAClickOrFinishesWithoutOne)
{
    SE::GameObject* button = Object("Continue");
    button->AddComponent<UIButton>()->set_enabled(false);
    button->AddComponent<SE::BoxCollider>();
    auto* clicks = button->AddComponent<CvRIRIBtn>();
    // Spliced into the description as a bare number, which the resolver below turns back into the
    // button object.
    const std::string id = std::to_string(button->GetInstanceID());
    std::string error;
    ScriptObject* machine = MachineWriter::BuildMachine(
        Json::parse(R"({"name": "Buttons", "states": [
            {"name": "First", "actions": [{"type": "Corvane.Speck.WaitForButtonPressAction", "m_buttonObject": )" + id +
                    R"(, "m_eventToFire": "pressed"}], "transitions": [{"event": "pressed", "to": "Second"}]},
            {"name": "Second", "actions": [{"type": "Corvane.Speck.WaitForButtonPressAction", "m_buttonObject": )" + id +
                    R"(}], "transitions": [{"event": "FINISHED", "to": "Done"}]},
            {"name": "Done"}]})"),
        [](int64_t instance, ScriptClass*, std::string&) -> ScriptObject* {
            ::Object* found = FindObjectInMap(static_cast<InstanceID>(instance));
            return found != nullptr ? GetScriptingWrapper(found) : nullptr;
        },
        error);
    ASSERT_EQ(error, "");
    SE::GameObject* object = Object("Buttons");
    object->SetActive(false);
    auto* component = object->AddComponent<SK::StateKitFSM>();
    component->fsm = static_cast<SK::Fsm*>(machine);
    object->SetActive(true);
    // The machine has to enter First and begin listening before the click, or the click would go
    // unheard.
    RunFrame();
    auto state = [&] { return Framework::Utf8(component->get_ActiveStateName()); };
    EXPECT_EQ(state(), "First");
    clicks->Click();
    RunFrame();
    // One click moves the machine one state only: Second doesn't take the click that ended First.
    EXPECT_EQ(state(), "Second") << "the event sent";
    clicks->Click();
    RunFrame();
    EXPECT_EQ(state(), "Done") << "finished without an event, the first wait no longer listening";
}
}
