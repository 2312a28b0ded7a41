// GUIText (class 132): a GUI element that draws a string at its transform's screen position
// through the text module's cached mesh generators, with the element's font and material (or
// the default font's). The fonts and text generators belong to the text module, which is not
// in this player yet: it installs TextMeshGeneratorFunctions; until then no default font
// loads, so texts draw nothing and report empty rectangles. Uses the device matrices, the
// materials and the render manager's window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
class ChannelBindings;
class TextMeshGenerator;

// A font reference; the font class comes with the text module, the reference only carries the id.
struct FontReference
{
    InstanceID instanceID = 0;

    InstanceID GetInstanceID() const { return instanceID; }
    void SetInstanceID(InstanceID id) { instanceID = id; }
    static const char* GetTypeString() { return "PPtr<Font>"; }
};

template <>
struct SerializeTraits<FontReference> : ReferenceSerializeTraits<FontReference>
{
};

struct TextGeneratorSettings
{
    const std::vector<uint16_t>* text = nullptr; // UTF-16
    Object* font = nullptr;
    int anchor = 0;
    int alignment = 0;
    bool richText = true;
    bool vaderCorrect = true;
    uint32_t color = 0xFFFFFFFFu;
    int fontSize = 0;
    int fontStyle = 0;
    float wrapWidth = 0.0f;
    float tabSize = 4.0f;
    float lineSpacing = 1.0f;
};

// What the text module gives GUI texts: its fonts and its cached text mesh generators.
struct TextMeshGeneratorFunctions
{
    // The built-in default font ("Arial.ttf"), loaded once; null when it cannot be loaded.
    Object* (*loadDefaultFont)() = nullptr;
    InstanceID (*getFontDefaultMaterial)(Object* font) = nullptr;
    float (*getFontVaderScale)(Object* font) = nullptr;
    // TextMeshGenerator::Get: the cached generator for these settings.
    TextMeshGenerator* (*get)(const TextGeneratorSettings& settings) = nullptr;
    // The text block's width and height; whether the generated mesh exists and is not empty.
    Vector2f (*getSize)(TextMeshGenerator& generator) = nullptr;
    bool (*hasMesh)(TextMeshGenerator& generator) = nullptr;
    // TextMeshGenerator::GetTextOffset of a rectangle for the generator's anchor.
    Vector2f (*getTextOffset)(TextMeshGenerator& generator, const Rectf& rect) = nullptr;
    // TextMeshGenerator::Render: draws the mesh with a pass's channel bindings.
    void (*render)(TextMeshGenerator& generator, const ChannelBindings& channels) = nullptr;
};
void SetTextMeshGeneratorFunctions(const TextMeshGeneratorFunctions& functions);
const TextMeshGeneratorFunctions& GetTextMeshGeneratorFunctions();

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
    std::pair<Object*, Darev::Material*> GetFontAndMaterial();
    Darev::Material* GetMaterial() { return GetFontAndMaterial().second; }
    void SetMaterial(InstanceID material) { m_Material.SetInstanceID(material); }
    InstanceID GetStoredMaterial() const { return m_Material.GetInstanceID(); }

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    void SetFont(InstanceID font) { m_Font.instanceID = font; }
    void SetAnchor(int anchor) { m_Anchor = static_cast<int16_t>(anchor); }
    void SetAlignment(int alignment) { m_Alignment = static_cast<int16_t>(alignment); }
    void SetVaderOffset(const Vector2f& offset) { m_VaderOffset = offset; }
    void SetVaderCorrect(bool correct) { m_VaderCorrect = correct; }
    void SetColor(const ColorRGBA32& color) { m_Color = color; }
    const ColorRGBA32& GetColor() const { return m_Color; }

private:
    TextMeshGenerator* GetGenerator(Object* font, std::vector<uint16_t>& utf16);

    std::string m_Text;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    Vector2f m_VaderOffset{0.0f, 0.0f};
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    FontReference m_Font;
    PPtr<Darev::Material> m_Material;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    bool m_VaderCorrect = true;
    bool m_RichText = true;
};
