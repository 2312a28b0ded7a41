// Proxies and early completion of the composite transitions; a multi-place presenter choosing
// its sub-presenters; the default loading screen.
#include <gtest/gtest.h>

#include "Game/Framework/Anim/ChainTransition.h"
#include "Game/Framework/Anim/ConditionalTransition.h"
#include "Game/Framework/Anim/InstantActionTransition.h"
#include "Game/Framework/App/IndexedScenePlace.h"
#include "Game/Framework/App/PlaceHistory.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/EmptyView.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/GameObjectLoadingScreenSpiImpl.h"
#include "Game/Framework/LoadingScreen.h"
#include "Game/Framework/MultiplaceScenePresenter.h"
#include "Game/Framework/NoModel.h"
#include "Game/Framework/PresenterTypes.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
using namespace Corvane::Anim;
using Corvane::App::IndexedScenePlace;
using Corvane::App::Place;

// A sub-presenter owning the place named after its game object.
class NamedPlacePresenter : public MBPresenter, public virtual Corvane::App::PlaceController
{
    SCRIPT_CLASS(NamedPlacePresenter, MBPresenter, kGameAssemblyName, "FrameworkTests", "NamedPlacePresenter")
public:
    // Takes the place as given and reports success without logging, so an entry in
    // g_FrameworkReport can only come from Go or DoUnbind.
    bool GoToPlace(Place* place) override
    {
        current = place;
        return true;
    }
    // Compares the exact text of the names and ignores the index: on an object "shop", both
    // Place(shop, 0) and Place(shop, 2) are owned. Null is answered with false before anything is
    // read from it.
    bool HasPlace(Place* place) override
    {
        return place != nullptr && Framework::Utf8(place->get_placeName()) == Framework::Utf8(get_gameObject()->get_name());
    }
    Place* get_currentPlace() override { return current; }
    // Makes a new place with index 0 instead of keeping a requested one, which lets a test tell a
    // presenter that was started through Go from one that was handed a place.
    void Go() override
    {
        current = ScriptNew<IndexedScenePlace>(get_gameObject()->get_name(), 0);
        g_FrameworkReport.push_back("Go " + Framework::Utf8(get_gameObject()->get_name()));
    }
    void DoUnbind() override { g_FrameworkReport.push_back("Unbind " + Framework::Utf8(get_gameObject()->get_name())); }

    // Null until Go or GoToPlace runs. DoUnbind leaves it set, so the last place can still be read
    // afterwards.
    Place* current = nullptr;
};

// Adds no behaviour of its own, so what the tests see of a hub is what MultiplaceScenePresenter
// does.
class HubPresenter : public PresenterTypes<MultiplaceScenePresenter, NoModel, EmptyView>
{
    SCRIPT_CLASS(HubPresenter, MultiplaceScenePresenter, kGameAssemblyName, "FrameworkTests", "HubPresenter")
};

namespace
{
// Names in the order their callbacks ran. It outlives a single test, so it has to be emptied
// before each use.
std::vector<std::string> g_Ran;

// The unary plus turns the lambda into a plain function pointer, which cannot capture. The name
// therefore travels as the callback's captured object, and the cast back holds because a
// ScriptString is what is passed here.
CvCallback* Runs(const char* name)
{
    return CvCallback::Make(
        +[](const CvCallback& action) { g_Ran.push_back(Framework::Utf8(static_cast<ScriptString*>(action.captured))); },
        nullptr, Framework::Text(name));
}

// Two lambdas without captures, since one that captured `value` could not become a function
// pointer.
CvCallback* Condition(bool value)
{
    return value ? CvCallback::Make(+[](const CvCallback&) { return true; })
                 : CvCallback::Make(+[](const CvCallback&) { return false; });
}

// The name is logged when the transition runs its callback, not when it is made, so building a
// branch leaves g_Ran untouched.
Transition* Action(const char* name)
{
    return ScriptNew<InstantActionTransition>(std::initializer_list<CvCallback*>{Runs(name)});
}

class CompositesAndPlaceControllersTest : public FrameworkLevelsTest
{
protected:
    void SetUp() override
    {
        FrameworkLevelsTest::SetUp();
        g_Ran.clear();
    }
};
}

