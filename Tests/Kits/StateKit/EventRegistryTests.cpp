// The event registry and the globals: system events first, registration by name, identity
// after resolution, global event names kept in step, and the globals without a resource.
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/StateKitGlobals.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"

using namespace StateWorks::StateKit;
using StateKitTests::Text;
using StateKitTests::UTF8;

namespace
{
using StateKitEventRegistryTest = StateKitTests::StateKitTest;
}

// A fresh registry must hold 29 events at fixed positions, and lookup by name, list index and
// accessor must all lead to the same object, so pointers can be compared in place of names.
TEST_F(StateKitEventRegistryTest, FreshRegistryHoldsTheSystemEventsAndEmptyGlobals)
{
    KitList<FsmEvent*>* registry = FsmEvent::get_EventList();
    EXPECT_EQ(registry->Count(), 29);
    StateKitGlobals* globals = StateKitGlobals::Instance();
    EXPECT_EQ(globals->events->Count(), 0);
    EXPECT_EQ(globals->variables->GetAllNamedVariables()->GetLength(), 0);

    FsmEvent* finished = FsmEvent::GetFsmEvent("FINISHED");
    // Position matters as well as presence: slot 6 is FINISHED and slot 28, the last of the 29, is
    // APPLICATION QUIT.
    EXPECT_EQ(finished, (*registry)[6]);
    EXPECT_EQ(finished, FsmEvent::get_Finished());
    EXPECT_TRUE(finished->isSystemEvent);
    EXPECT_EQ(UTF8(finished->get_Path()), "System Events/");
    EXPECT_EQ(UTF8(FsmEvent::System(SystemEvent::NetworkInstantiate)->get_Path()), "Network Events/");
    EXPECT_EQ(UTF8((*registry)[28]->name), "APPLICATION QUIT");
}

TEST_F(StateKitEventRegistryTest, NamesRegisterOnceAndMatchCaseSensitively)
{
    // The first lookup of an unknown name creates and registers the event, and the second finds
    // it, so the count goes from 29 to 30 only once.
    FsmEvent* jump = FsmEvent::GetFsmEvent("JUMP");
    EXPECT_EQ(FsmEvent::GetFsmEvent("JUMP"), jump);
    EXPECT_EQ(FsmEvent::get_EventList()->Count(), 30);
    // Differing only in case is enough to make a new, non-system event, the 31st entry.
    FsmEvent* lower = FsmEvent::GetFsmEvent("finished");
    EXPECT_NE(lower, FsmEvent::get_Finished());
    EXPECT_FALSE(lower->isSystemEvent);

    // Constructing an event directly adds it without looking for an equal name, so two with the
    // same text both count: 31 + 2 = 33.
    ScriptNew<FsmEvent>(Text(""));
    ScriptNew<FsmEvent>(Text(""));
    EXPECT_EQ(FsmEvent::get_EventList()->Count(), 33);
}

TEST_F(StateKitEventRegistryTest, IdentityDecidesMouseAndApplicationEvents)
{
    EXPECT_FALSE(FsmEvent::System(SystemEvent::ApplicationQuit)->get_IsApplicationEvent());
    EXPECT_TRUE(FsmEvent::System(SystemEvent::ApplicationPause)->get_IsApplicationEvent());
    EXPECT_TRUE(FsmEvent::System(SystemEvent::MouseDown)->get_IsMouseEvent());
    // The copy carries the same data but is another object, and the check compares identity, so it
    // is no mouse event.
    EXPECT_FALSE(ScriptNew<FsmEvent>(FsmEvent::System(SystemEvent::MouseDown))->get_IsMouseEvent());
}

