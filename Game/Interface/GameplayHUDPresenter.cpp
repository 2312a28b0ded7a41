/*
 * Runs the gameplay HUD across scene changes: it shows hearts, coins and the villager counter
 * during play and hides them elsewhere. Start subscribes to the event bus; a change to the
 * gameplay place starts a routine that waits for the hero, builds a new model and goes with it. Go
 * then binds the displays, restores what earlier screens hid and listens for cinematics.
 * Cinematics, the level's end, item screens and scene loads each hide parts of the HUD in their
 * own way, and Go has to undo all of them.
 */
#include "Game/Interface/GameplayHUDPresenter.h"

#include <string>

#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/App/PlaceChangedEvent.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Input/VirtualGamepad.h"
#include "Game/Interface/CurrencyHudPresenter.h"
#include "Game/Interface/HudFades.h"
#include "Game/Interface/LifePresenter.h"
#include "Game/Interface/VillagerCounter.h"
#include "Game/Loot/ILootChestTarget.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/World/GameplayScenePresenter.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
int32_t HudGameplaySceneIndex()
{
    return SpeckPlaces::get_GAMEPLAY()->sceneIx;
}

// The casts in these handlers rely on the registrations in Start, which pair each function with
// its own event type and with this presenter as target.
void HudPlaceChangedHeard(ScriptObject* target, ScriptObject* record)
{
    static_cast<GameplayHUDPresenter*>(target)->OnPlaceChanged(static_cast<PlaceChangedEvent*>(record));
}

void HudLevelEndHeard(ScriptObject* target, ScriptObject*)
{
    static_cast<GameplayHUDPresenter*>(target)->OnLevelEndReached();
}

void HudGuiEventHeard(ScriptObject* target, ScriptObject* record)
{
    static_cast<GameplayHUDPresenter*>(target)->OnGuiEvent(static_cast<GuiEvent*>(record));
}

void HudShowingCinematicHeard(const CvCallback& callback, bool show)
{
    static_cast<GameplayHUDPresenter*>(callback.target)->ShowBlackBars(show);
}

// Yields while no hero is alive, then builds the model and finishes. Binding earlier would lose
// the health callbacks, which the model drops without a hero. Each entry into gameplay gets a new
// model, so its inventory and level statistics are looked up afresh.
bool HudWaitForHeroStep(FrameworkRoutine& routine)
{
    if (!Framework::IsAlive(Tobbin::get_instance()))
        return routine.Yield(0, nullptr);
    auto& self = *static_cast<GameplayHUDPresenter*>(routine.self);
    auto* model = ScriptNew<GameplayHUDModel>();
    self.set_Model(model);
    self.GoWith(model);
    return false;
}

// The item screens stand on plates wider and taller than the pause menu's, with the player's
// pixels of their own: at some shapes the HUD's rows would cross the plate or lie over its count.
bool IsItemScreen(const std::string& name)
{
    return name == GuiEvent::Names::InventoryMenu || GuiEvent::Names::IsShop(name);
}

void HudTellGamepadCinematic(bool shown)
{
    if (Framework::IsAlive(VirtualGamepad::instance))
        VirtualGamepad::instance->OnCinematicShown(shown);
}
}

// A presenter that starts in the gameplay scene itself returns here, without hiding anything or
// subscribing to the bus.
void GameplayHUDPresenter::Start()
{
    if (SE::Application::get_loadedLevel() == HudGameplaySceneIndex())
        return;
    HideDisplays();
    EventBus* bus = EventBus::get_instance();
    bus->AddListener<PlaceChangedEvent>(EventBusHandler::Make(&HudPlaceChangedHeard, this));
    bus->AddListener<LevelEndReachedEvent>(EventBusHandler::Make(&HudLevelEndHeard, this));
    bus->AddListener<GuiEvent>(EventBusHandler::Make(&HudGuiEventHeard, this));
}

// Names the same function and target pairs as Start; a listener added there needs its counterpart
// here, or the bus would keep calling a destroyed presenter.
void GameplayHUDPresenter::OnDestroy()
{
    MBGenericViewComponentPresenter::OnDestroy();
    EventBus* bus = EventBus::get_instance();
    bus->RemoveListener<PlaceChangedEvent>(EventBusHandler::Make(&HudPlaceChangedHeard, this));
    bus->RemoveListener<LevelEndReachedEvent>(EventBusHandler::Make(&HudLevelEndHeard, this));
    bus->RemoveListener<GuiEvent>(EventBusHandler::Make(&HudGuiEventHeard, this));
    // The scene presenter may already be gone at this point, so it is tested here, whereas Go
    // requires it.
    if (GameplayScenePresenter* scene = GameplayScenePresenter::get_instance(); Framework::IsAlive(scene))
        scene->remove_ShowingCinematic(CvCallback::Make(&HudShowingCinematicHeard, this));
}

