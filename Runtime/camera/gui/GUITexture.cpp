/*
 * Draws textures as screen rectangles, either for an element that keeps its own property sheet or
 * at once through DrawGUITexture. Both round the edges to whole pixels, fill a chunk of the
 * device's dynamic vertex buffer, release it and then draw it once for each pass that can be set.
 * The built-in material is shared: elements borrow only its shader and keep texture and scale in
 * their sheet, while DrawGUITexture writes both into the material it draws with. An element's
 * sheet depends on the texture's size and quality, so these are cached and compared before each
 * draw.
 */
#include "Runtime/camera/gui/GUITexture.h"

#include <cmath>

#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"

namespace gui_texture
{
constexpr uint32_t kGUITextureMetaFlag = 2048;
constexpr uint32_t kBuiltinMaterialHideFlags = 13;
// Has to name exactly the members of GUIVertex, since chunks are requested with this mask and then
// written as that struct.
constexpr uint32_t kChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
PPtr<Darev::Material> gMaterial;

// Written straight into the vertex chunk, so its layout must have no padding: 12 bytes of
// position, 4 of colour and 8 of texture coordinates make 24.
struct GUIVertex
{
    Vector3f position;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(GUIVertex) == 24);

int MainTexID()
{
    // A function-local static, so the name is looked up once, at the first call.
    static const FastPropertyName name("_MainTex");
    return name.index;
}

bool IsPowerOfTwo(int value)
{
    // A power of two has a single bit set, which value - 1 clears: 64 & 63 is 0, but 100 & 99 is
    // 96.
    return value <= 0 || (value & (value - 1)) == 0; // 0 counts as a power of two
}

// The slot's scale when the device pads a texture it cannot use at its own size.
bool PaddedScale(const Texture& texture, int width, int height, int quality, float& scaleX, float& scaleY)
{
    // On false the two scales are left as they were, so callers set them beforehand.
    if (texture.GetDimension() != kTexDim2D || (IsPowerOfTwo(width) && IsPowerOfTwo(height)) ||
        IsNPOTTextureAllowed(texture.HasMipMap()) || texture.GetLightmapFormat() == 6)
        return false;
    const int deviceWidth = texture.GetGLWidth() >> quality;
    const int deviceHeight = texture.GetGLHeight() >> quality;
    // The image fills only part of the padded texture, and the scale is that part. A width of 100
    // in a device width of 128 at quality 1 gives 50 / 64 = 0.78125. A device size shifted down to
    // 0 takes scale 1 instead of dividing by zero.
    scaleX = deviceWidth < 1 ? 1.0f : static_cast<float>(width >> quality) / static_cast<float>(deviceWidth);
    scaleY = deviceHeight < 1 ? 1.0f : static_cast<float>(height >> quality) / static_cast<float>(deviceHeight);
    scaleX *= texture.GetUVScaleX();
    scaleY *= texture.GetUVScaleY();
    return true;
}

// The 4 x 4 grid of a nine-slice quad: vertex k = 4 row + column.
void WriteGrid(GUIVertex* vertices, uint16_t* indices, const float xs[4], const float ys[4], const float us[4],
               const float vs[4], uint32_t color)
{
    // The caller must have reserved 16 vertices and 54 indices: nine cells of two triangles each.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            vertices[row * 4 + column] = GUIVertex{Vector3f(xs[column], ys[row], 0.0f), color, us[column], vs[row]};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const uint16_t k = static_cast<uint16_t>(row * 4 + column);
            // Two triangles that share the diagonal from k + 1 to k + 4; cell 0 gives 0, 4, 1 and
            // 1, 4, 5.
            const uint16_t cell[6] = {k, static_cast<uint16_t>(k + 4), static_cast<uint16_t>(k + 1),
                                      static_cast<uint16_t>(k + 1), static_cast<uint16_t>(k + 4),
                                      static_cast<uint16_t>(k + 5)};
            std::copy(cell, cell + 6, indices);
            indices += 6;
        }
}

// Rounds both edges rather than one edge and the size, so that rectangles that touch still touch
// afterwards. With x 10.4 and width 5.2 the edges become 10 and 16, and a neighbour starting at
// 15.6 also starts at 16.
void RoundEdges(const Rectf& rect, float& x0, float& x3, float& y0, float& y3)
{
    x0 = std::floor(rect.x + 0.5f);
    x3 = std::floor(rect.x + rect.width + 0.5f);
    y0 = std::floor(rect.y + 0.5f);
    y3 = std::floor(rect.y + rect.height + 0.5f);
}
}

