/*
 * Draws lens flares for the current camera as textured quads strung along the line from the light
 * through the screen centre. Lights own an entry in FlareManager by index, and each camera with a
 * FlareLayer owns a list of brightness values parallel to those entries. RenderFlares first calls
 * Update, which tests whether each light can be seen and moves its value up or down, and then
 * hands the visible entries to Flare::Render in camera space. The two lists must keep the same
 * length and order, which AddFlare and AddCamera see to.
 */
#include "Runtime/camera/Flare.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/modules/IRaycast.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/Texture.h"

namespace flares
{
constexpr uint32_t kFlareMetaFlag = 2048;
constexpr uint32_t kBuiltinMaterialHideFlags = 13;
// Must name the same channels in the same order as the members of FlareVertex, which is written
// straight into the chunk.
constexpr uint32_t kFlareChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

FlareManager* gFlareManager = nullptr;
PPtr<Darev::Material> gFlareMaterial;

struct FlareVertex
{
    Vector3f position;
    uint32_t color;
    float u, v;
};
// 12 bytes of position, 4 of packed colour and 8 of texture coordinates, with no padding between
// vertices.
static_assert(sizeof(FlareVertex) == 24);

// Returns null while the script mapper or the shader is not there. GetFlareManager calls this
// every time, so a failed attempt is simply repeated later.
Darev::Material* EnsureFlareMaterial()
{
    if (Darev::Material* material = gFlareMaterial.Get())
        return material;
    const ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/Internal-Flare") : nullptr;
    if (shader == nullptr)
        return nullptr;
    Darev::Material* material = Darev::Material::CreateMaterial(*shader, kBuiltinMaterialHideFlags);
    gFlareMaterial = PPtr<Darev::Material>(material);
    return material;
}

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

ColorRGBAf Scale(const ColorRGBAf& a, float s)
{
    return ColorRGBAf{a.r * s, a.g * s, a.b * s, a.a * s};
}
}

template <class TransferFunction>
void FlareElement::Transfer(TransferFunction& transfer)
{
    using flares::kFlareMetaFlag;
    transfer.Transfer(m_ImageIndex, "m_ImageIndex", kFlareMetaFlag);
    transfer.Transfer(m_Position, "m_Position", kFlareMetaFlag);
    transfer.Transfer(m_Size, "m_Size", kFlareMetaFlag);
    transfer.Transfer(m_Color, "m_Color", kFlareMetaFlag);
    transfer.Transfer(m_UseLightColor, "m_UseLightColor");
    transfer.Transfer(m_Rotate, "m_Rotate");
    transfer.Transfer(m_Zoom, "m_Zoom");
    transfer.Transfer(m_Fade, "m_Fade");
}

FlareImageRect GetFlareImageRect(int layout, uint32_t imageIndex, const Vector2f& inset)
{
    const float hx = inset.x;
    const float hy = inset.y;
    const int i = static_cast<int>(imageIndex);
    if (layout == 0)
    {
        // Image 0 fills the half with v below 0.5. Images 1 to 4 share the other half as two
        // columns of cells 0.5 wide and 0.25 high: image 4 has k = 3, so column 1 and row 1, and
        // covers u 0.5 to 1 and v 0.75 to 1 before the inset.
        if (i == 0)
            return {0.0f + hx, 0.0f + hy, 1.0f - hx, 0.5f - hy};
        const int k = i - 1;
        const float column = static_cast<float>(k & 1);
        const float row = static_cast<float>(k >> 1);
        return {0.5f * column + hx, 0.5f + 0.25f * row + hy, 0.5f * (column + 1.0f) - hx,
                0.5f + 0.25f * (row + 1.0f) - hy};
    }
    if (layout == 1)
    {
        // The large and medium images keep their low edges on the atlas border.
        if (i == 0)
            return {0.0f, 0.0f, 1.0f - hx, 0.5f - hy};
        if (i == 1)
            return {0.0f, 0.5f, 0.5f - hx, 0.75f - hy};
        if (i == 2)
            return {0.0f, 0.75f, 0.5f - hx, 1.0f - hy};
        // Images 3 to 10 fill the remaining quarter in two columns and four rows. Image 6 has k =
        // 3, so column 1 and row 1: u 0.75 to 1 and v 0.625 to 0.75 before the inset.
        const int k = i - 3;
        const float column = static_cast<float>(k & 1);
        const float row = static_cast<float>(k >> 1);
        return {0.5f + 0.25f * column + hx, 0.5f + 0.125f * row + hy, 0.5f + 0.25f * (column + 1.0f) - hx,
                0.5f + 0.125f * (row + 1.0f) - hy};
    }
    // Layouts below 2 (a damaged file's) are one image; the bound is taken before the subtraction, which
    // cannot then overflow.
    const int n = std::max(layout, 2) - 1;
    // An n by n grid read row by row. Layout 3 gives n = 2, and its image 2 lands in column 0, row
    // 1: u 0 to 0.5 and v 0.5 to 1 before the inset.
    const float column = static_cast<float>(i % n);
    const float row = static_cast<float>(i / n);
    const float size = 1.0f / static_cast<float>(n);
    return {column * size + hx, row * size + hy, (column + 1.0f) * size - hx, (row + 1.0f) * size - hy};
}

