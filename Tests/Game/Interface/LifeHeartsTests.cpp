// The life display over the hero's health: the row's fills, its growth and shrinking, the
// maximum raised while paused, and the fades, run through the player loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Interface/LifeHeart.h"
#include "Game/Interface/LifeModel.h"
#include "Game/Interface/LifePresenter.h"
#include "Game/Interface/LifeView.h"
#include "Game/Interface/MapHudLifeModel.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmTransition.h"
#include "Kits/StateKit/KitLists.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Interface/HudFrames.h"
#include "Tests/Game/Interface/HudSounds.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/KeptScriptObject.h"

namespace life_hearts_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// Each test starts with a hero at 2.5 of 4 health and a presenter that has no model yet. The row
// appears only once a test hands over a model, so a test can first add sounds, a manager or a row
// width.
class LifeHeartsTest : public hud_frames::HudFramesTest
{
protected:
    void SetUp() override
    {
        HudFramesTest::SetUp();
        m_SavedHero = Tobbin::m_instance;
        SE::GameObject* heroObject = Object("Tobbin");
        Tobbin* hero = heroObject->AddComponent<Tobbin>();
        hero->m_healthController = m_Health = heroObject->AddComponent<HealthController>();
        // The LifeModel made in GoWithHero is given no hero as an argument, so the static instance
        // must already name this one by then.
        Tobbin::m_instance = hero;
        m_Health->set_maxHealth(4.0f);
        // At 2.5 of 4 the first row holds full, half and empty hearts at once.
        m_Health->m_currentHealth = 2.5f;

        SE::GameObject* hud = Object("Hearts");
        m_View = hud->AddComponent<LifeView>();
        m_View->m_hudHeartPrefab = hud_frames::MakeHeartPrefab(m_Animators);
        m_View->m_heartGrid = Object("Grid")->AddComponent<UIGrid>();
        m_View->m_heartGrid->get_transform()->SetParent(hud->get_transform(), false);
        m_Presenter = hud->AddComponent<LifePresenter>();
    }

    void TearDown() override
    {
        // The static goes back before the base teardown, so it no longer names this test's hero
        // while the objects are cleared up.
        Tobbin::m_instance = m_SavedHero;
        HudFramesTest::TearDown();
    }

    void GoWithHero() { m_Presenter->GoWith(ScriptNew<LifeModel>()); }

    // Reads the row from left to right: 1 is a full heart, 0.5 a half and 0 an empty one. The
    // presenter must already have built its row.
    std::vector<float> Fills()
    {
        std::vector<float> fills;
        for (LifeHeart* heart : *m_Presenter->get_hudHearts())
            fills.push_back(heart->get_pctFilled());
        return fills;
    }

    // Reads the flag from the first heart's animator, so the row must hold at least one heart.
    int32_t LowHealth()
    {
        return hud_animators::BoolAnimators::Integer(
            (*m_Presenter->get_hudHearts())[0]->GetComponent<SE::Animator>(), "lowHealth");
    }

    hud_animators::BoolAnimators m_Animators;
    HealthController* m_Health = nullptr;
    LifeView* m_View = nullptr;
    LifePresenter* m_Presenter = nullptr;
    KeptScriptObject<Tobbin> m_SavedHero;
};

