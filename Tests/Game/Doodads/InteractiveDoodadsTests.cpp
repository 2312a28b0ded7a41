// Interactive doodads: the hero's current interactable is the doodad updated last with the hero
// in its box; a use spends a non-repeatable doodad and does nothing while paused; a sign shows and
// hides its panel; the button icon never shows mirrored.
#include <string>

#include "Game/Doodads/CheatDoodad.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/GateGuard.h"
#include "Game/Doodads/InteractiveAnimationDoodad.h"
#include "Game/Doodads/InteractiveDoodad.h"
#include "Game/Doodads/SignPost.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace interactive_doodads_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Notes what the base asked of it.
class Lamp : public InteractiveDoodad
{
    SCRIPT_CLASS(Lamp, InteractiveDoodad, kGameAssemblyName, "InteractiveDoodadsTests", "Lamp")
public:
    // Interact decides whether a use is allowed before this is called, so the count holds accepted
    // uses, not attempts.
    void OnInteract() override { ++uses; }
    void InRange() override
    {
        // The base version still runs, so the flag is added to the real behaviour instead of
        // replacing it.
        InteractiveDoodad::InRange();
        inRange = true;
    }
    void Idle() override
    {
        InteractiveDoodad::Idle();
        inRange = false;
    }

    int32_t uses = 0;
    bool inRange = false;
};

class StandingArt : public CvAnim
{
    SCRIPT_CLASS(StandingArt, CvAnim, kGameAssemblyName, "InteractiveDoodadsTests", "StandingArt")
public:
    // Does nothing because get_anim has no animation to offer; the tests need this art only as an
    // object to be placed.
    void SetNormalizedTime(ScriptString*, float) override {}

protected:
    Anim* get_anim() override { return nullptr; }
};

class InteractiveDoodadsTest : public hero_fixture::HeroTest
{
protected:
    // Places a doodad of the given type with its trigger box added first, so the box is already
    // there when the doodad component arrives. The caller still has to call OnInit.
    template <class T>
    T* MakeAt(const char* name, Vector3 at)
    {
        GameObject* object = Object(name);
        object->get_transform()->set_position(at);
        object->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        return object->AddComponent<T>();
    }
};

TEST_F(InteractiveDoodadsTest, TheLastDoodadInRangeIsUsedAndANonRepeatableOneOnlyOnce)
{
    StartClock();
    Tobbin* hero = MakeHero();
    Lamp* first = MakeAt<Lamp>("First", Vector3(0.2f, 0.0f, 0.0f));
    Lamp* second = MakeAt<Lamp>("Second", Vector3(-0.2f, 0.0f, 0.0f));
    Lamp* far = MakeAt<Lamp>("Far", Vector3(5.0f, 0.0f, 0.0f));
    // Updates are called by hand and no frames run, so the order is exactly first, second, far.
    // Second takes over from first, and far, updated last but out of reach, leaves second in
    // place.
    for (Lamp* lamp : {first, second, far})
    {
        lamp->OnInit(nullptr);
        lamp->DoUpdate();
    }
    EXPECT_TRUE(first->inRange);
    EXPECT_FALSE(far->inRange);
    ASSERT_EQ(hero->get_canInteract(), second) << "the one updated later";
    // A doodad that lost its place must not clear the one that replaced it: first asks to be
    // removed while second is current, and second stays.
    hero->SetCanInteract(first, false);
    EXPECT_EQ(hero->get_canInteract(), second) << "only that doodad clears itself";

    Pause(true);
    // A paused use is refused without spending the doodad, which is why the same one can still be
    // used after the pause.
    hero->get_canInteract()->Interact();
    EXPECT_EQ(second->uses, 0) << "nothing while paused";
    Pause(false);

    ConsoleCapture console;
    hero->get_canInteract()->Interact();
    // The first use has already cleared the hero's current interactable, so the repeat goes to the
    // doodad directly. It is spent, and the count stays at 1.
    second->Interact();
    EXPECT_EQ(second->uses, 1);
    EXPECT_NE(console.Text().find(" Unable to play interact animation clip interact on null"), std::string::npos);
    EXPECT_EQ(hero->get_canInteract(), nullptr);
    // The hero has not moved, so without the spent state this update would put the doodad back in
    // range and make it current again.
    second->DoUpdate();
    EXPECT_FALSE(second->inRange) << "spent: the icon off";
    EXPECT_EQ(hero->get_canInteract(), nullptr);

    // A repeatable one stays usable.
    first->m_repeatable = true;
    // Using second left the hero with no interactable, and an update is what makes first current
    // again.
    first->DoUpdate();
    first->Interact();
    first->Interact();
    EXPECT_EQ(first->uses, 2);
    EXPECT_EQ(hero->get_canInteract(), first);
}