void Flare::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void Flare::Reset()
{
    NamedObject::Reset();
    m_Elements.assign(1, FlareElement());
    m_TextureLayout = 0;
    m_UseFog = true;
}

void Flare::AwakeFromLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeFromLoad(mode);
    // Marks the inset as unknown, since the loaded texture may have another size; Render then
    // works it out again.
    m_HalfTexelInset = Vector2f{-1.0f, -1.0f};
}

void Flare::Render(const Vector3f& position, const FlareEntry& entry, const ChannelBindings& channels,
                   float brightness)
{
    using flares::FlareVertex;
    // Half a texel on each side keeps filtering from reaching into the neighbouring image: a
    // texture 256 wide gives 0.5 / 256, about 0.002. The result is kept for later draws.
    if (m_HalfTexelInset.x == -1.0f && m_HalfTexelInset.y == -1.0f)
    {
        const Texture* texture = m_FlareTexture.Get();
        m_HalfTexelInset = texture != nullptr
                               ? Vector2f{0.5f / static_cast<float>(texture->GetDataWidth()),
                                          0.5f / static_cast<float>(texture->GetDataHeight())}
                               : Vector2f{0.0f, 0.0f};
    }
    // Unit direction from the screen centre to the light, used to turn rotating elements. A light
    // almost at the centre has no usable direction and keeps (1, 0), which also avoids dividing by
    // a length near zero.
    float dx = 1.0f;
    float dy = 0.0f;
    const float lengthSquared = position.x * position.x + position.y * position.y;
    if (lengthSquared > 0.00001f)
    {
        const float length = std::sqrt(lengthSquared);
        dx = position.x / length;
        dy = position.y / length;
    }
    if (m_UseFog)
    {
        if (const RenderSettings* settings = GetRenderSettingsPointer())
            brightness *= 1.0f - settings->CalcFogFactor(position.z);
    }

    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // Room for every element is reserved up front; skipped elements leave no gap, because out and
    // written advance only when a quad is stored.
    const uint32_t vertexCount = static_cast<uint32_t>(m_Elements.size() * 4);
    if (!vbo.GetChunk(flares::kFlareChannels, vertexCount, 0, DynamicVBO::kDrawQuads, &vertices, &indices))
        return;
    auto* out = static_cast<FlareVertex*>(vertices);
    uint32_t written = 0;
    const float z = position.z;
    for (const FlareElement& element : m_Elements)
    {
        const FlareImageRect rect = GetFlareImageRect(m_TextureLayout, element.m_ImageIndex, m_HalfTexelInset);
        // Growing with z cancels the perspective division, so the size on screen does not depend
        // on distance: m_Size 0.5 gives a magnitude of 0.05 at depth 10 and 0.1 at depth 20. A
        // zooming element also shrinks as brightness falls.
        const float h = element.m_Size * z * (element.m_Zoom ? brightness * 0.01f : 0.01f);
        // The corners below are (-a, -b), (b, -a), (a, b) and (-b, a) around the centre, each a
        // quarter turn from the last. With a = b = h that is an upright square of half-edge h. The
        // factor 1.4, close to the square root of 2, keeps a turned square about the same size:
        // direction (1, 0) puts its corners 1.4h from the centre along the axes.
        const float a = element.m_Rotate ? dx * h * 1.4f : h;
        const float b = element.m_Rotate ? dy * h * 1.4f : h;
        const float t = element.m_Position;
        // Slides along the line through the screen centre: t = 0 stays on the light, t = 1 is the
        // centre and t = 2 is the mirrored point on the far side.
        const float cx = (1.0f - t) * position.x;
        const float cy = (1.0f - t) * position.y;
        // An element whose size or place is no finite number (a damaged asset's) has no quad:
        // left out rather than written as vertices that are no numbers.
        if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(z))
            continue;
        ColorRGBAf colour;
        // m_Fade matters only for elements tinted by the light; the others are always scaled by
        // brightness. The scaling includes alpha.
        if (element.m_UseLightColor)
        {
            colour = flares::Multiply(element.m_Color, entry.color);
            if (element.m_Fade)
                colour = flares::Scale(colour, brightness);
        }
        else
            colour = flares::Scale(element.m_Color, brightness);
        const uint32_t packed = ToColorRGBA32(colour).GetPacked();
        *out++ = FlareVertex{Vector3f(cx - a, cy - b, z), packed, rect.uMax, 1.0f - rect.vMin};
        *out++ = FlareVertex{Vector3f(cx + b, cy - a, z), packed, rect.uMin, 1.0f - rect.vMin};
        *out++ = FlareVertex{Vector3f(cx + a, cy + b, z), packed, rect.uMin, 1.0f - rect.vMax};
        *out++ = FlareVertex{Vector3f(cx - b, cy + a, z), packed, rect.uMax, 1.0f - rect.vMax};
        written += 4;
    }
    // The chunk is released with the count really written before it is drawn, and it is released
    // even when every element was skipped.
    vbo.ReleaseChunk(written, 0);
    if (written != 0)
        vbo.DrawChunk(channels);
}

