/*
 * Listens on the event bus while enabled and, when its id arrives, searches the tile map on its
 * own object for layers of the configured name and deactivates their objects. The bus calls a free
 * function, which passes the record on to HandleIdEvent. m_changed then blocks any further run.
 */
#include "Game/World/HideTileLayerOnEvent.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Kits/Sk2d/TileMap.h"
#include "Kits/Sk2d/TileMapData.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Both casts rest on the registration in OnEnable: the target is this component, and the listener
// is added for IdEvent alone.
void HandleHideLayerIdEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<HideTileLayerOnEvent*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}
}

void HideTileLayerOnEvent::OnEnable()
{
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&HandleHideLayerIdEvent, this));
}

void HideTileLayerOnEvent::OnDisable()
{
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleHideLayerIdEvent, this));
}

void HideTileLayerOnEvent::HandleIdEvent(IdEvent* e)
{
    // The null and length tests come before the comparison, so a component with no id set ignores
    // events instead of matching one that carries an empty id.
    if (m_changed || m_eventId == nullptr || ScriptRuntime::StringLength(m_eventId) == 0 ||
        !ScriptStringEqual()(e->get_eventId(), m_eventId))
        return;
    if (sk2dTileMap* map = get_gameObject()->GetComponent<sk2dTileMap>())
    {
        if (ScriptArrayOf<Layer*>* layers = map->get_Layers())
            for (Layer* layer : *layers)
            {
                // A null layer entry, or one whose object is gone, is passed over. The loop does
                // not stop at a match, so layers sharing the name all go.
                SE::GameObject* object = layer != nullptr ? layer->gameObject.Get() : nullptr;
                if (Framework::IsAlive(object) && ScriptStringEqual()(object->get_name(), m_layerToHide))
                    object->SetActive(false);
            }
    }
    // Set even when no map or layer matched: the first matching event uses the component up, and
    // enabling it again does not reset this.
    m_changed = true;
}
}

SCRIPT_MEMBERS(Corvane::Speck::HideTileLayerOnEvent)
{
    SCRIPT_FIELD(m_layerToHide).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_eventId).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_changed).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
