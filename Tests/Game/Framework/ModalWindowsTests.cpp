// Modal windows queued one at a time by the manager presenter, over a manager view made by the
// tests: a blocking button over a box collider and an overlay that records what it is told.
#include <gtest/gtest.h>

#include "Game/Framework/DefaultModalWindowPresenter.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ModalWindowFaces.h"
#include "Game/Framework/ModalWindowMgr.h"
#include "Game/Framework/ModalWindowMgrView.h"
#include "Game/Framework/RIRI/ColliderBtn.h"
#include "Game/Framework/RIRI/CvRIRINoWidgetBtn.h"
#include "Game/Framework/SimpleModalWindowMgrModel.h"
#include "Game/Framework/SimpleModalWindowView.h"
#include "Game/Framework/UI/CvUIBtnPlacement.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Game/Framework/ScreensFixture.h"

namespace FrameworkTests
{
// Opens and closes modal windows through a manager that keeps them in a queue and shows one at a
// time. Windows and manager share one window manager model, which carries the requests, while the
// probe overlay, view and window write what they are told into one shared report. The fixture has
// the manager go with its model before a window is opened, and runs a frame so that the blocking
// collider has its bounds. Tests then compare the report, the queue length and which view objects
// are active.
std::vector<std::string> g_ModalReport;

class ProbeOverlay : public ScriptObject, public virtual Corvane::UI::UIHidable
{
    SCRIPT_CLASS(ProbeOverlay, ScriptObject, kGameAssemblyName, "FrameworkTests", "ProbeOverlay")
public:
    RevazErevav::Transform* get_transform() override { return nullptr; }
    bool get_isHidden() override { return hidden; }
    void Hide(bool tf) override
    {
        hidden = tf;
        g_ModalReport.push_back(tf ? "overlay hidden" : "overlay shown");
    }
    bool hidden = true;
};

// The blocking button lies on a child 2 units behind the manager, 2 units deep.
class ProbeModalMgrView : public MBView, public virtual Corvane::UI::ModalWindowManagerView
{
    SCRIPT_CLASS(ProbeModalMgrView, MBView, kGameAssemblyName, "FrameworkTests", "ProbeModalMgrView")
public:
    Corvane::UI::UIHidable* get_screenDisabledOverlay() override
    {
        if (overlay == nullptr)
            overlay = ScriptNew<ProbeOverlay>();
        return overlay;
    }
    Corvane::UI::UIBtn* get_bigButtonThatDisablesOverlayedButtons() override
    {
        // Made on first use; the fixture asks for it early, so that the collider exists before the
        // frame that gives it bounds.
        if (button == nullptr)
        {
            auto* blocker = ScriptNew<RevazErevav::GameObject>(Framework::Text("Blocker"));
            // Centred at 2 and 2 deep, the box reaches from z = 1 to z = 3, so a window in front
            // of it has to lie below 1.
            blocker->get_transform()->set_position(RevazErevav::Vector3(0.0f, 0.0f, 2.0f));
            auto* collider = blocker->AddComponent<RevazErevav::BoxCollider>();
            collider->set_size(RevazErevav::Vector3(10.0f, 10.0f, 2.0f));
            button = ScriptNew<ColliderBtn>(collider);
        }
        return button;
    }
    // Called by the manager before it shows a window as well as after the last one closes, so the
    // entry also opens the report of a first window.
    void Release() override { g_ModalReport.push_back("screen enabled"); }

    ProbeOverlay* overlay = nullptr;
    ColliderBtn* button = nullptr;
};

class ProbeWindowPresenter : public Corvane::UI::DefaultModalWindowPresenter
{
    SCRIPT_CLASS(ProbeWindowPresenter, Corvane::UI::DefaultModalWindowPresenter, kGameAssemblyName, "FrameworkTests",
                 "ProbeWindowPresenter")
public:
    // Matches Window(), which puts the view on a child object and not beside the presenter.
    bool get_ViewIsChildComponent() override { return true; }
    ScriptObject* BringIn() override
    {
        // Names the presenter's object, which keeps the name given to Window(); the object of the
        // view is renamed once its window is opened.
        g_ModalReport.push_back("bring in " + Framework::Utf8(get_gameObject()->get_name()));
        return DefaultModalWindowPresenter::BringIn();
    }
};
}