template <class TransferFunction>
void Flare::Transfer(TransferFunction& transfer)
{
    using flares::kFlareMetaFlag;
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", kFlareMetaFlag);
    transfer.Transfer(m_TextureLayout, "m_TextureLayout", kFlareMetaFlag);
    transfer.Transfer(m_Elements, "m_Elements", kFlareMetaFlag);
    transfer.Transfer(m_UseFog, "m_UseFog");
}

IMPLEMENT_OBJECT_SERIALIZE(Flare)

void FlareLayer::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// Registers the camera on the same game object; without one the layer does nothing. Registering
// again sets all the camera's values back to zero, so its flares fade in anew.
void FlareLayer::AddToManager()
{
    GameObject* gameObject = GetGameObject();
    Component* camera = gameObject != nullptr ? gameObject->QueryComponentExactClassID(Camera::kClassID) : nullptr;
    if (camera != nullptr)
        GetFlareManager().AddCamera(*static_cast<Camera*>(camera));
}

// Drops the camera's brightness list, after which RenderFlares finds none for it and returns
// without drawing.
void FlareLayer::RemoveFromManager()
{
    GameObject* gameObject = GetGameObject();
    Component* camera = gameObject != nullptr ? gameObject->QueryComponentExactClassID(Camera::kClassID) : nullptr;
    if (camera != nullptr)
        GetFlareManager().RemoveCamera(*static_cast<Camera*>(camera));
}

template <class TransferFunction>
void FlareLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(FlareLayer)

Darev::Material* GetFlareMaterial()
{
    return flares::gFlareMaterial.Get();
}

