// The event bus under raises that change it: the list a raise walks, handlers removing
// themselves, nested raises and a failing handler; the records' constructors; texts read as
// 2D vectors.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/ConsoleCapture.h"

namespace event_bus_tests
{
// The handlers are plain functions that capture nothing, so they report here, one entry a call;
// the order of the entries is what the tests compare.
std::vector<std::string> g_Calls;
// The handler AddB made last, kept so that the test can take it off the bus again; a second call
// of AddB would overwrite it.
EventBusHandler* g_Added = nullptr;

// The cast is unchecked, so this holds only for handlers listed under IdEvent, which the bus calls
// with that exact type.
std::string IdOf(ScriptObject* record)
{
    return ScriptRuntime::StringToUTF8(static_cast<IdEvent*>(record)->get_eventId());
}

// The first parameter is the target the handler was made with. It is ignored, so two handlers of
// this body on different targets log the same text.
void RecordA(ScriptObject*, ScriptObject* record)
{
    g_Calls.push_back("A " + IdOf(record));
}

void RecordB(ScriptObject*, ScriptObject* record)
{
    g_Calls.push_back("B " + IdOf(record));
}

// Removes itself on its first call.
void RemoveSelf(ScriptObject*, ScriptObject* record)
{
    g_Calls.push_back("self " + IdOf(record));
    // This is a newly made handler, not the one that was added: the bus finds the entry by equal
    // body and target, so no test has to keep the object it added.
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&RemoveSelf, nullptr));
}

// Adds B on its call.
void AddB(ScriptObject*, ScriptObject* record)
{
    g_Calls.push_back("adder " + IdOf(record));
    g_Added = EventBusHandler::Make(&RecordB, nullptr);
    EventBus::get_instance()->AddListener<IdEvent>(g_Added);
}

// On the outer raise, raises "inner" before going on.
void RaiseInner(ScriptObject*, ScriptObject* record)
{
    // Entries before and after the nested raise show whether the inner one was delivered in full
    // between them.
    g_Calls.push_back("outer-start " + IdOf(record));
    // The inner raise calls this handler again, with "inner"; without the test of the id it would
    // raise without end.
    if (IdOf(record) == "outer")
        EventBus::get_instance()->Raise(ScriptNew<IdEvent>(ScriptRuntime::StringNewUTF8("inner")));
    g_Calls.push_back("outer-end " + IdOf(record));
}

void Throw(ScriptObject*, ScriptObject*)
{
    // Logged before the exception, so that the log proves the handler was reached.
    g_Calls.push_back("throw");
    ScriptRuntime::RaiseNew("System", "InvalidOperationException", "handler failed");
}

class EventBusTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }
    void SetUp() override { g_Calls.clear(); }
    // The bus is one instance shared by all the tests here, so a handler left behind would be
    // called in the next test. These removals match a null target only; a test that gives its
    // handlers a target has to remove them itself.
    void TearDown() override
    {
        // A test that failed half-way may leave handlers under IdEvent; none stays behind.
        for (auto body : {&RecordA, &RecordB, &RemoveSelf, &AddB, &RaiseInner, &Throw})
            for (int i = 0; i < 4; ++i)
                Bus()->RemoveListener<IdEvent>(Handler(body));
        // Also checks that an entry goes when its last handler is removed, since an emptied list
        // that stayed would be reported here.
        EXPECT_FALSE(Bus()->HasEntry(ScriptClassOf<IdEvent>()));
        g_Calls.clear();
    }

    static EventBus* Bus() { return EventBus::get_instance(); }
    static void Raise(const char* id) { Bus()->Raise(ScriptNew<IdEvent>(ScriptRuntime::StringNewUTF8(id))); }
    static EventBusHandler* Handler(EventBusHandler::Body body) { return EventBusHandler::Make(body, nullptr); }
};

TEST_F(EventBusTest, ARaiseWalksTheListAsItStoodWhenItBegan)
{
    // A handler that removes itself is still called in that raise, and only in that one; a
    // handler added during a raise runs from the next one.
    Bus()->AddListener<IdEvent>(Handler(&RemoveSelf));
    // The list is now self, adder, A. Raise "1" calls all three although the first leaves during
    // its own call, so A is not skipped by the shift; B joins behind A but is not called yet.
    Bus()->AddListener<IdEvent>(Handler(&AddB));
    Bus()->AddListener<IdEvent>(Handler(&RecordA));
    Raise("1");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"self 1", "adder 1", "A 1"}));
    g_Calls.clear();
    // Removed before the second raise, or it would log "adder 2" and add another B. What is left
    // is A, then B.
    Bus()->RemoveListener<IdEvent>(Handler(&AddB));
    Raise("2");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A 2", "B 2"}));
    Bus()->RemoveListener<IdEvent>(Handler(&RecordA));
    Bus()->RemoveListener<IdEvent>(g_Added);
}

