// Tells whoever listens that its component was destroyed.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/EngineAssembly.h"

class CvDestroyEventProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvDestroyEventProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvDestroyEventProbe")
public:
    void OnDestroy();
    // Callbacks: void(const CvCallback&).
    CvCallbackList Destroyed;
};