FlareManager& GetFlareManager()
{
    if (flares::gFlareManager == nullptr)
        flares::gFlareManager = new FlareManager();
    flares::EnsureFlareMaterial();
    return *flares::gFlareManager;
}

// Takes the first unused slot, or appends one when all are in use: with slots 0 and 2 taken and 1
// free it returns 1. The value for that slot is set to zero for every camera, so a new light does
// not inherit the old one's brightness. A reused entry keeps its other fields until UpdateFlare
// overwrites them.
int FlareManager::AddFlare()
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        if (m_Entries[i].used)
            continue;
        m_Entries[i].used = true;
        for (auto& camera : m_Brightness)
            camera.second[i] = 0.0f;
        return static_cast<int>(i);
    }
    m_Entries.push_back(FlareEntry());
    // Every camera's list grows along with the entries, which is what makes the indexing by slot
    // above valid.
    for (auto& camera : m_Brightness)
        camera.second.push_back(0.0f);
    return static_cast<int>(m_Entries.size() - 1);
}

void FlareManager::UpdateFlare(int index, InstanceID flare, const Vector3f& position, bool infinite,
                               const ColorRGBAf& color, uint32_t layers, uint32_t ignoredLayers, float brightness,
                               float fadeSpeed)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Entries.size())
        return;
    FlareEntry& entry = m_Entries[static_cast<size_t>(index)];
    entry.flare = flare;
    entry.position = position;
    entry.infinite = infinite;
    entry.color = color;
    entry.layers = layers;
    entry.ignoredLayers = ignoredLayers;
    // The light's own strength, kept apart from the faded value per camera; RenderFlares
    // multiplies the two.
    entry.brightness = brightness;
    entry.fadeSpeed = fadeSpeed;
}

// The entry is only marked free, never erased, because erasing would shift the indices that other
// lights still hold.
void FlareManager::DeleteFlare(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_Entries.size())
        m_Entries[static_cast<size_t>(index)].used = false;
}

void FlareManager::AddCamera(Camera& camera)
{
    m_Brightness[&camera].assign(m_Entries.size(), 0.0f);
}

void FlareManager::RemoveCamera(Camera& camera)
{
    m_Brightness.erase(&camera);
}

const std::vector<float>* FlareManager::GetBrightness(const Camera& camera) const
{
    auto it = m_Brightness.find(&camera);
    return it != m_Brightness.end() ? &it->second : nullptr;
}

void FlareManager::Update()
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return;
    auto found = m_Brightness.find(camera);
    if (found == m_Brightness.end() || m_Entries.empty())
        return;
    std::vector<float>& values = found->second;
    const TimeManager* time = GetTimeManagerPointer();
    // Outside play mode a step counts as a full second, so the default fade speed of 3 reaches
    // full or zero brightness in a single update.
    const float deltaTime = IsPlayModeActive() && time != nullptr ? time->GetDeltaTime() : 1.0f;
    const Vector3f eye = camera->GetPosition();
    IRaycast* raycast = GetIRaycast();
    for (size_t i = 0; i < m_Entries.size() && i < values.size(); ++i)
    {
        const FlareEntry& entry = m_Entries[i];
        // A new entry has all bits set in both masks, which leaves no layer here, so it is passed
        // over until UpdateFlare fills it in.
        if (!entry.used || (entry.layers & ~entry.ignoredLayers) == 0)
            continue;
        const float step = entry.fadeSpeed * deltaTime;
        float visibility = 1.0f;
        // An infinite light has no place, only a direction, so a point one direction vector from
        // the eye towards the light stands in for it.
        const Vector3f target = entry.infinite ? eye - entry.position : entry.position;
        const Vector3f viewport = camera->WorldToViewportPoint(target);
        if (!entry.infinite && viewport.z >= camera->GetFar())
            visibility = 0.0f;
        else if (!(viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f))
            visibility = 0.0f;
        else if (raycast != nullptr)
        {
            Ray ray;
            ray.origin = eye;
            // Reach for an infinite light. For a placed light the ray ends at the light itself, so
            // colliders behind it do not hide it.
            float distance = 10000.0f;
            if (entry.infinite)
                ray.direction = -entry.position;
            else
            {
                const Vector3f toLight = entry.position - eye;
                distance = Magnitude(toLight);
                // A light exactly at the eye has no direction to normalise; any unit vector serves
                // for a ray of length zero.
                ray.direction = distance > 0.0f ? toLight / distance : Vector3f(0.0f, 0.0f, 1.0f);
            }
            RaycastInterfaceHit hit;
            // Colliders on the light's ignored layers are masked out and do not hide the flare.
            if (raycast->Raycast(ray, distance, ~entry.ignoredLayers, hit))
                visibility = 0.0f;
        }
        // Fading out runs at half the speed of fading in. With speed 3 and a frame of 0.02 s the
        // step is 0.06 up and 0.03 down, so 17 updates to appear and 34 to vanish. The clamps stop
        // the value at 1 and 0.
        float& brightness = values[i];
        if (visibility > brightness)
            brightness = std::min(brightness + step, 1.0f);
        else if (visibility < brightness)
            brightness = std::max(brightness - step * 0.5f, 0.0f);
    }
}

