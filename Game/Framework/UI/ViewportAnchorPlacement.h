// Moves its object to an edge, corner or middle of its layout camera's view, keeping the depth,
// then adds an offset in world or parent space.
#pragma once

#include "Game/Framework/UI/LayoutPlacement.h"
#include "ScriptEngine/Rendering.h"

enum class VerticalAnchor : int32_t
{
    NONE = 0,
    TOP = 1,
    BOTTOM = 2,
    MIDDLE = 3
};
SCRIPT_ENUM(VerticalAnchor, kGameAssemblyName, "", "VerticalAnchor");

enum class HorizontalAnchor : int32_t
{
    NONE = 0,
    LEFT = 1,
    RIGHT = 2,
    CENTER = 3
};
SCRIPT_ENUM(HorizontalAnchor, kGameAssemblyName, "", "HorizontalAnchor");

class ViewportAnchorPlacement : public LayoutPlacement
{
    SCRIPT_CLASS(ViewportAnchorPlacement, LayoutPlacement, kGameAssemblyName, "", "ViewportAnchorPlacement")
public:
    void Start();
    // The set camera, else the first on the object or a parent, else the main one; kept.
    RevazErevav::Camera* get_layoutCamera();
    void set_layoutCamera(RevazErevav::Camera* value) { m_camera = value; }
    void Reposition() override { Reposition(get_layoutCamera()); }
    void Reposition(RevazErevav::Camera* c) override;

    bool m_repositionOnStart = false;
    RevazErevav::Camera* m_camera = nullptr;
    RevazErevav::Vector3 m_offset{};
    bool m_localOffset = false;
    VerticalAnchor m_verticalAnchor = VerticalAnchor::NONE;
    HorizontalAnchor m_horizontalAnchor = HorizontalAnchor::NONE;
};
