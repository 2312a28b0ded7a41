// Panel and screen presenters over panels made by the tests (translations named "in" and "out"),
// a panel manager that plays them, and loadable models that load text from the loopback server.
#include <gtest/gtest.h>

#include "Game/Framework/AbstractCoLoadableModel.h"
#include "Game/Framework/Anim/FromToTranslationComp.h"
#include "Game/Framework/App/LoadingIndicator.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/HasPanelTransitions.h"
#include "Game/Framework/LoadResult.h"
#include "Game/Framework/Loader.h"
#include "Game/Framework/PanelPresenter.h"
#include "Game/Framework/PanelViewBase.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Framework/UI/UIPnlComp.h"
#include "Game/Framework/UIPnlScreenPresenter.h"
#include "Game/Framework/WWWLoader.h"
#include "ScriptEngine/YieldInstructions.h"
#include "Tests/Game/Framework/ScreensFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
// The calls the classes below receive, in order. It is a global because the panel manager and
// presenters have no link to the fixture; tests compare the whole list, so an extra or repeated
// call shows up too.
std::vector<std::string> g_ScreenReport;

// Loads the text at `url` through a web loader; with `failWithTimeout` it fails at once.
class TextModel : public AbstractCoLoadableModel
{
    SCRIPT_CLASS(TextModel, AbstractCoLoadableModel, kGameAssemblyName, "FrameworkTests", "TextModel")
public:
    // Gives a routine run by TextModelLoadStep; it ends by calling LoadSuccess or LoadFail.
    ScriptObject* DoLoadCoroutine() override;
    void DoUnload() override { text = nullptr; }

    ScriptString* url = nullptr;
    ScriptString* text = nullptr;
    bool failWithTimeout = false;
    // Kept on the model because the load step runs anew each time and has no locals that last from
    // one call to the next.
    Corvane::WWWLoader* loader = nullptr;
};

// Brings panels in and out by their own transitions, and says so.
class RecordingPanelMgr : public ScriptObject, public virtual Corvane::UI::UIPnlMgr
{
    SCRIPT_CLASS(RecordingPanelMgr, ScriptObject, kGameAssemblyName, "FrameworkTests", "RecordingPanelMgr")
public:
    // Only starts the transition, which then runs over the following frames. The immediate
    // variants finish at once and leave no entry in the report.
    void BringIn(Corvane::UI::UIPnl* p) override
    {
        g_ScreenReport.push_back("bring in");
        p->StartTransition(Corvane::UI::PanelTransition::get_IN());
    }
    void BringInImmediate(Corvane::UI::UIPnl* p) override { p->BringInImmediate(); }
    void Dismiss(Corvane::UI::UIPnl* p) override
    {
        g_ScreenReport.push_back("dismiss");
        p->StartTransition(Corvane::UI::PanelTransition::get_OUT());
    }
    void DismissImmediate(Corvane::UI::UIPnl* p) override { p->DismissImmediate(); }
};

// Lets a presenter, which takes a panel manager component, work with the recording manager. That
// manager is made on first use and then kept, so bringing in and dismissing go through the same
// object.
class TestPanelManager : public CvUIPnlMgr
{
    SCRIPT_CLASS(TestPanelManager, CvUIPnlMgr, kGameAssemblyName, "FrameworkTests", "TestPanelManager")
protected:
    Corvane::UI::UIPnlMgr* get_uipanelmgr() override
    {
        if (m_manager == nullptr)
            m_manager = ScriptNew<RecordingPanelMgr>();
        return m_manager;
    }

public:
    RecordingPanelMgr* m_manager = nullptr;
};

class ProbeScreenPresenter : public PresenterTypes<UIPnlScreenPresenter, LoadableModel, PanelViewBase>
{
    SCRIPT_CLASS(ProbeScreenPresenter, UIPnlScreenPresenter, kGameAssemblyName, "FrameworkTests", "ProbeScreenPresenter")
public:
    bool HasPlace(Corvane::App::Place*) override { return false; }
    Corvane::App::Place* get_currentPlace() override { return nullptr; }
    // Reached once the model has loaded. Writing the text into the entry shows that the model's
    // data was there by then. The cast requires that the presenter is given a TextModel.
    void ScreenGoLoaded() override
    {
        g_ScreenReport.push_back("loaded " + Framework::Utf8(static_cast<TextModel*>(get_Model())->text));
    }
};

