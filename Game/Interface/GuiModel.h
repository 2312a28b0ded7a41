// Request callbacks are void(const CvCallback&, GuiEvent*).
#pragma once

#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Model.h"

namespace Corvane::Speck
{
// Keeps one callback list per command, so a subscriber attaches to each request separately.
// Whoever creates the model must call Release when finished with it.
class GuiModel : public ScriptObject, public virtual Model
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GuiModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "GuiModel")
public:
    // Listens for GuiEvents on the bus until Release.
    GuiModel();
    void Release();
    void OnGuiEvent(GuiEvent* incomingGuiRequest);
    void add_OpenGuiRequested(CvCallback* callback) { OpenGuiRequested.push_back(callback); }
    // Callers need not keep the pointer they added: GuiPresenter passes a newly made callback with
    // the same function and target.
    void remove_OpenGuiRequested(CvCallback* callback) { RemoveLastSame(OpenGuiRequested, callback); }
    void add_CloseGuiRequested(CvCallback* callback) { CloseGuiRequested.push_back(callback); }
    void remove_CloseGuiRequested(CvCallback* callback) { RemoveLastSame(CloseGuiRequested, callback); }
    void add_GoBackToPreviousGuiRequested(CvCallback* callback) { GoBackToPreviousGuiRequested.push_back(callback); }
    void remove_GoBackToPreviousGuiRequested(CvCallback* callback)
    {
        RemoveLastSame(GoBackToPreviousGuiRequested, callback);
    }

    // Adding does not check for duplicates, so a callback added twice is in its list twice.
    CvCallbackList OpenGuiRequested;
    CvCallbackList CloseGuiRequested;
    CvCallbackList GoBackToPreviousGuiRequested;
};
}