TEST_F(CompositesAndPlaceControllersTest, AConditionalRunsTheFirstBranchWhoseConditionHoldsElseItsFallback)
{
    const struct
    {
        bool first, second, third, withElse;
        // Row one has two conditions that hold, B's and C's, and expects B alone: the first match
        // wins. Row two falls through to D. Row three has no fallback and runs nothing.
        std::vector<std::string> ran;
    } rows[] = {{false, true, true, true, {"B"}}, {false, false, false, true, {"D"}}, {false, false, false, false, {}}};
    for (const auto& row : rows)
    {
        g_Ran.clear();
        auto* conditional = ScriptNew<ConditionalTransition>();
        conditional->If(Condition(row.first), Action("A"))
            ->If(Condition(row.second), Action("B"))
            ->If(Condition(row.third), Action("C"));
        if (row.withElse)
            conditional->Else(Action("D"));
        static_cast<Transition*>(conditional)->StartTransition(0.0f, false);
        EXPECT_EQ(g_Ran, row.ran);
        // Holds for the third row as well: a conditional with no branch to run must still
        // complete, or whatever waits for it would hang.
        EXPECT_TRUE(conditional->get_isTransitionComplete());
    }
}

TEST_F(CompositesAndPlaceControllersTest, CompletingAChainEarlyRunsItsPendingActionsAndMakesItsFactoriesLate)
{
    auto* chain = ScriptNew<ChainTransition>();
    chain->Add({Action("A"), ScriptNew<ChainTransition>()->AddAction(Runs("inner"))});
    // The factory logs its own call and returns a transition with no actions, so "factory" marks
    // the moment the step is built, not the moment it is added.
    chain->AddJIT({CvCallback::Make(+[](const CvCallback&) {
        g_Ran.push_back("factory");
        return static_cast<Transition*>(ScriptNew<InstantActionTransition>(std::initializer_list<CvCallback*>{}));
    })});
    chain->AddAction(Runs("B"));
    // A nested chain that never started holds the chain at its second step until an update.
    auto* held = ScriptNew<ChainTransition>();
    held->Add({ScriptNew<ChainTransition>()});
    // Index 1 lands between A and the inner chain. The steps are then A, held, inner, factory, B,
    // and everything after A is still pending once the chain has started.
    chain->Insert(1, {held});
    static_cast<Transition*>(chain)->StartTransition(0.0f, false);
    EXPECT_EQ(g_Ran, (std::vector<std::string>{"A"}));
    static_cast<Transition*>(chain)->CompleteEarly();
    // The pending steps run in chain order, and the factory is called only when its turn comes,
    // after "inner" and before "B".
    EXPECT_EQ(g_Ran, (std::vector<std::string>{"A", "inner", "factory", "B"}));
    EXPECT_TRUE(chain->get_isTransitionComplete());
}

TEST_F(CompositesAndPlaceControllersTest, AMultiplacePresenterActivatesTheOwnerOrTheDefaultAndRemembersThePlaceLeft)
{
    AppStartup::appStarted = true;
    auto* hubObject = ScriptNew<RevazErevav::GameObject>(Framework::Text("hub"));
    // This makes a second object named "hub", apart from hubObject. Its presenter is the one
    // expected to take over when nobody owns the requested place.
    for (const char* name : {"hub", "shop"})
        ScriptNew<RevazErevav::GameObject>(Framework::Text(name))->AddComponent<NamedPlacePresenter>();
    auto* hub = hubObject->AddComponent<HubPresenter>();
    // Drops whatever was reported while the objects were set up, so the list below covers the two
    // place changes only.
    g_FrameworkReport.clear();

    EXPECT_TRUE(hub->ChangePlace(ScriptNew<IndexedScenePlace>(Framework::Text("Shop"), 2), true));
    // Index 0 although 2 was asked for: the current place is the one the sub-presenter made in Go.
    EXPECT_EQ(Corvane::App::PlaceText(hub->get_currentPlace()), "Place(shop, 0)");
    EXPECT_TRUE(hub->ChangePlace(ScriptNew<IndexedScenePlace>(Framework::Text("nowhere"), 2), true));
    EXPECT_EQ(g_FrameworkReport, (std::vector<std::string>{"Go shop", "Unbind shop", "Go hub"}));
    ASSERT_EQ(Corvane::App::PlaceHistory::get_history().size(), 1u);
    EXPECT_EQ(Corvane::App::PlaceText(Corvane::App::PlaceHistory::PeekPlace()), "Place(shop, 0)")
        << "the place being left, not the one asked for";
    EXPECT_FALSE(hub->HasPlace(nullptr));
}

