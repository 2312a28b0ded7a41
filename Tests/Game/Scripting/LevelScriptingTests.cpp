// Level-scripting actions in machines built from their readable data (actions by class name,
// fields by name) on scene objects: keys set and checked at their lengths and saved for good,
// event ids raised and heard across machines (not once the wait's state is left), the waits for
// kills, items, rooms, the hero's start and his level, and the trigger volume that raises its ids.
#include <string>
#include <vector>

#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/EventTrigger.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Scripting/KeyActions.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "Game/World/World.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmState.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/FrontEnd/FrontEndMachines.h"
#include "Tests/Game/Progress/ProgressFixture.h"

namespace level_scripting_tests
{
using namespace progress_tests;
using FrontEndTests::ActiveState;
using FrontEndTests::AddMachine;

// Each test builds a state machine from JSON text, runs frames of it and takes the name of the
// state it stands in as the result of the action. OneActionMachine wraps an action in such a text,
// and the fixture's Run adds the machine, gives it one frame and returns the state name. Tests
// that need more steps keep the machine and raise events, change items or swap rooms between
// frames. Raised ids also reach g_Ids through a bus listener that lasts from SetUp to TearDown, so
// order and repeats can be checked across machines.
std::vector<std::string> g_Ids;

// The cast is unchecked, so this may be registered for IdEvent alone. A null id is noted as an
// empty string, which the test that raises nullptr counts on.
void NoteId(ScriptObject*, ScriptObject* record)
{
    g_Ids.push_back(Framework::Utf8(static_cast<IdEvent*>(record)->get_eventId()));
}

// A machine whose start state runs the action and leaves on each named event to a state of its
// name (and on "FINISHED" to "Finished").
std::string OneActionMachine(const std::string& action, std::initializer_list<const char*> outcomes = {"yes", "no"})
{
    // The first entry of both lists has no comma before it, so the outcomes below can add theirs
    // with a leading comma and an empty outcome list still gives valid JSON.
    std::string transitions = R"({"event": "FINISHED", "to": "Finished"})";
    std::string states = R"({"name": "Finished", "actions": []})";
    for (const char* outcome : outcomes)
    {
        // The outcome "yes" adds a transition on the event "yes" to a state called "yes". The text
        // goes in unescaped, so an outcome must not hold quotes or backslashes.
        transitions += std::string(R"(, {"event": ")") + outcome + R"(", "to": ")" + outcome + R"("})";
        states += std::string(R"(, {"name": ")") + outcome + R"(", "actions": []})";
    }
    // The action text lands inside the brackets of the action list, so a caller can pass two
    // actions with a comma between them, as the test of the finished wait does.
    return R"({"name": "Script", "states": [{"name": "Run", "actions": [)" + action + R"(], "transitions": [)" +
           transitions + "]}, " + states + "]}";
}

// Fixture that collects raised ids and turns a single action into the name of the state it leads
// to.
class LevelScriptingTest : public ProgressTest
{
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        // g_Ids is a global and outlives a test, so it is emptied before the listener can add to
        // it.
        g_Ids.clear();
        // TearDown builds a second handler for the removal instead of keeping this one, so the
        // function and the null target must stay the same in both places.
        EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&NoteId, nullptr));
        MakeServices();
    }
    void TearDown() override
    {
        // The listener comes off before the base fixture tears down, the reverse of the order in
        // SetUp.
        EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&NoteId, nullptr));
        ProgressTest::TearDown();
        g_Ids.clear();
    }

    // One frame is all the action gets, so one that needs longer is reported as "Run". With the
    // default outcomes an answer comes back as "yes" or "no", and an action that finishes without
    // an answer as "Finished".
    std::string Run(const std::string& action)
    {
        // The machine text is a temporary that lives until the end of this statement, so the
        // pointer is valid only during the call.
        auto* machine = AddMachine(Object("Script"), OneActionMachine(action).c_str());
        RunFrame();
        return machine != nullptr ? ActiveState(machine) : "no machine";
    }

    static std::string CheckKey(const char* key)
    {
        return std::string(R"({"type": "Corvane.Speck.CheckKeyAction", "m_key": ")") + key + R"("})";
    }
    // The length is written as the number of its enum value, so a number outside the enum can be
    // passed through as well. With active false the action takes the key away instead of setting
    // it.
    static std::string SetKey(const char* key, KeyActionLengths length, bool active = true)
    {
        return std::string(R"({"type": "Corvane.Speck.SetKeyAction", "m_key": ")") + key + R"(", "m_active": )" +
               (active ? "true" : "false") + R"(, "m_length": )" + std::to_string(static_cast<int>(length)) + "}";
    }
};

// Each step runs in a machine of its own, so a check that finds a key also shows that the key
// outlived the machine that set it.
TEST_F(LevelScriptingTest, KeysAreFoundAtAnyLengthExactlyAndForeverKeysAreSaved)
{
    m_Save->get_levelData()->set_currentLevelId(T("Forest 1-1"));
    Object("LevelStatistics")->AddComponent<LevelStatistics>()->Init();
    EXPECT_EQ(Run(CheckKey("gate")), "no");
    EXPECT_EQ(Run(SetKey("gate", KeyActionLengths::Level)), "Finished");
    EXPECT_EQ(Run(CheckKey("gate")), "yes");
    EXPECT_EQ(Run(CheckKey("Gate")), "no") << "keys are case-sensitive";
    EXPECT_EQ(Run(CheckKey("")), "no");
    EXPECT_EQ(Run(SetKey("gate", KeyActionLengths::Level, false)), "Finished");
    EXPECT_EQ(Run(CheckKey("gate")), "no");

    Run(SetKey("metVillager", KeyActionLengths::Forever));
    // The same key is set twice on purpose: the saved list below must still hold it once.
    Run(SetKey("metVillager", KeyActionLengths::Forever));
    EXPECT_EQ(Run(CheckKey("metVillager")), "yes");
    m_Save->Save();
    // The list is matched from bracket to bracket, so a second "metVillager" or any other key in
    // it would make the search fail.
    EXPECT_NE(Read(Slot(0)).find(R"("keyActionSavedKeys":["metVillager"])"), std::string::npos) << Read(Slot(0));
}

// The outcome conventions in states that lack a transition: a "yes"/"no" answer nobody takes still
// finishes the action, a "fail" nobody takes leaves it unfinished.
TEST_F(LevelScriptingTest, AnOutcomeWithoutItsTransitionIsDroppedAndOnlyAPassFinishes)
{
    struct Case
    {
        std::string action;
        // The array behind this list lives as long as the aggregate it is initialised in, here the
        // cases array. Copying a Case into a container that outlives it would leave the list
        // dangling.
        std::initializer_list<const char*> outcomes;
        // False swaps the "FINISHED" transition for one on an event that is not sent, so the
        // machine has no way out of "Run" by finishing.
        bool finishedTransition;
        const char* state;
    };
    const std::string noKey = CheckKey("absent");
    // No Sponge has been added, so asking for one makes this check fail.
    const std::string needsItem = R"({"type": "Corvane.Speck.ItemQuantityCheck", "m_quantity": 1,
        "m_itemIdToCheck": "Sponge"})";
    // In the first row "no" has no transition, but the action finishes and "FINISHED" moves the
    // machine on. The second row takes that transition away, so the machine stays in "Run" with
    // its action finished. In the third row "fail" is dropped and the action stays unfinished, so
    // the "FINISHED" transition is there but not taken.
    const Case cases[] = {
        {noKey, {"yes"}, true, "Finished"},
        {noKey, {"yes"}, false, "Run"},
        {needsItem, {}, true, "Run"},
    };
    for (const Case& c : cases)
    {
        std::string source = OneActionMachine(c.action, c.outcomes);
        // This must match the text in OneActionMachine character for character. Otherwise find
        // returns npos and replace throws std::out_of_range.
        const std::string onFinished = R"({"event": "FINISHED", "to": "Finished"})";
        if (!c.finishedTransition)
            source.replace(source.find(onFinished), onFinished.size(), R"({"event": "never", "to": "Finished"})");
        auto* machine = AddMachine(Object("Script"), source.c_str());
        // Three frames instead of one give an outcome that comes late the chance to show.
        RunFrames(3);
        EXPECT_EQ(ActiveState(machine), c.state) << c.action;
        auto* run = machine->get_Fsm()->GetState(T("Run"));
        // The second and third rows both end in "Run", and this flag is what tells them apart:
        // true for the key check, false for the item check.
        EXPECT_EQ((*run->get_Actions())[0]->get_Finished(), c.action == noKey) << c.action;
    }
}

