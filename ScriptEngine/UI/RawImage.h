// Any texture drawn as one quad with a sub-rectangle of it, and the vertex effects placed beside
// a graphic: a shadow (an offset, recoloured copy drawn first), an outline (four of them) and
// the positions copied into the second texture coordinates.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/UI/Mask.h"

namespace RevazErevav::UI
{
class RawImage : public MaskableGraphic
{
    SCRIPT_CLASS(RawImage, MaskableGraphic, kEngineAssemblyName, "RevazErevav.UI", "RawImage")
public:
    Texture* get_mainTexture() override;
    Texture* get_texture() { return m_Texture.Get(); }
    void set_texture(Texture* value);
    Rect get_uvRect() { return m_UVRect; }
    void set_uvRect(Rect value);
    void SetNativeSize() override;
    // A rounded texture area of 0 on either axis adds no quad.
    void OnFillVBO(VertexList* vbo) override;

    ObjectRef<Texture> m_Texture;
    Rect m_UVRect = Rect(0, 0, 1, 1);
};

class BaseVertexEffect : public EventSystems::UIBehaviour, public virtual IVertexModifier
{
    SCRIPT_CLASS(BaseVertexEffect, EventSystems::UIBehaviour, kEngineAssemblyName, "RevazErevav.UI", "BaseVertexEffect")
public:
    Graphic* get_graphic();
    void OnEnable() override;
    void OnDisable() override;

    ObjectRef<Graphic> m_Graphic;
};

class Shadow : public BaseVertexEffect
{
    SCRIPT_CLASS(Shadow, BaseVertexEffect, kEngineAssemblyName, "RevazErevav.UI", "Shadow")
public:
    Color get_effectColor() { return m_EffectColor; }
    void set_effectColor(Color value);
    Vector2 get_effectDistance() { return m_EffectDistance; }
    void set_effectDistance(Vector2 value);
    bool get_useGraphicAlpha() { return m_UseGraphicAlpha; }
    void set_useGraphicAlpha(bool value);
    void ModifyVertices(VertexList* verts) override;

    Color m_EffectColor = Color(0, 0, 0, 0.5f);
    Vector2 m_EffectDistance = Vector2(1, -1);
    bool m_UseGraphicAlpha = true;

protected:
    void ApplyShadow(VertexList* verts, Color32 color, int32_t start, int32_t end, float x, float y);
};

class Outline : public Shadow
{
    SCRIPT_CLASS(Outline, Shadow, kEngineAssemblyName, "RevazErevav.UI", "Outline")
public:
    void ModifyVertices(VertexList* verts) override;
};

class PositionAsUV1 : public BaseVertexEffect
{
    SCRIPT_CLASS(PositionAsUV1, BaseVertexEffect, kEngineAssemblyName, "RevazErevav.UI", "PositionAsUV1")
public:
    void ModifyVertices(VertexList* verts) override;
};
}