TEST_F(CompositesAndPlaceControllersTest, TwoMultiplacePresentersThatListEachOtherAnswerAPlaceNeitherOwns)
{
    AppStartup::appStarted = true;
    ScriptNew<RevazErevav::GameObject>(Framework::Text("shop"))->AddComponent<NamedPlacePresenter>();
    auto* upper = ScriptNew<RevazErevav::GameObject>(Framework::Text("upper"))->AddComponent<HubPresenter>();
    auto* lower = ScriptNew<RevazErevav::GameObject>(Framework::Text("lower"))->AddComponent<HubPresenter>();
    const struct
    {
        HubPresenter* hub;
        const char* place;
        // The last row shows that a hub does not own a place merely because its object bears that
        // name, unlike NamedPlacePresenter.
        bool owned;
    } rows[] = {{upper, "nowhere", false}, {lower, "nowhere", false}, {upper, "shop", true}, {lower, "upper", false}};
    // Each hub can reach the other, so a lookup that followed the links without stopping would
    // never return for "nowhere".
    for (const auto& row : rows)
        EXPECT_EQ(row.hub->HasPlace(ScriptNew<IndexedScenePlace>(Framework::Text(row.place), 1)), row.owned)
            << row.place;
}

TEST_F(CompositesAndPlaceControllersTest, TheDefaultLoadingScreenShowsByItsObjectAndItsFadesPassAtOnce)
{
    ConsoleCapture console;
    // Cleared so that the screen examined below is the one this test creates. The console capture
    // already exists by then and catches the message about the missing resource.
    Corvane::LoadingScreen::m_impl = nullptr;
    Corvane::LoadingScreen::CreateLoadingScreen();
    auto* screen = dynamic_cast<Corvane::GameObjectLoadingScreenSpiImpl*>(Corvane::LoadingScreen::get_impl());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->get_transform()->get_position(),
              Corvane::GameObjectLoadingScreenSpiImpl::WORLD_POS());
    EXPECT_NE(console.Text().find("::CreateLoadingScreen found no resource 'LoadingScreen'"), std::string::npos)
        << console.Text();

    Corvane::LoadingScreen::Display(false);
    EXPECT_FALSE(screen->get_gameObject()->get_activeSelf());
    Corvane::LoadingScreen::Display(true);
    EXPECT_TRUE(screen->get_gameObject()->get_activeSelf());

    Transition* fade = Corvane::LoadingScreen::PrepareFadeIn(1.0f);
    EXPECT_NE(console.Text().find("LoadingScreen PrepareFadeIn Not implemented"), std::string::npos);
    // No update happens between the start and the check, so the fade asked for with 1.0 has to
    // finish within the start itself.
    fade->StartTransition(0.0f, false);
    EXPECT_TRUE(fade->get_isTransitionComplete());
    // The pointer is static, so it is reset to keep later tests from finding this screen.
    Corvane::LoadingScreen::m_impl = nullptr;
}
}

SCRIPT_MEMBERS(FrameworkTests::NamedPlacePresenter)
{
    // Declares the interface to the script type as well, alongside the C++ base class.
    builder.Interface<Corvane::App::PlaceController>();
}

SCRIPT_MEMBERS(FrameworkTests::HubPresenter)
{
}
