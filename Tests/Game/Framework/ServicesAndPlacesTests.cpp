// Lookups and registrations of the service registry, places and their history, the
// notification bus and the game's event bus, on objects made by the tests.
#include <gtest/gtest.h>

#include <cstdint>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/IndexedScenePlace.h"
#include "Game/Framework/App/Notification.h"
#include "Game/Framework/App/NotificationBus.h"
#include "Game/Framework/App/PlaceChangedEvent.h"
#include "Game/Framework/App/PlaceHistory.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Framework/ServiceLoader.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
using Corvane::App::IndexedScenePlace;
using Corvane::App::Place;

// A bare component that serves as a service type. Its class name is what the lookup warning and
// the failed load's error print, so renaming it breaks the expected texts.
class Foo : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Foo, RevazErevav::ScriptBehaviour, kGameAssemblyName, "FrameworkTests", "Foo")
};

// Ties the service type Foo to a registration component and adds no behaviour of its own. A load
// finds its service only when a Foo sits on the same object.
class FooRegistration : public GenericMBServiceRegistrationOf<Foo>
{
    SCRIPT_CLASS(FooRegistration, GenericMBServiceRegistration, kGameAssemblyName, "FrameworkTests", "FooRegistration")
};

namespace
{
// Counts matches by searching again one character after each hit, so overlapping matches count
// too: "aa" occurs twice in "aaa". The part must not be empty, as an empty one matches at every
// position.
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

using ServicesAndPlacesTest = FrameworkLevelsTest;

// An object named `name` holding a service and its registration in `group`.
template <class Registration, class Service>
MBServiceRegistration* GroupedService(const char* name, int32_t group)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text(name));
    object->AddComponent<Service>();
    auto* registration = object->AddComponent<Registration>();
    // The group has to be set before the loader runs, since the load orders the initialisation by
    // it.
    registration->SetRegistrationGroup(group);
    return registration;
}
}