TEST_F(EventBusTest, ANestedRaiseIsDeliveredWholeBeforeTheOuterHandlerGoesOn)
{
    Bus()->AddListener<IdEvent>(Handler(&RaiseInner));
    Bus()->AddListener<IdEvent>(Handler(&RecordA));
    Raise("outer");
    // The inner raise walks the whole list, RaiseInner and then A, inside the outer RaiseInner. So
    // "A inner" comes before "outer-end outer", and A sees the outer record last.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"outer-start outer", "outer-start inner", "outer-end inner",
                                                 "A inner", "outer-end outer", "A outer"}));
    Bus()->RemoveListener<IdEvent>(Handler(&RaiseInner));
    Bus()->RemoveListener<IdEvent>(Handler(&RecordA));
}

TEST_F(EventBusTest, AFailingHandlerEndsTheRaiseAndReachesTheSender)
{
    Bus()->AddListener<IdEvent>(Handler(&RecordA));
    Bus()->AddListener<IdEvent>(Handler(&Throw));
    Bus()->AddListener<IdEvent>(Handler(&RecordB));
    // The bus does not catch what a handler throws; it passes through Raise to the caller.
    EXPECT_THROW(Raise("x"), ScriptThrownException);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A x", "throw"})) << "the handler after the failing one is skipped";
    g_Calls.clear();
    // Only the failing handler is taken off. A and B are still listed from before the exception,
    // and raise "y" must reach both.
    Bus()->RemoveListener<IdEvent>(Handler(&Throw));
    Raise("y");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A y", "B y"})) << "the bus is unharmed";
    Bus()->RemoveListener<IdEvent>(Handler(&RecordA));
    Bus()->RemoveListener<IdEvent>(Handler(&RecordB));
}

TEST_F(EventBusTest, DispatchIsByExactTypeAndRemovalTakesTheLastEqualHandler)
{
    // Raising a type that never had a handler leaves no entry.
    Bus()->Raise(ScriptNew<QuitToMapEvent>());
    EXPECT_FALSE(Bus()->HasEntry(ScriptClassOf<QuitToMapEvent>()));

    // The same body on two targets: two handlers; removing one by its target keeps the other.
    ScriptObject* first = ScriptNew<QuitToMapEvent>();
    // Any script object can be a target; these two records are never raised, they only tell the
    // handlers apart.
    ScriptObject* second = ScriptNew<QuitToMapEvent>();
    Bus()->AddListener<IdEvent>(EventBusHandler::Make(&RecordA, first));
    Bus()->AddListener<IdEvent>(EventBusHandler::Make(&RecordA, second));
    Bus()->AddListener<IdEvent>(EventBusHandler::Make(&RecordA, first));
    // From first, second, first this takes the middle one. The next removal finds no equal handler
    // and changes nothing, so raise "z" logs A twice, not once.
    Bus()->RemoveListener<IdEvent>(EventBusHandler::Make(&RecordA, second));
    Bus()->RemoveListener<IdEvent>(EventBusHandler::Make(&RecordA, second));
    Raise("z");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A z", "A z"}));
    Bus()->Raise(ScriptNew<PauseEvent>(true, false));
    EXPECT_EQ(g_Calls.size(), 2u) << "an IdEvent handler never sees another record type";
    Bus()->RemoveListener<IdEvent>(EventBusHandler::Make(&RecordA, first));
    // Two equal handlers were listed and one removal took just one of them, so the entry is still
    // there until the second removal.
    EXPECT_TRUE(Bus()->HasEntry(ScriptClassOf<IdEvent>()));
    Bus()->RemoveListener<IdEvent>(EventBusHandler::Make(&RecordA, first));
}

// A null handler never enters a list, so the raises of its type still reach every handler.
TEST_F(EventBusTest, ANullHandlerIsRefusedWithAnErrorAndLeavesTheListAsItWas)
{
    {
        // The capture lasts for this block only, so the text searched can come from no other call
        // than the first null add.
        ConsoleCapture console;
        Bus()->AddListener<IdEvent>(nullptr);
        EXPECT_NE(console.Text().find("EventBus was asked to add a null handler for IdEvent. Taking no action."),
                  std::string::npos)
            << console.Text();
    }
    ASSERT_FALSE(Bus()->HasEntry(ScriptClassOf<IdEvent>())) << "no entry made for it";
    Bus()->AddListener<IdEvent>(Handler(&RecordA));
    // The same null add and a null removal, now with a list in place: A must still be called
    // exactly once.
    Bus()->AddListener<IdEvent>(nullptr);
    Bus()->RemoveListener<IdEvent>(nullptr);
    Raise("n");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A n"}));
    Bus()->RemoveListener<IdEvent>(Handler(&RecordA));
}