// A wait entered again starts counting from zero, and one whose state was left hears nothing.
TEST_F(LevelScriptingTest, AWaitEnteredAgainCountsAfreshAndALeftWaitListensNoMore)
{
    // The wait needs two changes of Sponge, and the "leave" and "back" events take the machine out
    // of its state and in again between them.
    auto* machine = AddMachine(Object("I"), R"({"name": "Items",
        "states": [{"name": "Run", "actions": [{"type": "Corvane.Speck.WaitToGetItem", "m_quantity": 2,
                    "m_itemIdToCheck": "Sponge"}],
                    "transitions": [{"event": "FINISHED", "to": "Done"}, {"event": "leave", "to": "Away"}]},
                   {"name": "Away", "actions": [], "transitions": [{"event": "back", "to": "Run"}]},
                   {"name": "Done", "actions": []}]})");
    RunFrame();
    m_Inventory->AddItem(T("Sponge"), 1, false);
    // Event changes the state within the call, so the bus can be checked on the next line without
    // a frame.
    machine->get_Fsm()->Event(T("leave"));
    // This asks about all listeners for InventoryEvent, so it also relies on the fixture having
    // none of its own.
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<InventoryEvent>())) << "unsubscribed on exit";
    // This change falls while the machine stands in "Away". If it were counted, or the count from
    // the first visit kept, the next change would already make two.
    m_Inventory->AddItem(T("Sponge"), 1, false);
    machine->get_Fsm()->Event(T("back"));
    m_Inventory->AddItem(T("Sponge"), 1, false);
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Run") << "one change since it was entered again";
    m_Inventory->AddItem(T("Sponge"), 1, false);
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Done");
}