void GameplayHUDPresenter::OnPlaceChanged(PlaceChangedEvent* placeChangedEvent)
{
    if (placeChangedEvent->get_place() == SpeckPlaces::get_GAMEPLAY())
    {
        StartCoroutine(WaitThenInit().Get());
        return;
    }
    HideDisplays();
    SetBarsVisible(false);
}

HudRoutine GameplayHUDPresenter::WaitThenInit()
{
    return {FrameworkRoutine::Make(&HudWaitForHeroStep, this)};
}

// Runs on each entry into gameplay, not just the first, so it must work on displays that are still
// bound or hidden from the last time. The view and the model must be set beforehand.
void GameplayHUDPresenter::Go()
{
    GameplayHUDView* view = Framework::Required(TypedView());
    GameplayHUDModel* model = Framework::Required(TypedModel());
    LifePresenter* life = Framework::Required(view->get_lifePresenter());
    CurrencyHudPresenter* coins = Framework::Required(view->get_currencyPresenter());
    life->GoWithLife(model);
    // Lets go of the binding from an earlier round before the new model is given.
    static_cast<Presenter*>(coins)->Unbind();
    coins->GoWith(model);
    life->Hide(false);
    coins->Hide(false);

    VillagerCounter* villagers = Framework::Required(m_villagers);
    villagers->Init();
    // Unbinding first keeps a repeated entry from binding the counter twice.
    villagers->Unbind();
    villagers->Bind();
    villagers->UpdateVillagerAnimators();
    if (Framework::IsAlive(villagers->get_gameObject()))
        villagers->Hide(!model->get_showVillagers());

    if (Framework::IsAlive(m_mobilePauseButton) && Framework::IsAlive(m_mobilePauseButtonSprite))
    {
        // Undoes OnLevelEndReached, which switches the sprite's object off and makes it
        // transparent, and ShowBlackBars, which disables touch.
        m_mobilePauseButtonSprite->get_gameObject()->SetActive(true);
        m_mobilePauseButtonSprite->set_alpha(1.0f);
        SetPauseButtonTouchable(true);
    }
    // Resets what a cinematic or an item screen left behind if play ended before it closed.
    HudTellGamepadCinematic(false);
    SetHudAlpha(1.0f);

    // Taken off first, so the handler is on once however often the HUD goes.
    GameplayScenePresenter* scene = Framework::Required(GameplayScenePresenter::get_instance());
    scene->remove_ShowingCinematic(CvCallback::Make(&HudShowingCinematicHeard, this));
    scene->add_ShowingCinematic(CvCallback::Make(&HudShowingCinematicHeard, this));
}

SE::Camera* GameplayHUDPresenter::get_hudCamera()
{
    return get_gameObject()->GetComponent<SE::Camera>();
}

SE::Transform* GameplayHUDPresenter::get_lootChestTarget()
{
    GameplayHUDView* view = TypedView();
    return Framework::IsAlive(view) ? view->get_lootChestTarget() : nullptr;
}

// Without a bar manager nothing happens, and the displays stay as they are. Calls are expected to
// alternate between true and false, because each true overwrites the remembered states with the
// current ones.
void GameplayHUDPresenter::ShowBlackBars(bool show)
{
    if (!Framework::IsAlive(m_blackBarManager))
        return;
    m_blackBarManager->set_barsVisible(show);
    GameplayHUDView* view = Framework::Required(TypedView());
    LifePresenter* life = Framework::Required(view->get_lifePresenter());
    CurrencyHudPresenter* coins = Framework::Required(view->get_currencyPresenter());
    VillagerCounter* villagers = Framework::Required(m_villagers);
    if (show)
    {
        // Must be read before HideDisplays, after which all three would read as hidden. In a town
        // the villager counter is already hidden, so false is remembered for it and it stays
        // hidden when the bars go.
        m_heartsShown = !life->get_isHidden();
        m_villagersShown = !villagers->get_isHidden();
        m_pixelsShown = !coins->get_isHidden();
        HideDisplays();
        SetPauseButtonAlpha(0.0f);
        SetPauseButtonTouchable(false);
        HudTellGamepadCinematic(true);
        return;
    }
    life->Hide(!m_heartsShown);
    villagers->Hide(!m_villagersShown);
    coins->Hide(!m_pixelsShown);
    SetPauseButtonAlpha(1.0f);
    SetPauseButtonTouchable(true);
    HudTellGamepadCinematic(false);
}

