// GUIText (class 132): a GUI element that draws a string at its transform's screen position
// through the text module's cached mesh generators, with the element's font and material (or
// the built-in "Arial.ttf" and its material). Without a font to draw with, texts draw nothing
// and report empty rectangles. Uses the fonts and text generators, the device matrices, the
// materials and the render manager's window.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Runtime/camera/gui/GUIElement.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

namespace Darev
{
class Material;
}
class Font;
class TextMeshGenerator;

class GUIText : public GUIElement
{
    DECLARE_OBJECT_CLASS(GUIText, GUIElement, 132, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    GUIText(MemLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}
    static void RegisterClassCallbacks();

    void Reset() override;

    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // Font and material to draw with; (null, null) when the default font is needed and missing.
    std::pair<Font*, Darev::Material*> GetFontAndMaterial();
    Darev::Material* GetMaterial() { return GetFontAndMaterial().second; }
    void SetMaterial(InstanceID material) { m_Material.SetInstanceID(material); }
    InstanceID GetStoredMaterial() const { return m_Material.GetInstanceID(); }

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    void SetFont(InstanceID font) { m_Font.SetInstanceID(font); }
    void SetAnchor(int anchor) { m_Anchor = static_cast<int16_t>(anchor); }
    void SetAlignment(int alignment) { m_Alignment = static_cast<int16_t>(alignment); }
    void SetVaderOffset(const Vector2f& offset) { m_VaderOffset = offset; }
    void SetVaderCorrect(bool correct) { m_VaderCorrect = correct; }
    void SetColor(const ColorRGBA32& color) { m_Color = color; }
    const ColorRGBA32& GetColor() const { return m_Color; }

private:
    TextMeshGenerator* GetGenerator(Font* font);

    std::string m_Text;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    Vector2f m_VaderOffset{0.0f, 0.0f};
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    PPtr<Font> m_Font;
    PPtr<Darev::Material> m_Material;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    bool m_VaderCorrect = true;
    bool m_RichText = true;
};
