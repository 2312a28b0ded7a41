// Runs its stored callback on every click of the button on its object while enabled.
#pragma once

#include "Game/Framework/UI/CvUIBtn.h"
#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"

class EventOnClick : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(EventOnClick, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "EventOnClick")
public:
    void OnEnable();
    void OnDisable();
    // An empty callback is a null-reference error.
    void HandleClicked();

    EventDelegate* m_clickDelegate = nullptr;
    // Found once and kept.
    CvUIBtn* m_cachedButton = nullptr;
};
