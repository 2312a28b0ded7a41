#include "Game/Demo/PlaceLog.h"

#include "Game/Framework/App/Places.h"
#include "ScriptEngine/Debug.h"

namespace
{
void LogPlace(ScriptObject*, ScriptObject* record)
{
    Corvane::App::Place* place = static_cast<PlaceChangedEvent*>(record)->get_place();
    RevazErevav::Debug::Log(Framework::Text("Place: " + Corvane::App::PlaceText(place)));
}
}

void PlaceLog::OnEnable()
{
    EventBus::get_instance()->AddListener<PlaceChangedEvent>(EventBusHandler::Make(&LogPlace, nullptr));
}

void PlaceLog::OnDisable()
{
    EventBus::get_instance()->RemoveListener<PlaceChangedEvent>(EventBusHandler::Make(&LogPlace, nullptr));
}

SCRIPT_MEMBERS(PlaceLog)
{
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