class ProbePanelPresenter : public PresenterTypes<PanelPresenter, NoModel, PanelViewBase>
{
    SCRIPT_CLASS(ProbePanelPresenter, PanelPresenter, kGameAssemblyName, "FrameworkTests", "ProbePanelPresenter")
public:
    // Records the call and still runs the base Reset, whereas DoBind and Go below just record.
    // Together they show the order in which a presenter is prepared.
    void Reset() override
    {
        g_ScreenReport.push_back("Reset");
        PanelPresenter::Reset();
    }
    void DoBind() override { g_ScreenReport.push_back("Bind"); }
    void Go() override { g_ScreenReport.push_back("Go"); }
};

namespace
{
// One step of the load, returning false when the routine is over. State 0 starts the download;
// later calls come in with state 1 and go straight to the check of the flag. So the start is
// recorded once per load, however many frames the download takes.
bool TextModelLoadStep(FrameworkRoutine& routine)
{
    auto* model = static_cast<TextModel*>(routine.self);
    if (routine.state == 0)
    {
        g_ScreenReport.push_back("DoLoadCoroutine");
        if (model->failWithTimeout)
        {
            // Fails within the first step, before a loader exists, so no request goes out and the
            // caller sees the failure without a frame passing.
            model->LoadFail(ErrorType::TIMEOUT, Framework::Text("too slow"));
            return false;
        }
        model->loader = ScriptNew<Corvane::WWWLoader>(Corvane::LoaderTypeOf<ScriptString>(), model->url);
        // The lambda captures nothing and is turned into a plain function pointer by the +. The
        // routine's state object goes along as `captured`, and its count serves as a done flag: 0
        // while loading, 1 once the loader has called back.
        model->loader->LoadObject(CvCallback::Make(
            +[](const CvCallback& c, Corvane::LoadResult*) { static_cast<RoutineState*>(c.captured)->count = 1; }, nullptr,
            routine.argument));
    }
    // Looks again after each frame until the flag is set. If the loader calls back from within
    // LoadObject, this is passed at once and the load ends in its first step.
    if (Framework::StateOf(routine)->count == 0)
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    if (model->loader->get_isError())
        model->LoadFail(ErrorType::NETWORK, Framework::Text("download failed"));
    else
    {
        // The text is stored before LoadSuccess, because that call leads on to ScreenGoLoaded,
        // which reads it. The cast matches the ScriptString type the loader was made with.
        model->text = static_cast<ScriptString*>(model->loader->get_loadedObject());
        model->LoadSuccess();
    }
    return false;
}
}

ScriptObject* TextModel::DoLoadCoroutine()
{
    // A new state object for each load, so that the done flag of an earlier load cannot end this
    // one before its download has finished.
    return FrameworkRoutine::Make(&TextModelLoadStep, this, ScriptNew<RoutineState>());
}
}

SCRIPT_MEMBERS(FrameworkTests::TextModel)
{
}

SCRIPT_MEMBERS(FrameworkTests::RecordingPanelMgr)
{
    // The panel manager interface is not part of the ScriptObject base, so the script type has to
    // name it to be known as implementing it.
    builder.Interface<Corvane::UI::UIPnlMgr>();
}

SCRIPT_MEMBERS(FrameworkTests::TestPanelManager)
{
}

SCRIPT_MEMBERS(FrameworkTests::ProbeScreenPresenter)
{
}

SCRIPT_MEMBERS(FrameworkTests::ProbePanelPresenter)
{
}

namespace FrameworkTests
{
namespace
{
using Corvane::Anim::FromToTranslationComp;

// Adds to the screens fixture a text route on the loopback server, a loading indicator that
// records into g_FrameworkReport, and builders for panels and models.
class ScreenPresenterTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // Emptied after the base SetUp, so a test's report begins with its own calls.
        g_ScreenReport.clear();
        LoopbackResponse body;
        body.body = "menu data";
        m_Server.Route("GET", "/menu", body);
        Corvane::App::LoadingIndicator::set_impl(ScriptNew<RecordingLoadingIndicator>());
        Frames(2);
    }
    void TearDown() override
    {
        ScreensTest::TearDown();
        g_ScreenReport.clear();
    }

