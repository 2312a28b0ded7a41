/*
 * Draws each tree prototype from the viewer's direction into its own strip of one render texture,
 * which far billboards sample. The constructor fixes the strips and makes the texture and a
 * disabled orthographic camera. UpdateForCamera turns that camera with the viewer and, once the
 * angles have moved enough, clears the texture and has RenderPrototype fill strip after strip. The
 * angles of the last drawing are shared state: they decide whether to draw again and feed
 * GetBillboardFactors, so a refresh has to come before the factors are read.
 */
#include "Runtime/terrain/TreeImposterAtlas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/ImmediateMeshDrawing.h"
#include "Runtime/camera/Lightmaps.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/terrain/TreeDatabase.h"
#include "Runtime/textures/RenderTexture.h"

namespace tree_imposter_atlas
{
constexpr float kPi = 3.14159265f;
constexpr float kRadiansToDegrees = 57.295776f;
// 0.1 degree: a smaller turn of the view keeps the pictures.
constexpr float kAngleTolerance = 0.0017453292f;
// RenderPrototype draws meshes straight after StandaloneRender, so the render target and camera
// state have to stay set when that call returns.
constexpr uint32_t kImposterRenderFlags = kRenderFlagSetRenderTarget | kRenderFlagDontRestoreRenderState;

// Brings the difference into -pi..pi, so that angles on either side of a full turn count as close:
// 6.28 and 0.01 give 6.27, then about -0.013.
float WrappedAngleDifference(float a, float b)
{
    float difference = std::fmod(a - b, 2.0f * kPi);
    if (difference > kPi)
        difference -= 2.0f * kPi;
    else if (difference < -kPi)
        difference += 2.0f * kPi;
    return difference;
}

Transform* TransformOfCamera(Camera& camera)
{
    GameObject* gameObject = camera.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

bool WantsSRGB()
{
    return GetActiveColorSpace() == 1;
}
}

// A strip is kUnitHeight times the aspect ratio, capped at a square, and adds one more texel to
// the sum. Areas are fractions of that sum, so their proportions hold whatever width is chosen.
// Aspects 0.5 and 1 give strips of 128 and 256, a sum of 386 and a width of 512; the areas start
// at about 0.002 and 0.334.
int TreeImposterAtlas::LayOut(const std::vector<float>& aspectRatios, std::vector<Rectf>& areas)
{
    areas.clear();
    std::vector<float> strips;
    float sum = 0.0f;
    for (float aspect : aspectRatios)
    {
        strips.push_back(static_cast<float>(kUnitHeight) * std::min(aspect, 1.0f));
        sum += strips.back() + 1.0f;
    }
    // Nothing to lay out: a one-texel strip that no area names.
    if (strips.empty())
        return 1;
    const int d = static_cast<int>(sum + 0.5f);
    int e = 1;
    while (e < d)
        e *= 2;
    // Here e is the smallest power of two not below d. The lower power wins only when strictly
    // nearer: 300 goes to 256 (44 against 212), 400 goes to 512 (144 against 112).
    int width = d - e / 2 < e - d ? e / 2 : e;
    width = std::min(std::max(width, 1), kMaximumWidth);
    const float texel = 1.0f / static_cast<float>(width);
    float offset = 0.0f;
    for (float strip : strips)
    {
        // One texel stays free on both sides, so that filtering at an edge does not pick up the
        // neighbouring tree.
        areas.push_back(Rectf{offset + texel, 0.0f, strip / sum - 2.0f * texel, 1.0f});
        offset += strip / sum;
    }
    return width;
}

// The infinite start angles fail the isfinite test in UpdateForCamera, so they cannot pass for an
// earlier drawing.
TreeImposterAtlas::TreeImposterAtlas(const TreeDatabase& database)
    : m_TreeDatabase(database),
      m_LastAngleX(std::numeric_limits<float>::infinity()),
      m_LastAngleY(std::numeric_limits<float>::infinity())
{
    m_CameraToWorld.SetIdentity();
    std::vector<float> aspects;
    for (const auto& prototype : database.GetPrototypeData())
        aspects.push_back(prototype->treeAspectRatio);
    const int width = LayOut(aspects, m_Areas);
    m_Texture = CreateTexture(width, kUnitHeight);

    m_CameraObject = CreateGameObjectWithHideFlags("Imposter Camera", true, 13, "Camera", nullptr);
    m_Camera = m_CameraObject != nullptr ? m_CameraObject->QueryComponent<Camera>() : nullptr;
    if (m_Camera == nullptr)
        return;
    m_Camera->SetTargetTexture(m_Texture);
    m_Camera->SetClearFlags(kCameraClearSolidColor);
    m_Camera->SetBackgroundColor(ColorRGBAf{0.2f, 0.2f, 0.2f, 0.0f});
    m_Camera->SetOrthographic(true);
    // It draws no scene objects: only the prototypes it is handed.
    m_Camera->SetCullingMask(0);
    // Disabled to keep it out of regular camera rendering; StandaloneRender is called on it
    // explicitly.
    m_Camera->SetEnabled(false);
}

TreeImposterAtlas::~TreeImposterAtlas()
{
    // The camera goes first, as the texture is its target.
    DestroyObjectImmediate(m_CameraObject, true);
    DestroySingleObject(m_Texture);
}

RenderTexture* TreeImposterAtlas::CreateTexture(int width, int height)
{
    auto* texture = CreateObjectOfType<RenderTexture>(kMemTexture);
    texture->Reset();
    texture->SetHideFlags(4);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(0);
    texture->SetDepthFormat(1);
    texture->SetSRGBReadWrite(tree_imposter_atlas::WantsSRGB());
    const int renderer = GetGfxDevice().GetRenderer();
    texture->SetMipMap(renderer != kGfxRendererOpenGLES20 && renderer != kGfxRendererOpenGLES30);
    texture->SetMipMapBias(-1.0f);
    texture->SetName("Tree Imposter Texture");
    // The settings above have to be in place before the object is awakened.
    texture->AwakeFromLoad(kAwakeInstantiated);
    return texture;
}

bool TreeImposterAtlas::UpdateForCamera(Camera& camera)
{
    using namespace tree_imposter_atlas;
    if (m_Camera == nullptr || m_Texture == nullptr)
        return false;
    bool replaced = false;
    // The sRGB flag is fixed in CreateTexture, so a change of colour space takes a new texture.
    // The camera gets it before the old one is destroyed, and the early returns below still report
    // the replacement.
    if (m_Texture->GetSRGBReadWrite() != WantsSRGB())
    {
        RenderTexture* texture = CreateTexture(m_Texture->GetDataWidth(), m_Texture->GetDataHeight());
        m_Camera->SetTargetTexture(texture);
        DestroySingleObject(m_Texture);
        m_Texture = texture;
        replaced = true;
    }

    Transform* viewer = TransformOfCamera(camera);
    Transform* imposter = TransformOfCamera(*m_Camera);
    if (viewer == nullptr || imposter == nullptr)
        return replaced;
    const Vector3f angles = QuaternionToEuler(viewer->GetRotation());
    // The angles are compared with those of the last drawing, not of the last call, so a slow turn
    // adds up until it passes the tolerance.
    if (m_Texture->IsCreated() && std::isfinite(m_LastAngleX) && std::isfinite(m_LastAngleY) &&
        std::fabs(WrappedAngleDifference(angles.x, m_LastAngleX)) < kAngleTolerance &&
        std::fabs(WrappedAngleDifference(angles.y, m_LastAngleY)) < kAngleTolerance)
        return replaced;

    m_LastAngleX = angles.x;
    m_LastAngleY = angles.y;
    // Roll is dropped: the pictures stay upright when the viewer tilts sideways.
    imposter->SetLocalEulerAngles(Vector3f(angles.x * kRadiansToDegrees, angles.y * kRadiansToDegrees, 0.0f));
    // Read before RenderPrototype moves the camera; those moves leave the rotation, and so the
    // axes, as they are.
    m_CameraToWorld = m_Camera->GetCameraToWorldMatrix();

    RenderManager& renderManager = GetRenderManager();
    Camera* current = renderManager.GetCurrentCamera();
    // The whole texture cleared to the background first.
    m_Camera->SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
    m_Camera->SetClearFlags(kCameraClearSolidColor);
    m_Camera->StandaloneRender(kImposterRenderFlags, nullptr, nullptr);
    const auto& prototypes = m_TreeDatabase.GetPrototypeData();
    for (size_t i = 0; i < prototypes.size() && i < m_Areas.size(); ++i)
        RenderPrototype(m_Areas[i], *prototypes[i]);
    if (current != nullptr)
        current->MakeCurrentAndSetup();
    else
        renderManager.SetCurrentCamera(nullptr);
    return replaced;
}

// A prototype without materials or a live mesh leaves its strip at the background colour, whose
// alpha is 0.
void TreeImposterAtlas::RenderPrototype(const Rectf& area, const TreePrototypeData& prototype)
{
    using namespace tree_imposter_atlas;
    static const int kColor = InternPropertyName("_Color");
    static const int kHalfOverCutoff = InternPropertyName("_HalfOverCutoff");
    static const int kBendTree = InternPropertyName("_TerrainEngineBendTree");
    Object* meshObject = InstanceIDToObject(prototype.mesh);
    if (prototype.materials.empty() || meshObject == nullptr || !meshObject->IsDerivedFromClass(Mesh::kClassID))
        return;
    Mesh& mesh = static_cast<Mesh&>(*meshObject);
    Transform* transform = TransformOfCamera(*m_Camera);
    if (transform == nullptr)
        return;

    // Twice the tree's height plus width away from the centre of its bounds.
    const float height = prototype.treeHeight;
    const float width = prototype.treeWidth;
    // For a height of 10, a visible height of 9 and a width of 6 the centre is at y = 4 and the
    // camera stands 32 away. The projection is orthographic, so the distance does not change the
    // size of the picture.
    transform->SetPosition(Vector3f(0.0f, prototype.treeVisibleHeight - height / 2.0f, 0.0f));
    transform->SetPosition(transform->GetPosition() +
                           transform->TransformDirection(Vector3f(0.0f, 0.0f, -2.0f * (height + width))));
    // No clear here, or the strips drawn earlier would be lost. With a culling mask of 0 the call
    // below only prepares the view for the mesh draws that follow it.
    m_Camera->SetClearFlags(kCameraClearNothing);
    m_Camera->SetNormalizedViewportRect(area);
    m_Camera->SetAspect(std::min(prototype.treeAspectRatio, 1.0f));
    m_Camera->SetOrthographicSize(std::max(height, width) / 2.0f);
    m_Camera->StandaloneRender(kImposterRenderFlags, nullptr, nullptr);

    Matrix4x4f identity;
    identity.SetIdentity();
    for (size_t i = 0; i < prototype.materials.size(); ++i)
    {
        Darev::Material* material = prototype.materials[i];
        if (material == nullptr)
            continue;
        // This writes to the prototype's own materials, and the values stay there after the
        // drawing. A short colour or cutoff list falls back to white and 1.
        material->SetColor(kColor, i < prototype.colors.size() ? prototype.colors[i] : ColorRGBAf{1, 1, 1, 1});
        material->SetFloat(kHalfOverCutoff, i < prototype.cutoffScales.size() ? prototype.cutoffScales[i] : 1.0f);
        // No bending in the pictures.
        material->SetMatrix(kBendTree, identity.m_Data);
        Shader* shader = material->GetShader();
        const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
        {
            if (!IsPassAllowedBySoftVegetation(pass, *material))
                continue;
            const ChannelBindings* channels = material->SetPass(pass, subShader);
            // Material i draws submesh i.
            if (channels != nullptr)
                DrawMeshWithMatrix(*channels, mesh, identity, static_cast<int>(i));
        }
    }
}

void TreeImposterAtlas::GetBillboardFactors(float& offsetFactor, float& fadeFactor) const
{
    float angle = m_LastAngleX * tree_imposter_atlas::kRadiansToDegrees;
    // A slight upward look can arrive as an angle just below a full turn: 350 becomes -10, which
    // gives an offset factor of about 0.015.
    if (angle > 90.0f)
        angle -= 360.0f;
    offsetFactor = 1.0f - std::cos(angle / tree_imposter_atlas::kRadiansToDegrees);
    const float pitch = std::fabs(angle);
    float fade = 0.0f;
    if (pitch >= 40.0f)
    {
        // Smooth step from 40 to 90 degrees: a pitch of 65 gives f = 0.5 and a fade of 0.5.
        const float f = std::clamp((pitch - 40.0f) / 50.0f, 0.0f, 1.0f);
        fade = 3.0f * f * f - 2.0f * f * f * f;
    }
    fadeFactor = std::max(fade, 0.1f);
}