TEST_F(LifeHeartsTest, TheRowShowsTheHealthInHalvesAndFollowsItsChanges)
{
    GoWithHero();
    // Health is dealt out from the left: 2.5 fills two hearts, leaves 0.5 for the third and
    // nothing for the fourth.
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(m_View->m_heartGrid->get_transform()->get_childCount(), 4);
    LifeHeart* third = (*m_Presenter->get_hudHearts())[2];
    // Of the three sprites that make up a heart, just the one matching its fill is active.
    EXPECT_TRUE(third->m_halfHeartSprite->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(third->m_filledHeartSprite->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(third->m_emptyHeartSprite->get_gameObject()->get_activeSelf());

    struct Case
    {
        float health;
        std::vector<float> fills;
    };
    // Health is rounded down to a half: 1.9 shows as 1.5 and 0.7 as 0.5. At 0.4 the whole row is
    // empty although the hero still has health.
    for (const Case& c : {Case{1.9f, {1.0f, 0.5f, 0.0f, 0.0f}}, Case{0.7f, {0.5f, 0.0f, 0.0f, 0.0f}},
                          Case{0.4f, {0.0f, 0.0f, 0.0f, 0.0f}}, Case{4.0f, {1.0f, 1.0f, 1.0f, 1.0f}}})
    {
        m_Health->set_currentHealth(c.health);
        EXPECT_EQ(Fills(), c.fills) << c.health;
    }
    struct Low
    {
        float health;
        int32_t lowHealth;
    };
    // The flag is on from half a heart to one heart. 1.0001 still counts as one, 1.5 is too much,
    // and zero turns it off. The closing 0.5 shows that it comes on again after being cleared.
    for (const Low& c : {Low{1.0f, 1}, Low{1.0001f, 1}, Low{0.0f, 0}, Low{1.5f, 0}, Low{0.5f, 1}})
    {
        m_Health->set_currentHealth(c.health);
        EXPECT_EQ(LowHealth(), c.lowHealth) << c.health;
    }
    // Four full hearts make the check after unbinding tell something: a row that still followed
    // the hero would drop to one full heart at 1.0.
    m_Health->set_currentHealth(4.0f);
    // The presenter stops following the hero once unbound.
    m_Presenter->Unbind();
    m_Health->set_currentHealth(1.0f);
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(LifeHeartsTest, ANewMaximumPopsHeartsInAndALowerOneRemovesFromTheRight)
{
    hud_sounds::ScopedGameAudio audio;
    m_Presenter->m_newHeartSfx = audio.Clip();
    GoWithHero();
    EXPECT_EQ(audio.Leased(), 0) << "the first build is silent";
    // A copy of the pointers, because the presenter's own list grows and shrinks below. It later
    // proves which hearts were kept.
    std::vector<LifeHeart*> before(m_Presenter->get_hudHearts()->begin(), m_Presenter->get_hudHearts()->end());
    for (LifeHeart* heart : before)
        EXPECT_EQ(heart->GetComponent<TweenScale>(), nullptr) << "the first build has no effects";

    m_Health->SetMaxHealth(5.0f);
    ASSERT_EQ(m_Presenter->get_hudHearts()->size(), 5u);
    LifeHeart* added = m_Presenter->get_hudHearts()->back();
    auto* tween = added->GetComponent<TweenScale>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->method, UITweener::Method::BounceIn);
    EXPECT_FLOAT_EQ(tween->duration, 1.5f);
    // No frame has run since the heart was added, so this is the scale its tween starts from:
    // almost nothing, but not zero.
    EXPECT_FLOAT_EQ(added->get_transform()->get_localScale().x, 0.00001f);
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 1.0f, 0.5f, 0.0f, 0.0f}))
        << "a higher maximum leaves the health as it was: the new heart shows empty";
    EXPECT_EQ(added->get_transform()->get_parent(), m_View->m_heartGrid->get_transform());
    EXPECT_EQ(audio.Leased(), 1) << "one new-heart sound";

    // A form with more health at full health: the new hearts are empty until healed; a touch then
    // takes the last full one.
    m_Health->set_currentHealth(5.0f);
    m_Health->SetMaxHealth(7.0f);
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f}));
    // Damage is taken from the health of 5, not from the maximum of 7: 5 - 1 = 4, so the fifth
    // heart empties.
    m_Health->TakeDamage(1.0f);
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f}));

    // A maximum with a fraction is rounded up to whole hearts, so 2.5 needs three.
    m_Health->SetMaxHealth(2.5f);
    ASSERT_EQ(m_Presenter->get_hudHearts()->size(), 3u);
    // The same three objects as in the first build show that the row was cut from the right and
    // not made anew.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ((*m_Presenter->get_hudHearts())[i], before[i]);
    // The presenter's list is short at once, but the grid's children are counted only after a
    // frame, when the removed objects have left it.
    RunFrame();
    EXPECT_EQ(m_View->m_heartGrid->get_transform()->get_childCount(), 3);
}

// The hero's movement machine: "idle", and "celebrate" entered from anywhere by its event.
StateWorks::StateKit::StateKitFSM* CelebrationMachine(SE::GameObject* object)
{
    using namespace StateWorks::StateKit;
    auto* machine = ScriptNew<Fsm>();
    machine->name = Framework::Text("movement");
    const char* names[] = {"idle", "celebrate"};
    machine->states = ScriptNewArray<FsmState*>(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        auto* state = ScriptNew<FsmState>(machine);
        state->name = Framework::Text(names[i]);
        // Neither state has transitions of its own, so the global transition below is the route
        // from "idle" to "celebrate".
        state->transitions = ScriptNewArray<FsmTransition*>(0);
        (*machine->states)[i] = state;
    }
    auto* celebrate = ScriptNew<FsmEvent>();
    celebrate->name = Framework::Text("celebrate");
    auto* transition = ScriptNew<FsmTransition>();
    transition->fsmEvent = celebrate;
    // The target is given by name, so it must match one of the names above, as must the start
    // state.
    transition->toState = Framework::Text("celebrate");
    machine->globalTransitions = ScriptNewArray<FsmTransition*>(1);
    (*machine->globalTransitions)[0] = transition;
    auto* events = ScriptNew<KitList<FsmEvent*>>();
    // The machine lists a second event built from the first, not the object that the transition
    // holds.
    events->Add(ScriptNew<FsmEvent>(celebrate));
    machine->events = KitListToArray(events);
    machine->startState = Framework::Text("idle");
    auto* component = object->AddComponent<StateKitFSM>();
    component->fsm = machine;
    return component;
}

