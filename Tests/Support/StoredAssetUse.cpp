/*
 * Puts a loaded asset to work the way a scene would, picking the use by the asset's dynamic type.
 * Assets that are drawn get a DrawKit, which redirects drawing to a small target and puts the
 * device state back when it goes; clips are played on temporary game objects. An audio clip
 * renders blocks only while a sound capture is installed, so a StoredAssetUseScope made for its
 * class should be alive around the call. Results are dropped, and a running count tells how many
 * assets had a use.
 */
#include "Tests/Support/StoredAssetUse.h"

#include <cstring>
#include <string>

#include "Platform/SoundKit/MemoryCapture.h"
#include "Runtime/animation/Animation.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/animation/AnimationState.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/audio/AudioSource.h"
#include "Runtime/camera/ImmediateMeshDrawing.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Runtime/text/UTF16String.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Sprite.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/Texture3D.h"

namespace StoredSweep
{
namespace
{
using Darev::Material;

// One shader for every device: a program for the OpenGL ES forms sampling _MainTex, and fixed
// function for the others. The cube and volume properties are there to take those textures.
const char* const kTexturedProgram = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_TEXCOORD0;
void main () { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_TEXCOORD0 = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying highp vec2 xlv_TEXCOORD0;
void main () { gl_FragData[0] = texture2D (_MainTex, xlv_TEXCOORD0); }
#endif
)";

// The program text holds both stages, split by VERTEX and FRAGMENT, so it goes into the vertex
// entries and the fragment entries carry only their header line.
std::string TexturedShaderText()
{
    const std::string program = kTexturedProgram;
    return R"(Shader "Hidden/Stored Sweep Textured" {
Properties { _MainTex ("Base", 2D) = "white" {} _Cube ("Cube", Cube) = "" {} _Volume ("Volume", 3D) = "" {} }
SubShader { Pass {
 Program "vp" { SubProgram "gles " { "!!GLES
)" + program + R"(" } SubProgram "gles3 " { "!!GLES3
)" + program + R"(" } }
 Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
} }
SubShader { Pass { SetTexture [_MainTex] { combine texture * primary } } }
Fallback Off
})";
}

// Used when SetPass returns no bindings, so that a mesh can still be rendered with its position,
// normal, colour, first uv set and tangent.
ChannelBindings MeshChannels()
{
    ChannelBindings channels;
    channels.Bind(kShaderChannelVertex, 0);
    channels.Bind(kShaderChannelNormal, 1);
    channels.Bind(kShaderChannelColor, 2);
    channels.Bind(kShaderChannelTexCoord0, 3);
    channels.Bind(kShaderChannelTangent, 5);
    return channels;
}

Matrix4x4f Identity()
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    return matrix;
}

// What a use draws with and into: a quad of side 1 with uv, a material on the textured shader
// and a small render texture, active while the kit lives, made for the use and gone with it.
class DrawKit
{
public:
    DrawKit()
    {
        // The textures a slot without one shows, made when the graphics start: the test programs
        // start none, so the use makes them where they are missing.
        if (GetBuiltinTextureCount() == 0)
        {
            InitializeBuiltinTextures();
            m_MadeBuiltinTextures = true;
        }
        // The target, viewport and projection are read before anything below changes them, as the
        // destructor puts these values back.
        m_PreviousTarget = RenderTexture::GetActive();
        GfxDevice& device = GetGfxDevice();
        device.GetViewport(m_PreviousViewport);
        // All 16 floats are copied, since a kept pointer could show a later matrix by the time the
        // destructor runs.
        std::memcpy(m_PreviousProjection, device.GetProjectionMatrix(), sizeof(m_PreviousProjection));
        m_Target = CreateObjectOfType<RenderTexture>();
        m_Target->SetWidth(kTargetSize);
        m_Target->SetHeight(kTargetSize);
        // If the target cannot be made active, the viewport and projection stay as they were, and
        // the draws go on with those.
        if (RenderTexture::SetActive(m_Target))
        {
            device.SetViewport(0, 0, kTargetSize, kTargetSize);
            device.SetProjectionMatrix(Identity().m_Data);
        }
        m_Quad = CreateObjectOfType<Mesh>();
        m_Quad->AwakeFromLoad(kAwakeDefault);
        // Corners run left to right, bottom row first, and the uvs follow the same order. If the
        // view matrix is identity too, the quad covers the middle half of the target, pixels 4 to
        // 12 of 16 each way.
        const Vector3f positions[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
        const float uvs[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        // Both triangles share the diagonal from corner 0 to corner 3 and wind the same way, so
        // culling treats the two halves alike.
        const uint32_t triangles[6] = {0, 2, 3, 0, 3, 1};
        m_Quad->SetVertices(positions, 4);
        m_Quad->SetUv(0, uvs, 4);
        m_Quad->SetTriangles(triangles, 6, 0);
    }
    ~DrawKit()
    {
        // The earlier target becomes active again before the kit's own is destroyed, so a
        // destroyed texture is never left as the active one.
        RenderTexture::SetActive(m_PreviousTarget);
        GfxDevice& device = GetGfxDevice();
        device.SetViewport(m_PreviousViewport[0], m_PreviousViewport[1], m_PreviousViewport[2], m_PreviousViewport[3]);
        device.SetProjectionMatrix(m_PreviousProjection);
        DestroySingleObject(m_Target);
        DestroySingleObject(m_Quad);
        // The material goes before the shader it refers to. Both stay null if no use asked for the
        // textured material.
        if (m_Material != nullptr)
            DestroySingleObject(m_Material);
        if (m_Shader != nullptr)
            DestroySingleObject(m_Shader);
        // Only the kit that made the built-in textures removes them, and does so last, after the
        // objects that may show them.
        if (m_MadeBuiltinTextures)
            CleanupBuiltinTextures();
    }
    DrawKit(const DrawKit&) = delete;
    DrawKit& operator=(const DrawKit&) = delete;

    // Built on the first call and kept, so drawing a stored material or shader never parses this
    // one. The kit owns the result, and the reference ends with the kit.
    Material& TexturedMaterial()
    {
        if (m_Material == nullptr)
        {
            m_Shader = CreateObjectOfType<Shader>();
            m_Shader->SetScript(TexturedShaderText());
            m_Material = Darev::CreateMaterialObject(kAwakeInstantiated);
            m_Material->SetShader(m_Shader);
        }
        return *m_Material;
    }

    // Every pass of the material over the quad.
    void DrawQuad(Material& material)
    {
        const int passCount = material.GetPassCount();
        for (int pass = 0; pass < passCount; ++pass)
        {
            // A pass for which SetPass returns null is skipped, and the later passes still run.
            if (const ChannelBindings* channels = material.SetPass(pass, 0))
                DrawMeshWithMatrix(*channels, *m_Quad, Identity(), -1);
        }
    }

    // The first pass of the textured material, its _MainTex the texture, for `render`.
    template <class Render>
    void RenderTextured(Texture* texture, Render&& render)
    {
        Material& material = TexturedMaterial();
        const int id = FastPropertyName("_MainTex").index;
        material.SetTexture(id, texture);
        // The callback brings its own geometry and gets only the channel bindings. It is not
        // called when the pass cannot be set.
        if (const ChannelBindings* channels = material.SetPass(0, 0))
            render(*channels);
        // The kit's material outlives this call, so it is made to let go of a texture it does not
        // own.
        material.SetTexture(id, nullptr);
    }

    // The texture in the property of its kind, drawn on the quad.
    void DrawTexture(Texture& texture)
    {
        Material& material = TexturedMaterial();
        const char* property = "_MainTex";
        // Anything that is neither a cube map nor a volume, render textures included, takes the 2D
        // property.
        if (dynamic_cast<Cubemap*>(&texture) != nullptr)
            property = "_Cube";
        else if (dynamic_cast<Texture3D*>(&texture) != nullptr)
            property = "_Volume";
        const int id = FastPropertyName(property).index;
        material.SetTexture(id, &texture);
        DrawQuad(material);
        material.SetTexture(id, nullptr);
    }

private:
    // Serves as both texture size and viewport size, which have to agree for the quad to land
    // where expected.
    static constexpr int kTargetSize = 16;
    bool m_MadeBuiltinTextures = false;
    // Borrowed: put back by the destructor, never destroyed by it.
    RenderTexture* m_PreviousTarget = nullptr;
    int m_PreviousViewport[4] = {};
    float m_PreviousProjection[16] = {};
    // This and the three pointers after it are owned by the kit and destroyed with it.
    RenderTexture* m_Target = nullptr;
    Mesh* m_Quad = nullptr;
    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
};

// A readable texture's pixels at its corners, at its first and its last mip, and its bilinear
// colour at the corners of its uv square.
void ReadCorners(Texture2D& texture)
{
    if (!texture.IsReadable())
        return;
    const int width = texture.GetDataWidth();
    const int height = texture.GetDataHeight();
    // A texture with a single mip has both entries at 0 and is read twice, which does no harm.
    for (const int mip : {0, texture.CountMipmaps() - 1})
    {
        // Each level halves the size, but never below 1: a 256 by 64 texture at mip 7 is 2 wide,
        // and its height of 64 >> 7 = 0 becomes 1.
        const int mipWidth = width >> mip > 0 ? width >> mip : 1;
        const int mipHeight = height >> mip > 0 ? height >> mip : 1;
        for (const int y : {0, mipHeight - 1})
        {
            for (const int x : {0, mipWidth - 1})
            {
                // The colour is thrown away; what counts is that the read runs at the first and
                // last pixel of each axis.
                ColorRGBAf colour;
                texture.GetPixels(x, y, 1, 1, mip, &colour);
            }
        }
    }
    for (const float v : {0.0f, 1.0f})
    {
        for (const float u : {0.0f, 1.0f})
            texture.GetVaderBilinear(0, u, v);
    }
}

// Draws the mesh through a real filter and renderer on a temporary object, so its bounds and every
// submesh go the way of a scene object.
void UseMesh(Mesh& mesh, DrawKit& kit)
{
    (void)mesh.GetBounds();
    // The null at the end closes the list of component names.
    GameObject* holder = CreateGameObjectWithComponents("Stored Sweep Mesh", "Transform", "MeshFilter", "MeshRenderer", nullptr);
    if (holder == nullptr)
        return;
    // The filter takes an instance ID rather than a pointer.
    if (auto* filter = holder->QueryComponent<MeshFilter>())
        filter->SetSharedMesh(mesh.GetInstanceID());
    if (auto* renderer = holder->QueryComponent<MeshRenderer>())
    {
        AABB bounds;
        renderer->GetWorldAABB(bounds);
        Material& material = kit.TexturedMaterial();
        // One pass setup serves all submeshes. Without bindings, only submesh 0 is rendered, with
        // the fixed set from MeshChannels.
        if (const ChannelBindings* channels = material.SetPass(0, 0))
        {
            for (uint32_t subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh)
                renderer->Render(static_cast<int>(subMesh), *channels);
        }
        else
            renderer->Render(0, MeshChannels());
    }
    DestroyObjectImmediate(holder, true);
}

void UseSprite(Sprite& sprite, DrawKit& kit)
{
    (void)sprite.GetBounds();
    GameObject* holder = CreateGameObjectWithComponents("Stored Sweep Sprite", "Transform", "SpriteRenderer", nullptr);
    if (holder == nullptr)
        return;
    if (auto* renderer = holder->QueryComponent<SpriteRenderer>())
    {
        renderer->SetSprite(sprite.GetInstanceID());
        AABB bounds;
        renderer->GetWorldAABB(bounds);
        // The renderer is handed only channels here, so the texture from the sprite's render data
        // has to be set on the kit's material first.
        kit.RenderTextured(sprite.GetRenderData().texture.Get(),
                           [&](const ChannelBindings& channels) { renderer->Render(0, channels); });
    }
    DestroyObjectImmediate(holder, true);
}

// The clip on a root with a child, played by an animation and sampled at its start, inside,
// at its end and past it.
void UseAnimationClip(AnimationClip& clip)
{
    GameObject* root = CreateGameObjectWithComponents("Stored Sweep Animated", "Transform", "Animation", nullptr);
    if (root == nullptr)
        return;
    // Gives the root a child transform, so the clip is sampled on a hierarchy and not on a lone
    // object.
    if (GameObject* child = CreateGameObjectWithTransform("Child"))
    {
        auto* childTransform = static_cast<Transform*>(child->GetTransformComponent());
        childTransform->SetParent(static_cast<Transform*>(root->GetTransformComponent()));
    }
    if (auto* animation = root->QueryComponent<Animation>())
    {
        const std::string name = "Stored Sweep Clip";
        // The clip is added, played and looked up under one name, so the state found below is the
        // one for this clip.
        animation->AddClip(&clip, name);
        if (animation->Play(name, 0))
        {
            if (AnimationState* state = animation->GetState(name))
            {
                // Time is set by hand, so no frame clock has to run. For a clip of one second
                // these are the start, a quarter in, the end and nine seconds beyond it.
                for (const float time : {0.0f, 0.25f, 1.0f, 10.0f})
                {
                    state->SetTime(time);
                    animation->Sample();
                }
            }
        }
        // Playback stops before the root is destroyed, also when Play refused the clip.
        animation->Stop();
    }
    DestroyObjectImmediate(root, true);
}

// The clip on a source of its own, played for a few of the mixer's blocks.
void UseAudioClip(AudioClip& clip)
{
    // Looked up rather than passed in: this is the capture a CapturedAudio installed, or null when
    // there is none.
    SoundKit::MemoryCapture* capture = SoundKit::MemoryCapture::Installed();
    GameObject* holder = CreateGameObjectWithComponents("Stored Sweep Speaker", "Transform", "AudioSource", nullptr);
    if (holder == nullptr)
        return;
    if (auto* source = holder->QueryComponent<AudioSource>())
    {
        // Leaves the explicit Play below as the one thing that starts the clip.
        source->SetPlayOnAwake(false);
        source->SetClip(&clip);
        source->Play();
        // Without a capture, or one with no system, the clip is started but no blocks are rendered
        // here.
        if (capture != nullptr && capture->system != nullptr)
            capture->RenderBlocks(4);
        (void)source->IsPlaying();
    }
    DestroyObjectImmediate(holder, true);
}

void UseFont(Font& font, DrawKit& kit)
{
    // Letters, digits and a line break, so the generator has to lay out two lines.
    const UTF16String text("Brambleton 0123\nglyphs");
    TextMeshGenerator* generator =
        TextMeshGenerator::Get(text, &font, 0, 0, false, true, ColorRGBA32{255, 255, 255, 255}, 0, 0.0f, 4.0f, 1.0f, 0);
    if (generator != nullptr)
    {
        (void)generator->GetTextRect();
        // The font gives its texture as an ID. If nothing of that ID is found, the cast yields
        // null and the text is drawn with no texture set.
        kit.RenderTextured(dynamic_cast<Texture*>(FindObjectInMap(font.GetTexture())),
                           [&](const ChannelBindings& channels) { generator->Render(channels); });
    }
    // Runs whether or not a generator was returned, so each font use ends with the flush.
    TextMeshGenerator::Flush();
}
}

namespace
{
// One count for the whole process; nothing here sets it back to zero.
size_t gAssetsUsed = 0;
}

// Swaps in a memory capture and an audio manager of its own, and puts back what was there before.
// Scopes therefore nest, as long as they end in reverse order.
struct StoredAssetUseScope::CapturedAudio
{
    CapturedAudio()
    {
        // The capture, the buffer size and the manager's slot are all set before AwakeFromLoad, so
        // the manager finds them in place when it wakes.
        SoundKit::MemoryCapture::Install(&capture);
        previous = GetManagerPointerFromContext(kAudioManagerSlot);
        manager = static_cast<AudioManager*>(
            CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->m_DSPBufferSize = 512;
        SetManagerInContext(kAudioManagerSlot, manager);
        manager->AwakeFromLoad(kAwakeDefault);
    }
    // The earlier manager returns to the slot before this one is destroyed, so the slot never
    // points at a dead object. The capture is replaced last, as it must still be there while the
    // manager shuts down.
    ~CapturedAudio()
    {
        SetManagerInContext(kAudioManagerSlot, previous);
        DestroySingleObject(manager);
        SoundKit::MemoryCapture::Install(previousCapture);
    }

    // Initialised before the constructor body runs, so it holds the capture installed earlier and
    // not the one below.
    SoundKit::MemoryCapture* previousCapture = SoundKit::MemoryCapture::Installed();
    SoundKit::MemoryCapture capture;
    AudioManager* manager = nullptr;
    Object* previous = nullptr;
};

// Takes a class rather than an asset, so a scope can be opened before the asset exists. For
// classes other than AudioClip and those derived from it, the scope does nothing.
StoredAssetUseScope::StoredAssetUseScope(ClassID classID)
{
    if (IsDerivedFrom(classID, AudioClip::kClassID))
        m_Audio = std::make_unique<CapturedAudio>();
}

// Defined here because the unique_ptr needs the complete CapturedAudio type to destroy it.
StoredAssetUseScope::~StoredAssetUseScope() = default;

size_t StoredAssetsUsed()
{
    return gAssetsUsed;
}

// The order of the tests matters: RenderTexture and Texture2D are also Textures, so they must be
// tried before the general Texture branch or it would take them. The caller keeps the asset.
void UseStoredAsset(Object& asset)
{
    // Counted up front and taken back in the last branch, so an asset of a type with no use leaves
    // the count as it was: 5 becomes 6 and then 5 again.
    ++gAssetsUsed;
    if (auto* mesh = dynamic_cast<Mesh*>(&asset))
    {
        // Each drawing branch makes its own kit, so the clip branches create no target, mesh or
        // built-in textures.
        DrawKit kit;
        UseMesh(*mesh, kit);
    }
    else if (auto* renderTexture = dynamic_cast<RenderTexture*>(&asset))
    {
        DrawKit kit;
        // The texture is created before it is sampled on the quad and released afterwards; it is
        // never the target drawn into here.
        renderTexture->Create();
        kit.DrawTexture(*renderTexture);
        renderTexture->Release();
    }
    else if (auto* texture2D = dynamic_cast<Texture2D*>(&asset))
    {
        // Pixel reads need no kit, so they come before the device state is touched.
        ReadCorners(*texture2D);
        DrawKit kit;
        kit.DrawTexture(*texture2D);
    }
    else if (auto* texture = dynamic_cast<Texture*>(&asset))
    {
        DrawKit kit;
        kit.DrawTexture(*texture);
    }
    else if (auto* sprite = dynamic_cast<Sprite*>(&asset))
    {
        DrawKit kit;
        UseSprite(*sprite, kit);
    }
    else if (auto* material = dynamic_cast<Darev::Material*>(&asset))
    {
        DrawKit kit;
        // Runs all passes of the stored material with its own shader and properties.
        kit.DrawQuad(*material);
    }
    else if (auto* shader = dynamic_cast<Shader*>(&asset))
    {
        DrawKit kit;
        // A shader is drawn through a material, so a temporary one is made and destroyed again
        // before the kit goes and while the shader still exists.
        Darev::Material* own = Darev::CreateMaterialObject(kAwakeInstantiated);
        own->SetShader(shader);
        kit.DrawQuad(*own);
        DestroySingleObject(own);
    }
    else if (auto* clip = dynamic_cast<AnimationClip*>(&asset))
        UseAnimationClip(*clip);
    else if (auto* audioClip = dynamic_cast<AudioClip*>(&asset))
        UseAudioClip(*audioClip);
    else if (auto* font = dynamic_cast<Font*>(&asset))
    {
        DrawKit kit;
        UseFont(*font, kit);
    }
    else
        --gAssetsUsed;
}
}
