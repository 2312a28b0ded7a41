/*
 * Searches for objects by tag and destroys what it finds, sparing the object that carries this
 * component. All four registered messages lead to the same search, so objects that appear later
 * are caught too.
 */
#include "Game/Presentation/KillEditorOnly.h"

#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
void KillEditorOnly::Kill()
{
    ScriptArrayOf<RevazErevav::GameObject*>* tagged =
        RevazErevav::GameObject::FindGameObjectsWithTag(Framework::Text("EditorOnly"));
    // A null array starts the index at -1 and skips the loop; three entries are visited as 2, 1,
    // 0. Sparing its own object keeps the repeated search alive.
    for (int32_t i = tagged != nullptr ? tagged->GetLength() - 1 : -1; i >= 0; --i)
        if (RevazErevav::GameObject* object = (*tagged)[i]; object != get_gameObject())
            Destroy(object);
}
}

SCRIPT_MEMBERS(Corvane::Speck::KillEditorOnly)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
}