TEST_F(ServicesAndPlacesTest, AnUnregisteredLookupWarnsOnceAndARegistrationWithoutItsServiceStopsTheLoad)
{
    auto* services = ScriptNew<RevazErevav::GameObject>(Framework::Text("Services"));
    ServiceLocator* locator = services->AddComponent<ServiceLocator>();
    // The locator is reachable as soon as its component is added, with no frame run. The rest of
    // the test depends on it, hence the assertion that stops here.
    ASSERT_EQ(ServiceLocator::get_Get(), locator);
    EXPECT_TRUE(ServiceLocator::get_isEnabled());

    ConsoleCapture console;
    EXPECT_EQ(locator->GetService<Foo>(), nullptr);
    // The searched text opens a quote before the name, and exactly one match proves that one
    // lookup gives one warning.
    EXPECT_EQ(Occurrences(console.Text(), "No service registration for type: 'Foo"), 1u) << console.Text();
    // The same text with a closing quote must not occur, which pins the message's exact form:
    // something other than a quote follows the name.
    EXPECT_EQ(Occurrences(console.Text(), "No service registration for type: 'Foo'"), 0u) << "nothing after the name";

    // The registration's object has no Foo: the load stops at it and stays unloaded.
    auto* holder = ScriptNew<RevazErevav::GameObject>(Framework::Text("Holder"));
    ServiceLoader* loader = holder->AddComponent<ServiceLoader>();
    // The loader reads its registrations from this array, which a stored level would otherwise
    // fill.
    loader->m_darevConfiguredServices = ScriptNewArray<MBServiceRegistration*>(1);
    (*loader->m_darevConfiguredServices)[0] = holder->AddComponent<FooRegistration>();
    // The message is compared whole, so both the exception's class and the name of the interface
    // that was asked for are fixed by it.
    EXPECT_EQ(RaisedMessage([&] { loader->LoadServices(false); }),
              "NullReferenceException: ServiceRegistration returns null for registered interface 'Foo'");
    EXPECT_NE(console.Text().find("Exception -> ServiceRegistration returns null for registered interface 'Foo'"),
              std::string::npos);
    EXPECT_FALSE(loader->get_servicesLoaded());
    // The failed load must leave nothing half done: no entry in the locator's table, and the
    // loader still counts as unloaded, which lets the next unforced load run.
    EXPECT_EQ(locator->m_serviceRegistrationsByType.Count(), 0);

    // With the component in place the next load goes through, and the service moves under the
    // locator's object.
    Foo* foo = holder->AddComponent<Foo>();
    loader->LoadServices(false);
    EXPECT_TRUE(loader->get_servicesLoaded());
    EXPECT_EQ(locator->GetService<Foo>(), foo);
    EXPECT_EQ(holder->get_transform()->get_parent(), services->get_transform());
    // Unloading undoes both effects of the load: the holder loses the parent it was given, and the
    // locator's table is empty again.
    loader->UnloadServices();
    EXPECT_EQ(holder->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(locator->m_serviceRegistrationsByType.Count(), 0);

    // Destroyed at once rather than at the end of a frame, because the next line checks the result
    // and no frame runs in between.
    RevazErevav::Object::DestroyImmediate(services);
    EXPECT_FALSE(ServiceLocator::get_isEnabled());
}

TEST_F(ServicesAndPlacesTest, ServicesInitialiseByGroupAcrossTheWholeRangeAndAForcedReloadInitialisesAgain)
{
    ScriptNew<RevazErevav::GameObject>(Framework::Text("Services"))->AddComponent<ServiceLocator>();
    ServiceLoader* loader = ScriptNew<RevazErevav::GameObject>(Framework::Text("Holder"))->AddComponent<ServiceLoader>();
    // Groups whose differences leave the 32-bit range still initialise smallest first.
    loader->m_darevConfiguredServices = ScriptNewArray<MBServiceRegistration*>(3);
    (*loader->m_darevConfiguredServices)[0] = GroupedService<AlphaRegistration, AlphaService>("Top", INT32_MAX);
    (*loader->m_darevConfiguredServices)[1] = GroupedService<BetaRegistration, BetaService>("Bottom", INT32_MIN);
    (*loader->m_darevConfiguredServices)[2] = GroupedService<GammaRegistration, GammaService>("Middle", 0);

    // The report is shared by the tests of the framework, so it is emptied to hold only what this
    // load adds.
    g_FrameworkReport.clear();
    loader->LoadServices(false);
    // The list order is Top, Bottom, Middle, so the expected order can come only from the groups.
    // Comparing by subtraction would fail here: INT32_MAX - INT32_MIN is 4294967295, which wraps
    // to -1 in 32 bits and would put Top before Bottom.
    EXPECT_EQ(g_FrameworkReport, (std::vector<std::string>{"init Bottom", "init Middle", "init Top"}));
    loader->LoadServices(false);
    EXPECT_EQ(g_FrameworkReport.size(), 3u) << "loaded: a second load does nothing";
    loader->LoadServices(true);
    // The first load reported three lines and the unforced one none, so three more from the forced
    // one make six.
    EXPECT_EQ(g_FrameworkReport.size(), 6u) << "a forced reload initialises every service again";
    g_FrameworkReport.clear();
}

TEST_F(ServicesAndPlacesTest, WithoutALocatorRegisteringRaisesAndUnregisteringLogsEachRegistration)
{
    auto* holder = ScriptNew<RevazErevav::GameObject>(Framework::Text("Holder"));
    // The service itself is present, so the missing locator is the only reason left for the load
    // to fail.
    holder->AddComponent<Foo>();
    ServiceLoader* loader = holder->AddComponent<ServiceLoader>();
    loader->m_darevConfiguredServices = ScriptNewArray<MBServiceRegistration*>(1);
    (*loader->m_darevConfiguredServices)[0] = holder->AddComponent<FooRegistration>();
    // The test means nothing if a locator from elsewhere is still registered, so it stops here in
    // that case.
    ASSERT_EQ(ServiceLocator::get_Get(), nullptr);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with this text.
    EXPECT_EQ(RaisedMessage([&] { loader->LoadServices(false); }).rfind("NullReferenceException", 0), 0u);
    EXPECT_FALSE(loader->get_servicesLoaded());

    // Loaded into a locator that is gone by the unload: each registration's failure is logged
    // and the loader's table is emptied all the same.
    ServiceLocator* locator = ScriptNew<RevazErevav::GameObject>(Framework::Text("Services"))->AddComponent<ServiceLocator>();
    // The failed attempt left the loader unloaded, so this unforced load does run, and it finds
    // the locator although that was made after the loader.
    loader->LoadServices(false);
    ASSERT_TRUE(loader->get_servicesLoaded());
    EXPECT_EQ(locator->GetService<Foo>(), holder->GetComponent<Foo>());
    // The loader's own reference and the static one are both cleared, so neither leads to the
    // locator any more while its object still exists.
    loader->set_serviceLocator(nullptr);
    ServiceLocator::INSTANCE = nullptr;
    ConsoleCapture console;
    // Called without a wrapper that catches errors: a failure for one registration has to end up
    // in the log and must not leave the call.
    loader->UnloadServices();
    EXPECT_NE(console.Text().find("Object reference not set"), std::string::npos) << console.Text();
    EXPECT_FALSE(loader->get_servicesLoaded());
    EXPECT_EQ(loader->Registrations().Count(), 0);
}

TEST_F(ServicesAndPlacesTest, PlacesCompareByLowerCaseNameAndIdenticalParameters)
{
    // The names differ in case and the level numbers differ too. The places are still equal, so
    // the number takes no part in the comparison, although it shows in the text.
    auto* upper = ScriptNew<IndexedScenePlace>(Framework::Text("End"), 4);
    auto* lower = ScriptNew<IndexedScenePlace>(Framework::Text("end"), 5);
    EXPECT_EQ(Framework::Utf8(upper->get_placeName()), "end");
    EXPECT_TRUE(upper->Equals(lower));
    EXPECT_EQ(Framework::Utf8(upper->ToString()), "Place(end, 4)");

    // Parameters compare by identity: equal but distinct values make other places.
    upper->SetParam(Framework::Text("slot"), Framework::Text("1"));
    lower->SetParam(Framework::Text("slot"), Framework::Text("1"));
    EXPECT_FALSE(upper->Equals(lower));
    // Hands the very same value object to the second place, which makes them equal again. The keys
    // are separate strings in each call and still match, so keys compare by content and values by
    // identity.
    lower->SetParam(Framework::Text("slot"), upper->GetParam(Framework::Text("slot")));
    EXPECT_TRUE(upper->Equals(lower));
}

TEST_F(ServicesAndPlacesTest, TheHistoryKeepsOneEntryForARepeatedPlace)
{
    Place* a = ScriptNew<IndexedScenePlace>(Framework::Text("a"), 1);
    Place* b = ScriptNew<IndexedScenePlace>(Framework::Text("b"), 2);
    // Only a repeat of the latest entry is dropped: a, a leaves one entry, while a, b, a leaves
    // three because b stands between the two.
    const struct
    {
        std::vector<Place*> pushes;
        size_t entries;
    } rows[] = {{{a, a}, 1}, {{a, b, a}, 3}};
    for (const auto& row : rows)
    {
        // The history is static and outlives each row, so it has to be emptied before the next one
        // is counted.
        Corvane::App::PlaceHistory::ClearHistory();
        for (Place* place : row.pushes)
            Corvane::App::PlaceHistory::PushPlace(place);
        EXPECT_EQ(Corvane::App::PlaceHistory::get_history().size(), row.entries);
    }
    EXPECT_EQ(RaisedMessage([] { Corvane::App::PlaceHistory::PushPlace(nullptr); }),
              "ArgumentNullException: Place cannot be null");
    // The last row left a, b, a, and the refused null added nothing. Popping takes the final a,
    // after which peeking shows b and leaves it in place.
    EXPECT_EQ(Corvane::App::PlaceHistory::PopPlace(), a);
    EXPECT_EQ(Corvane::App::PlaceHistory::PeekPlace(), b);
    Corvane::App::PlaceHistory::ClearHistory();
    // Popping an empty history answers null instead of raising an error.
    EXPECT_EQ(Corvane::App::PlaceHistory::PopPlace(), nullptr);
}

namespace
{
// Kept at namespace level because the handler is a plain function and has no object to write to.
// Each test that uses it clears it first.
std::vector<std::string> g_Delivered;

void RecordNotification(const CvCallback&, Corvane::App::Notification* n)
{
    // The suffix shows how the body reads as a bool. A null body prints as nothing and reads as
    // false, so it is recorded as hidden.
    g_Delivered.push_back(Framework::Utf8(n->ToString()) + (n->get_bodyAsBool() ? " shown" : " hidden"));
}
}

TEST_F(ServicesAndPlacesTest, NotificationTypesIgnoreCaseAndAHandlerIsSubscribedOnce)
{
    using Corvane::App::NotificationBus;
    g_Delivered.clear();
    CvCallback* handler = CvCallback::Make(&RecordNotification);
    EXPECT_TRUE(NotificationBus::Add(Framework::Text("LOADING"), handler));
    // This is a new callback object and the type is spelled in another case, yet it is refused:
    // handlers count as the same when they call the same function.
    EXPECT_FALSE(NotificationBus::Add(Framework::Text("loading"), CvCallback::Make(&RecordNotification)));
    NotificationBus::Send(Framework::Text("loading"), Framework::BoxBool(true));
    NotificationBus::Send(Framework::Text("Loading"), nullptr);
    NotificationBus::Send(Framework::Text("other"), Framework::BoxBool(true));
    // Three sends give two deliveries, since nothing listens to "other". The type arrives in lower
    // case however the sender wrote it.
    EXPECT_EQ(g_Delivered, (std::vector<std::string>{"Notification[type: loading, body: True] shown",
                                                     "Notification[type: loading, body: ] hidden"}));
    EXPECT_TRUE(NotificationBus::Remove(Framework::Text("Loading"), handler));
    EXPECT_FALSE(NotificationBus::Remove(Framework::Text("Loading"), handler));
    g_Delivered.clear();
}

// Handlers that leave during a delivery: one that removes itself, or one before it, costs the
// handlers after it nothing; one removed before its turn is not called, one added is.
TEST_F(ServicesAndPlacesTest, AHandlerLeavingDuringADeliveryCostsTheOthersNothing)
{
    using Corvane::App::NotificationBus;
    // The handlers below are lambdas turned into plain function pointers, so they cannot capture.
    // What they share has to be static, and the list needs clearing because it outlives a run.
    static std::vector<std::string> s_Heard;
    static CvCallback* s_Once;
    static CvCallback* s_Second;
    static CvCallback* s_Third;
    static CvCallback* s_Late;
    s_Heard.clear();
    // Makes a handler that only notes its name. The name travels in the callback's captured slot,
    // so one function serves several handlers.
    const auto hears = [](const char* name) {
        return CvCallback::Make(+[](const CvCallback& self, Corvane::App::Notification*) {
            s_Heard.push_back(Framework::Utf8(static_cast<ScriptString*>(self.captured)));
        }, nullptr, Framework::Text(name));
    };
    ScriptString* type = Framework::Text("leaving");
    // Leaves on its first call.
    s_Once = CvCallback::Make(+[](const CvCallback&, Corvane::App::Notification*) {
        s_Heard.push_back("once");
        NotificationBus::Remove(Framework::Text("leaving"), s_Once);
    });
    s_Second = hears("second");
    s_Third = CvCallback::Make(+[](const CvCallback&, Corvane::App::Notification*) {
        s_Heard.push_back("third");
        // Removes the handler before it and itself, then adds a late one.
        NotificationBus::Remove(Framework::Text("leaving"), s_Second);
        // The third handler takes itself out while it is being called, after removing one that has
        // already had its turn in this delivery.
        NotificationBus::Remove(Framework::Text("leaving"), s_Third);
        NotificationBus::Add(Framework::Text("leaving"), s_Late);
    });
    // Assigned after the handler that adds it was made. That works because the static is read when
    // that handler runs, not when it is created.
    s_Late = hears("late");
    CvCallback* last = hears("last");
    for (CvCallback* handler : {s_Once, s_Second, s_Third, last})
        NotificationBus::Add(type, handler);
    NotificationBus::Send(type, nullptr);
    // By the end of the third call three handlers have left and one has joined. The walk still
    // reaches "last" and then the newly added "late" within the same delivery.
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"once", "second", "third", "last", "late"}));
    s_Heard.clear();
    NotificationBus::Send(type, nullptr);
    EXPECT_EQ(s_Heard, (std::vector<std::string>{"last", "late"}));
    // The bus is static, so handlers left subscribed here would stay for later tests.
    for (CvCallback* handler : {last, s_Late})
        NotificationBus::Remove(type, handler);
}

