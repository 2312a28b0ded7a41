#include "Kits/StateKit/StateKitProcessState.h"

#include "Kits/StateKit/StateKitGlobals.h"
#include "ScriptEngine/ObjectModel.h"

namespace StateWorks::StateKit
{
void ResetStateKitProcessState()
{
    // The play-time copy of the globals is an engine object of its own: it goes with the state.
    if (RevazErevav::ObjectRef<StateKitGlobals> globals = g_StateKitProcessState.globals)
        RevazErevav::Object::DestroyImmediate(globals.Get());
    if (RevazErevav::ObjectRef<RevazErevav::Texture2D> white = g_StateKitProcessState.whiteTexture)
        RevazErevav::Object::DestroyImmediate(white.Get());
    if (RevazErevav::ObjectRef<RevazErevav::Texture2D> label = g_StateKitProcessState.gui.stateLabelBackground)
        RevazErevav::Object::DestroyImmediate(label.Get());
    g_StateKitProcessState = StateKitProcessState();
}
}