Darev::Material* GetGUITextureMaterial()
{
    // The reference is resolved at each call, so a material that has been destroyed is made again
    // below.
    if (Darev::Material* material = gui_texture::gMaterial.Get())
        return material;
    BuiltinShaderLookup lookup = GetBuiltinShaderLookup();
    Shader* shader = lookup != nullptr ? lookup("Internal-GUITexture.shader") : nullptr;
    // Nothing is remembered on failure, so a later call can still succeed once the shader can be
    // found.
    if (shader == nullptr)
        return nullptr;
    Darev::Material* material = Darev::Material::CreateMaterial(*shader, gui_texture::kBuiltinMaterialHideFlags);
    gui_texture::gMaterial = PPtr<Darev::Material>(material);
    return material;
}

// Drops the reference without destroying the material; the next GetGUITextureMaterial makes a new
// one.
void ForgetGUITextureMaterial()
{
    gui_texture::gMaterial = PPtr<Darev::Material>();
}

GUITexture::~GUITexture()
{
    if (m_Sheet != nullptr)
        m_Sheet->Release();
}

void GUITexture::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void GUITexture::Reset()
{
    GUIElement::Reset();
    // The colour goes into the vertices at each draw and is not part of the sheet, so no rebuild
    // is needed here.
    m_Color = ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f};
    m_VaderInset = Rectf{};
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
}

void GUITexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GUIElement::AwakeFromLoad(mode);
    // On a fresh object the cached sizes are still 0, which count as powers of two, so this first
    // sheet gets scale 1. The first draw then sees the texture's real size and rebuilds it.
    UpdatePropertySheet();
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    UpdatePropertySheet();
}

void GUITexture::SetTexture(InstanceID texture)
{
    m_Texture.SetInstanceID(texture);
    if (Texture* resolved = m_Texture.Get())
    {
        // These have to be set before UpdatePropertySheet, which computes the scale from the
        // cached values and not from the texture.
        m_CachedWidth = resolved->GetDataWidth();
        m_CachedHeight = resolved->GetDataHeight();
        // A texture without mip maps has no smaller level to switch to, so the global quality does
        // not apply to it.
        m_CachedQuality = resolved->HasMipMap() ? Texture::GetGlobalTextureQuality() : 0;
    }
    else
        m_CachedQuality = Texture::GetGlobalTextureQuality();
    UpdatePropertySheet();
}

void GUITexture::SetBorders(int left, int right, int top, int bottom)
{
    // Borders are read at draw time and do not enter the sheet, so nothing is rebuilt.
    m_LeftBorder = left;
    m_RightBorder = right;
    m_TopBorder = top;
    m_BottomBorder = bottom;
}

void GUITexture::UpdatePropertySheet()
{
    Darev::Material* material = GetGUITextureMaterial();
    Texture* texture = m_Texture.Get();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    // Without a texture or a shader the previous sheet, if there is one, is kept.
    if (texture == nullptr || shader == nullptr)
        return;
    // Gives up the element's one reference. The pointer is overwritten at once, possibly with
    // null, so it never keeps a released sheet.
    if (m_Sheet != nullptr)
        m_Sheet->Release();
    // A shader that a damaged file left without programs gives no sheet: the texture draws nothing.
    m_Sheet = shader->MakeProperties();
    if (m_Sheet == nullptr)
        return;
    const int mainTex = gui_texture::MainTexID();
    m_Sheet->SetTexture(mainTex, texture);
    TexEnv* slot = m_Sheet->GetTexEnv(mainTex);
    if (slot == nullptr)
        return;
    float scaleX = 1.0f, scaleY = 1.0f;
    if (gui_texture::PaddedScale(*texture, m_CachedWidth, m_CachedHeight, m_CachedQuality, scaleX, scaleY))
    {
        slot->SetTextureAndScale(texture->GetTextureID(), scaleX, scaleY);
        m_Sheet->SetTextureScale(mainTex, scaleX, scaleY);
    }
    else
        m_Sheet->SetTextureScale(mainTex, 1.0f, 1.0f);
    m_Sheet->SetTextureOffset(mainTex, 0.0f, 0.0f);
}