// What a use needs but cannot find is logged; the use itself still happens and spends the doodad.
TEST_F(InteractiveDoodadsTest, AUseWithoutItsSoundsOrMachineIsLoggedAndStillHappens)
{
    StartClock();
    Tobbin* hero = MakeHero();
    // The missing-sound message below depends on this, so a sound object left over from elsewhere
    // fails here, with a clear reason.
    ASSERT_EQ(AudioSingleton::get_instance(), nullptr) << "no shared sounds in this scene";
    auto* cheat = MakeAt<CheatDoodad>("Cheat", Vector3(0.0f, 0.0f, 0.0f));
    cheat->OnInit(nullptr);
    cheat->DoUpdate();
    ASSERT_EQ(hero->get_canInteract(), cheat);
    ConsoleCapture console;
    cheat->Interact();
    // The ability is granted although the sound could not be played, so the missing sound does not
    // cut the use short.
    EXPECT_TRUE(hero->get_stats()->HasAbility("evolve"));
    EXPECT_EQ(hero->get_canInteract(), nullptr) << "spent";
    EXPECT_NE(console.Text().find("} CheatDoodad Cheat has no shared sounds to play TreasureOpen."), std::string::npos)
        << console.Text();

    // An animated doodad placed without a StateKitParameter has nobody to tell.
    auto* animated = MakeAt<InteractiveAnimationDoodad>("Animated", Vector3(0.0f, 0.0f, 0.0f));
    // The cheat doodad is spent and no longer competes for the hero, so this one can become
    // current. It is never set repeatable here; initialising does that, as the last check shows.
    animated->OnInit(nullptr);
    animated->DoUpdate();
    animated->Interact();
    EXPECT_NE(console.Text().find("} InteractiveAnimationDoodad Animated has no state machine to send interact to."),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(hero->get_canInteract(), animated) << "repeatable: still current";
}

TEST_F(InteractiveDoodadsTest, ASignShowsAndHidesItsPanelAndHidesWhenTheHeroWalksAway)
{
    StartClock();
    Tobbin* hero = MakeHero();
    // The sign tells the hero's leaving from others' by the collider it is handed, so he needs one
    // of his own.
    auto* heroCollider = hero->get_gameObject()->AddComponent<RevazErevav::BoxCollider>();
    auto* sign = MakeAt<Gameplay::Doodads::SignPost>("Sign", Vector3(0.0f, 0.0f, 0.0f));
    GameObject* panel = Object("Panel");
    GameObject* placement = Object("Placement");
    placement->AddComponent<GameObjectPrefabParameter>()->m_prefab = panel;
    // Set before OnInit, which makes the panel's instance and hangs it under this transform.
    sign->m_contentPlacement = Object("Board")->get_transform();
    sign->m_repeatable = true;
    sign->OnInit(placement->GetComponents<DoodadParameters>());
    ASSERT_NE(sign->contentInstance, nullptr);
    EXPECT_EQ(sign->contentInstance->get_transform()->get_parent(), sign->m_contentPlacement);
    EXPECT_FALSE(sign->isShowing);

    ConsoleCapture console;
    // Each use switches the panel: the first shows it, the second hides it and the third shows it
    // again, so that leaving has something to hide. No sound is assigned, which is logged and does
    // not stop the panel.
    sign->Interact();
    EXPECT_TRUE(sign->isShowing);
    EXPECT_NE(console.Text().find("} SignPost do not have a sound effect assigned."), std::string::npos);
    sign->Interact();
    EXPECT_FALSE(sign->isShowing);
    sign->Interact();
    // The sign's own collider stands in for something other than the hero leaving the box.
    sign->OnTriggerExit(sign->get_gameObject()->GetComponent<RevazErevav::Collider>());
    EXPECT_TRUE(sign->isShowing) << "only the hero's leaving counts";
    sign->OnTriggerExit(heroCollider);
    EXPECT_FALSE(sign->isShowing);
}

TEST_F(InteractiveDoodadsTest, TheButtonIconIsNeverShownMirrored)
{
    GameObject* iconPrefab = Object("Icon");
    auto* animator = iconPrefab->AddComponent<RevazErevav::Animator>();
    for (float parentScale : {1.0f, -1.0f})
    {
        // Each round has its own lamp and icon parent, so the child count below covers one lamp
        // only.
        auto* lamp = MakeAt<Lamp>("Lamp", Vector3(0.0f, 0.0f, 0.0f));
        lamp->m_buttonIconPrefab = animator;
        lamp->m_buttonIconParent = Object("IconParent")->get_transform();
        lamp->m_buttonIconParent->set_localScale(Vector3(parentScale, 1.0f, 1.0f));
        lamp->OnInit(nullptr);
        // Repeated on purpose: a second initialisation must not add a second icon.
        lamp->OnInit(nullptr);
        ASSERT_NE(lamp->buttonAnimator, nullptr);
        EXPECT_EQ(lamp->m_buttonIconParent->get_childCount(), 1) << "one icon however often initialised";
        // World scale is the product of parent and local scale. Under a parent of -1 the icon
        // needs a local x of -1, as -1 times -1 gives 1.
        EXPECT_EQ(lamp->buttonAnimator->get_transform()->get_lossyScale().x, 1.0f) << "parent " << parentScale;
    }
}

TEST_F(InteractiveDoodadsTest, AnimatedDoodadsHangTheirArtOnThePlacementsLayerOnce)
{
    auto* artPrefab = Object("ArtPrefab")->AddComponent<StandingArt>();
    GameObject* placement = Object("Placement");
    // The layer is set on the placement and not on the art prefab, so finding it on the instance
    // shows that it was carried over.
    placement->set_layer(TobbinLayers::_doodadsTrigger);
    auto* art = placement->AddComponent<AnimPrefabParameter>();
    art->m_animPrefab = artPrefab;
    art->m_animParent = Object("ArtParent")->get_transform();
    auto* doodad = MakeAt<InteractiveAnimationDoodad>("Animated", Vector3(0.0f, 0.0f, 0.0f));
    doodad->get_transform()->SetParent(placement->get_transform(), false);
    doodad->OnInit(placement->GetComponents<DoodadParameters>());
    EXPECT_TRUE(doodad->get_repeatable());
    ASSERT_NE(doodad->villagerAnim, nullptr);
    EXPECT_EQ(doodad->villagerAnim->get_transform()->get_parent(), art->m_animParent);
    EXPECT_EQ(doodad->villagerAnim->get_gameObject()->get_layer(), TobbinLayers::_doodadsTrigger);
    ConsoleCapture console;
    // The second initialisation logs an error and keeps the present art, so the parent still has
    // one child.
    doodad->OnInit(placement->GetComponents<DoodadParameters>());
    EXPECT_NE(console.Text().find("} Error instantiating LostVillager animation."), std::string::npos);
    EXPECT_EQ(art->m_animParent->get_childCount(), 1);

    // The gate guard's art under its scale parent.
    GameObject* guardObject = Object("GateGuard");
    // The guard makes its art on waking, without OnInit, so the object stays inactive until the
    // prefab and scale parent are set.
    guardObject->SetActive(false);
    auto* guard = guardObject->AddComponent<GateGuard>();
    guard->m_gateGuardAnimPrefab = artPrefab;
    guard->m_artScaleParent = Object("ScaleParent")->get_transform();
    guardObject->SetActive(true);
    ASSERT_NE(guard->m_animations, nullptr);
    EXPECT_EQ(guard->m_animations->get_transform()->get_parent(), guard->m_artScaleParent);

    // A guard without its art is warned about instead of stopping its wake with an exception.
    GameObject* bareGuard = Object("BareGuard");
    // Woken the same way but with neither field set; the capture started above is still running
    // and receives its warning.
    bareGuard->SetActive(false);
    auto* bare = bareGuard->AddComponent<GateGuard>();
    bareGuard->SetActive(true);
    EXPECT_EQ(bare->m_animations, nullptr);
    EXPECT_NE(console.Text().find("} GateGuard BareGuard has no art to show."), std::string::npos) << console.Text();
}
}

SCRIPT_MEMBERS(interactive_doodads_tests::StandingArt)
{
}

SCRIPT_MEMBERS(interactive_doodads_tests::Lamp)
{
}
