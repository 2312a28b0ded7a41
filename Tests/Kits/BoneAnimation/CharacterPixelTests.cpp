// What the OpenGL ES 2.0 test device draws of a character: each quad's centre shows its atlas
// cell through a texture-times-vertex-colour shader, and a bone coloured green at full weight
// on a white cell reads pure green.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "ScriptEngine/Materials.h"
#include "Tests/Kits/BoneAnimation/CharacterTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"

using namespace ZiruvoZedez;
namespace SE = RevazErevav;

namespace BoneAnimationTests
{
namespace
{
using Pixel = std::array<uint8_t, 4>;
constexpr int kSide = 64;

constexpr const char* kTexturedVertexColorShader = R"(Shader "Test/Textured Vertex Color" {
Properties { _MainTex ("Base", 2D) = "white" {} }
SubShader { Pass { Lighting Off ColorMaterial AmbientAndDiffuse SetTexture [_MainTex] { combine texture * primary } } }
Fallback Off
})";

class CharacterPixelTest : public CharacterTest
{
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kSide, kSide, error, HeadlessGLContext::Target::Pbuffer)) << error;
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, static_cast<float>(kSide), static_cast<float>(kSide)});
    }

    void TearDown() override
    {
        for (SE::Object* made : m_Drawing)
            SE::Object::DestroyImmediate(made);
        m_Drawing.clear();
        CharacterTest::TearDown();
        if (m_Shader != nullptr)
            DestroySingleObject(m_Shader);
        GetRenderManager().SetWindowRect(m_SavedWindow);
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    }

    // Two bones side by side, node 0 over x -0.5..0.5 showing the red cell and node 1 over
    // 0.5..1.5 the white one, drawn by one material on a two-texel atlas sampled by point.
    // A clip "idle" is there for trigger frames, which beforeWaking may add.
    ZiruvoZedez::BoneAnimation* MakeDrawnCharacter(const std::function<void()>& beforeWaking = {})
    {
        CharacterSpec spec;
        spec.bones = {{"Red", 0, -1, 0, 2, true}, {"White", 1, -1, 0, 1, true}};
        spec.clips = {{"idle", 24.0f, 0, 24.0f}};
        BuildCharacter(spec);

        auto* atlas = ScriptNew<SE::Texture2D>(2, 1, SE::TextureFormat::ARGB32, false);
        m_Drawing.push_back(atlas);
        auto* texels = ScriptNewArray<SE::Color>(2);
        (*texels)[0] = SE::Color(1, 0, 0, 1);
        (*texels)[1] = SE::Color(1, 1, 1, 1);
        atlas->SetPixels(texels);
        atlas->Apply(false, false);
        atlas->set_filterMode(SE::FilterMode::Point);
        m_Shader = CreateObjectOfType<Shader>();
        m_Shader->SetScript(kTexturedVertexColorShader);
        auto* material = ScriptNew<SE::Material>(static_cast<SE::Shader*>(GetScriptingWrapper(m_Shader)));
        m_Drawing.push_back(material);
        material->set_mainTexture(atlas);
        (*m_Character->mMaterialSource)[0] = material;

        for (int32_t n = 0; n < 2; ++n)
            m_Character->SetBoneUV(4 * n, SE::Rect(0.5f * static_cast<float>(n), 0.0f, 0.5f, 1.0f));
        // Two renderer entries per node: the bone, then its sprite, whose space the quad is in.
        std::vector<InstanceID> bones;
        for (int32_t n = 0; n < 2; ++n)
        {
            AnimationBone* bone = (*m_Character->mBoneSource)[n];
            bones.push_back(bone->boneTransform->GetInstanceID());
            bones.push_back(bone->spriteTransform->GetInstanceID());
        }
        static_cast<SkinnedMeshRenderer*>(m_Character->mRenderer->m_DarevRuntimeReferenceData.cachedPtr)
            ->SetBones(bones.data(), bones.size());
        if (beforeWaking)
            beforeWaking();
        Activate();

        // Orthographic, half a view 1 unit high, centred between the two quads.
        auto* eye = ScriptNew<SE::GameObject>(Text("Eye"));
        m_Drawing.push_back(eye);
        eye->get_transform()->set_position(SE::Vector3(0.5f, 0.0f, -10.0f));
        SE::Camera* camera = eye->AddComponent<SE::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(1.0f);
        camera->set_clearFlags(SE::CameraClearFlags::SolidColor);
        camera->set_backgroundColor(SE::Color(0, 0, 1, 1));
        return m_Character;
    }

    std::vector<uint8_t> Draw()
    {
        Renderer::UpdatePendingRenderers();
        // As the player loop does: the renderers seen last frame are skinned before drawing.
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshPass::kWithoutCloth, nullptr);
        m_GLES.Device()->BeginFrame();
        GetRenderManager().RenderCameras();
        m_GLES.Device()->EndFrame();
        return m_GLES.Context()->ReadPixels(0, 0, kSide, kSide);
    }

    static Pixel At(const std::vector<uint8_t>& pixels, int x, int yFromBottom)
    {
        const size_t at = (static_cast<size_t>(yFromBottom) * kSide + static_cast<size_t>(x)) * 4;
        return Pixel{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    GLES20TestDevice m_GLES;
    Rectf m_SavedWindow;
    Shader* m_Shader = nullptr;
    std::vector<SE::Object*, traceable_allocator<SE::Object*>> m_Drawing;
};
}

TEST_F(CharacterPixelTest, EachQuadShowsItsCellAndAGreenBoneOnWhiteReadsGreen)
{
    BoneAnimation* character = MakeDrawnCharacter();
    // World x -0.5..1.5 over 64 pixels: node 0's centre at pixel 16, node 1's at 48.
    const std::vector<uint8_t> before = Draw();
    EXPECT_EQ(At(before, 16, 32), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(before, 48, 32), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(before, 32, 60), (Pixel{0, 0, 255, 255})) << "above the quads: the clear colour";

    character->SetBoneColor(Text("White"), SE::Color(0, 1, 0, 1), 1.0f);
    const std::vector<uint8_t> after = Draw();
    EXPECT_EQ(At(after, 48, 32), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(after, 16, 32), (Pixel{255, 0, 0, 255}));
}

TEST_F(CharacterPixelTest, ACellTriggerRedrawsTheQuadWithItsNewCellAndKeepsTheOthers)
{
    ZiruvoZedez::TriggerFrame* frame = nullptr;
    BoneAnimation* character = MakeDrawnCharacter([&] {
        // The white cell, one unit square with its pivot at the centre, as node 0's texture.
        ZiruvoZedez::TextureAtlas* atlas = NewAtlas({{"white", {1.0f, 1.0f}, {0.5f, 0.0f, 0.5f, 1.0f}}});
        atlas->material = (*m_Character->mMaterialSource)[0];
        frame = AddTriggerFrame(0, 0);
        frame->AddTriggerFrameBoneTextureChangeOriginal(0, atlas, Text("white"), SE::Vector2(0.0f, 0.0f), 0);
    });
    EXPECT_EQ(At(Draw(), 16, 32), (Pixel{255, 0, 0, 255}));

    character->ForceAnimationEvent(0, 0);
    const std::vector<uint8_t> after = Draw();
    EXPECT_EQ(At(after, 16, 32), (Pixel{255, 255, 255, 255})) << "node 0 shows the white cell";
    EXPECT_EQ(At(after, 48, 32), (Pixel{255, 255, 255, 255})) << "node 1 is still drawn";
    EXPECT_EQ(At(after, 32, 60), (Pixel{0, 0, 255, 255}));
}
}
