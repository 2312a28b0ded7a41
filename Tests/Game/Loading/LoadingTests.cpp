// The loading display: shown at once, hidden half a second after its dismissal, one for the whole
// run.
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Loading/LoadingDisplay.h"
#include "Game/World/GameplayScenePresenter.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/FrontEnd/CountingAnim.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

SCRIPT_MEMBERS(FrontEndTests::CountingAnim)
{
}

namespace FrontEndTests
{
namespace
{
namespace SE = RevazErevav;

class LoadingDisplayTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        // The base level is set up first, because everything below adds to it or replaces state
        // that outlives a single test.
        LevelFramesTest::SetUp();
        // The display's panel lays out against the screen.
        m_MadeScreen = GetScreenManagerPtr() == nullptr;
        // The screen manager is made only when none exists, and m_MadeScreen remembers that, so
        // TearDown releases only what this fixture created.
        if (m_MadeScreen)
            CreateScreenManager();
        m_PreviousLoadingState = Corvane::Speck::ButtonInput::get_loadingState();
        // The tests read what input heard; the bus may be new to it.
        Corvane::Speck::ButtonInput::ListenForLoadingState();
        // The setter hands back the hook it replaces, which TearDown puts in again.
        m_PreviousHide = Corvane::Speck::GameplayScenePresenter::set_loadingDisplayHide(
            &Corvane::Speck::HideCurrentLoadingDisplay);
        m_PreviousInstance = Corvane::Speck::LoadingDisplay::instance;
        // Without clearing the instance, a display left from elsewhere would count as the first
        // one, and the test's own display would remove itself as a second.
        Corvane::Speck::LoadingDisplay::instance = nullptr;
        CountingAnim::s_Played.clear();
    }
    void TearDown() override
    {
        Corvane::Speck::LoadingDisplay::instance = m_PreviousInstance;
        Corvane::Speck::ButtonInput::SetLoadingState(m_PreviousLoadingState);
        Corvane::Speck::GameplayScenePresenter::set_loadingDisplayHide(m_PreviousHide);
        CountingAnim::s_Played.clear();
        // The level's objects go before the screen does, since the panel among them lays out
        // against it.
        LevelFramesTest::TearDown();
        if (m_MadeScreen)
            ReleaseScreenManager();
    }

    // A display over a panel and a scrim renderer, with one loading animation; awake.
    Corvane::Speck::LoadingDisplay* MakeDisplay()
    {
        SE::GameObject* prefab = Object("RunPrefab");
        prefab->AddComponent<CountingAnim>();
        SE::GameObject* root = Object("LoadingDisplay");
        // Layer 5 is not the default layer 0, so an animation found on layer 5 must have taken it
        // from the display.
        root->set_layer(5);
        m_Panel = root->AddComponent<UIPanel>();
        SE::GameObject* parent = Object("AnimParent");
        parent->get_transform()->set_parent(root->get_transform());
        SE::GameObject* scrim = Object("Scrim");
        m_Scrim = scrim->AddComponent<SE::MeshRenderer>();
        // The scrim gets a copy of the default material, so that changing its colour and alpha
        // leaves the shared default untouched.
        Darev::Material* engine = Darev::Material::CreateMaterialCopy(*Darev::Material::GetDefaultMaterial(), 0);
        m_Scrim->set_material(static_cast<SE::Material*>(GetScriptingWrapper(engine)));
        // Three different colour channels and an alpha of 0 let a test tell a change of alpha from
        // a change of colour.
        m_Scrim->get_material()->set_color(SE::Color(0.1f, 0.2f, 0.3f, 0.0f));

        // The root is switched off while the component is added and filled in, because adding it
        // to an active object would wake it with its fields still empty. Switching the root on
        // again wakes it with the prefab list, parent and scrim in place.
        root->SetActive(false);
        auto* display = root->AddComponent<Corvane::Speck::LoadingDisplay>();
        display->m_loadingPrefabs = ScriptNewArray<Corvane::Speck::CvAnim*>(1);
        (*display->m_loadingPrefabs)[0] = prefab->GetComponent<CountingAnim>();
        display->m_animParent = parent->get_transform();
        display->m_scrimRenderer = m_Scrim;
        root->SetActive(true);
        return display;
    }
    // Finds the copy the display made, not the prefab. It relies on the copy being the first child
    // of the animation parent, so the display must be awake already.
    CountingAnim* Animation(Corvane::Speck::LoadingDisplay* display)
    {
        return display->m_animParent->GetChild(0)->get_gameObject()->GetComponent<CountingAnim>();
    }
    float ScrimAlpha() { return m_Scrim->get_material()->get_color().a; }

