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
#include "Runtime/serialize/TextEncoding.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace gui_text
{
constexpr uint32_t kGUITextMetaFlag = 2048;
TextMeshGeneratorFunctions gFunctions;
InstanceID gDefaultFont = 0;

Transform* TransformOf(const GUIText& text)
{
    GameObject* gameObject = text.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

void LogNotice(const char* message, int instanceID)
{
    LogMessage(message, 0, "", 0, kLogNotice, instanceID, 0);
}
}

void SetTextMeshGeneratorFunctions(const TextMeshGeneratorFunctions& functions)
{
    gui_text::gFunctions = functions;
    gui_text::gDefaultFont = 0;
}

const TextMeshGeneratorFunctions& GetTextMeshGeneratorFunctions()
{
    return gui_text::gFunctions;
}

void GUIText::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void GUIText::Reset()
{
    GUIElement::Reset();
    m_VaderCorrect = true;
    m_Anchor = 0;
    m_Alignment = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_VaderOffset = Vector2f{0.0f, 0.0f};
}

std::pair<Object*, Darev::Material*> GUIText::GetFontAndMaterial()
{
    using namespace gui_text;
    Object* font = DereferencePPtr(m_Font.instanceID);
    Darev::Material* material = m_Material.Get();
    if (font != nullptr && material == nullptr && gFunctions.getFontDefaultMaterial != nullptr)
        material = DereferencePPtr<Darev::Material>(gFunctions.getFontDefaultMaterial(font));
    if (font != nullptr && material != nullptr)
        return {font, material};

    Object* defaultFont = DereferencePPtr(gDefaultFont);
    if (defaultFont == nullptr)
    {
        defaultFont = gFunctions.loadDefaultFont != nullptr ? gFunctions.loadDefaultFont() : nullptr;
        if (defaultFont == nullptr)
        {
            LogNotice("Couldn't load default font!", GetInstanceID());
            return {nullptr, nullptr};
        }
        const InstanceID defaultMaterial =
            gFunctions.getFontDefaultMaterial != nullptr ? gFunctions.getFontDefaultMaterial(defaultFont) : 0;
        if (DereferencePPtr<Darev::Material>(defaultMaterial) == nullptr)
        {
            LogNotice("Couldn't load default font material!", GetInstanceID());
            return {nullptr, nullptr};
        }
        gDefaultFont = defaultFont->GetInstanceID();
    }
    if (font == nullptr)
        font = defaultFont;
    if (material == nullptr && gFunctions.getFontDefaultMaterial != nullptr)
        material = DereferencePPtr<Darev::Material>(gFunctions.getFontDefaultMaterial(defaultFont));
    return {font, material};
}

TextMeshGenerator* GUIText::GetGenerator(Object* font, std::vector<uint16_t>& utf16)
{
    const TextMeshGeneratorFunctions& functions = gui_text::gFunctions;
    if (functions.get == nullptr)
        return nullptr;
    UTF8ToUTF16String(m_Text, utf16);
    TextGeneratorSettings settings;
    settings.text = &utf16;
    settings.font = font;
    settings.anchor = m_Anchor;
    settings.alignment = m_Alignment;
    settings.richText = m_RichText;
    settings.vaderCorrect = m_VaderCorrect;
    settings.color = m_Color.GetPacked();
    settings.fontSize = m_FontSize;
    settings.fontStyle = m_FontStyle;
    settings.wrapWidth = 0.0f;
    settings.tabSize = m_TabSize;
    settings.lineSpacing = m_LineSpacing;
    return functions.get(settings);
}

void GUIText::RenderGUIElement(const Rectf& cameraRect)
{
    const TextMeshGeneratorFunctions& functions = gui_text::gFunctions;
    if (m_Text.empty())
        return;
    const auto [font, material] = GetFontAndMaterial();
    if (font == nullptr || material == nullptr)
        return;
    std::vector<uint16_t> utf16;
    TextMeshGenerator* generator = GetGenerator(font, utf16);
    Transform* transform = gui_text::TransformOf(*this);
    if (generator == nullptr || transform == nullptr || functions.hasMesh == nullptr || !functions.hasMesh(*generator) ||
        functions.getSize == nullptr || functions.getTextOffset == nullptr || functions.render == nullptr)
        return;

    GfxDevice& device = GetGfxDevice();
    SavedDeviceMatrices saved(device);
    const Vector2f size = functions.getSize(*generator);
    Vector2f offset = functions.getTextOffset(*generator, Rectf{0.0f, 0.0f, -size.x, 2.0f * size.y});
    if (m_Alignment == 1)
    {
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
        const float tx = std::floor(position.x * cameraRect.width + m_VaderOffset.x + 0.5f);
        const float ty = std::floor(position.y * cameraRect.height + m_VaderOffset.y + 0.5f);
        matrix.SetTranslate(Vector3f(tx, ty, 0.0f));
        matrix.Scale(Vector3f(1.0f, -1.0f, 1.0f));
        matrix.Translate(Vector3f(offset.x, -offset.y, 0.0f));
    }
    else
    {
        Matrix4x4f projection;
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device.SetProjectionMatrix(projection.m_Data);
        const Vector3f lossy = transform->GetWorldScaleLossy();
        const float k = functions.getFontVaderScale != nullptr ? functions.getFontVaderScale(font) : 1.0f;
        const Vector3f scale(lossy.x * k * 0.05f, lossy.y * k * -0.05f, 1.0f);
        matrix.SetTranslate(Vector3f(position.x + offset.x * scale.x, position.y - offset.y * scale.y, 0.0f));
        matrix.Scale(scale);
    }
    device.SetViewMatrix(matrix.m_Data);
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
    {
        Shader* shader = material->GetShader();
        const ChannelBindings* channels = material->SetPass(pass, shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
        if (channels != nullptr)
            functions.render(*generator, *channels);
    }
    saved.Restore();
}

Rectf GUIText::GetScreenRect(const Rectf& /*cameraRect*/)
{
    const TextMeshGeneratorFunctions& functions = gui_text::gFunctions;
    if (m_Text.empty())
        return Rectf{};
    const auto [font, material] = GetFontAndMaterial();
    if (font == nullptr)
        return Rectf{};
    std::vector<uint16_t> utf16;
    TextMeshGenerator* generator = GetGenerator(font, utf16);
    Transform* transform = gui_text::TransformOf(*this);
    if (generator == nullptr || transform == nullptr || functions.getSize == nullptr ||
        functions.getTextOffset == nullptr)
        return Rectf{};
    const Vector2f size = functions.getSize(*generator);
    const Vector2f offset = functions.getTextOffset(*generator, Rectf{0.0f, 0.0f, -size.x, 2.0f * size.y});
    const Vector3f position = transform->GetPosition();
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
        const float k = functions.getFontVaderScale != nullptr ? functions.getFontVaderScale(font) : 1.0f;
        const float sx = lossy.x * k * 0.05f;
        const float sy = lossy.y * k * -0.05f;
        rect = Rectf{(position.x + offset.x * sx) * window.width, (position.y - offset.y * sy) * window.height,
                     size.x * sx * window.width, size.y * sy * window.height};
    }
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
    transfer.Align();
    transfer.Transfer(m_Anchor, "m_Anchor", kGUITextMetaFlag);
    transfer.Transfer(m_Alignment, "m_Alignment", kGUITextMetaFlag);
    transfer.Transfer(m_VaderOffset, "m_VaderOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_VaderCorrect, "m_VaderCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
}

IMPLEMENT_OBJECT_SERIALIZE(GUIText)