TEST_F(LevelScriptingTest, ARoomKeyNeedsAnActiveRoomAndIsFoundOnlyWhileItsRoomIsActive)
{
    EXPECT_EQ(Run(SetKey("lever", KeyActionLengths::Room)), "Finished") << "without a universe nothing is set";
    EXPECT_EQ(Run(CheckKey("lever")), "no");

    // Asleep, so the world does not follow a hero: the test makes each room active.
    auto asleep = [](const char* name) {
        RevazErevav::GameObject* object = Object(name);
        object->SetActive(false);
        return object;
    };
    // The universe instance is shared by the whole process, so the old one is kept here and put
    // back at the end.
    Universe* saved = Universe::get_instance();
    auto* universe = asleep("Universe")->AddComponent<Universe>();
    universe->m_frontWorld = asleep("World")->AddComponent<World>();
    Universe::set_instance(universe);
    SpeckRoom* first = asleep("First")->AddComponent<SpeckRoom>();
    SpeckRoom* second = asleep("Second")->AddComponent<SpeckRoom>();
    universe->m_frontWorld->m_activeRoom = first;
    Run(SetKey("lever", KeyActionLengths::Room));
    // SetKey writes 7 into the data as it stands, so the action meets a length that is none of the
    // known ones.
    Run(SetKey("stray", static_cast<KeyActionLengths>(7)));
    // The second visit to the first room matters: it shows that the key stayed with its room and
    // was merely out of reach while the other room was active.
    const std::pair<SpeckRoom*, const char*> visits[] = {{first, "yes"}, {second, "no"}, {first, "yes"}};
    for (const auto& [room, answer] : visits)
    {
        universe->m_frontWorld->m_activeRoom = room;
        EXPECT_EQ(Run(CheckKey("lever")), answer) << Framework::Utf8(room->get_name());
    }
    EXPECT_EQ(Run(CheckKey("stray")), "no") << "a length past the three sets nothing";

    // A room destroyed while still named active takes its keys with it.
    universe->m_frontWorld->m_activeRoom = first;
    // m_activeRoom still points at the room after this, so the actions must notice that it is
    // destroyed and not just test for null.
    RevazErevav::Object::DestroyImmediate(first->get_gameObject());
    EXPECT_EQ(Run(CheckKey("lever")), "no") << "the keys of a destroyed room are gone";
    EXPECT_EQ(Run(SetKey("lever", KeyActionLengths::Room)), "Finished");
    Universe::set_instance(saved);
}

