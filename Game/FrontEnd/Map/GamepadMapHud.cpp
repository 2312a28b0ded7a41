#include "Game/FrontEnd/Map/GamepadMapHud.h"

#include "Game/Interface/VillagerCounter.h"
#include "Game/Items/InventoryService.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
void GamepadMapHud::OnEnable()
{
    set_topBarVisible(true);
    set_bottomButtonsVisible(false);
    Framework::Required(m_pixelsLabel)->set_text(Framework::Text(ScriptRuntime::FormatInt64(get_vaderQuantity(), "N0")));
    Framework::Required(m_villagerCounter)->Hide(true);
}

int32_t GamepadMapHud::get_vaderQuantity()
{
    InventoryService* inventory = InventoryService::Find();
    return inventory != nullptr ? inventory->GetQuantity(Framework::Text("coin")) : 0;
}

void MapGamepadMapCamera::Start()
{
    m_target = RevazErevav::Object::FindObjectOfType<MapGamepadMapCameraTarget>();
    if (Framework::IsAlive(m_target))
        get_transform()->set_position(m_target->get_transform()->get_position());
}
}

SCRIPT_MEMBERS(Corvane::Speck::GamepadMapHud)
{
    SCRIPT_METHOD(OnEnable);
}

SCRIPT_MEMBERS(Corvane::Speck::MapGamepadMapCameraTarget)
{
}

SCRIPT_MEMBERS(Corvane::Speck::MapGamepadMapCamera)
{
    SCRIPT_FIELD(m_target).NotSerialized();
    SCRIPT_METHOD(Start);
}