SCRIPT_MEMBERS(FrameworkTests::ProbeOverlay)
{
    builder.Interface<Corvane::UI::UIHidable>();
}

SCRIPT_MEMBERS(FrameworkTests::ProbeModalMgrView)
{
    builder.Interface<Corvane::UI::ModalWindowManagerView>();
}

SCRIPT_MEMBERS(FrameworkTests::ProbeWindowPresenter)
{
}

namespace FrameworkTests
{
namespace
{
class ModalWindowTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        g_ModalReport.clear();
        Frames(2);
        auto* managerObject = ScriptNew<RevazErevav::GameObject>(Framework::Text("Modals"));
        m_View = managerObject->AddComponent<ProbeModalMgrView>();
        m_Manager = managerObject->AddComponent<ModalWindowMgr>();
        m_Model = ScriptNew<SimpleModalWindowMgrModel>();
        static_cast<GenericPresenter*>(m_Manager)->GoWithModel(m_Model);
        // The collider's bounds follow its box once the physics scene has seen it.
        m_View->get_bigButtonThatDisablesOverlayedButtons();
        Frame();
        // Drops anything reported while the manager started, so a test sees only its own windows.
        g_ModalReport.clear();
    }
    void TearDown() override
    {
        ScreensTest::TearDown();
        g_ModalReport.clear();
    }

    // Builds a window without opening it: a named object for the presenter and a child object for
    // the view. The view is in place before the presenter is added, and the model is set before
    // the window is returned.
    ProbeWindowPresenter* Window(const char* name)
    {
        auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text(name));
        auto* view = ScriptNew<RevazErevav::GameObject>(Framework::Text("View"));
        view->get_transform()->set_parent(object->get_transform());
        view->AddComponent<SimpleModalWindowView>();
        auto* presenter = object->AddComponent<ProbeWindowPresenter>();
        presenter->set_windowMgr(m_Model);
        return presenter;
    }
    static RevazErevav::GameObject* ViewObject(ProbeWindowPresenter* window)
    {
        // The child object that holds the view; its active flag tells whether the window is on
        // screen.
        return window->WindowView()->get_transform()->get_gameObject();
    }

    ProbeModalMgrView* m_View = nullptr;
    ModalWindowMgr* m_Manager = nullptr;
    SimpleModalWindowMgrModel* m_Model = nullptr;
};

TEST_F(ModalWindowTest, WindowsAreShownOneAtATimeInFrontOfTheBlockingButton)
{
    ProbeWindowPresenter* first = Window("First");
    ProbeWindowPresenter* second = Window("Second");
    ProbeWindowPresenter* third = Window("Third");
    for (ProbeWindowPresenter* window : {first, second, third})
        static_cast<Corvane::UI::ModalWindowPresenter*>(window)->Open();
    // All three are opened, but only the first is brought in; the other two wait without an entry
    // of their own.
    EXPECT_EQ(g_ModalReport, (std::vector<std::string>{"screen enabled", "overlay shown", "bring in First"}));
    EXPECT_TRUE(ViewObject(first)->get_activeSelf());
    EXPECT_FALSE(ViewObject(second)->get_activeSelf());
    EXPECT_FALSE(ViewObject(third)->get_activeSelf());
    EXPECT_TRUE(m_View->button->m_button->get_enabled());
    // The near face of the blocking box is at 2 - 1 = 1, and the window is expected 0.1 nearer
    // than that.
    EXPECT_FLOAT_EQ(ViewObject(first)->get_transform()->get_localPosition().z, 0.9f);
    EXPECT_EQ(Framework::Utf8(ViewObject(first)->get_name()), "FrameworkTests.ProbeWindowPresenter-view");
    // The window on screen stays in the queue while it is shown, so it counts here too.
    EXPECT_EQ(m_Manager->m_windowQueue.size(), 3u);

    // Opening the window on screen again changes nothing.
    m_Model->OpenWindow(first->WindowView());
    EXPECT_EQ(m_Manager->m_windowQueue.size(), 3u);

    g_ModalReport.clear();
    static_cast<Corvane::UI::ModalWindowPresenter*>(first)->Close();
    // The next window is up when Close returns; no frame is run between these steps.
    EXPECT_TRUE(ViewObject(second)->get_activeSelf());
    static_cast<Corvane::UI::ModalWindowPresenter*>(second)->Close();
    EXPECT_TRUE(ViewObject(third)->get_activeSelf());
    static_cast<Corvane::UI::ModalWindowPresenter*>(third)->Close();
    EXPECT_FALSE(m_Manager->AnyActive());
    // After the last window the screen is freed and nothing is brought in, hence the single entry
    // at the end.
    EXPECT_EQ(g_ModalReport, (std::vector<std::string>{"screen enabled", "overlay shown", "bring in Second",
                                                        "screen enabled", "overlay shown", "bring in Third",
                                                        "screen enabled"}));
    EXPECT_FALSE(first->get_isOpen());
}