Rectf GUITexture::GetScreenRect(const Rectf& cameraRect)
{
    GameObject* gameObject = GetGameObject();
    auto* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    if (transform == nullptr)
        return Rectf{};
    const Vector3f position = transform->GetPosition();
    const Vector3f scale = transform->GetWorldScaleLossy();
    const float w = cameraRect.width;
    const float h = cameraRect.height;
    // The transform gives centre and size as fractions of the camera rectangle, and the inset adds
    // pixels. With width 800, position 0.5, scale 0.25, inset x 10 and inset width 20, x is 800 *
    // 0.375 + 10 = 310 and the width is 220. At scale 0 the inset alone sets the size.
    return Rectf{w * (position.x - scale.x * 0.5f) + m_VaderInset.x, h * (position.y - scale.y * 0.5f) + m_VaderInset.y,
                 w * scale.x + m_VaderInset.width, h * scale.y + m_VaderInset.height};
}

void GUITexture::RenderGUIElement(const Rectf& cameraRect)
{
    Texture* texture = m_Texture.Get();
    if (texture == nullptr)
        return;
    const int quality = texture->HasMipMap() ? Texture::GetGlobalTextureQuality() : 0;
    // The texture can change size, or the global quality can change, without a call to this
    // element. A missing sheet also leads here, so its creation is tried again at each draw.
    if (texture->GetDataWidth() != m_CachedWidth || texture->GetDataHeight() != m_CachedHeight ||
        quality != m_CachedQuality || m_Sheet == nullptr)
    {
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
        m_CachedQuality = quality;
        UpdatePropertySheet();
    }
    GfxDevice& device = GetGfxDevice();
    SavedDeviceMatrices saved(device);
    // GetScreenRect uses only the width and height of the camera rectangle, so the projection
    // starts at 0, 0 as well.
    LoadRectOrthoMatrix(Rectf{0.0f, 0.0f, cameraRect.width, cameraRect.height}, device, true, false);
    DrawTexture(GetScreenRect(cameraRect));
    saved.Restore();
}

void GUITexture::DrawTexture(const Rectf& rect)
{
    using namespace gui_texture;
    Texture* texture = m_Texture.Get();
    Darev::Material* material = GetGUITextureMaterial();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    if (texture == nullptr || shader == nullptr || shader->GetRuntimeShader() == nullptr || m_Sheet == nullptr)
        return;
    float x0, x3, y0, y3;
    RoundEdges(rect, x0, x3, y0, y3);
    const float width = static_cast<float>(texture->GetDataWidth());
    const float height = static_cast<float>(texture->GetDataHeight());
    // The borders keep their pixel size while the middle stretches. Edges 10 and 110 with borders
    // of 8 give 10, 18, 102, 110, and in a texture 64 wide the coordinates are 0, 0.125, 0.875, 1.
    const float xs[4] = {x0, x0 + m_LeftBorder, x3 - m_RightBorder, x3};
    const float us[4] = {0.0f, m_LeftBorder / width, 1.0f - m_RightBorder / width, 1.0f};
    // Here y grows upward, so row 0 is the bottom edge and takes v 0.
    const float ys[4] = {y0, y0 + m_BottomBorder, y3 - m_TopBorder, y3};
    const float vs[4] = {0.0f, m_BottomBorder / height, 1.0f - m_TopBorder / height, 1.0f};

    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // Without a chunk nothing was reserved, so there is nothing to release.
    if (!vbo.GetChunk(kChannels, 16, 54, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices))
        return;
    WriteGrid(static_cast<GUIVertex*>(vertices), static_cast<uint16_t*>(indices), xs, ys, us, vs,
              ToColorRGBA32(m_Color).GetPacked());
    // The counts repeat those of GetChunk, and the chunk is released before DrawChunk uses it.
    vbo.ReleaseChunk(16, 54);
    const ShaderLab::RuntimeShader& runtime = *shader->GetRuntimeShader();
    const int subShader = runtime.GetActiveSubShaderIndex();
    // The same chunk is drawn for each valid pass; one that yields no bindings is left out.
    for (int pass = 0; pass < runtime.GetActiveSubShader().GetValidPassCount(); ++pass)
        if (const ChannelBindings* channels = shader->SetPass(subShader, pass, 0, m_Sheet))
            vbo.DrawChunk(*channels);
}

