/*
 * Builds one quad by hand and passes it to the canvas renderer, without a layout or graphic class
 * between them. This is done once at Start, so a later change of the rectangle, colour or material
 * does not reach the renderer.
 */
#include "Assets/Demos/UI/Scripts/CanvasQuad.h"

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/Textures.h"

namespace
{
namespace SE = RevazErevav;

SE::UIVertex Corner(float x, float y, float u, float v, SE::Color32 color)
{
    // Starting from simpleVert gives the vertex fields not set here their default values.
    SE::UIVertex vertex = SE::UIVertex::simpleVert;
    vertex.position = SE::Vector3(x, y, 0.0f);
    vertex.uv0 = SE::Vector2(u, v);
    vertex.color = color;
    return vertex;
}
}

void CanvasQuad::Start()
{
    auto* renderer = GetComponent<SE::CanvasRenderer>();
    auto* rect = ScriptViewAs<SE::RectTransform>(get_transform());
    // Both are needed: the rectangle gives the corners and the renderer takes them.
    if (!SE::Object::op_Implicit(renderer) || !SE::Object::op_Implicit(rect))
        return;
    const SE::Rect area = rect->get_rect();
    const SE::Color32 tint(color);
    auto* vertices = ScriptNew<System::Collections::Generic::List<SE::UIVertex>>();
    // The corners run bottom left, top left, top right, bottom right. A rectangle 100 by 50 with a
    // centred pivot gives (-50, -25), (-50, 25), (50, 25), (50, -25).
    vertices->Add(Corner(area.get_xMin(), area.get_yMin(), 0.0f, 0.0f, tint));
    vertices->Add(Corner(area.get_xMin(), area.get_yMax(), 0.0f, 1.0f, tint));
    vertices->Add(Corner(area.get_xMax(), area.get_yMax(), 1.0f, 1.0f, tint));
    vertices->Add(Corner(area.get_xMax(), area.get_yMin(), 1.0f, 0.0f, tint));
    SE::Material* drawnWith = material ? material.Get() : SE::Canvas::GetDefaultCanvasMaterial();
    renderer->SetMaterial(drawnWith, SE::Texture2D::get_whiteTexture());
    renderer->set_isMask(isMask);
    renderer->SetVertices(vertices);
}

SCRIPT_MEMBERS(CanvasQuad)
{
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(material);
    SCRIPT_FIELD(isMask);
    SCRIPT_METHOD(Start);
}
