// Shows the id of the last item gained.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

class CvUITxt;
class InventoryEvent;

namespace Corvane::Speck
{
class LootNotification : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LootNotification, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "LootNotification")
public:
    void Start();
    void OnDestroy();
    // Shows the id of an item whose count went up.
    void OnInventoryEvent(InventoryEvent* e);

    // The label on the same object, told through its text interface.
    CvUITxt* m_lootText = nullptr;
    bool m_subscribed = false;
};
}
