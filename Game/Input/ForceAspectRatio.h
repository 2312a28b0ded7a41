// Keeps the gameplay camera's picture at 16:9: bars above and below on taller screens, at the
// sides on wider ones; again on focus changes and whenever the gameplay scene loads.
#pragma once

#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class ForceAspectRatio : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ForceAspectRatio, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ForceAspectRatio")
public:
    static constexpr float _desiredAspectRatio = 16.0f / 9.0f;

    void Awake();
    void Start();
    void OnApplicationFocus(bool focus);
    void OnLevelWasLoaded(int32_t level);
    // The viewport for a screen of width by height pixels; the whole view for a screen without any.
    static RevazErevav::Rect LetterboxRect(int32_t width, int32_t height);

private:
    void ApplyAspect();

    RevazErevav::Camera* m_cachedCamera = nullptr;
};
}