TEST_F(LifeHeartsTest, EachMaximumRaisedWhilePausedWaitsForThePauseToEnd)
{
    // Inactive while the machine is given, so the component wakes with it.
    SE::GameObject* movement = Object("Movement");
    movement->SetActive(false);
    StateWorks::StateKit::StateKitFSM* machine = CelebrationMachine(movement);
    auto* controller = movement->AddComponent<TobbinMovementController>();
    movement->SetActive(true);
    controller->set_movementFsm(machine);
    Tobbin::m_instance->m_tobbinMovementController = controller;
    GameplayManager* manager = MakeManager();
    RunFrame();
    GoWithHero();
    // The pause begins after the four hearts are built, so only the growth to five is held back.
    manager->set_pauseData(ScriptNew<PauseEvent>(true, false));
    ConsoleCapture console;
    m_Health->SetMaxHealth(5.0f);
    // The logged line shows the two sides apart: the model already has the maximum of 5 while the
    // row still has 4 hearts.
    EXPECT_NE(console.Text().find(" Model.maxHealth: 5, hudHearts.Count: 4, hudHearts of: Hearts\n"),
              std::string::npos)
        << console.Text();
    // Health also changes during the pause, so the row has to show 3.0 afterwards, not the 2.5 it
    // had when the maximum rose.
    m_Health->set_currentHealth(3.0f);
    RunFrames(3);
    EXPECT_EQ(m_Presenter->get_hudHearts()->size(), 4u);

    manager->set_pauseData(ScriptNew<PauseEvent>(false, false));
    RunFrame();
    ASSERT_EQ(m_Presenter->get_hudHearts()->size(), 5u);
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 1.0f, 1.0f, 0.0f, 0.0f})) << "the new heart shows the health too";
    // The delayed heart has the same pop-in tween as one added while the game runs.
    EXPECT_NE(m_Presenter->get_hudHearts()->back()->GetComponent<TweenScale>(), nullptr);
    EXPECT_EQ(Framework::Utf8(machine->get_ActiveStateName()), "celebrate") << "the hero celebrates the new heart";
}

TEST_F(LifeHeartsTest, FadesRunOnTheFrameTimeAndARevertStartsFromTheAlphaShown)
{
    GoWithHero();
    m_Presenter->Hide(true);
    // The flag tells what was last asked for, not what is seen: it is already true before a frame
    // of the fade has run.
    EXPECT_TRUE(m_Presenter->get_isHidden());
    // Five frames stop inside the fade and eleven complete it, so these counts depend on the
    // fade's length and the step of a test frame.
    RunFrames(5);
    const float halfWay = m_Presenter->GetAlpha();
    EXPECT_GT(halfWay, 0.0f);
    EXPECT_LT(halfWay, 1.0f);
    // At 2.5 health only the third heart has its half sprite active, so this also checks that
    // inactive sprites take the row's alpha.
    for (LifeHeart* heart : *m_Presenter->get_hudHearts())
        EXPECT_FLOAT_EQ(heart->m_halfHeartSprite->get_alpha(), halfWay);

    m_Presenter->Hide(false);
    EXPECT_FALSE(m_Presenter->get_isHidden());
    RunFrame();
    // Had the fade out gone on for this frame, the alpha would now be below halfWay.
    EXPECT_GT(m_Presenter->GetAlpha(), halfWay) << "the fade in did not wait for the fade out to end";
    RunFrames(10);
    EXPECT_FLOAT_EQ(m_Presenter->GetAlpha(), 1.0f);

    m_Presenter->Hide(true);
    RunFrames(11);
    EXPECT_FLOAT_EQ(m_Presenter->GetAlpha(), 0.0f);
}

