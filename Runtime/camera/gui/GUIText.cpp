/*
 * Draws a string with the element's own font and material, falling back to a default font that the
 * texts share. Rendering and measuring take the same path: choose the font, then ask for a
 * generator with the element's current settings, so a changed setting takes effect at the next
 * call. m_VaderCorrect chooses between two layouts, one placed on whole pixels and one scaled by
 * the transform and the font in a 0 to 1 projection. The placement formulas stand in both
 * RenderGUIElement and GetScreenRect and have to be changed together.
 */
#include "Runtime/camera/gui/GUIText.h"

#include <cmath>

#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Material.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/SerializeVector2.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Runtime/text/UTF16String.h"

namespace gui_text
{
constexpr uint32_t kGUITextMetaFlag = 2048;
// The built-in font, found again only when the one found before is gone.
PPtr<Font> gDefaultFont;

Transform* TransformOf(const GUIText& text)
{
    GameObject* gameObject = text.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

void LogNotice(const char* message, int instanceID)
{
    LogMessage(message, 0, "", 0, kLogNotice, instanceID, 0);
}

Font* LoadDefaultFont()
{
    const BuiltinFontLookup lookup = GetBuiltinFontLookup();
    return lookup != nullptr ? lookup("Arial.ttf") : nullptr;
}
}

void GUIText::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void GUIText::Reset()
{
    // Text, font, material, font size, font style, colour and the rich text flag are not touched
    // here.
    GUIElement::Reset();
    m_VaderCorrect = true;
    m_Anchor = 0;
    m_Alignment = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_VaderOffset = Vector2f{0.0f, 0.0f};
}

std::pair<Font*, Darev::Material*> GUIText::GetFontAndMaterial()
{
    using namespace gui_text;
    Font* font = m_Font.Get();
    Darev::Material* material = m_Material.Get();
    // The element's own material wins; the font's default material only fills the gap.
    if (font != nullptr && material == nullptr)
        material = DereferencePPtr<Darev::Material>(font->GetDefaultMaterial());
    if (font != nullptr && material != nullptr)
        return {font, material};

    // Reached when the element has no font, or has one but no material was found for it. Each half
    // is filled in separately, so an own font can end up with the default font's material, and an
    // own material with the default font.
    Font* defaultFont = gDefaultFont.Get();
    if (defaultFont == nullptr)
    {
        defaultFont = LoadDefaultFont();
        if (defaultFont == nullptr)
        {
            LogNotice("Couldn't load default font!", GetInstanceID());
            return {nullptr, nullptr};
        }
        if (DereferencePPtr<Darev::Material>(defaultFont->GetDefaultMaterial()) == nullptr)
        {
            LogNotice("Couldn't load default font material!", GetInstanceID());
            return {nullptr, nullptr};
        }
        // Remembered only after both the font and its material were found, so after a failure the
        // next call looks them up, and logs, again.
        gDefaultFont = PPtr<Font>(defaultFont);
    }
    if (font == nullptr)
        font = defaultFont;
    if (material == nullptr)
        material = DereferencePPtr<Darev::Material>(defaultFont->GetDefaultMaterial());
    // The material can still be null if the remembered font's material has gone since, so code
    // that draws has to check both halves.
    return {font, material};
}

TextMeshGenerator* GUIText::GetGenerator(Font* font)
{
    const UTF16String text(m_Text.c_str());
    return TextMeshGenerator::Get(text, font, m_Anchor, m_Alignment, m_RichText, m_VaderCorrect, m_Color, m_FontSize,
                                  0.0f, m_TabSize, m_LineSpacing, m_FontStyle);
}

void GUIText::RenderGUIElement(const Rectf& cameraRect)
{
    if (m_Text.empty())
        return;
    const auto [font, material] = GetFontAndMaterial();
    if (font == nullptr || material == nullptr)
        return;
    TextMeshGenerator* generator = GetGenerator(font);
    Transform* transform = gui_text::TransformOf(*this);
    if (generator == nullptr || transform == nullptr || !generator->HasGeometry())
        return;

    GfxDevice& device = GetGfxDevice();
    // Every early return lies above this line, so once the matrices are saved the Restore at the
    // end is always reached.
    SavedDeviceMatrices saved(device);
    const Vector2f size{generator->GetTextRect().width, generator->GetTextRect().height};
    Vector2f offset = generator->GetTextOffset(Rectf{0.0f, 0.0f, -size.x, 2.0f * size.y});
    if (m_Alignment == 1)
    {
        // Centred text moves by half its width, right-aligned text by all of it. In the
        // whole-pixel layout the result is rounded: an offset of 0 and a width of 101 give 50.5,
        // which becomes 51.
        offset.x += size.x * 0.5f;
        if (m_VaderCorrect)
            offset.x = std::floor(offset.x + 0.5f);
    }
    else if (m_Alignment == 2)
        offset.x += size.x;

    const Vector3f position = transform->GetPosition();
    Matrix4x4f matrix;
    if (m_VaderCorrect)
    {
        LoadRectOrthoMatrix(Rectf{0.0f, 0.0f, cameraRect.width, cameraRect.height}, device, true, false);
        // Rounds the origin to a whole pixel: position 0.5 in a camera rectangle 801 wide, with no
        // offset, gives 400.5 and so 401. Without it the glyphs would fall between pixels and look
        // blurred.
        const float tx = std::floor(position.x * cameraRect.width + m_VaderOffset.x + 0.5f);
        const float ty = std::floor(position.y * cameraRect.height + m_VaderOffset.y + 0.5f);
        matrix.SetTranslate(Vector3f(tx, ty, 0.0f));
        matrix.Scale(Vector3f(1.0f, -1.0f, 1.0f));
        // The y axis has just been flipped, so the negated offset.y moves the text by +offset.y,
        // in agreement with GetScreenRect.
        matrix.Translate(Vector3f(offset.x, -offset.y, 0.0f));
    }
    else
    {
        Matrix4x4f projection;
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device.SetProjectionMatrix(projection.m_Data);
        const Vector3f lossy = transform->GetWorldScaleLossy();
        const float k = font->GetVaderScale();
        const Vector3f scale(lossy.x * k * 0.05f, lossy.y * k * -0.05f, 1.0f);
        // scale.y is negative for a positive transform scale, so the subtraction adds: offset.y 10
        // and scale.y -0.05 move the text by +0.5 in the 0 to 1 range.
        matrix.SetTranslate(Vector3f(position.x + offset.x * scale.x, position.y - offset.y * scale.y, 0.0f));
        matrix.Scale(scale);
    }
    // The text's placement travels in the view matrix, so it has to be set before the passes draw.
    device.SetViewMatrix(matrix.m_Data);
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
    {
        Shader* shader = material->GetShader();
        const ChannelBindings* channels = material->SetPass(pass, shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
        // A pass that yields no channel bindings is skipped, and the remaining passes still draw.
        if (channels != nullptr)
            generator->Render(*channels);
    }
    saved.Restore();
}

Rectf GUIText::GetScreenRect(const Rectf& /*cameraRect*/)
{
    if (m_Text.empty())
        return Rectf{};
    const auto [font, material] = GetFontAndMaterial();
    // Measuring needs no material, so a font alone is enough here, unlike in RenderGUIElement.
    if (font == nullptr)
        return Rectf{};
    TextMeshGenerator* generator = GetGenerator(font);
    Transform* transform = gui_text::TransformOf(*this);
    if (generator == nullptr || transform == nullptr)
        return Rectf{};
    const Vector2f size{generator->GetTextRect().width, generator->GetTextRect().height};
    const Vector2f offset = generator->GetTextOffset(Rectf{0.0f, 0.0f, -size.x, 2.0f * size.y});
    const Vector3f position = transform->GetPosition();
    // The result is in window pixels; the rectangle passed in is not used.
    const Rectf& window = GetRenderManager().GetWindowRect();
    Rectf rect;
    if (m_VaderCorrect)
    {
        const float tx = std::floor(window.width * position.x + m_VaderOffset.x + 0.5f);
        const float ty = std::floor(window.height * position.y + m_VaderOffset.y + 0.5f);
        rect = Rectf{tx + offset.x, ty + offset.y, size.x, -size.y};
    }
    else
    {
        const Vector3f lossy = transform->GetWorldScaleLossy();
        const float k = font->GetVaderScale();
        const float sx = lossy.x * k * 0.05f;
        const float sy = lossy.y * k * -0.05f;
        rect = Rectf{(position.x + offset.x * sx) * window.width, (position.y - offset.y * sy) * window.height,
                     size.x * sx * window.width, size.y * sy * window.height};
    }
    // Text sizes are turned into negative heights above. This moves y to the other edge so that
    // the height is not negative: y 100 with height -20 becomes y 80 with height 20.
    if (rect.height < 0.0f)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

template <class TransferFunction>
void GUIText::Transfer(TransferFunction& transfer)
{
    using gui_text::kGUITextMetaFlag;
    Super::Transfer(transfer);
    transfer.Transfer(m_Text, "m_Text", kGUITextMetaFlag);
    // The string can end at any byte, so the stream is aligned before the numbers. The two 16-bit
    // fields that follow fill four bytes together, which keeps the floats after them aligned.
    transfer.Align();
    transfer.Transfer(m_Anchor, "m_Anchor", kGUITextMetaFlag);
    transfer.Transfer(m_Alignment, "m_Alignment", kGUITextMetaFlag);
    transfer.Transfer(m_VaderOffset, "m_VaderOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.TransferWithTypeString(m_Font, "m_Font", "PPtr<Font>");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_VaderCorrect, "m_VaderCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
}

IMPLEMENT_OBJECT_SERIALIZE(GUIText)