    Corvane::Speck::ButtonInput::LoadingState m_PreviousLoadingState = Corvane::Speck::LoadingState::NoDisplay;
    Corvane::Speck::GameplayScenePresenter::HideLoadingDisplay m_PreviousHide = nullptr;
    Corvane::Speck::LoadingDisplay* m_PreviousInstance = nullptr;
    UIPanel* m_Panel = nullptr;
    SE::MeshRenderer* m_Scrim = nullptr;
    bool m_MadeScreen = false;
};
}

TEST_F(LoadingDisplayTest, AwakeTheDisplayHoldsItsHiddenAnimationOnItsLayer)
{
    auto* display = MakeDisplay();
    EXPECT_EQ(Corvane::Speck::LoadingDisplay::get_instance(), display);
    ASSERT_EQ(display->m_animParent->get_childCount(), 1);
    CountingAnim* anim = Animation(display);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->get_alpha(), 0.0f);
    EXPECT_EQ(anim->get_gameObject()->get_layer(), 5);
    EXPECT_EQ(anim->get_transform()->get_localScale(), SE::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(display->get_IsCurrentlyLoading());

    // A second display removes itself and the first stays the one.
    SE::GameObject* other = Object("SecondDisplay");
    // This one is added to an active object without any fields set, so it wakes at once while the
    // first display holds the instance.
    other->AddComponent<Corvane::Speck::LoadingDisplay>();
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(other));
    EXPECT_EQ(Corvane::Speck::LoadingDisplay::get_instance(), display);
}

TEST_F(LoadingDisplayTest, ShownAtOnceHiddenHalfASecondAfterDismissalUnlessShownAgain)
{
    auto* display = MakeDisplay();
    CountingAnim* anim = Animation(display);
    display->Display(true);
    display->Display(true);
    // The list is shared by the animations and emptied in SetUp, so a single "run" means that the
    // second Display(true) did not start the animation again.
    EXPECT_EQ(CountingAnim::s_Played, (std::vector<std::string>{"run"})) << "a second show plays nothing";
    EXPECT_EQ(anim->get_alpha(), 1.0f);
    EXPECT_EQ(m_Panel->get_alpha(), 1.0f);
    EXPECT_EQ(ScrimAlpha(), 1.0f);
    EXPECT_EQ(m_Scrim->get_material()->get_color().r, 0.1f) << "the scrim keeps its colour";
    EXPECT_EQ(Corvane::Speck::ButtonInput::get_loadingState(), Corvane::Speck::ButtonInput::LoadingState::Loading);

    // Dismissed, then shown again within the half second: still shown.
    display->Display(false);
    // Ten frames are 0.333 s, still inside the half second. The 30 frames after the new show add a
    // full second, so a hide left pending from the dismissal would have struck by then.
    RunFrames(10);
    display->Display(true);
    RunFrames(30);
    EXPECT_EQ(ScrimAlpha(), 1.0f);
    EXPECT_EQ(anim->get_alpha(), 1.0f);

    // Dismissed for good: everything goes at 0.5 s.
    display->Display(false);
    // The loading state for input changes with the dismissal itself; only the visible parts wait
    // out the half second.
    EXPECT_EQ(Corvane::Speck::ButtonInput::get_loadingState(), Corvane::Speck::ButtonInput::LoadingState::Idle);
    RunFrames(13);  // 0.433 s
    EXPECT_EQ(ScrimAlpha(), 1.0f);
    RunFrames(3);  // 0.533 s
    EXPECT_EQ(ScrimAlpha(), 0.0f);
    EXPECT_EQ(m_Panel->get_alpha(), 0.0f);
    EXPECT_EQ(anim->get_alpha(), 0.0f);
    // The second "run" belongs to the show after the first dismissal. There is just one "stop",
    // because the dismissal that was overtaken never reached its hide.
    EXPECT_EQ(CountingAnim::s_Played, (std::vector<std::string>{"run", "run", "stop"}));
}
}
