// Helpers the sources of ColliderBtn, RIRIBtn and RIRICheckbx share.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

// The toolkit's press messages to an object: a receiver is required.
inline void PressAndRelease(RevazErevav::Component* target)
{
    target->SendMessage(Framework::Text("OnPress"), Framework::BoxBool(true),
                        RevazErevav::SendMessageOptions::RequireReceiver);
    target->SendMessage(Framework::Text("OnPress"), Framework::BoxBool(false),
                        RevazErevav::SendMessageOptions::RequireReceiver);
}

inline void RaiseClicks(ScriptObject* sender, const CvCallbackList& gotClicked, const CvCallbackList* clicked)
{
    RaiseEvent<ScriptObject*, ScriptObject*>(gotClicked, sender, System::EventArgs::get_Empty());
    if (clicked != nullptr)
        RaiseEvent(*clicked);
}