TEST_F(LifeHeartsTest, BindingTwiceAndASecondGoOnlyWarn)
{
    // This model needs no hero: a count of 3 gives three hearts, all full.
    auto* model = ScriptNew<MapHudLifeModel>(3);
    m_Presenter->GoWith(model);
    EXPECT_EQ(m_Presenter->get_hudHearts()->size(), 3u);
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(model->get_alwaysDisplay());

    ConsoleCapture console;
    m_Presenter->DoBind();
    EXPECT_NE(console.Text().find("} LifePresenter is not binding because it is already bound."), std::string::npos);
    // The refused second bind must add no listener, or each health change would reach the row
    // twice.
    EXPECT_EQ(model->HealthChangedEvent.size(), 1u);
    m_Presenter->Go();
    EXPECT_NE(console.Text().find(" Why are we attempting to make a new hudHearts when one already exists?"),
              std::string::npos);
    EXPECT_EQ(m_Presenter->get_hudHearts()->size(), 3u);
    // One call ends the single binding, since the refused bind did not count. The next call finds
    // nothing bound and warns.
    m_Presenter->DoUnbind();
    m_Presenter->DoUnbind();
    EXPECT_NE(console.Text().find("} LifePresenter is attempting to unbind even though it is not bound."),
              std::string::npos);
}

// A damaged save's heart-piece count, or a maximum with no end, would have the row make hearts
// without end: it shows at most a hundred and says so.
TEST_F(LifeHeartsTest, ARowShowsAtMostAHundredHeartsWhateverTheMaximum)
{
    ConsoleCapture console;
    // The count still fits a 32-bit integer, whose top is 2147483647. The message prints it in
    // scientific form, as 2E+09.
    m_Presenter->GoWith(ScriptNew<MapHudLifeModel>(2000000000));
    EXPECT_EQ(m_Presenter->get_hudHearts()->size(), 100u);
    EXPECT_NE(console.Text().find("The life row shows 100 hearts of a maximum of 2E+09: it holds no more."),
              std::string::npos)
        << console.Text();
}

// The HUD and the file buttons hand their row a new model each time they show: the row built by the
// first one follows the next model quietly, bound to it alone.
TEST_F(LifeHeartsTest, ANewModelAfterTheFirstReusesTheRowWithoutASecondGo)
{
    ConsoleCapture console;
    auto* first = ScriptNew<MapHudLifeModel>(3);
    m_Presenter->GoWithLife(first);
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    auto* second = ScriptNew<MapHudLifeModel>(2);
    m_Presenter->GoWithLife(second);
    EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(second->HealthChangedEvent.size(), 1u);
    // These two searches cover the warnings for a second Go, for binding twice and for unbinding
    // when not bound.
    EXPECT_EQ(console.Text().find("Why are we attempting"), std::string::npos) << console.Text();
    EXPECT_EQ(console.Text().find("LifePresenter is"), std::string::npos) << console.Text();
}

// A row with a room of its own is drawn smaller once its last heart would stand past it, and full
// size again when the hearts fit; the hearts keep their cells, the grid alone is scaled.
TEST_F(LifeHeartsTest, ARowWiderThanItsRoomIsScaledDownToFitAndBackWhenItFits)
{
    // Cell width and room are set before the row is built, because the first case has the maximum
    // of 4 already and checks that first layout.
    m_View->m_heartGrid->cellWidth = 20.0f;
    m_View->m_maxRowWidth = 60.0f;
    GoWithHero();
    SE::Transform* grid = m_View->m_heartGrid->get_transform();
    struct Case
    {
        float maxHealth;
        float scale;
    };
    // The room is measured to the last heart's centre. With cells of 20, four hearts end at 3 * 20
    // = 60 and just fit; nine end at 160, giving 60 / 160 = 0.375; eleven end at 200, giving 0.3.
    // Three follow eleven to show the scale returning to 1.
    for (const Case& c : {Case{4.0f, 1.0f}, Case{9.0f, 0.375f}, Case{11.0f, 0.3f}, Case{3.0f, 1.0f}})
    {
        m_Health->SetMaxHealth(c.maxHealth);
        ASSERT_EQ(m_Presenter->get_hudHearts()->size(), static_cast<size_t>(c.maxHealth));
        EXPECT_FLOAT_EQ(grid->get_localScale().x, c.scale) << c.maxHealth;
        EXPECT_FLOAT_EQ(grid->get_localScale().y, c.scale) << c.maxHealth;
        // The local position is not affected by the grid's own scale, so it is multiplied by that
        // scale before being held against the room. The extra 0.0001 allows for float rounding.
        const float lastCentre = m_Presenter->get_hudHearts()->back()->get_transform()->get_localPosition().x;
        EXPECT_LE(lastCentre * grid->get_localScale().x, 60.0001f) << c.maxHealth;
    }
    // Zero means no limit. Going from three hearts to nine makes the row lay itself out again, and
    // nine were scaled to 0.375 while the room was 60.
    m_View->m_maxRowWidth = 0.0f;
    m_Health->SetMaxHealth(9.0f);
    EXPECT_FLOAT_EQ(grid->get_localScale().x, 1.0f) << "no room given: the row keeps its size";
}
}