TEST_F(StateKitEventRegistryTest, ResolvingAStoredGlobalEventMarksItGlobal)
{
    StateKitGlobals* globals = StateKitGlobals::Instance();
    // Writing to the name list directly neither registers an event nor touches the flag of the one
    // already registered.
    globals->events->Add(Text("FINISHED"));
    EXPECT_EQ(FsmEvent::get_EventList()->Count(), 29);
    EXPECT_FALSE(FsmEvent::get_Finished()->isGlobal);

    auto* stored = ScriptNew<FsmEvent>();
    stored->name = Text("FINISHED");
    // The stored event's own flag is unset here; the registered one turns global because its name
    // is in the globals' list.
    EXPECT_EQ(FsmEvent::GetFsmEvent(stored), FsmEvent::get_Finished());
    EXPECT_TRUE(FsmEvent::get_Finished()->isGlobal);

    FsmEvent::GetFsmEvent("DOOR");
    auto* storedGlobal = ScriptNew<FsmEvent>();
    storedGlobal->name = Text("DOOR");
    // This is the opposite direction: the flag on the stored copy makes the registered DOOR
    // global.
    storedGlobal->isGlobal = true;
    FsmEvent::GetFsmEvent(storedGlobal);
    EXPECT_TRUE(FsmEvent::IsEventGlobal(Text("DOOR")));

    globals->AddEvent(Text("DOOR"));
    int doors = 0;
    for (int32_t i = 0; i < globals->events->Count(); ++i)
        doors += UTF8((*globals->events)[i]) == "DOOR";
    // AddEvent does not skip a name already listed: one entry comes from resolving storedGlobal,
    // the other from the call above.
    EXPECT_EQ(doors, 2);
}

TEST_F(StateKitEventRegistryTest, SortingPutsSystemEventsFirstThenOrdinalOrder)
{
    FsmEvent* zeta = FsmEvent::GetFsmEvent("Zeta");
    FsmEvent* alpha = FsmEvent::GetFsmEvent("alpha");
    FsmEvent* quit = FsmEvent::System(SystemEvent::ApplicationQuit);
    FsmEvent* finished = FsmEvent::get_Finished();
    EXPECT_LT(quit->CompareTo(finished), 0);
    EXPECT_LT(finished->CompareTo(zeta), 0);
    // Ordinal order compares character codes, so 'Z' (90) comes before 'a' (97), which an
    // alphabetical order would reverse.
    EXPECT_LT(zeta->CompareTo(alpha), 0);
    EXPECT_GT(alpha->CompareTo(quit), 0);
}

TEST_F(StateKitEventRegistryTest, RemovingASystemEventComplainsAndRemovesIt)
{
    FsmEvent* visible = FsmEvent::System(SystemEvent::BecameVisible);
    // The error is only a report; the removal still goes through, as the failed lookup below
    // shows.
    FsmEvent::RemoveEventFromEventList(visible);
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>{"RemoveEventFromEventList: Trying to delete System Event: BECAME VISIBLE"});
    EXPECT_EQ(FsmEvent::FindEvent(Text("BECAME VISIBLE")), nullptr);

    auto* stored = ScriptNew<FsmEvent>();
    stored->name = Text("BECAME VISIBLE");
    stored->isSystemEvent = true;
    // With no registered counterpart left, a stored system event resolves to itself and logs a
    // second error, hence back() below.
    EXPECT_EQ(FsmEvent::GetFsmEvent(stored), stored);
    EXPECT_EQ(ConsoleTexts('E').back(), "Missing System Event: BECAME VISIBLE");
}

TEST_F(StateKitEventRegistryTest, GlobalsPersistUntilReset)
{
    StateKitGlobals* first = StateKitGlobals::Instance();
    EXPECT_EQ(StateKitGlobals::Instance(), first);
    StateKitGlobals::ResetInstance();
    // The first instance must still exist at this point, or the new one could be given the same
    // address and the comparison would prove nothing.
    EXPECT_NE(StateKitGlobals::Instance(), first);
    // Dropped by the reset, the first copy is an engine object nobody holds any more.
    RevazErevav::Object::DestroyImmediate(first);
}
