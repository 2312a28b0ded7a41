// The event system: one current system, module choice and processing, selection with its
// re-entry guard, the order of raycast results; the dispatcher's handler walk, hierarchy walk
// and error handling; the trigger component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptEngine/EventSystems/EventSystem.h"
#include "ScriptEngine/EventSystems/EventTrigger.h"
#include "ScriptEngine/EventSystems/ExecuteEvents.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/UI/Selectable.h"
#include "ScriptEngine/UI/UIText.h"
#include "Tests/ScriptEngine/UI/UIScriptTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace Tests
{
namespace ES = RevazErevav::EventSystems;

// The log that the recording classes below append to. It is set only while a test of the fixture
// runs, and they write through it without a null check, so none of them may be called outside that
// span.
inline std::vector<std::string>* g_EventLog = nullptr;

// Gives the name of the object, not of the component: two handlers on one object leave the same
// text, and a test that must tell them apart needs something else, such as the click counter.
inline std::string NameOf(RevazErevav::Component* component)
{
    return ScriptRuntime::StringToUTF8(component->get_gameObject()->get_name());
}

// Records what the event system asks of it.
class RecordingInputModule : public ES::BaseInputModule
{
    SCRIPT_CLASS(RecordingInputModule, ES::BaseInputModule, kGameAssemblyName, "Tests", "RecordingInputModule")
public:
    // When false, the check below stops before it asks the base class, so the module declines
    // whatever the base would say.
    bool wantsToActivate = true;
    void Process() override { g_EventLog->push_back(NameOf(this) + " process"); }
    void UpdateModule() override { g_EventLog->push_back(NameOf(this) + " update"); }
    // Activation and deactivation only log and do not call the base versions, so the log is the
    // whole effect of a module change here.
    void ActivateModule() override { g_EventLog->push_back(NameOf(this) + " activate"); }
    void DeactivateModule() override { g_EventLog->push_back(NameOf(this) + " deactivate"); }
    bool ShouldActivateModule() override { return wantsToActivate && ES::BaseInputModule::ShouldActivateModule(); }
};

// Hands back the results it was given, each with its index, under its camera and priorities.
class FixedRaycaster : public ES::BaseRaycaster
{
    SCRIPT_CLASS(FixedRaycaster, ES::BaseRaycaster, kGameAssemblyName, "Tests", "FixedRaycaster")
public:
    // Null stands for a raycaster without an event camera, as an overlay has. Camera depth then
    // cannot rank it, and the priority decides.
    RevazErevav::Camera* camera = nullptr;
    // The lowest possible value, so a raycaster that leaves it alone loses on priority to one that
    // sets any higher number, even 0.
    int32_t sortOrder = INT32_MIN;
    // Borrowed from the test and read without a null check: it must be set before the first
    // raycast, and the vector must live as long as raycasts are made.
    std::vector<float>* distances = nullptr;

    void Raycast(ES::PointerEventData*, System::Collections::Generic::List<ES::RaycastResult>* results) override
    {
        for (float distance : *distances)
        {
            // Value-initialised, so the fields not set below are zero in each hit and cannot tip
            // the order.
            ES::RaycastResult result{};
            result.m_GameObject = get_gameObject();
            result.module = this;
            result.distance = distance;
            // The count before adding, so numbering runs on through a list shared by several
            // raycasters: after one with two hits (0 and 1) the next starts at 2. That makes the
            // index a unique mark for each hit of a pass.
            result.index = static_cast<float>(results->Count());
            results->Add(result);
        }
    }
    RevazErevav::Camera* get_eventCamera() override { return camera; }
    int32_t get_sortOrderPriority() override { return sortOrder; }
};

// The three interfaces are stated twice, as C++ bases here and to the script runtime in the member
// table below. Keep both in step when adding one.
class RecordingHandler : public RevazErevav::ScriptBehaviour,
                         public virtual ES::IPointerClickHandler,
                         public virtual ES::ISelectHandler,
                         public virtual ES::IDeselectHandler
{
    SCRIPT_CLASS(RecordingHandler, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "RecordingHandler")
public:
    bool throws = false;
    // If set, OnSelect asks for this object to be selected while the selection of its own is still
    // under way.
    RevazErevav::GameObject* selectOnSelect = nullptr;
    // If set, the click handler destroys this object in the middle of the dispatch.
    RevazErevav::Object* destroyOnClick = nullptr;
    // Counted per component, which the log cannot do for two handlers on the same object.
    int32_t clicks = 0;

    void OnPointerClick(ES::PointerEventData*) override
    {
        // Counting and logging come before the destroying and the throwing, so a handler that
        // breaks still shows that it was called.
        ++clicks;
        g_EventLog->push_back(NameOf(this) + " click");
        // Immediate destruction matters: the target is gone before the dispatcher reaches its next
        // handler, not at the end of the frame.
        if (destroyOnClick != nullptr)
            RevazErevav::Object::DestroyImmediate(destroyOnClick);
        if (throws)
            ScriptRuntime::RaiseNew("System", "InvalidOperationException", "handler broke");
    }
    void OnSelect(ES::BaseEventData*) override
    {
        g_EventLog->push_back(NameOf(this) + " select");
        // Goes through the current system, so the system under test has to be the current one for
        // the re-entry to reach it.
        if (selectOnSelect != nullptr)
            ES::EventSystem::get_current()->SetSelectedGameObject(selectOnSelect);
    }
    void OnDeselect(ES::BaseEventData*) override { g_EventLog->push_back(NameOf(this) + " deselect"); }
};

// Callbacks for trigger entries. They are static, so the delegates made from them carry no target
// object.
class TriggerListener : public ScriptObject
{
    SCRIPT_CLASS(TriggerListener, ScriptObject, kGameAssemblyName, "Tests", "TriggerListener")
public:
    static void First(ES::BaseEventData*) { g_EventLog->push_back("first"); }
    static void Second(ES::BaseEventData*) { g_EventLog->push_back("second"); }
    static void Dragged(ES::BaseEventData*) { g_EventLog->push_back("dragged"); }
    // Empties the trigger's list from inside its own pass.
    static inline System::Collections::Generic::List<ES::EventTrigger::Entry*>* s_Emptied = nullptr;
    // Logs first, then empties the list that s_Emptied points to. The test must set that pointer
    // beforehand, as it is not checked.
    static void EmptyTheList(ES::BaseEventData*)
    {
        g_EventLog->push_back("emptied");
        s_Emptied->Clear();
    }
};

// Nothing is registered for the two classes here: the tests set their plain C++ fields directly.
SCRIPT_MEMBERS(RecordingInputModule) {}
SCRIPT_MEMBERS(FixedRaycaster) {}
SCRIPT_MEMBERS(RecordingHandler)
{
    builder.Interface<ES::IPointerClickHandler>();
    builder.Interface<ES::ISelectHandler>();
    builder.Interface<ES::IDeselectHandler>();
}
SCRIPT_MEMBERS(TriggerListener)
{
    // The trigger test finds these methods by name as strings, so renaming one means changing the
    // test's entries too.
    SCRIPT_METHOD(First);
    SCRIPT_METHOD(Second);
    SCRIPT_METHOD(Dragged);
    SCRIPT_METHOD(EmptyTheList);
}
}