TEST_F(LevelScriptingTest, AnIdRaisedInOneMachineEndsTheWaitOfAnotherInTheSameFrame)
{
    auto* waiting = AddMachine(Object("B"), OneActionMachine(R"({"type": "Corvane.Speck.WaitForEventAction",
        "m_eventId": "open", "m_transitionToFire": "heard"})", {"heard"}).c_str());
    auto* exact = AddMachine(Object("C"), OneActionMachine(R"({"type": "Corvane.Speck.WaitForEventAction",
        "m_eventId": "Open"})", {}).c_str());
    // This frame lets both waits enter their state and start listening. An id raised before it
    // would be missed, which is why the raising machine is added afterwards.
    RunFrame();
    EXPECT_EQ(ActiveState(waiting), "Run");
    auto* raising = AddMachine(Object("A"), OneActionMachine(R"({"type": "Corvane.Speck.EventIdAction",
        "m_eventIdToFire": "open"})", {}).c_str());
    RunFrame();
    EXPECT_EQ(ActiveState(raising), "Finished");
    EXPECT_EQ(ActiveState(waiting), "heard");
    EXPECT_EQ(ActiveState(exact), "Run") << "ids are compared exactly";
    // Two waits were listening, yet the id is noted once, since the list holds raises and not
    // hearings.
    EXPECT_EQ(g_Ids, std::vector<std::string>{"open"});

    // On exit: nothing until the state is left.
    auto* onExit = AddMachine(Object("D"), OneActionMachine(R"({"type": "Corvane.Speck.EventIdAction",
        "m_eventIdToFire": "closing", "executeOnExit": true})", {}).c_str());
    // In this one frame the action finishes, "FINISHED" leaves "Run", and leaving raises
    // "closing".
    RunFrame();
    EXPECT_EQ(ActiveState(onExit), "Finished");
    EXPECT_EQ(g_Ids, (std::vector<std::string>{"open", "closing"}));

    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(T("Open")));
    // The raise finishes the wait, but the move on "FINISHED" comes with the machine's update, so
    // a frame is needed before the state is read.
    RunFrame();
    EXPECT_EQ(ActiveState(exact), "Finished") << "without a transition it only finishes";
}

TEST_F(LevelScriptingTest, AFinishedWaitStillSendsItsTransitionWhileItsStateLasts)
{
    // The state holds on a second action that never finishes, so the wait finishing at once
    // does not leave it.
    auto* machine = AddMachine(Object("W"), OneActionMachine(R"({"type": "Corvane.Speck.WaitForEventAction",
        "m_eventId": "go", "m_transitionToFire": "heard", "m_finishImmediately": true},
        {"type": "Corvane.Speck.WaitForEnemyKills"})", {"heard"}).c_str());
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Run");
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(T("go")));
    // No frame runs between the raise and this check: the wait sends its transition from within
    // the raise, and the state changes at once.
    EXPECT_EQ(ActiveState(machine), "heard");
}

// A wait stops listening when its state is left: the id heard again sends nothing from the state
// the machine went on to.
TEST_F(LevelScriptingTest, AWaitNoLongerHearsItsIdOnceItsStateIsLeft)
{
    // "Opened" has a transition on "heard" too, so a wait still listening after its state was left
    // would give itself away by moving the machine to "Twice".
    auto* machine = AddMachine(Object("W"), R"({"name": "Script", "states": [{"name": "Run",
        "actions": [{"type": "Corvane.Speck.WaitForEventAction", "m_eventId": "open", "m_transitionToFire": "heard"}],
        "transitions": [{"event": "heard", "to": "Opened"}]},
        {"name": "Opened", "actions": [], "transitions": [{"event": "heard", "to": "Twice"}]},
        {"name": "Twice", "actions": []}]})");
    RunFrame();
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(T("open")));
    EXPECT_EQ(ActiveState(machine), "Opened");
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(T("open")));
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Opened");
}

// An empty id is still raised; a wait given no id variable hears none, an empty or missing one
// included.
TEST_F(LevelScriptingTest, AnEmptyIdIsRaisedAndAWaitWithoutAnIdHearsNothing)
{
    auto* waiting = AddMachine(Object("W"), OneActionMachine(R"({"type": "Corvane.Speck.WaitForEventAction",
        "m_eventId": {"none": true}, "m_transitionToFire": "heard"})", {"heard"}).c_str());
    RunFrame();
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.EventIdAction", "m_eventIdToFire": ""})"), "Finished");
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.EventIdAction"})"), "Finished");
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(nullptr));
    // The three entries come from an empty field, a field left out of the data and a record with a
    // null id, and NoteId reads all of them as empty text.
    EXPECT_EQ(g_Ids, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(ActiveState(waiting), "Run");
}

