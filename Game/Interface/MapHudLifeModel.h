// A fixed number of hearts, always full; nothing raises its event.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Interface/HudFaces.h"

namespace Corvane::Speck
{
class MapHudLifeModel : public ScriptObject, public virtual ILifeModel, public virtual IAlwaysDisplay
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(MapHudLifeModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "MapHudLifeModel")
public:
    // Made this way the maximum stays 0, which gives a row without hearts.
    MapHudLifeModel() = default;
    // Takes a whole number, so the row never ends in a part of a heart: 5 gives five full ones.
    explicit MapHudLifeModel(int32_t maxHealth) : m_maxHealth(static_cast<float>(maxHealth)) {}
    void add_HealthChangedEvent(CvCallback* callback) override { HealthChangedEvent.push_back(callback); }
    void remove_HealthChangedEvent(CvCallback* callback) override { RemoveLastSame(HealthChangedEvent, callback); }
    // Equal to the maximum, which is what fills every heart.
    float get_currentHealth() override { return m_maxHealth; }
    float get_maxHealth() override { return m_maxHealth; }
    bool get_alwaysDisplay() override { return true; }

    float m_maxHealth = 0.0f;
    CvCallbackList HealthChangedEvent;
};
}