namespace ScriptEngineTests
{
namespace
{
using namespace RevazErevav;
using namespace RevazErevav::EventSystems;
using Log = std::vector<std::string>;

// Gives each test a fresh log and puts the current event system back afterwards, since both are
// reached through process-wide state.
class EventSystemTest : public UIScriptSideTest
{
protected:
    void SetUp() override
    {
        Tests::g_EventLog = &m_Log;
        m_SavedCurrent = EventSystem::get_current();
    }
    void TearDown() override
    {
        // The base teardown goes first, while the log is still in place: whatever it sets off in a
        // recording component can still append. Clearing the pointer earlier would turn such a
        // call into a write through null.
        UIScriptSideTest::TearDown();
        // Comes after the base teardown, so that any change of the current system made there is
        // overwritten by the saved one.
        EventSystem::set_current(m_SavedCurrent);
        Tests::g_EventLog = nullptr;
    }

    EventSystem* MakeEventSystem(const char* name)
    {
        return MakeObject(name)->AddComponent<EventSystem>();
    }

    Log m_Log;
    EventSystem* m_SavedCurrent = nullptr;
};

TEST_F(EventSystemTest, OnlyTheFirstEventSystemRunsAndAModuleProcessesFromTheFrameAfterItTookOver)
{
    // Empties the slot so that the next system made claims it. A system left there would stay
    // current, and the one under test would idle.
    EventSystem::set_current(nullptr);
    EventSystem* first = MakeEventSystem("First");
    first->get_gameObject()->AddComponent<Tests::RecordingInputModule>();
    EventSystem* second = MakeEventSystem("Second");
    second->get_gameObject()->AddComponent<Tests::RecordingInputModule>();
    EXPECT_EQ(EventSystem::get_current(), first);

    // A system that is not current does not even update its modules, hence no "Second update".
    second->Update();
    EXPECT_TRUE(m_Log.empty()) << "the second system stays idle";
    // The first frame updates the module and then activates it, but does not process it.
    // Processing starts with the next frame, when the module is already the current one.
    first->Update();
    EXPECT_EQ(m_Log, (Log{"First update", "First activate"}));
    m_Log.clear();
    first->Update();
    EXPECT_EQ(m_Log, (Log{"First update", "First process"}));

    m_Log.clear();
    // Disabling deactivates the current module and gives up the slot, leaving it null instead of
    // passing it to Second.
    first->set_enabled(false);
    EXPECT_EQ(m_Log, (Log{"First deactivate"}));
    EXPECT_EQ(EventSystem::get_current(), nullptr);
    m_Log.clear();
    // The slot is claimed on enabling, not in Update, so Second stays idle although nobody is
    // current.
    second->Update();
    EXPECT_TRUE(m_Log.empty()) << "no other system takes over until it is enabled again";
}

TEST_F(EventSystemTest, WithoutAModuleThatWantsToActivateTheFirstSupportedOneTakesOver)
{
    EventSystem::set_current(nullptr);
    EventSystem* system = MakeEventSystem("Sys");
    auto* module = system->get_gameObject()->AddComponent<Tests::RecordingInputModule>();
    // The only module declines, so this reaches the fallback: it is activated all the same, in the
    // same first-frame order as a willing one.
    module->wantsToActivate = false;
    system->Update();
    EXPECT_EQ(m_Log, (Log{"Sys update", "Sys activate"}));
    EXPECT_EQ(system->get_currentInputModule(), module);
    EXPECT_FALSE(system->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, SelectionSendsDeselectThenSelectAndRefusesChangesFromItsHandlers)
{
    EventSystem::set_current(nullptr);
    EventSystem* system = MakeEventSystem("Sys");
    auto* a = MakeObject("A")->AddComponent<Tests::RecordingHandler>();
    auto* b = MakeObject("B")->AddComponent<Tests::RecordingHandler>();
    // The second, identical call must add nothing: the log holds one "A select" and no deselect in
    // between.
    system->SetSelectedGameObject(a->get_gameObject());
    system->SetSelectedGameObject(a->get_gameObject());
    EXPECT_EQ(m_Log, (Log{"A select"})) << "selecting the selected object sends nothing";
    // Selecting null tells the old object that it lost the selection and has no new object to
    // notify.
    system->SetSelectedGameObject(nullptr);
    EXPECT_EQ(m_Log, (Log{"A select", "A deselect"}));

    m_Log.clear();
    // Sets up the re-entry: selecting B calls its OnSelect, which asks for A while B is still
    // being selected. The inner request is refused with a logged message, and the outer one
    // finishes with B.
    b->selectOnSelect = a->get_gameObject();
    ConsoleCapture console;
    system->SetSelectedGameObject(b->get_gameObject());
    EXPECT_NE(console.Text().find("Attempting to select A (RevazErevav.GameObject)while already selecting an object."),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(system->get_currentSelectedGameObject(), b->get_gameObject());
    // The guard has to be down again after the outer call, or every later selection would be
    // refused as well.
    EXPECT_FALSE(system->get_alreadySelecting());
    // Null although A had been selected earlier in this test: the retired getter does not track
    // the previous selection.
    EXPECT_EQ(system->get_lastSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, RaycastResultsComeInCameraDepthThenPriorityThenDistanceOrder)
{
    EventSystem::set_current(nullptr);
    EventSystem* system = MakeEventSystem("Sys");
    // 9 before 1 shows whether distance sorts the hits, while the equal pair 5 and 5 leaves only
    // the index to decide.
    std::vector<float> far{9, 1};
    std::vector<float> near{5, 5};
    GameObject* deepEye = MakeObject("DeepEye");
    RevazErevav::Camera* deep = deepEye->AddComponent<RevazErevav::Camera>();
    deep->set_depth(1);
    GameObject* flatEye = MakeObject("FlatEye");
    RevazErevav::Camera* flat = flatEye->AddComponent<RevazErevav::Camera>();
    flat->set_depth(0);

    // Made first, so its hits get indexes 0 and 1, yet they must end up behind those of UnderDeep.
    auto* underFlat = MakeObject("UnderFlat")->AddComponent<Tests::FixedRaycaster>();
    underFlat->camera = flat;
    underFlat->distances = &far;
    auto* underDeep = MakeObject("UnderDeep")->AddComponent<Tests::FixedRaycaster>();
    underDeep->camera = deep;
    underDeep->distances = &near;

    auto* results = ScriptNew<System::Collections::Generic::List<RaycastResult>>();
    system->RaycastAll(ScriptNew<PointerEventData>(system), results);
    // Stops the test here on a wrong count, since the checks below rely on four entries.
    ASSERT_EQ(results->Count(), 4);
    std::vector<std::string> order;
    for (int32_t i = 0; i < results->Count(); ++i)
        order.push_back(Tests::NameOf((*results)[i].module.Get()) + " " +
                        std::to_string(static_cast<int>((*results)[i].distance)) + " " +
                        std::to_string(static_cast<int>((*results)[i].index)));
    // Depth 1 goes before depth 0, although 5 is farther than 1. Within UnderDeep the distances
    // tie and index 2 precedes 3; within UnderFlat distance 1 precedes 9, which reverses the
    // indexes.
    EXPECT_EQ(order, (Log{"UnderDeep 5 2", "UnderDeep 5 3", "UnderFlat 1 1", "UnderFlat 9 0"}));

    // An overlay raycaster (no camera, the canvas's order as priority) beats one without.
    underDeep->camera = nullptr;
    // With both cameras null, depth is out of play: 0 beats the INT32_MIN that UnderFlat still
    // has.
    underDeep->sortOrder = 0;
    underFlat->camera = nullptr;
    system->RaycastAll(ScriptNew<PointerEventData>(system), results);
    EXPECT_EQ((*results)[0].module.Get(), underDeep);
    // Also shows that RaycastAll empties the list it is given: were the four earlier hits still
    // there, UnderDeep would fill the first four places, this one included.
    EXPECT_EQ((*results)[2].module.Get(), underFlat);
}

// The comparison is no strict order across three raycasters: a camera of depth 1 under the lowest
// priority, an overlay of priority 5 and a camera of depth 0 of priority 10 each come before the
// next. The sort must still hand back every hit exactly once.
TEST_F(EventSystemTest, RaycastersWhoseOrderGoesRoundKeepEveryHitOnce)
{
    EventSystem::set_current(nullptr);
    EventSystem* system = MakeEventSystem("Sys");
    RevazErevav::Camera* deep = MakeObject("DeepEye")->AddComponent<RevazErevav::Camera>();
    deep->set_depth(1);
    RevazErevav::Camera* flat = MakeObject("FlatEye")->AddComponent<RevazErevav::Camera>();
    flat->set_depth(0);
    std::vector<float> distances;
    // Yields 0, 2, 4, 1, 3 and then repeats, so each raycaster has unsorted hits with ties among
    // them.
    for (int i = 0; i < 12; ++i)
        distances.push_back(static_cast<float>((i * 7) % 5));
    // Pair by pair: Deep goes before Flat on depth (1 to 0), Flat before Overlay on priority (10
    // to 5), and Overlay before Deep on priority (5 to INT32_MIN), because depth counts only when
    // both have a camera. Each kind appears twice, so ties occur as well.
    const struct
    {
        const char* name;
        RevazErevav::Camera* camera;
        int32_t sortOrder;
    } raycasters[] = {{"Deep", deep, INT32_MIN}, {"Overlay", nullptr, 5}, {"Flat", flat, 10},
                      {"Deep2", deep, INT32_MIN}, {"Overlay2", nullptr, 5}, {"Flat2", flat, 10}};
    for (const auto& r : raycasters)
    {
        auto* raycaster = MakeObject(r.name)->AddComponent<Tests::FixedRaycaster>();
        raycaster->camera = r.camera;
        raycaster->sortOrder = r.sortOrder;
        raycaster->distances = &distances;
    }
    auto* results = ScriptNew<System::Collections::Generic::List<RaycastResult>>();
    system->RaycastAll(ScriptNew<PointerEventData>(system), results);
    // Six raycasters with twelve hits each.
    ASSERT_EQ(results->Count(), 72);
    // A tally per index. The count alone would miss one hit lost and another doubled; here they
    // show as a 0 and a 2.
    std::vector<int> seen(72, 0);
    for (int32_t i = 0; i < results->Count(); ++i)
    {
        const int index = static_cast<int>((*results)[i].index);
        // Must precede the increment, which would otherwise write outside the vector on a bad
        // index.
        ASSERT_TRUE(index >= 0 && index < 72) << index;
        ++seen[index];
    }
    EXPECT_EQ(seen, std::vector<int>(72, 1));
}

TEST_F(EventSystemTest, ExecuteCallsEveryEnabledHandlerAndLogsOneThatThrows)
{
    GameObject* target = MakeObject("Target");
    auto* broken = target->AddComponent<Tests::RecordingHandler>();
    // The first of the handlers throws after logging, so the second log entry proves that the walk
    // goes on past an exception.
    broken->throws = true;
    target->AddComponent<Tests::RecordingHandler>();
    // Disabled, so it must be left out: two log entries, not three.
    target->AddComponent<Tests::RecordingHandler>()->set_enabled(false);
    auto* data = ScriptNew<PointerEventData>(nullptr);
    ConsoleCapture console;
    EXPECT_TRUE(ExecuteEvents::Execute(target, data, ExecuteEvents::pointerClickHandler()));
    EXPECT_EQ(m_Log, (Log{"Target click", "Target click"}));
    EXPECT_NE(console.Text().find("handler broke"), std::string::npos);

    m_Log.clear();
    console.Clear();
    // A click needs PointerEventData, so the conversion fails before OnPointerClick is reached.
    // The result is still true, as it tells whether handlers were found, not whether they
    // succeeded.
    EXPECT_TRUE(ExecuteEvents::Execute(target, ScriptNew<BaseEventData>(nullptr), ExecuteEvents::pointerClickHandler()))
        << "wrong data still counts the handlers";
    EXPECT_TRUE(m_Log.empty());
    EXPECT_NE(console.Text().find("Invalid type: RevazErevav.EventSystems.BaseEventData passed to event expecting "
                                  "RevazErevav.EventSystems.PointerEventData"),
              std::string::npos)
        << console.Text();

    // A null target and an inactive one both count as having no handlers, so the result is false
    // and nothing is called.
    EXPECT_FALSE(ExecuteEvents::Execute(nullptr, data, ExecuteEvents::pointerClickHandler()));
    target->SetActive(false);
    EXPECT_FALSE(ExecuteEvents::Execute(target, data, ExecuteEvents::pointerClickHandler()));
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(EventSystemTest, AHandlerDestroyedByAnEarlierOneOfTheDispatchGetsNothing)
{
    GameObject* target = MakeObject("Target");
    auto* first = target->AddComponent<Tests::RecordingHandler>();
    auto* second = target->AddComponent<Tests::RecordingHandler>();
    // The first handler removes the second one during the very dispatch that would have reached it
    // next.
    first->destroyOnClick = second;
    ConsoleCapture console;
    EXPECT_TRUE(ExecuteEvents::Execute(target, ScriptNew<PointerEventData>(nullptr), ExecuteEvents::pointerClickHandler()));
    EXPECT_EQ(first->clicks, 1);
    EXPECT_EQ(second->clicks, 0);
    // The destroyed handler is passed over silently; a call into it that failed and was logged
    // would show up here.
    EXPECT_EQ(console.Text(), "");
}

TEST_F(EventSystemTest, AHandlerThatIsNotOfTheHandlerTypeIsLoggedByBothTypeNames)
{
    GameObject* target = MakeObject("Target");
    ConsoleCapture console;
    ExecuteEvents::LogFailedConversion(ScriptClassOf<IPointerClickHandler>(), target->get_transform());
    // This message uses the short type names, unlike the invalid-data message, which prints them
    // with their namespace.
    EXPECT_NE(console.Text().find("Type IPointerClickHandler expected Transform received."), std::string::npos)
        << console.Text();
}

TEST_F(EventSystemTest, EventDataAddsNoVirtualsAndMarksTheOldWorldPointObsolete)
{
    ScriptClass* base = ScriptClassOf<BaseEventData>();
    int seen = 0;
    // Walks the whole method list instead of looking up single names, so an extra overload of one
    // of the three would be noticed by the count.
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(base); ++i)
    {
        ScriptMethod* method = ScriptRuntime::ClassGetMethod(base, i);
        const std::string name = ScriptRuntime::MethodGetName(method);
        if (name != "Reset" && name != "Use" && name != "get_used")
            continue;
        ++seen;
        EXPECT_EQ(ScriptRuntime::MethodGetFlags(method) & kScriptMethodVirtual, 0u) << name;
    }
    // Keeps the loop from passing without checking anything, should a method be renamed or
    // missing.
    EXPECT_EQ(seen, 3);

    const struct
    {
        const char* field;
        const char* text;
    } obsolete[] = {
        {"worldPosition", "Use either pointerCurrentRaycast.worldPosition or pointerPressRaycast.worldPosition"},
        {"worldNormal", "Use either pointerCurrentRaycast.worldNormal or pointerPressRaycast.worldNormal"},
    };
    for (const auto& c : obsolete)
    {
        ScriptField* field = ScriptRuntime::ClassGetFieldFromName(ScriptClassOf<PointerEventData>(), c.field);
        ASSERT_NE(field, nullptr) << c.field;
        auto* marks = ScriptArrayOf<System::ObsoleteAttribute*>::View(
            ScriptRuntime::FieldGetCustomAttributes(field, ScriptClassOf<System::ObsoleteAttribute>()));
        // Has to hold before the first mark is read below.
        ASSERT_EQ(marks->GetLength(), 1) << c.field;
        EXPECT_EQ(ScriptRuntime::StringToUTF8((*marks)[0]->get_Message()), c.text);
        // A mark that is not an error makes use of the member a compiler warning, so older scripts
        // still build.
        EXPECT_FALSE((*marks)[0]->get_IsError());
    }
    // The hit's own world point and normal, and the pointer's position, are current.
    const struct
    {
        ScriptClass* klass;
        const char* field;
    } current[] = {{ScriptClassOf<PointerEventData>(), "position"},
                   {ScriptClassOf<RaycastResult>(), "worldPosition"},
                   {ScriptClassOf<RaycastResult>(), "worldNormal"}};
    for (const auto& c : current)
    {
        ScriptField* field = ScriptRuntime::ClassGetFieldFromName(c.klass, c.field);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(ScriptArrayOf<System::ObsoleteAttribute*>::View(ScriptRuntime::FieldGetCustomAttributes(field, nullptr))
                      ->GetLength(),
                  0)
            << c.field;
    }
}

// Members kept for older code say what to use instead; their current twins say nothing.
TEST_F(EventSystemTest, RetiredMembersCarryTheTextThatSaysWhatToUseInstead)
{
    ScriptClass* eventData = ScriptClassOf<BaseEventData>();
    // The parameter list tells overloads apart: IsPressed taking event data is retired, while
    // IsPressed without parameters is current.
    const struct
    {
        ScriptClass* klass;
        const char* method;
        std::vector<ScriptClass*> parameters;
        const char* text; // null: current
    } cases[] = {
        {ScriptClassOf<EventSystem>(), "get_lastSelectedGameObject", {}, "lastSelectedGameObject is no longer supported"},
        {ScriptClassOf<BaseRaycaster>(), "get_priority", {}, "Please use sortOrderPriority and renderOrderPriority"},
        {ScriptClassOf<BaseRaycaster>(), "get_sortOrderPriority", {}, nullptr},
        {ScriptClassOf<RevazErevav::UI::Selectable>(), "IsPressed", {eventData}, "Is Pressed no longer requires eventData"},
        {ScriptClassOf<RevazErevav::UI::Selectable>(), "IsPressed", {}, nullptr},
    };
    for (const auto& c : cases)
    {
        ScriptMethod* method = ScriptRuntime::ClassFindMethodByParameters(c.klass, c.method, c.parameters, true);
        ASSERT_NE(method, nullptr) << c.method;
        auto* marks = ScriptArrayOf<System::ObsoleteAttribute*>::View(
            ScriptRuntime::MethodGetCustomAttributes(method, ScriptClassOf<System::ObsoleteAttribute>()));
        ASSERT_EQ(marks->GetLength(), c.text != nullptr ? 1 : 0) << c.method;
        // Current members have an empty array of marks, so there is no first one to read.
        if (c.text == nullptr)
            continue;
        EXPECT_EQ(ScriptRuntime::StringToUTF8((*marks)[0]->get_Message()), c.text);
        EXPECT_FALSE((*marks)[0]->get_IsError()) << c.method;
    }
}

TEST_F(EventSystemTest, TheHierarchyWalkStopsAtTheFirstObjectWithAHandler)
{
    GameObject* parent = MakeObject("Parent");
    // The only handler in the chain, two levels above the object from which the walks start.
    parent->AddComponent<Tests::RecordingHandler>();
    GameObject* child = MakeObject("Child", parent->get_transform());
    GameObject* grandchild = MakeObject("Grandchild", child->get_transform());
    auto* data = ScriptNew<PointerEventData>(nullptr);
    // This query finds the object that would handle the click without calling it, which the empty
    // log confirms.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(grandchild), parent);
    EXPECT_TRUE(m_Log.empty());
    // Does the same walk but runs the handler, and returns the object that had it, not the one it
    // started from.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(grandchild, data, ExecuteEvents::pointerClickHandler()), parent);
    EXPECT_EQ(m_Log, (Log{"Parent click"}));
    // Nothing in the chain handles drops, so the walk runs out of parents and returns null.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(grandchild, data, ExecuteEvents::dropHandler()), nullptr);
    // Looks at the given object alone: Child has no handler of its own, and the one on Parent does
    // not count.
    EXPECT_FALSE(ExecuteEvents::CanHandleEvent<IPointerClickHandler>(child));
}

TEST_F(EventSystemTest, PointerPressKeepsItsLastValueOnlyOnAChange)
{
    auto* data = ScriptNew<PointerEventData>(nullptr);
    GameObject* a = MakeObject("A");
    GameObject* b = MakeObject("B");
    data->set_pointerPress(a);
    // Setting the same object again must be ignored. If it were treated as a change, lastPress
    // would become A here instead of staying null; only the move to B below records A.
    data->set_pointerPress(a);
    EXPECT_EQ(data->lastPress.Get(), nullptr);
    data->set_pointerPress(b);
    EXPECT_EQ(data->lastPress.Get(), a);
}

TEST_F(EventSystemTest, ATriggerRunsEveryEntryOfTheEventsType)
{
    auto* trigger = MakeObject("Trigger")->AddComponent<EventTrigger>();
    trigger->delegates = ScriptNew<System::Collections::Generic::List<EventTrigger::Entry*>>();
    // Appends one entry to whatever list the trigger holds at the time. The delegate gets a null
    // target because the listener methods are static.
    auto entry = [&](EventTriggerType type, const char* method) {
        auto* made = ScriptNew<EventTrigger::Entry>();
        made->eventID = type;
        made->callback->AddListener(ScriptDelegateCreate<Events::DarevAction<BaseEventData*>>(
            nullptr, RevazErevav::UI::FindScriptMethod<Tests::TriggerListener>(method)));
        trigger->delegates->Add(made);
    };
    entry(EventTriggerType::PointerClick, "First");
    entry(EventTriggerType::Drag, "Dragged");
    // Placed before "Second" on purpose: the pass has to step over the null entry and go on, not
    // stop at it.
    trigger->delegates->Add(nullptr);
    entry(EventTriggerType::PointerClick, "Second");
    EXPECT_TRUE(ExecuteEvents::Execute(trigger->get_gameObject(), ScriptNew<PointerEventData>(nullptr),
                                       ExecuteEvents::pointerClickHandler()));
    EXPECT_EQ(m_Log, (Log{"first", "second"})) << "a none entry is passed over";

    // A callback that empties the list ends the pass: the entries it removed are not read.
    m_Log.clear();
    // Empties the list in place, so the trigger and s_Emptied refer to the same one and the
    // callback clears what is being walked.
    trigger->delegates->Clear();
    Tests::TriggerListener::s_Emptied = trigger->delegates;
    // Goes in first: after it runs, the count has dropped from 2 to 0, so a pass that kept the old
    // count would read index 1 of an empty list.
    entry(EventTriggerType::PointerClick, "EmptyTheList");
    entry(EventTriggerType::PointerClick, "First");
    EXPECT_TRUE(ExecuteEvents::Execute(trigger->get_gameObject(), ScriptNew<PointerEventData>(nullptr),
                                       ExecuteEvents::pointerClickHandler()));
    // The static outlives the test, so it is reset rather than left pointing at this test's list.
    Tests::TriggerListener::s_Emptied = nullptr;
    EXPECT_EQ(m_Log, (Log{"emptied"}));
}
}
}
