/*
 * Keeps a list of halo records and turns it into one triangle strip at each render. A halo's owner
 * adds a record, then updates or deletes it by handle. RenderHalos later moves the records into
 * camera space, fades their colours by depth, writes their vertices into a dynamic chunk and draws
 * them in one call. Awaking registers the object with the render manager for that callback, and
 * destruction unregisters it.
 */
#include "Runtime/camera/HaloManager.h"

#include <cmath>
#include <cstring>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace halo_manager
{
constexpr uint32_t kBuiltinMaterialHideFlags = 13;
PPtr<Darev::Material> gHaloMaterial;
}

Darev::Material* GetHaloMaterial()
{
    using halo_manager::gHaloMaterial;
    using halo_manager::kBuiltinMaterialHideFlags;
    // Get gives null before the first creation or once the material is gone, and a new one is then
    // made. A missing shader is not remembered, so the next call looks again.
    if (Darev::Material* material = gHaloMaterial.Get())
        return material;
    const ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/Internal-Halo") : nullptr;
    if (shader == nullptr)
        return nullptr;
    Darev::Material* material = Darev::Material::CreateMaterial(*shader, kBuiltinMaterialHideFlags);
    gHaloMaterial = PPtr<Darev::Material>(material);
    return material;
}

namespace halo_manager
{
// 24-byte vertex: position, packed colour, uv.
struct HaloVertex
{
    Vector3f position;
    uint32_t color;
    float u, v;
};
// 12 + 4 + 8 bytes. RenderHalos steps 21 x 24 = 504 bytes per halo and kHaloChannels names the
// same three fields, so they must change together.
static_assert(sizeof(HaloVertex) == 24);

constexpr uint32_t kHaloChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
}

HaloManager::HaloManager(MemLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
}

HaloManager::~HaloManager()
{
    // Without this the render manager could call a destroyed renderable. The manager itself may
    // already be gone, hence the test.
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCameraRenderable(this);
}

void HaloManager::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void HaloManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    LevelGameManager::AwakeFromLoad(mode);
    if (RenderManager* manager = GetRenderManagerPtr())
    {
        // Removing first keeps a single registration when the object awakes more than once.
        manager->RemoveCameraRenderable(this);
        manager->AddCameraRenderable(this, kHaloRenderQueue);
    }
}

int HaloManager::AddHalo()
{
    HaloRecord record;
    // Records are appended and erasing keeps their order, so the last handle is the greatest and
    // the next number belongs to no live record. After 3 is deleted from 1, 2, 3 the next handle
    // is 3 again, so a deleted handle must be forgotten by its owner.
    record.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(record);
    return record.handle;
}

void HaloManager::UpdateHalo(int handle, ColorRGBA32 color, uint32_t layers, const Vector3f& position, float size)
{
    // An unknown handle falls through the loop and changes nothing.
    for (HaloRecord& record : m_Halos)
    {
        if (record.handle != handle)
            continue;
        record.color = color;
        record.layers = layers;
        record.position = position;
        record.size = size;
        return;
    }
}

void HaloManager::DeleteHalo(int handle)
{
    for (auto it = m_Halos.begin(); it != m_Halos.end(); ++it)
    {
        if (it->handle == handle)
        {
            m_Halos.erase(it);
            return;
        }
    }
}

ColorRGBA32 FadeHaloColor(ColorRGBA32 color, float z, float size)
{
    if (z <= -2.0f * size)
        return color;
    // Needs z <= -size, which RenderHalos checks; a size of zero has returned above, ahead of the
    // division. The factor runs from 1 at -size up to 256 near -2 size. At z = -1.5 size it is
    // floor(128) + 1 = 129, and a channel of 200 becomes (200 x 129) >> 8 = 100.
    const uint32_t factor = static_cast<uint32_t>(std::floor(255.0f * (-z / size - 1.0f) + 0.5f)) + 1u;
    // Two channels at a time on the packed word.
    const uint32_t packed = color.GetPacked();
    // A product is at most 255 x 256 = 65280, which fits 16 bits, so one channel cannot spill into
    // the other.
    const uint32_t redBlue = (((packed & 0x00FF00FFu) * factor) >> 8) & 0x00FF00FFu;
    const uint32_t greenAlpha = (((packed >> 8) & 0x00FF00FFu) * factor) & 0xFF00FF00u;
    return ColorRGBA32::FromPacked(redBlue | greenAlpha);
}

