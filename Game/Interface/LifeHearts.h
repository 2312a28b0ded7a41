// The life display: a row of hearts, one per unit of the model's maximum health, each full, half
// or empty. LifePresenter follows the model's health changes, grows the row (new hearts pop in
// with a bounce and a sound once the row is built) or shrinks it from the right, marks low health
// on the first heart's animator ("lowHealth") and fades the row in and out by the coroutines
// "ShowSequence" and "HideSequence", started and stopped by name. A maximum that grows while the
// game is paused is applied by a delayed update after the pause. The models: LifeModel over the
// hero's health, MapHudLifeModel and MapLifeModel always full.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/MBView.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Interface/HudContracts.h"
#include "Game/Interface/HudFades.h"
#include "Game/Presentation/CvSprite.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class LifeHeart : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LifeHeart, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LifeHeart")
public:
    void Awake() { set_pctFilled(0.0f); }
    float get_pctFilled() const { return m_pctFilled; }
    // Shows the picture of exactly 1, 0.5 or 0; any other value hides all three.
    void set_pctFilled(float value);
    float get_alpha() const { return m_alpha; }
    void set_alpha(float value);

    CvSprite* m_filledHeartSprite = nullptr;
    CvSprite* m_emptyHeartSprite = nullptr;
    CvSprite* m_halfHeartSprite = nullptr;
    float m_alpha = 1.0f;
    float m_pctFilled = 0.0f;
};

class LifeView : public MBView
{
    SCRIPT_CLASS(LifeView, MBView, kGameAssemblyName, "Corvane.Speck", "LifeView")
public:
    LifeHeart* get_hudHeartPrefab() const { return m_hudHeartPrefab; }
    UIGrid* get_heartGrid() const { return m_heartGrid; }

    LifeHeart* m_hudHeartPrefab = nullptr;
    UIGrid* m_heartGrid = nullptr;
};

class LifePresenter : public PresenterTypes<MBGenericViewComponentPresenter, ILifeModel, LifeView>
{
    SCRIPT_CLASS(LifePresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck", "LifePresenter")
public:
    void Go() override;
    // Shows the life of `model` (taken when it is an ILifeModel): the first time through the
    // framework's GoWith, which builds the row; later the row already built is bound to the new
    // model and shows it, without a second Go (which would warn).
    void GoWithLife(ScriptObject* model);
    void DoBind() override;
    void DoUnbind() override;
    void Hide(bool hide) override;
    void HandleHealthChangedEvent(float health, float maxHealth);
    void UpdateMaxHearts();
    void Show();
    void Hide();
    HudRoutine ShowSequence();
    HudRoutine HideSequence();
    HudRoutine DelayedHeartUpdate();
    float GetAlpha();
    void SetAlpha(float alpha);

    // The row, left to right; none before the first Go.
    ScriptVector<LifeHeart*>* get_hudHearts() { return m_hudHeartsMade ? &m_hudHearts : nullptr; }
    float get_displayedHealth() const { return displayedHealth; }
    void set_displayedHealth(float value) { displayedHealth = value; }
    bool get_isHidden() const { return isHidden; }

    RevazErevav::AudioClip* m_newHeartSfx = nullptr;
    bool m_tweenHearts = false;
    ScriptVector<LifeHeart*> m_hudHearts;
    bool m_hudHeartsMade = false;
    bool m_bound = false;
    bool isHidden = false;
    float displayedHealth = 0.0f;
    // The number of hearts when the row was last filled.
    size_t m_filledHeartCount = 0;

private:
    CvCallback* HealthHandler();
};

// The hero's health as the life display sees it.
class LifeModel : public ScriptObject, public virtual ILifeModel, public virtual IAlwaysDisplay
{
    SCRIPT_CLASS(LifeModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LifeModel")
public:
    void add_HealthChangedEvent(CvCallback* callback) override;
    void remove_HealthChangedEvent(CvCallback* callback) override;
    float get_currentHealth() override;
    float get_maxHealth() override;
    bool get_alwaysDisplay() override { return false; }
};

// A fixed number of hearts, always full; nothing raises its event.
class MapHudLifeModel : public ScriptObject, public virtual ILifeModel, public virtual IAlwaysDisplay
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(MapHudLifeModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "MapHudLifeModel")
public:
    MapHudLifeModel() = default;
    explicit MapHudLifeModel(int32_t maxHealth) : m_maxHealth(static_cast<float>(maxHealth)) {}
    void add_HealthChangedEvent(CvCallback* callback) override { HealthChangedEvent.push_back(callback); }
    void remove_HealthChangedEvent(CvCallback* callback) override { RemoveLastSame(HealthChangedEvent, callback); }
    float get_currentHealth() override { return m_maxHealth; }
    float get_maxHealth() override { return m_maxHealth; }
    bool get_alwaysDisplay() override { return true; }

    float m_maxHealth = 0.0f;
    CvCallbackList HealthChangedEvent;
};

// Three hearts and one more per heart piece held, always full; nothing raises its event.
class MapLifeModel : public ScriptObject, public virtual ILifeModel, public virtual IAlwaysDisplay
{
    SCRIPT_CLASS(MapLifeModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "MapLifeModel")
public:
    void add_HealthChangedEvent(CvCallback* callback) override { HealthChangedEvent.push_back(callback); }
    void remove_HealthChangedEvent(CvCallback* callback) override { RemoveLastSame(HealthChangedEvent, callback); }
    float get_currentHealth() override { return get_maxHealth(); }
    // 3 without the service locator.
    float get_maxHealth() override;
    bool get_alwaysDisplay() override { return true; }

    static constexpr float kBaseHearts = 3.0f;

    CvCallbackList HealthChangedEvent;
};
}
