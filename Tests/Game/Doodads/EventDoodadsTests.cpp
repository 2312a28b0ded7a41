// Doodads on event ids: the gate of on/off pairs, what it announces and the records it reports,
// the animation played on the first id it waits for, frozen while the game is paused, and a waiter
// that reacts to each of its non-empty ids, exactly, only while enabled.
#include <string>
#include <vector>

#include "Game/Doodads/AnimOnEventDoodad.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/RequireOnEventsDoodad.h"
#include "Game/Doodads/WaitForEventIdDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace event_doodads_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;

// Globals, because the noting function is static and has no object of its own; SetUp empties them
// so that no test sees the notes of another.
std::vector<std::string> g_Heard;

// Notes every id announced on the bus.
class IdListener : public ScriptObject
{
    SCRIPT_CLASS(IdListener, ScriptObject, kGameAssemblyName, "EventDoodadsTests", "IdListener")
public:
    // The cast is unchecked, so this handler may only be registered for IdEvent, as SetUp does.
    static void Note(ScriptObject*, ScriptObject* record)
    {
        g_Heard.push_back(Framework::Utf8(static_cast<IdEvent*>(record)->get_eventId()));
    }
};

// Clip names in the order they were asked for, whichever instance of the art was asked.
std::vector<std::string> g_Plays;
bool g_Paused = false;

// Art that notes the clips it is asked to play and its last pause state.
class NotingAnim : public CvAnim
{
    SCRIPT_CLASS(NotingAnim, CvAnim, kGameAssemblyName, "EventDoodadsTests", "NotingAnim")
public:
    void Play(ScriptString* clipName) override { g_Plays.push_back(Framework::Utf8(clipName)); }
    void Pause(bool tf) override { g_Paused = tf; }

protected:
    // No Anim stands behind this art: Play and Pause above only take notes and never need one.
    Anim* get_anim() override { return nullptr; }
};

std::vector<std::string> g_Waited;

// A waiter that notes every id it reacts to.
class NotingWaiter : public WaitForEventIdDoodad
{
    SCRIPT_CLASS(NotingWaiter, WaitForEventIdDoodad, kGameAssemblyName, "EventDoodadsTests", "NotingWaiter")
public:
    // Nothing is filtered here, so an id lands in the list only if the base class let it through.
    void OnEventId(ScriptString* id) override { g_Waited.push_back(Framework::Utf8(id)); }
};

class EventDoodadsTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        g_Heard.clear();
        g_Plays.clear();
        g_Waited.clear();
        g_Paused = false;
        // Registered before a test makes any gate, and the tests count on hearing an id ahead of
        // the announcement it causes, as in b1 and then ALL.
        EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&IdListener::Note, nullptr));
    }
    void TearDown() override
    {
        // This handler is a new one, so removal depends on the bus matching it to the one from
        // SetUp by its content. The entry check waits until the base TearDown has run and fails if
        // anything at all still listens for IdEvent.
        EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&IdListener::Note, nullptr));
        LevelFramesTest::TearDown();
        EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<IdEvent>()));
    }

    // Handlers run inside Raise, so a test can look at the notes on the very next line.
    static void Announce(const char* id) { EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text(id))); }

    // A gate of the given (on, off) pairs, initialised with its parameter from a placement; a pair
    // of nulls is a missing record.
    RequireOnEventsDoodad* MakeGate(std::initializer_list<std::pair<const char*, const char*>> pairs)
    {
        auto* parameter = Object("GatePlacement")->AddComponent<RequireOnEventsDoodadParameter>();
        parameter->m_onOffStrings = ScriptNewArray<OnOffStrings*>(static_cast<int32_t>(pairs.size()));
        int32_t i = 0;
        for (auto [on, off] : pairs)
        {
            if (on == nullptr && off == nullptr)
            {
                // The slot is skipped but still counted, so later records keep their place: of
                // three pairs with a missing middle one, the last is still record 2 in the gate's
                // messages.
                ++i;
                continue;
            }
            auto* record = ScriptNew<OnOffStrings>();
            // A single null gives a record without that id, which is a different case from a
            // missing record; an empty string is passed on as an empty id.
            record->onEventId = on != nullptr ? Framework::Text(on) : nullptr;
            record->offEventId = off != nullptr ? Framework::Text(off) : nullptr;
            (*parameter->m_onOffStrings)[i++] = record;
        }
        // Every gate made here announces the same two ids, so with two gates in a test the notes
        // can't tell which one spoke; get_allOn can.
        parameter->m_announceAllOnEventId = Framework::Text("ALL");
        parameter->m_announceAnyOffEventId = Framework::Text("SOME");
        auto* gate = Object("Gate")->AddComponent<RequireOnEventsDoodad>();
        auto* parameters = ScriptNewArray<DoodadParameters*>(1);
        (*parameters)[0] = parameter;
        // Faulty records are reported during this call, so a test that reads those messages must
        // start its console capture before MakeGate.
        gate->OnInit(parameters);
        return gate;
    }
};

