// Three hearts and one more per heart piece held, always full; nothing raises its event.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Interface/HudFaces.h"

namespace Corvane::Speck
{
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
