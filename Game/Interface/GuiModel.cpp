/*
 * Turns GuiEvents from the event bus into open, close and go-back requests. The constructor
 * subscribes, OnGuiEvent picks the callback list by command, and Release ends the subscription.
 */
#include "Game/Interface/GuiModel.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/Model.h"

namespace Corvane::Speck
{
namespace
{
// The bus calls a plain function, so the model travels as the handler's target.
void ModelGuiEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<GuiModel*>(target)->OnGuiEvent(static_cast<GuiEvent*>(record));
}
}

GuiModel::GuiModel()
{
    EventBus::get_instance()->AddListener<GuiEvent>(EventBusHandler::Make(&ModelGuiEvent, this));
}

// Builds a new handler from the same function and target as the constructor's, so no handler has
// to be stored.
void GuiModel::Release()
{
    EventBus::get_instance()->RemoveListener<GuiEvent>(EventBusHandler::Make(&ModelGuiEvent, this));
}

void GuiModel::OnGuiEvent(GuiEvent* incomingGuiRequest)
{
    switch (incomingGuiRequest->get_command())
    {
    case GuiEvent::Command::OPEN:
        RaiseEvent(OpenGuiRequested, incomingGuiRequest);
        break;
    case GuiEvent::Command::CLOSE:
        RaiseEvent(CloseGuiRequested, incomingGuiRequest);
        break;
    case GuiEvent::Command::GOBACK:
        RaiseEvent(GoBackToPreviousGuiRequested, incomingGuiRequest);
        break;
    // Other commands are logged and dropped; no list is raised.
    default:
        Framework::LogWarning("GuiModel::OnGuiEvent - Unrecognized GuiEvent command!");
        break;
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::GuiModel)
{
    builder.Interface<Model>();
    SCRIPT_METHOD(OnGuiEvent);
}