TEST_F(EventDoodadsTest, AGateAnnouncesOnlyWhenAllTurnOnAndWhenOneGoesOffAfterThat)
{
    MakeGate({{"a1", "a0"}, {"b1", "b0"}});
    ConsoleCapture console;
    struct Step
    {
        const char* id;
        std::vector<std::string> heard;
    };
    // The gate speaks only when its overall state changes. The second b1 finds both switches on
    // already and the second a0 finds the gate already off, so neither adds anything; the last a1
    // is enough for ALL because b1 was never turned off.
    const Step steps[] = {
        {"a1", {"a1"}},        {"b1", {"b1", "ALL"}}, {"b1", {"b1"}},
        {"a0", {"a0", "SOME"}}, {"a0", {"a0"}},        {"a1", {"a1", "ALL"}},
    };
    for (const Step& step : steps)
    {
        // Emptied at each step, so the expected list holds just the id and what it set off.
        g_Heard.clear();
        Announce(step.id);
        EXPECT_EQ(g_Heard, step.heard) << "after " << step.id;
    }
    const std::string log = console.Text();
    EXPECT_NE(log.find(" All on! Announcing ALL"), std::string::npos) << log;
    EXPECT_NE(log.find(" Any off! Announcing SOME"), std::string::npos) << log;
}

TEST_F(EventDoodadsTest, AGateLeavesOutAMissingRecordAndKeepsARepeatedIdWithItsFirstRecord)
{
    ConsoleCapture console;
    MakeGate({{"a1", "a0"}, {nullptr, nullptr}, {"b1", "b0"}});
    EXPECT_NE(console.Text().find(" RequireOnEventsDoodad Gate: record 1 of its on/off ids is missing and is left out."),
              std::string::npos)
        << console.Text();
    Announce("a1");
    Announce("b1");
    // The full list is compared, which also shows that the gate announced nothing while it was
    // being set up.
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"a1", "b1", "ALL"})) << "the present records open the gate";

    console.Clear();
    // The first gate still listens, but c1 is not among its ids and leaves it as it is.
    RequireOnEventsDoodad* repeated = MakeGate({{"c1", "c0"}, {"c1", "d0"}});
    EXPECT_NE(console.Text().find(" RequireOnEventsDoodad Gate: the on id c1 of record 1 is an earlier record's, "
                                  "which keeps it."),
              std::string::npos)
        << console.Text();
    Announce("c1");
    // c1 turns on record 0 only. Record 1 stays off for good, so this gate can't open.
    EXPECT_FALSE(repeated->get_allOn()) << "the second switch has no on id of its own";
}

TEST_F(EventDoodadsTest, AGateRecordWithoutAnOnIdIsReportedAsASwitchNothingTurnsOn)
{
    // A null on id and an empty one must give the same report.
    for (const char* on : {static_cast<const char*>(nullptr), ""})
    {
        ConsoleCapture console;
        RequireOnEventsDoodad* gate = MakeGate({{"a1", "a0"}, {on, "b0"}, {"c1", ""}});
        const std::string log = console.Text();
        EXPECT_NE(log.find(" RequireOnEventsDoodad Gate: record 1 has no on id: nothing turns its switch on, so the "
                           "gate never announces all on."),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("record 2"), std::string::npos) << "an empty off id is a switch that stays on";
        // Records 0 and 2 are now on, so the switch of record 1 alone holds the gate back.
        Announce("a1");
        Announce("c1");
        EXPECT_FALSE(gate->get_allOn());
        // Switched off before the next pass, which makes another gate on the same ids.
        gate->set_enabled(false);
    }
}

