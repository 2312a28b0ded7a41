// The action button's picture, chosen by the kind of thing the hero can act on.
#pragma once

#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"

class UISprite;

namespace Corvane::Speck
{
class ActionButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ActionButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ActionButton")
public:
    using Table = System::Collections::Generic::Dictionary<ScriptString*, ScriptString*>;

    // The picture of a kind, matched exactly; any other kind (or none) shows "attack".
    void SetIcon(ScriptString* kind);
    // Shared by every action button, made on first use.
    static Table* IconTable();

    UISprite* m_actionButtonSprite = nullptr;

private:
    static inline Table* s_iconTable = nullptr;
};
}
