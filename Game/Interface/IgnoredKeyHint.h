// IgnoredKeyHint: a line of text shown for a while when a key goes down in a moment that takes no
// keys, so the key does not vanish without a sign. Its owner says when keys are ignored (the world
// map's opening walk); the hint goes as soon as keys count again. Over the buttons (Game/Input).
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class IgnoredKeyHint : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(IgnoredKeyHint, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "IgnoredKeyHint")
public:
    void Awake();
    void Update();
    bool get_keysIgnored() const { return m_keysIgnored; }
    void set_keysIgnored(bool value) { m_keysIgnored = value; }
    bool get_shown() const;

    // The text's object, a child shown while the hint is; set in the scene.
    RevazErevav::GameObject* m_label = nullptr;
    // How long a press keeps the hint up, in real seconds.
    float m_showSeconds = 2.0f;

private:
    bool m_keysIgnored = false;
    float m_shownAt = 0.0f;
};
}
