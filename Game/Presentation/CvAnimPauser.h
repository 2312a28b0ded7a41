// Pauses an animation facade on the pause events that leave the hero running.
#pragma once

#include "Game/Events/EventTypes.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class CvAnimPauser : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvAnimPauser, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CvAnimPauser")
public:
    void Awake();
    void OnEnable();
    void OnDisable();
    void HandlePauseEvent(PauseEvent* pauseEvent);
    // Puts the pauser's handler after every handler already on the bus (the facade's among
    // them), so that its decision is the last for each pause event.
    void Subscribe();

    bool get_pausesWithTobbin() const { return pausesWithTobbin; }
    void set_pausesWithTobbin(bool value) { pausesWithTobbin = value; }

    bool m_pausesWithTobbin = false;

private:
    CvAnim* m_anim = nullptr;
    bool pausesWithTobbin = false;
};
}
