// What the HUD displays' fades share: the return type of a fade the engine starts by name, and the
// state a fade keeps between its frames (the time gone and the alpha it started from).
#pragma once

#include "Game/Framework/FrameworkRoutine.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace Corvane::Speck
{
struct HudRoutine
{
    using ScriptReferencedType = System::Collections::IEnumerator;
    ScriptObject* object = nullptr;
    ScriptObject* Get() const { return object; }
};

class HudFadeState : public ScriptObject
{
    SCRIPT_CLASS(HudFadeState, ScriptObject, kGameAssemblyName, "Corvane.Speck", "HudFadeState")
public:
    float elapsed = 0.0f;
    float startAlpha = 0.0f;
};

// A fade's state, handed to its routine as the argument.
inline HudFadeState& FadeStateOf(FrameworkRoutine& routine)
{
    return *static_cast<HudFadeState*>(routine.argument);
}
}