void GameplayHUDPresenter::OnLevelEndReached()
{
    HideDisplays();
    SetBarsVisible(false);
    SetPauseButtonAlpha(0.0f);
    // Switches the sprite's object off as well as fading it, so setting the alpha alone does not
    // bring the button back; Go activates it again.
    if (Framework::IsAlive(m_mobilePauseButtonSprite))
        m_mobilePauseButtonSprite->get_gameObject()->SetActive(false);
}

// Loading the gameplay scene is left alone, since the place change and the wait for the hero take
// care of showing the HUD.
void GameplayHUDPresenter::OnLevelWasLoaded(int32_t level)
{
    if (level == HudGameplaySceneIndex())
        return;
    HideDisplays();
    SetBarsVisible(false);
    SetPauseButtonAlpha(0.0f);
}

void GameplayHUDPresenter::OnGuiEvent(GuiEvent* guiEvent)
{
    const std::string name = Framework::Utf8(guiEvent->get_name());
    // Every command other than OPEN brings the HUD back. Opening a shop fades both the HUD and the
    // pause button to 0; opening the inventory menu fades only the HUD.
    const float alpha = guiEvent->get_command() != GuiEvent::Command::OPEN ? 1.0f : 0.0f;
    if (IsItemScreen(name))
        SetHudAlpha(alpha);
    if (GuiEvent::Names::IsShop(name))
        SetPauseButtonAlpha(alpha);
}

// Binding only keeps the flag here, as the real subscriptions are made in Go. A second bind warns
// and changes nothing.
void GameplayHUDPresenter::DoBind()
{
    if (m_bound)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "GameplayHUDPresenter is trying to bind even though it has already m_bound.");
        return;
    }
    m_bound = true;
}

// Warns when nothing was bound, but clears the flag either way.
void GameplayHUDPresenter::DoUnbind()
{
    if (!m_bound)
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "GameplayHUDPresenter is trying to unbind even though it is not m_bound.");
    m_bound = false;
}

// The view, its two presenters and the villager counter are all required, so they must be set by
// the time Start runs.
void GameplayHUDPresenter::HideDisplays()
{
    GameplayHUDView* view = Framework::Required(TypedView());
    Framework::Required(view->get_lifePresenter())->Hide(true);
    Framework::Required(m_villagers)->Hide(true);
    Framework::Required(view->get_currencyPresenter())->Hide(true);
}

void GameplayHUDPresenter::SetBarsVisible(bool visible)
{
    if (Framework::IsAlive(m_blackBarManager))
        m_blackBarManager->set_barsVisible(visible);
}

// Fades the panel found from this object up through its parents, leaving each display's own hidden
// state untouched. A display hidden before an item screen opened is therefore still hidden after
// it closes.
void GameplayHUDPresenter::SetHudAlpha(float alpha)
{
    if (UIPanel* panel = RIRITools::FindInParents<UIPanel>(get_gameObject()); Framework::IsAlive(panel))
        panel->set_alpha(alpha);
}

void GameplayHUDPresenter::SetPauseButtonAlpha(float alpha)
{
    if (Framework::IsAlive(m_mobilePauseButtonSprite))
        m_mobilePauseButtonSprite->set_alpha(alpha);
}

// Alpha changes only how the button looks, so touch is switched separately through its collider.
// If the button's collider is not of the expected type, nothing changes.
void GameplayHUDPresenter::SetPauseButtonTouchable(bool touchable)
{
    if (!Framework::IsAlive(m_mobilePauseButton))
        return;
    if (auto* collider = ScriptCastTo<SE::Collider>(m_mobilePauseButton->get_collider()); Framework::IsAlive(collider))
        collider->set_enabled(touchable);
}
}

SCRIPT_MEMBERS(Corvane::Speck::GameplayHUDPresenter)
{
    builder.Interface<Corvane::Speck::ILootChestTarget>();
    SCRIPT_FIELD(m_villagers);
    SCRIPT_FIELD(m_blackBarManager);
    SCRIPT_FIELD(m_mobilePauseButtonSprite);
    SCRIPT_FIELD(m_mobilePauseButton);
    // The remembered display states and the bound flag belong to the running session, so they are
    // not serialized, unlike the scene references above.
    SCRIPT_FIELD(m_heartsShown).NotSerialized();
    SCRIPT_FIELD(m_villagersShown).NotSerialized();
    SCRIPT_FIELD(m_pixelsShown).NotSerialized();
    SCRIPT_FIELD(m_bound).NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnLevelWasLoaded);
    SCRIPT_METHOD(WaitThenInit);
    SCRIPT_METHOD(ShowBlackBars);
}