namespace
{
std::vector<std::string> g_Raised;

// The cast is unchecked and holds because the handler is added for PlaceChangedEvent only, and the
// bus matches the record's exact type.
void RecordPlaceEvent(ScriptObject*, ScriptObject* record)
{
    g_Raised.push_back(Corvane::App::PlaceText(static_cast<PlaceChangedEvent*>(record)->get_place()));
}
}

TEST_F(ServicesAndPlacesTest, TheEventBusCallsHandlersOfTheExactRecordType)
{
    g_Raised.clear();
    EventBus* bus = EventBus::get_instance();
    EventBusHandler* handler = EventBusHandler::Make(&RecordPlaceEvent, nullptr);
    bus->AddListener<PlaceChangedEvent>(handler);
    // Unlike the notification bus, this one keeps a second handler for the same function, so one
    // raise calls the function twice.
    bus->AddListener<PlaceChangedEvent>(EventBusHandler::Make(&RecordPlaceEvent, nullptr));
    Place* place = ScriptNew<IndexedScenePlace>(Framework::Text("map"), 5);
    bus->Raise(ScriptNew<PlaceChangedEvent>(place));
    // A null record is ignored: it neither raises an error nor reaches a handler.
    bus->Raise(nullptr);
    EXPECT_EQ(g_Raised, (std::vector<std::string>{"Place(map, 5)", "Place(map, 5)"}));
    bus->RemoveListener<PlaceChangedEvent>(handler);
    // Removing the same handler again takes out the other object, because removal matches by what
    // a handler calls. Each call removes one entry, so two are needed to empty the list.
    bus->RemoveListener<PlaceChangedEvent>(handler);
    EXPECT_FALSE(bus->HasEntry(ScriptClassOf<PlaceChangedEvent>())) << "an emptied list leaves the table";
    g_Raised.clear();
}
}

SCRIPT_MEMBERS(FrameworkTests::Foo)
{
}

SCRIPT_MEMBERS(FrameworkTests::FooRegistration)
{
}