template <class TransferFunction>
void GUITexture::Transfer(TransferFunction& transfer)
{
    using gui_texture::kGUITextureMetaFlag;
    // The sheet and the cached size and quality are not stored, since they are derived from the
    // texture and are rebuilt after loading.
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture", kGUITextureMetaFlag);
    transfer.Transfer(m_Color, "m_Color", kGUITextureMetaFlag);
    transfer.Transfer(m_VaderInset, "m_VaderInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

IMPLEMENT_OBJECT_SERIALIZE(GUITexture)

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& source, int left, int right, int top,
                    int bottom, ColorRGBA32 color, Darev::Material* material)
{
    using namespace gui_texture;
    // A null texture is logged, while a missing material ends the call silently.
    Darev::Material* guiMaterial = GetGUITextureMaterial();
    if (texture == nullptr)
    {
        LogError("DrawGUITexture: texture is null");
        return;
    }
    if (material == nullptr)
        material = guiMaterial;
    if (material == nullptr)
        return;
    float x0, x3, y0, y3;
    RoundEdges(screenRect, x0, x3, y0, y3);
    const float uMin = source.x, uMax = source.x + source.width;
    const float vMin = source.y, vMax = source.y + source.height;
    // A single non-zero border is enough for the full grid; otherwise one quad of 4 vertices and 6
    // indices does.
    const bool bordered = left != 0 || right != 0 || top != 0 || bottom != 0;
    const uint32_t vertexCount = bordered ? 16 : 4;
    const uint32_t indexCount = bordered ? 54 : 6;

    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kChannels, vertexCount, indexCount, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices))
        return;
    auto* out = static_cast<GUIVertex*>(vertices);
    auto* outIndices = static_cast<uint16_t*>(indices);
    const uint32_t packed = color.GetPacked();
    if (bordered)
    {
        // y grows downward here: the row at y3 takes vMin.
        const float width = static_cast<float>(texture->GetDataWidth());
        const float height = static_cast<float>(texture->GetDataHeight());
        const float xs[4] = {x0, x0 + left, x3 - right, x3};
        // Borders are measured against the whole texture, not the source rectangle. A source from
        // 0.25 to 0.75 with borders of 8 in a texture 64 wide gives 0.25, 0.375, 0.625, 0.75.
        const float us[4] = {uMin, uMin + left / width, uMax - right / width, uMax};
        const float ys[4] = {y3, y3 - bottom, y0 + top, y0};
        const float vs[4] = {vMin, vMin + bottom / height, vMax - top / height, vMax};
        WriteGrid(out, outIndices, xs, ys, us, vs, packed);
    }
    else
    {
        out[0] = GUIVertex{Vector3f(x0, y3, 0.0f), packed, uMin, vMin};
        out[1] = GUIVertex{Vector3f(x3, y3, 0.0f), packed, uMax, vMin};
        out[2] = GUIVertex{Vector3f(x0, y0, 0.0f), packed, uMin, vMax};
        out[3] = GUIVertex{Vector3f(x3, y0, 0.0f), packed, uMax, vMax};
        // Splits the quad along the same diagonal and in the same vertex order as a grid cell,
        // with the second row starting at 2.
        const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
        std::copy(quad, quad + 6, outIndices);
    }
    vbo.ReleaseChunk(vertexCount, indexCount);

    const int mainTex = MainTexID();
    // The texture, scale and offset stay on the material after the call, including one passed in
    // by the caller. They have to be set before SetPass.
    material->SetTexture(mainTex, texture);
    float scaleX = texture->GetUVScaleX(), scaleY = texture->GetUVScaleY();
    const int quality = texture->HasMipMap() ? Texture::GetGlobalTextureQuality() : 0;
    float paddedX = 1.0f, paddedY = 1.0f;
    if (PaddedScale(*texture, texture->GetDataWidth(), texture->GetDataHeight(), quality, paddedX, paddedY))
    {
        // The padded scale already contains the texture's own UV scale, so it replaces the values
        // instead of multiplying them.
        scaleX = paddedX;
        scaleY = paddedY;
    }
    material->SetTextureScale(mainTex, scaleX, scaleY);
    material->SetTextureOffset(mainTex, 0.0f, 0.0f);
    const int passCount = material->GetPassCount();
    Shader* shader = material->GetShader();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    for (int pass = 0; pass < passCount; ++pass)
        if (const ChannelBindings* channels = material->SetPass(pass, subShader))
            vbo.DrawChunk(*channels);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int left, int right, int top, int bottom,
                    ColorRGBA32 color, Darev::Material* material)
{
    // The source rectangle from 0 to 1 covers the whole texture.
    DrawGUITexture(screenRect, texture, Rectf{0.0f, 0.0f, 1.0f, 1.0f}, left, right, top, bottom, color, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Darev::Material* material)
{
    // Zero borders take the path with a single quad.
    DrawGUITexture(screenRect, texture, Rectf{0.0f, 0.0f, 1.0f, 1.0f}, 0, 0, 0, 0, color, material);
}