TEST_F(EventDoodadsTest, AGateWithoutSwitchesIsAllOnAndNeverAnnounces)
{
    RequireOnEventsDoodad* empty = MakeGate({});
    // With an empty list no switch is off, so the gate counts as all on from the start; without
    // any parameters, as below, it stays at false.
    EXPECT_TRUE(empty->get_allOn());
    auto* bare = Object("BareGate")->AddComponent<RequireOnEventsDoodad>();
    bare->OnInit(nullptr);
    EXPECT_FALSE(bare->get_allOn());
    Announce("a1");
    // ALL would show up here if the empty gate had announced its state, at its start or on this
    // id.
    EXPECT_EQ(g_Heard, std::vector<std::string>{"a1"});
}

TEST_F(EventDoodadsTest, AnAnimationOnAnEventPlaysOnceAndFreezesWhilePaused)
{
    GameObject* placement = Object("Placement");
    auto* ids = placement->AddComponent<EventIdParameter>();
    ids->m_eventIds = ScriptNewArray<ScriptString*>(2);
    (*ids->m_eventIds)[0] = Framework::Text("");
    (*ids->m_eventIds)[1] = Framework::Text("open");
    auto* art = placement->AddComponent<AnimPrefabParameter>();
    // The doodad's own art may be another instance than this one, which is why NotingAnim writes
    // to globals and not to fields.
    art->m_animPrefab = Object("DoorArt")->AddComponent<NotingAnim>();
    art->m_animParent = placement->get_transform();
    auto* clips = placement->AddComponent<ClipNameParameter>();
    clips->m_startClipName = Framework::Text("closed");
    clips->m_clipName = Framework::Text("opening");

    auto* doodad = Object("Door")->AddComponent<AnimOnEventDoodad>();
    doodad->OnInit(placement->GetComponents<DoodadParameters>());
    ASSERT_NE(doodad->anim, nullptr);
    EXPECT_EQ(doodad->anim->get_transform()->get_parent(), placement->get_transform());
    Announce("");
    Announce("open");
    Announce("open");
    // The start clip plays during OnInit. The empty announcement does not match the empty slot,
    // the first open plays the clip and the second finds it already played.
    EXPECT_EQ(g_Plays, (std::vector<std::string>{"closed", "opening"}));

    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, false));
    EXPECT_TRUE(g_Paused);
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(false, false));
    EXPECT_FALSE(g_Paused);
}

TEST_F(EventDoodadsTest, AWaiterReactsToEachOfItsIdsNeverToAnEmptyOneAndOnlyWhileEnabled)
{
    GameObject* placement = Object("Placement");
    auto* ids = placement->AddComponent<EventIdParameter>();
    // Slot 2 is never filled, so the waiter also has to cope with a null id among its ids.
    ids->m_eventIds = ScriptNewArray<ScriptString*>(4);
    (*ids->m_eventIds)[0] = Framework::Text("open");
    (*ids->m_eventIds)[1] = Framework::Text("");
    (*ids->m_eventIds)[3] = Framework::Text("shut");
    auto* waiter = Object("Waiter")->AddComponent<NotingWaiter>();
    waiter->OnInit(placement->GetComponents<DoodadParameters>());
    for (const char* id : {"shut", "", "Open", "other", "open"})
        Announce(id);
    // The order is that of the announcements, not of the slots, and Open is refused because case
    // counts.
    EXPECT_EQ(g_Waited, (std::vector<std::string>{"shut", "open"}));
    waiter->set_enabled(false);
    Announce("open");
    waiter->set_enabled(true);
    EXPECT_EQ(g_Waited.size(), 2u) << "an id raised while disabled is lost";
    Announce("shut");
    // shut counts a second time: unlike the animation, a waiter is not used up by its first
    // reaction.
    EXPECT_EQ(g_Waited.size(), 3u);
}

TEST_F(EventDoodadsTest, AWaiterBeforeItsFirstInitWarnsAndIgnoresIds)
{
    // OnInit is left out on purpose; adding the component is enough to make it listen, and the id
    // then meets a doodad without parameters.
    auto* doodad = Object("Early")->AddComponent<AnimOnEventDoodad>();
    ConsoleCapture console;
    Announce("open");
    EXPECT_FALSE(doodad->m_played);
    EXPECT_NE(console.Text().find(" doodadParameters is null. Seems like doodad has not initialized on Early"),
              std::string::npos);
}
}

// Empty because the class has no fields of its own; its notes go to a global.
SCRIPT_MEMBERS(event_doodads_tests::IdListener)
{
}

SCRIPT_MEMBERS(event_doodads_tests::NotingWaiter)
{
}

SCRIPT_MEMBERS(event_doodads_tests::NotingAnim)
{
}
