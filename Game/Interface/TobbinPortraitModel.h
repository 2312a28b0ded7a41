// The model of the hero's portrait: the clips it plays (callbacks of an equipment event nothing
// raises).
#pragma once

#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
class TobbinPortraitModel : public ScriptObject
{
    SCRIPT_CLASS(TobbinPortraitModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TobbinPortraitModel")
public:
    // Callbacks take the item to show; nothing raises the event.
    void add_EquipmentDisplayUpdateRequested(CvCallback* callback) { EquipmentDisplayUpdateRequested.push_back(callback); }
    void remove_EquipmentDisplayUpdateRequested(CvCallback* callback)
    {
        RemoveLastSame(EquipmentDisplayUpdateRequested, callback);
    }
    // The description of the hero's current form.
    static ScriptString* get_tobbinName();
    // A new array of three "idle".
    static ScriptArrayOf<ScriptString*>* get_clipsToPlay();
    static ScriptString* get_idleClipName();

    CvCallbackList EquipmentDisplayUpdateRequested;
};
}