TEST_F(EventBusTest, RecordsKeepWhatTheirConstructorsWereGiven)
{
    const GuiEvent* three = ScriptNew<GuiEvent>(ScriptRuntime::StringNewUTF8(GuiEvent::Names::Merchant),
                                                GuiEvent::Command::GOBACK, true);
    // The constant's text differs from its name, and the text is what the record carries.
    EXPECT_EQ(ScriptRuntime::StringToUTF8(three->get_name()), "ItemShopMenu");
    EXPECT_EQ(three->get_command(), GuiEvent::Command::GOBACK);
    // This constructor takes no model, so the record holds null.
    EXPECT_EQ(three->get_model(), nullptr);
    EXPECT_TRUE(three->get_showScrim());
    EXPECT_EQ(static_cast<int32_t>(GuiEvent::Command::CLOSE), 1);

    const PauseEvent* pause = ScriptNew<PauseEvent>(true, false);
    EXPECT_TRUE(pause->get_paused());
    EXPECT_FALSE(pause->get_pauseTobbin());
    EXPECT_EQ(pause->get_guiEventName(), nullptr);

    const InventoryEvent* inventory = ScriptNew<InventoryEvent>(ScriptRuntime::StringNewUTF8("coin"), 3, 5, false);
    // The two quantities have the same type, so swapping them would compile; 3 and 5 differ to
    // catch it.
    EXPECT_EQ(inventory->get_oldQuantity(), 3);
    EXPECT_EQ(inventory->get_newQuantity(), 5);
    EXPECT_STREQ(IdEvent::ShowJumpButtonTutorial, "showJumpButtonHighlight");
    EXPECT_TRUE(ScriptRuntime::ClassIsSubclassOf(ScriptClassOf<RoomChangeEvent>(), ScriptClassOf<SpeckEvent>(), true));
}

TEST_F(EventBusTest, TextsReadAsTwoDimensionalVectors)
{
    // The brackets are optional, white space around a number is skipped, and a value too small for
    // a float, such as 1e-50, becomes zero. The comparison treats 0 and -0 as equal, so the sign
    // of a zero is not checked.
    const struct
    {
        const char* text;
        float x, y;
    } good[] = {{"(3, 4)", 3.0f, 4.0f},
                {"1.5,-2", 1.5f, -2.0f},
                {"( 0.25 ,  7 )", 0.25f, 7.0f},
                {"(1e-50, -1e-300)", 0.0f, -0.0f},
                {"(3,\t4\n)", 3.0f, 4.0f},
                {"+2,Infinity", 2.0f, std::numeric_limits<float>::infinity()},
                {"+Infinity,-Infinity", std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()},
                // Beyond the float range is infinite, as the number parser reads it everywhere.
                {"1e39,0", std::numeric_limits<float>::infinity(), 0.0f},
                {"0,-1e400", 0.0f, -std::numeric_limits<float>::infinity()}};
    for (const auto& c : good)
    {
        const RevazErevav::Vector2 v = StringKeyValue::GetVector2(ScriptRuntime::StringNewUTF8(c.text));
        EXPECT_EQ(v.x, c.x) << c.text;
        EXPECT_EQ(v.y, c.y) << c.text;
    }

    // The count of parts is checked first: one or three parts give an ArgumentException that
    // quotes the text without its brackets, as "(7)" gives "7". With two parts each must be a
    // number: "(,)" has two empty ones and fails there. A tab inside a number is refused, though
    // one around it is not.
    const struct
    {
        const char* text;
        const char* exception;
        const char* message;
    } bad[] = {
        {"3,4,5", "System.ArgumentException", "3,4,5 is not parsable as a Vector2."},
        {"(7)", "System.ArgumentException", "7 is not parsable as a Vector2."},
        {"(,)", "System.FormatException", "Input string was not in a correct format."},
        {"1,5e", "System.FormatException", "Input string was not in a correct format."},
        {"1;5,2", "System.FormatException", "Input string was not in a correct format."},
        {"inf,0", "System.FormatException", "Input string was not in a correct format."},
        {"0,nan", "System.FormatException", "Input string was not in a correct format."},
        {"+-3,0", "System.FormatException", "Input string was not in a correct format."},
        {"1\t2,0", "System.FormatException", "Input string was not in a correct format."},
    };
    for (const auto& c : bad)
    {
        try
        {
            StringKeyValue::GetVector2(ScriptRuntime::StringNewUTF8(c.text));
            // Records the failure without ending the test, so the remaining texts are still tried.
            ADD_FAILURE() << c.text << " parsed";
        }
        catch (const ScriptThrownException& thrown)
        {
            EXPECT_EQ(ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(thrown.GetException())),
                      c.exception)
                << c.text;
            EXPECT_EQ(ScriptRuntime::StringToUTF8(ScriptRuntime::ExceptionGetMessage(thrown.GetException())),
                      c.message)
                << c.text;
        }
    }

    const StringKeyVector2Value* fresh = ScriptNew<StringKeyVector2Value>();
    EXPECT_EQ(ScriptRuntime::StringToUTF8(fresh->get_Key()), "") << "the default key is empty, not missing";
    // Asked of the reference itself, so that a null key cannot pass for an empty one.
    EXPECT_NE(fresh->get_Key(), nullptr);
}
}
