// The hero's health as the life display sees it.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Interface/HudFaces.h"

namespace Corvane::Speck
{
// Holds no fields: health and callbacks both belong to the hero's controller, so instances are
// interchangeable.
class LifeModel : public ScriptObject, public virtual ILifeModel, public virtual IAlwaysDisplay
{
    SCRIPT_CLASS(LifeModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LifeModel")
public:
    void add_HealthChangedEvent(CvCallback* callback) override;
    void remove_HealthChangedEvent(CvCallback* callback) override;
    float get_currentHealth() override;
    float get_maxHealth() override;
    // Unlike the two map models, the hero's own life does not ask to stay on display.
    bool get_alwaysDisplay() override { return false; }
};
}