void WriteHaloVertices(const Vector3f& p, float s, ColorRGBA32 color, uint8_t* out)
{
    using halo_manager::HaloVertex;
    const uint32_t packed = color.GetPacked();
    // The camera looks down -z, so the centre bulges toward the viewer: p.z = -10 with s = 3 puts
    // it at -9.001.
    const Vector3f centre(p.x, p.y, p.z + 0.333f * s);
    // Corners around the centre, as (x offset, y offset) in units of s, in fan order from the left.
    static const int kRing[9][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    auto* vertex = reinterpret_cast<HaloVertex*>(out);
    auto put = [&](const Vector3f& position, float u, float v) { *vertex++ = HaloVertex{position, packed, u, v}; };
    // c, c, L, c, BL, c, B, ..., c, TL, c, L, c, c: the repeated centres join halos by degenerate triangles.
    put(centre, 0.5f, 0.5f);
    // One centre, nine pairs of centre and rim, and two closing centres make 1 + 18 + 2 = 21
    // vertices, the number kHaloVertexCount must hold.
    for (int i = 0; i < 9; ++i)
    {
        put(centre, 0.5f, 0.5f);
        const float dx = static_cast<float>(kRing[i][0]);
        const float dy = static_cast<float>(kRing[i][1]);
        put(Vector3f(p.x + dx * s, p.y + dy * s, p.z), 0.5f + 0.5f * dx, 0.5f + 0.5f * dy);
    }
    put(centre, 0.5f, 0.5f);
    put(centre, 0.5f, 0.5f);
}

void HaloManager::RenderHalos(const CullResults& cullResults)
{
    using namespace halo_manager;
    if (m_Halos.empty() || cullResults.replacementShader != nullptr)
        return;
    Darev::Material* material = GetHaloMaterial();
    if (material == nullptr)
        return;
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return;

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const int count = static_cast<int>(std::min<size_t>(m_Halos.size(), kMaxHalos));
    void* vertices = nullptr;
    void* indices = nullptr;
    // Room is taken for count halos before culling; ReleaseChunk then reports the vertices really
    // written, even when there are none.
    if (!vbo.GetChunk(kHaloChannels, static_cast<uint32_t>(count * kHaloVertexCount), 0,
                      DynamicVBO::kDrawTriangleStrip, &vertices, &indices))
        return;

    const uint32_t cullingMask = camera->GetCullingMask();
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    auto* out = static_cast<uint8_t*>(vertices);
    int written = 0;
    for (int i = 0; i < count; ++i)
    {
        const HaloRecord& record = m_Halos[static_cast<size_t>(i)];
        const Vector3f position = worldToCamera.MultiplyPoint3(record.position);
        const float s = record.size;
        // Closer than its size, behind the camera, in an unseen layer, or with a size or place
        // that is no number: nothing to draw.
        if (!(position.z <= -s) || (record.layers & cullingMask) == 0)
            continue;
        WriteHaloVertices(position, s, FadeHaloColor(record.color, position.z, s), out);
        // Moves on only past a written halo, so skipped records leave no gap in the strip.
        out += kHaloVertexCount * sizeof(HaloVertex);
        ++written;
    }
    vbo.ReleaseChunk(static_cast<uint32_t>(written * kHaloVertexCount), 0);

    float savedView[16];
    float savedWorld[16];
    std::memcpy(savedView, device.GetViewMatrix(), sizeof(savedView));
    std::memcpy(savedWorld, device.GetWorldMatrix(), sizeof(savedWorld));
    // The vertices are already in camera space. The saved matrices go back even when nothing was
    // drawn, so later drawing finds them unchanged.
    device.SetViewMatrix(kIdentityMatrix4x4f.m_Data);
    Shader* shader = material->GetShader();
    const ChannelBindings* channels =
        material->SetPassWithShader(0, shader, shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
    if (channels != nullptr && written > 0)
        vbo.DrawChunk(*channels);
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

HaloManager* GetHaloManager()
{
    return static_cast<HaloManager*>(GetManagerFromContext(kHaloManagerSlot));
}

template <class TransferFunction>
void HaloManager::Transfer(TransferFunction& transfer)
{
    // Halo records are not serialized; they exist only in memory.
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(HaloManager)