    // An object with a panel view, its panel and the two translations.
    RevazErevav::GameObject* PanelObject(const char* name)
    {
        // The view, the panel and both translations sit on one object, where a presenter added
        // afterwards finds them. m_In and m_Out are overwritten on each call and so refer to the
        // panel made last.
        auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text(name));
        object->AddComponent<PanelViewBase>();
        object->AddComponent<Corvane::UI::UIPnlComp>();
        m_In = Translation(object, "in", RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
        m_Out = Translation(object, "out", RevazErevav::Vector3(0.0f, 10.0f, 0.0f));
        return object;
    }
    static FromToTranslationComp* Translation(RevazErevav::GameObject* object, const char* name, RevazErevav::Vector3 to)
    {
        auto* translation = object->AddComponent<FromToTranslationComp>();
        // The panel picks its transition by this name, so it has to be \"in\" or \"out\" to match
        // the transitions the manager starts.
        translation->m_transitionName = Framework::Text(name);
        translation->m_toPos = to;
        // Half a second, short enough for the tests to expect the end of a transition within 10
        // frames.
        translation->WithDur(0.5f);
        return translation;
    }
    TextModel* Model(const std::string& path)
    {
        auto* model = ScriptNew<RevazErevav::GameObject>(Framework::Text("Model"))->AddComponent<TextModel>();
        model->url = Framework::Text(m_Server.Url(path));
        return model;
    }
    size_t Count(const std::string& entry) const
    {
        // Compares whole entries, not beginnings: \"loaded\" would not count \"loaded menu data\".
        return static_cast<size_t>(std::count(g_ScreenReport.begin(), g_ScreenReport.end(), entry));
    }

    FromToTranslationComp* m_In = nullptr;
    FromToTranslationComp* m_Out = nullptr;
};
}

TEST_F(ScreenPresenterTest, AScreenShowsTheLoadingIndicatorUntilItsModelLoadedAndReleasesItsViewWhenDismissed)
{
    RevazErevav::GameObject* object = PanelObject("Screen");
    auto* manager = ScriptNew<RevazErevav::GameObject>(Framework::Text("Panels"))->AddComponent<TestPanelManager>();
    auto* screen = object->AddComponent<ProbeScreenPresenter>();
    screen->m_panelManager = manager;
    TextModel* model = Model("/menu");
    // The checks right after this run with no frame in between: the panel is brought in, the first
    // load step runs and the indicator goes on, all within the call.
    screen->GoWithModel(model);
    EXPECT_EQ(g_ScreenReport, (std::vector<std::string>{"bring in", "DoLoadCoroutine"}));
    EXPECT_EQ(g_FrameworkReport, (std::vector<std::string>{"loading true"}));

    ASSERT_TRUE(FramesUntil([&] { return Count("loaded menu data") > 0; }));
    // Gives a second load or a repeated callback time to show up before the lists are compared.
    Frames(3);
    EXPECT_EQ(g_ScreenReport, (std::vector<std::string>{"bring in", "DoLoadCoroutine", "loaded menu data"}));
    EXPECT_EQ(g_FrameworkReport, (std::vector<std::string>{"loading true", "loading false"}));
    EXPECT_EQ(m_Server.Requests().size(), 1u);
    EXPECT_TRUE(m_In->get_isTransitionComplete());

    // Dismissed by the manager: the view's object is released (made inactive).
    manager->Dismiss(screen->get_uiPanel());
    // Releasing the view belongs to the end of the out transition, so the object is checked only
    // after that has completed.
    ASSERT_TRUE(FramesUntil([&] { return m_Out->get_isTransitionComplete(); }, 10));
    EXPECT_FALSE(object->get_activeSelf());
}

