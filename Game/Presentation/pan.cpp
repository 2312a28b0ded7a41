/*
 * Scrolls a texture horizontally by 0.001 / Speed per frame: Speed 2 adds 0.0005, so larger values
 * scroll slower.
 */
#include "Game/Presentation/pan.h"

#include "Game/Presentation/ScenePlacementSupport.h"
#include "ScriptEngine/Values/Vectors.h"

void pan::Update()
{
    move += 0.001f / Speed;
    OffsetMainTexture(get_gameObject(), RevazErevav::Vector2(move, 0.0f));
}

SCRIPT_MEMBERS(pan)
{
    SCRIPT_FIELD(move);
    SCRIPT_FIELD(Speed);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
