// The life display: a row of hearts, one per unit of the model's maximum health, each full, half or
// empty. It follows the model's health changes, grows the row (new hearts pop in with a bounce and
// a sound once the row is built) or shrinks it from the right, marks low health on the first
// heart's animator ("lowHealth") and fades the row in and out by the coroutines "ShowSequence" and
// "HideSequence", started and stopped by name. A maximum that grows while the game is paused is
// applied by a delayed update after the pause. A row wider than its view's room is drawn smaller.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Interface/HudFaces.h"
#include "Game/Interface/HudFades.h"
#include "Game/Interface/LifeHeart.h"
#include "Game/Interface/LifeView.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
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
    // Scales the row down to the view's room when its hearts would not fit (see LifeView).
    void FitRow();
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
}
