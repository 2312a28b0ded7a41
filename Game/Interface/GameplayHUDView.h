// The gameplay HUD's view: the displays it holds.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Interface/CurrencyHudPresenter.h"
#include "Game/Interface/LifePresenter.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
// A plain holder: the getters hand out the stored pointers as they are, so callers get null for a
// display that has not been filled in.
class GameplayHUDView : public MBView
{
    SCRIPT_CLASS(GameplayHUDView, MBView, kGameAssemblyName, "Corvane.Speck", "GameplayHUDView")
public:
    LifePresenter* get_lifePresenter() const { return m_lifePresenter; }
    CurrencyHudPresenter* get_currencyPresenter() const { return m_currencyPresenter; }
    // Where collected coins fly to on screen.
    RevazErevav::Transform* get_lootChestTarget() const { return m_lootChestTarget; }

    // The view neither creates nor destroys these three; they start null and are registered as
    // script fields.
    LifePresenter* m_lifePresenter = nullptr;
    CurrencyHudPresenter* m_currencyPresenter = nullptr;
    RevazErevav::Transform* m_lootChestTarget = nullptr;
};
}
