// GUITexture (class 131): a GUI element that draws a texture as a rectangle of the screen,
// with borders of fixed pixel size (a nine-slice grid), through the built-in
// "Internal-GUITexture.shader" with a property sheet of its own. DrawGUITexture draws a texture
// into a screen rectangle at once. Uses the device's dynamic vertex buffer, the textures and
// the materials.
#pragma once

#include "Runtime/camera/gui/GUIElement.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"

namespace Darev
{
class Material;
}
namespace ShaderLab
{
class PropertySheet;
}
class Shader;
class Texture;

class GUITexture : public GUIElement
{
    DECLARE_OBJECT_CLASS(GUITexture, GUIElement, 131, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    GUITexture(MemLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}
    ~GUITexture() override;
    static void RegisterClassCallbacks();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    InstanceID GetTexture() const { return m_Texture.GetInstanceID(); }
    void SetTexture(InstanceID texture);
    const Rectf& GetVaderInset() const { return m_VaderInset; }
    void SetVaderInset(const Rectf& inset) { m_VaderInset = inset; }
    void SetBorders(int left, int right, int top, int bottom);

private:
    void UpdatePropertySheet();
    void DrawTexture(const Rectf& rect);

    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.5f, 0.5f, 0.5f, 0.5f};
    Rectf m_VaderInset{};
    int32_t m_LeftBorder = 0;
    int32_t m_RightBorder = 0;
    int32_t m_TopBorder = 0;
    int32_t m_BottomBorder = 0;
    ShaderLab::PropertySheet* m_Sheet = nullptr; // one reference
    int m_CachedWidth = 0;
    int m_CachedHeight = 0;
    int m_CachedQuality = 0;
};

// Draws the texture's source rectangle (texture coordinates) into the screen rectangle
// (y down) with fixed-size borders in pixels; the GUI texture material when none is given.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int left, int right, int top,
                    int bottom, ColorRGBA32 color, Darev::Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int left, int right, int top, int bottom,
                    ColorRGBA32 color, Darev::Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Darev::Material* material);

// The GUI texture material, made on first use from the built-in "Internal-GUITexture.shader".
Darev::Material* GetGUITextureMaterial();
void ForgetGUITextureMaterial();