TEST_F(LevelScriptingTest, KillsAreCountedInAnyCaseAndTheIdIsWrittenBackLowerCase)
{
    // The enemy id is bound to a machine variable instead of a plain value, so the test can read
    // back what the action wrote into it.
    auto* machine = AddMachine(Object("K"), R"({"name": "Kills",
        "variables": [{"name": "enemy", "type": "string", "value": "BeetleX"}],
        "states": [{"name": "Run", "actions": [{"type": "Corvane.Speck.WaitForEnemyKills",
                    "m_enemyId": {"var": "enemy"}, "m_quantityRequired": 3}],
                    "transitions": [{"event": "FINISHED", "to": "Done"}]}, {"name": "Done", "actions": []}]})");
    RunFrame();
    EventBus* bus = EventBus::get_instance();
    bus->Raise(ScriptNew<EnemyDiedEvent>(T("BEETLEX")));
    bus->Raise(ScriptNew<EnemyDiedEvent>(T("Bombee")));
    bus->Raise(ScriptNew<EnemyDiedEvent>(nullptr));
    bus->Raise(ScriptNew<EnemyDiedEvent>(T("beetlex")));
    // Two of the four raises count, "BEETLEX" and "beetlex". The other enemy and the null id do
    // not, so the count stands at two of three.
    EXPECT_EQ(ActiveState(machine), "Run");
    bus->Raise(ScriptNew<EnemyDiedEvent>(T("BeetleX")));
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Done");
    auto* enemy = machine->get_Fsm()->variables->GetFsmString(T("enemy"));
    EXPECT_EQ(Framework::Utf8(enemy->get_Value()), "beetlex");
}

TEST_F(LevelScriptingTest, ItemChangesCountOnceEachWhicheverWayTheyGo)
{
    auto* machine = AddMachine(Object("I"), OneActionMachine(R"({"type": "Corvane.Speck.WaitToGetItem",
        "m_quantity": 2, "m_itemIdToCheck": "Sponge"})", {}).c_str());
    RunFrame();
    // Five Sponges in one call make one change. If amounts were counted, this alone would pass the
    // required two and end the wait.
    m_Inventory->AddItem(T("Sponge"), 5, false);
    m_Inventory->AddItem(T("healthPotion"), 1, false);
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Run");
    // Taking one away is the second change, although four Sponges are still held.
    m_Inventory->RemoveItem(T("Sponge"), 1);
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Finished");
}

TEST_F(LevelScriptingTest, ARoomIsMatchedByZoneSectionAndNameInAnyCase)
{
    // The zone and room names differ in case from the objects made below, "meadow" against
    // "Meadow" and "r2" against "R2".
    auto* machine = AddMachine(Object("R"), OneActionMachine(R"({"type": "Corvane.Speck.WaitForRoomAction",
        "m_zoneName": "meadow", "m_sectionName": "S1", "m_roomName": "r2"})", {}).c_str());
    RunFrame();
    RevazErevav::GameObject* zone = Object("Meadow");
    RevazErevav::GameObject* section = Object("S1");
    section->get_transform()->set_parent(zone->get_transform());
    // The zone and section are not given to the room: they are the names of its parent and
    // grandparent objects, so the parents must be set before the room is announced.
    auto roomNamed = [&](const char* name) {
        RevazErevav::GameObject* room = Object(name);
        room->get_transform()->set_parent(section->get_transform());
        return room->AddComponent<SpeckRoom>();
    };
    // R1 shares zone and section with the awaited room, so a match that left out the room name
    // would end the wait here. The null room after it must be passed over as well.
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(roomNamed("R1")));
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(nullptr));
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Run");
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(roomNamed("R2")));
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Finished");
}