// A close request closes the window that asked: the waiting third leaves the queue alone.
TEST_F(ModalWindowTest, ClosingAWaitingWindowRemovesOnlyIt)
{
    ProbeWindowPresenter* first = Window("First");
    ProbeWindowPresenter* second = Window("Second");
    ProbeWindowPresenter* third = Window("Third");
    for (ProbeWindowPresenter* window : {first, second, third})
        static_cast<Corvane::UI::ModalWindowPresenter*>(window)->Open();
    g_ModalReport.clear();
    static_cast<Corvane::UI::ModalWindowPresenter*>(third)->Close();
    // Closing a waiting window touches neither the overlay nor the screen.
    EXPECT_TRUE(g_ModalReport.empty());
    ASSERT_EQ(m_Manager->m_windowQueue.size(), 2u);
    EXPECT_TRUE(ViewObject(first)->get_activeSelf());
    static_cast<Corvane::UI::ModalWindowPresenter*>(first)->Close();
    EXPECT_EQ(g_ModalReport, (std::vector<std::string>{"screen enabled", "overlay shown", "bring in Second"}));
    // Only the second is left, and it stays in the queue while it is on screen.
    EXPECT_EQ(m_Manager->m_windowQueue.size(), 1u);
}

// The manager view of the game: the blocking button is a placed copy of a collider button,
// made for each window shown and deleted when the screen is freed.
TEST_F(ModalWindowTest, TheManagerViewPlacesTheBlockingButtonWhileAWindowIsOpen)
{
    auto* prefab = ScriptNew<RevazErevav::GameObject>(Framework::Text("BlockerPrefab"));
    prefab->AddComponent<RevazErevav::BoxCollider>()->set_size(RevazErevav::Vector3(10.0f, 10.0f, 2.0f));
    auto* buttonPrefab = prefab->AddComponent<CvRIRINoWidgetBtn>();
    auto* managerObject = ScriptNew<RevazErevav::GameObject>(Framework::Text("GameModals"));
    auto* view = managerObject->AddComponent<ModalWindowMgrView>();
    auto* placement = managerObject->AddComponent<CvUIBtnPlacement>();
    // The placement holds the button prefab and the view holds the placement; both are linked
    // before the manager starts, as the copy for a window is made from them.
    placement->m_prefab = buttonPrefab;
    view->m_bigButtonThatDisablesOverlayedButtons = placement;
    auto* manager = managerObject->AddComponent<ModalWindowMgr>();
    auto* model = ScriptNew<SimpleModalWindowMgrModel>();
    static_cast<GenericPresenter*>(manager)->GoWithModel(model);

    ProbeWindowPresenter* window = Window("Alert");
    // Replaces the fixture's model that Window() set, so the window belongs to this second
    // manager.
    window->set_windowMgr(model);
    // The window's own Open is not used here: the window is reset by hand and its view handed to
    // the model directly.
    static_cast<Presenter*>(window)->Reset();
    model->OpenWindow(window->WindowView(), true, false);
    // Asserted, because the next check reaches through the button that the placement made.
    ASSERT_TRUE(placement->get_objectExists());
    EXPECT_TRUE(view->get_bigButtonThatDisablesOverlayedButtons()->get_controlEnabled());
    // One entry only: this manager's view is not the probe, so no overlay or release is written.
    EXPECT_EQ(g_ModalReport, (std::vector<std::string>{"bring in Alert"}));
    model->CloseWindow(window->WindowView());
    // Gives the deletion of the placed copy a frame to take effect.
    Frame();
    EXPECT_FALSE(placement->get_objectExists());
    EXPECT_FALSE(manager->AnyActive());
}
}
}
