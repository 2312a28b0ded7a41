// Destroys every other object tagged "EditorOnly", at every message it gets.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class KillEditorOnly : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(KillEditorOnly, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "KillEditorOnly")
public:
    void Awake() { Kill(); }
    void Start() { Kill(); }
    void Update() { Kill(); }
    void LateUpdate() { Kill(); }

private:
    void Kill();
};
}
