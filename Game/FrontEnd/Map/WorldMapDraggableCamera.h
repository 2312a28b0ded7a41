// Moves the main camera with one moving finger while the map presenter enables it, clamped to the
// map picture.
#pragma once

#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class WorldMapDraggableCamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(WorldMapDraggableCamera, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "WorldMapDraggableCamera")
public:
    // The limits, once, from the map picture (centred on the origin) and the orthographic size now.
    void Start();
    void Update();
    void LateUpdate();

    RevazErevav::SpriteRenderer* worldMapSprite = nullptr;
    float speed = 0.0f;

private:
    float m_mapX = 0.0f;
    float m_mapY = 0.0f;
    float m_minX = 0.0f;
    float m_maxX = 0.0f;
    float m_minY = 0.0f;
    float m_maxY = 0.0f;
    RevazErevav::Vector3 m_dragOrigin;
};
}