TEST_F(LevelScriptingTest, TheHerosInitIsAwaitedUntilHeAndALiveUniverseWithAnActiveRoomExist)
{
    auto* machine =
        AddMachine(Object("Init"), OneActionMachine(R"({"type": "Corvane.Speck.WaitForTobbinInit"})", {}).c_str());
    MakeHero(3.0f, 3.0f);
    // Asleep, so the world does not follow the hero: only their being there counts.
    auto asleep = [](const char* name) {
        RevazErevav::GameObject* object = Object(name);
        object->SetActive(false);
        return object;
    };
    // Makes a universe with a front world, and an active room if asked, and installs it as the
    // current instance in place of the one before.
    auto universeWithRoom = [&](bool withRoom) {
        auto* universe = asleep("Universe")->AddComponent<Universe>();
        universe->m_frontWorld = asleep("World")->AddComponent<World>();
        if (withRoom)
            universe->m_frontWorld->m_activeRoom = asleep("Room")->AddComponent<SpeckRoom>();
        Universe::set_instance(universe);
        return universe;
    };
    // The hero exists and this universe had an active room, so its being destroyed is the one
    // thing that holds the wait back. The instance still points at it.
    RevazErevav::Object::DestroyImmediate(universeWithRoom(true)->get_gameObject());
    RunFrames(2);
    EXPECT_EQ(ActiveState(machine), "Run") << "a destroyed universe is none";

    Universe* live = universeWithRoom(false);
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Run") << "no active room yet";
    // The room is assigned straight to the field and the test raises no event, so the wait has to
    // find it by looking again on a later update.
    live->m_frontWorld->m_activeRoom = asleep("Room")->AddComponent<SpeckRoom>();
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Finished");
}

TEST_F(LevelScriptingTest, AHeroLevelIsAwaitedUntilItIsEqualledNotPassed)
{
    Tobbin* hero = MakeHero(3.0f, 3.0f);
    hero->m_tobbinStats = hero->get_gameObject()->AddComponent<TobbinStats>();
    TobbinStats* stats = hero->get_stats();
    stats->set_level(2);
    EXPECT_EQ(Run(R"({"type": "Corvane.Speck.WaitForTobbinLevel", "m_level": 2})"), "Finished") << "there already";
    auto* machine = AddMachine(
        Object("Level"), OneActionMachine(R"({"type": "Corvane.Speck.WaitForTobbinLevel", "m_level": 3})", {}).c_str());
    // The wait enters its state while the hero is at level 2, so the changes below reach a wait
    // that is already running.
    RunFrame();
    // Level 4 comes first and goes past the wanted 3, so a check for "at least 3" would finish
    // there. Setting exactly 3 afterwards ends the wait.
    for (const auto& [level, state] : {std::pair{4, "Run"}, std::pair{3, "Finished"}})
    {
        stats->set_level(level);
        // The change is announced by a call of its own after the level is set, so a listener that
        // reads the level finds the new value.
        stats->DispatchLevelChange();
        RunFrame();
        EXPECT_EQ(ActiveState(machine), state) << level;
    }
}

TEST_F(LevelScriptingTest, ATriggerRaisesItsIdsInOrderSkippingEmptyOnes)
{
    RevazErevav::GameObject* placement = Object("Placement");
    // The ids sit on a separate placement object and reach the trigger through OnInit, which has
    // to run before the hero enters.
    auto* ids = placement->AddComponent<EventIdParameter>();
    ids->m_eventIds = ScriptNewArray<ScriptString*>(3);
    (*ids->m_eventIds)[0] = T("first");
    (*ids->m_eventIds)[1] = T("");
    (*ids->m_eventIds)[2] = T("second");
    auto* trigger = Object("Trigger")->AddComponent<EventTrigger>();
    trigger->OnInit(placement->GetComponents<DoodadParameters>());
    trigger->OnTobbinTriggerEnter();
    // A second entry raises the ids again, so the trigger does not go silent after its first use.
    trigger->OnTobbinTriggerEnter();
    // The empty middle id is dropped by the trigger and not by the bus, for an EventIdAction with
    // an empty id does reach the listener.
    EXPECT_EQ(g_Ids, (std::vector<std::string>{"first", "second", "first", "second"}));

    // The placement data may give it its ids.
    ScriptArrayOf<System::Type*>* types = trigger->get_doodadParameterTypes();
    // A null array of types counts as zero, so the test then fails on the expectation below
    // instead of crashing in the loop.
    int32_t idTypes = 0;
    for (int32_t i = 0; types != nullptr && i < types->GetLength(); ++i)
        idTypes += (*types)[i] == ScriptSystemTypeOf<EventIdParameter>() ? 1 : 0;
    EXPECT_EQ(idTypes, 1);
}
}