void FlareManager::RenderFlares()
{
    Darev::Material* material = flares::gFlareMaterial.Get();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (shader == nullptr || camera == nullptr)
        return;
    const float nearPlane = camera->GetNear();
    // Each call advances the fade by one step, so drawing the same camera twice in a frame also
    // fades it twice.
    Update();

    auto found = m_Brightness.find(camera);
    if (found == m_Brightness.end())
        return;
    GfxDevice& device = GetGfxDevice();
    // Copies, so that the old values outlive the change of view below. The view becomes identity
    // because Flare::Render writes vertices already in camera space.
    float savedView[16];
    float savedWorld[16];
    std::memcpy(savedView, device.GetViewMatrix(), sizeof(savedView));
    std::memcpy(savedWorld, device.GetWorldMatrix(), sizeof(savedWorld));
    device.SetViewMatrix(kIdentityMatrix4x4f.m_Data);

    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    static const FastPropertyName flareTexture("_FlareTexture");
    const Texture* previousTexture = nullptr;
    const ChannelBindings* channels = nullptr;
    const std::vector<float>& values = found->second;
    for (size_t i = 0; i < m_Entries.size() && i < values.size(); ++i)
    {
        const FlareEntry& entry = m_Entries[i];
        if (!entry.used || values[i] <= 0.0f)
            continue;
        // The entry holds only an instance ID, so a flare or texture that no longer resolves is
        // skipped here.
        Flare* flare = DereferencePPtr<Flare>(entry.flare);
        if (flare == nullptr)
            continue;
        // The direction is transformed without translation and turned towards the light, at twice
        // the near distance for a unit vector, so the quads are not cut by the near plane: near
        // 0.3 places them 0.6 away.
        const Vector3f position = entry.infinite
                                      ? worldToCamera.MultiplyVector3(entry.position * (-2.0f * nearPlane))
                                      : worldToCamera.MultiplyPoint3(entry.position);
        Texture* texture = DereferencePPtr<Texture>(flare->GetTexture());
        if (texture == nullptr)
            continue;
        // Neighbouring entries with the same texture share one pass setup. The texture goes into
        // the global sheet first, so that the pass is set with it already in place.
        if (texture != previousTexture)
        {
            ShaderLab::GetGlobalPropertySheet().SetTexture(flareTexture.index, texture);
            channels = material->SetPassWithShader(0, shader, shader->GetActiveSubShaderIndex());
            previousTexture = texture;
        }
        if (channels != nullptr)
            flare->Render(position, entry, *channels, values[i] * entry.brightness);
    }
    // Each skip in the loop is a continue, so this point is always reached once the view was
    // changed. A return added above would leave the identity view on the device.
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

// The argument is not read: the flares drawn are those of the render manager's current camera, so
// the caller has to make this camera current first.
void RenderCameraFlares(Camera& /*camera*/)
{
    GetFlareManager().RenderFlares();
}
