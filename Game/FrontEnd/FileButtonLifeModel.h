// A slot's hearts: always full, never changing.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Interface/HudFaces.h"

namespace Corvane::Speck
{
// FileButton::DisplayInfo makes a new one for each used slot it shows and hands it to the hearts
// presenter. Current and maximum health read the same field, so 5 hearts show as 5 of 5.
class FileButtonLifeModel : public ScriptObject, public virtual IAlwaysDisplay, public virtual ILifeModel
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FileButtonLifeModel, ScriptObject, kGameAssemblyName, "", "FileButtonLifeModel")
public:
    FileButtonLifeModel() = default;
    explicit FileButtonLifeModel(float hearts) : maxHealth(hearts) {}
    // Listeners are stored and removed as the interface asks, but no method here raises the event.
    void add_HealthChangedEvent(CvCallback* callback) override { HealthChangedEvent.push_back(callback); }
    void remove_HealthChangedEvent(CvCallback* callback) override { RemoveLastSame(HealthChangedEvent, callback); }
    float get_currentHealth() override { return maxHealth; }
    float get_maxHealth() override { return maxHealth; }
    bool get_alwaysDisplay() override { return true; }

    float maxHealth = 0.0f;
    CvCallbackList HealthChangedEvent;
};
}