TEST_F(ScreenPresenterTest, ASecondLoadWaitsForTheRunningOneAndAFailedModelIsLogged)
{
    TextModel* model = Model("/menu");
    ConsoleCapture console;
    // Two loads with no frame between them: the first starts the download, the second finds it
    // running and waits for it. DoLoadCoroutine is therefore recorded once.
    static_cast<LoadableModel*>(model)->Load();
    static_cast<LoadableModel*>(model)->Load();
    EXPECT_EQ(Count("DoLoadCoroutine"), 1u);
    EXPECT_NE(console.Text().find("] TextModel::WaitLoadCoroutine COLOAD begin wait: LoadId=" +
                                  Framework::Utf8(model->LoadId()) + ", timeout="),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(console.Text().find("COLOAD COMPLETE"), std::string::npos);
    ASSERT_TRUE(FramesUntil([&] { return model->get_IsLoaded(); }));
    // The waiting routine needs a turn after the model has loaded to notice it and log that its
    // wait is over.
    Frame();
    EXPECT_NE(console.Text().find("::WaitLoadCoroutine COLOAD COMPLETE"), std::string::npos);
    EXPECT_EQ(Count("DoLoadCoroutine"), 1u);

    // A screen over a model that fails with a time-out says so and hides the indicator.
    RevazErevav::GameObject* object = PanelObject("Screen");
    auto* screen = object->AddComponent<ProbeScreenPresenter>();
    screen->m_panelManager = ScriptNew<RevazErevav::GameObject>(Framework::Text("Panels"))->AddComponent<TestPanelManager>();
    TextModel* failing = Model("/menu");
    failing->failWithTimeout = true;
    console.Clear();
    screen->GoWithModel(failing);
    EXPECT_NE(console.Text().find("FrameworkTests.ProbeScreenPresenter::OnModelLoadFail: errortype=TIMEOUT, error=too slow"),
              std::string::npos)
        << console.Text();
    // Both entries are there without a frame having passed, as the model fails in its first step.
    // The two earlier loads left no entry, since they ran without a presenter and it is the
    // presenter that works the indicator.
    EXPECT_EQ(g_FrameworkReport, (std::vector<std::string>{"loading true", "loading false"}));
    EXPECT_EQ(Count("loaded "), 0u);
}

TEST_F(ScreenPresenterTest, APanelPresenterBindsOnTheWayInAndUnbindsOnTheWayOutOneTransitionAtATime)
{
    RevazErevav::GameObject* object = PanelObject("Pause");
    auto* panel = object->AddComponent<ProbePanelPresenter>();
    // Made inactive first, so that the check below shows TransitionIn itself switching the object
    // on.
    object->SetActive(false);
    panel->TransitionIn();
    EXPECT_TRUE(object->get_activeSelf());
    // All three calls happen while the panel is still on its way in, so its content is in place
    // before the transition ends.
    EXPECT_EQ(g_ScreenReport, (std::vector<std::string>{"Reset", "Bind", "Go"}));
    EXPECT_EQ(panel->get_state(), PanelTransitionState::TRANSITIONING_IN);
    ASSERT_TRUE(FramesUntil([&] { return panel->get_state() == PanelTransitionState::IN; }, 10));
    EXPECT_TRUE(m_In->get_isTransitionComplete());
    EXPECT_TRUE(panel->get_isInOrTransitioningIn());

    // With true the presenter unbinds when the out transition ends: it lets go of its view and the
    // object becomes inactive.
    panel->TransitionOut(true);
    EXPECT_EQ(panel->get_state(), PanelTransitionState::TRANSITIONING_OUT);
    ASSERT_TRUE(FramesUntil([&] { return panel->get_state() == PanelTransitionState::OUT; }, 10));
    EXPECT_FALSE(panel->get_isBound());
    EXPECT_FALSE(panel->get_hasView());
    EXPECT_FALSE(object->get_activeSelf());

    // In again, out without unbinding, and in during the out: the out completes first.
    g_ScreenReport.clear();
    panel->TransitionIn();
    ASSERT_TRUE(FramesUntil([&] { return panel->get_state() == PanelTransitionState::IN; }, 10));
    panel->TransitionOut(false);
    // One frame leaves the out transition partly run, which is the state the next TransitionIn has
    // to deal with.
    Frame();
    EXPECT_FALSE(m_Out->get_isTransitionComplete());
    panel->TransitionIn();
    EXPECT_TRUE(m_Out->get_isTransitionComplete());
    EXPECT_EQ(panel->get_state(), PanelTransitionState::TRANSITIONING_IN);
    EXPECT_TRUE(object->get_activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return panel->get_state() == PanelTransitionState::IN; }, 10));
    // TransitionIn was called twice since the list was emptied, yet there is one set of entries.
    // The first call bound the panel afresh after the unbinding; the second found it still bound,
    // because TransitionOut(false) had kept the binding.
    EXPECT_EQ(g_ScreenReport, (std::vector<std::string>{"Reset", "Bind", "Go"}));
}
}
