// The animation facade over a bone-animated character made in memory: clip completion on the
// game clock, pausing with the game's pause events and the pauser, tint alpha on shared and
// replaced materials (drawn on the OpenGL ES 2.0 test device), and the bone lookup.
#include <gtest/gtest.h>

#include <gc/gc_allocator.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Math/BoundsUtility.h"
#include "Game/Presentation/AnimPlacer.h"
#include "Game/Presentation/AnimatedUVs.h"
#include "Game/Presentation/AutoRotate.h"
#include "Game/Presentation/BoneAnimClipLengthTest.h"
#include "Game/Presentation/AutoScaleUtility.h"
#include "Game/Presentation/AutoplayAnimation.h"
#include "Game/Presentation/BillBoard.h"
#include "Game/Presentation/CMeshCombiner.h"
#include "Game/Presentation/CvAnimPauser.h"
#include "Game/Presentation/CvDarevAnim.h"
#include "Game/Presentation/CvMultiAnim.h"
#include "Game/Presentation/CvPSAnim.h"
#include "Game/Presentation/CvSMAnim.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Game/Presentation/CvTweenAnim.h"
#include "Game/Presentation/ForceScaleSign.h"
#include "Game/Presentation/ParticlePlayOnEnable.h"
#include "Game/Presentation/PauseParticleSystem.h"
#include "Game/Presentation/PhysicsHelper.h"
#include "Game/Presentation/Reparent.h"
#include "Game/Presentation/ReparentAndFollow.h"
#include "Game/Presentation/RotateWithVelocity.h"
#include "Game/Presentation/SetMaterialAlpha.h"
#include "Game/Presentation/SetMaterialFloat.h"
#include "Game/Presentation/SwapAnimationMaterial.h"
#include "Game/Presentation/TranslateObject.h"
#include "Game/Presentation/TweenClipName.h"
#include "Game/World/SetGameObjectCollisionWithinCameraView.h"
#include "Game/World/TobbinCamera.h"
#include "Kits/BoneAnimation/AnimationClipLite.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "Kits/Sk2d/Sk2dKit.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "ScriptEngine/AnimationCurve.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/ParticleSystem.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/ScriptExceptionText.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace anim_facade_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::Anim;
using Corvane::Speck::CvAnim;
using Corvane::Speck::CvAnimPauser;
using Corvane::Speck::CvSMAnim;
using Corvane::Speck::CvStubAnim;
using ZiruvoZedez::AnimationStateSM;
using ZiruvoZedez::BoneAnimation;

// Drives the animation facades and the presentation helpers around them without a running game
// loop. The fixture puts its own time and delayed-call managers and a hand-moved clock in place,
// and the tests call the components' frame methods themselves. Characters, doors and materials are
// built in memory and listed in m_Made, which TearDown destroys while the fixture's managers are
// still installed. Completions are stored as frame numbers in one shared list, emptied before and
// after a test. The shared-material test is the one that draws, reading its pixels back from the
// OpenGL ES 2.0 device.
ScriptString* Text(const char* text)
{
    return Framework::Text(text);
}

// Returned by reference, so the callback and the tests work on the same list. It is static because
// RecordCompletion is a plain function with no object to keep it in.
std::vector<int>& Completions()
{
    static std::vector<int> completions;
    return completions;
}

// Frames stepped since SetUp. Frame and FrameOnly raise it before any component is updated, so a
// completion in the first frame is recorded as 1.
int g_Frame = 0;

using Pixel = std::array<uint8_t, 4>;
// Width and height of the drawing in pixels. The window rectangle, the read-back and the index in
// At depend on it, and so do the pixel positions the drawing test checks.
constexpr int kSide = 64;

// A character's tint: the texture times the vertex colour times "_TintColor", blended over the
// scene by the product's alpha.
constexpr const char* kTintShader = R"(Shader "Test/Tinted Transparent" {
Properties {
 _TintColor ("Tint Color", Color) = (0.5,0.5,0.5,0.5)
 _MainTex ("Base", 2D) = "white" {}
}
SubShader {
 Tags { "Queue"="Transparent" }
 ZWrite Off
 Blend SrcAlpha OneMinusSrcAlpha
 Pass {
  Lighting Off
  ColorMaterial AmbientAndDiffuse
  SetTexture [_MainTex] { combine texture * primary }
  SetTexture [_MainTex] { constantColor [_TintColor] combine previous * constant }
 }
}
Fallback Off
})";

// Stores the frame number and not just a count, so that one comparison of the list shows both how
// often a completion fired and when.
void RecordCompletion(const CvCallback&)
{
    Completions().push_back(g_Frame);
}

// Gives a test a private clock and private managers, and owns what the test makes. Whatever a test
// creates must be put in m_Made or hang below an object that is there, otherwise it stays alive
// into the next test.
class AnimFacadeTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }

    // The test clock is installed before the time manager is made and updated, so its first Update
    // already sees s_Now. The managers found in the context are remembered first, for TearDown to
    // put back.
    void SetUp() override
    {
        s_Now = 100.0;
        SetTimeSinceStartupFunction([] { return s_Now; });
        m_PreviousTime = GetManagerFromContext(kTimeManagerSlot);
        m_PreviousCalls = GetManagerFromContext(kDelayedCallManagerSlot);
        m_Time = CreateObjectOfType<TimeManager>(kMemManager);
        m_Calls = CreateObjectOfType<DelayedCallManager>(kMemManager);
        SetManagerInContext(kTimeManagerSlot, m_Time);
        SetManagerInContext(kDelayedCallManagerSlot, m_Calls);
        // The game's step equals the 1/60 s by which Frame and FrameOnly move s_Now, so game time
        // and real time advance together until a test changes the time scale.
        m_Time->SetFrameTimeStep(1.0f / 60.0f);
        m_Time->Update();
        Completions().clear();
        g_Frame = 0;
    }

    // Undoes SetUp from the users down to what they use: pending calls, then objects, then the
    // drawing device, then the managers, and the clock near the end.
    void TearDown() override
    {
        // Pending calls are dropped first, so none is left that refers to an object destroyed
        // below.
        m_Calls->ClearAll();
        // Some tests destroy a listed object themselves, and others move a listed object below
        // another listed one, where it goes with its parent. An entry may therefore be dead by
        // now, which the check passes over.
        for (SE::Object* made : m_Made)
            if (Framework::IsAlive(made))
                SE::Object::DestroyImmediate(made);
        m_Made.clear();
        // This object is not made by the tests and so is not in m_Made. It is looked up by name
        // and removed, so that the next test does not find the one left from this test.
        if (SE::GameObject* manager = SE::GameObject::Find(Text("_ZiruvoZedez_Manager")))
            SE::Object::DestroyImmediate(manager);
        // The shader is destroyed while the device still exists; the material that uses it went
        // with m_Made above. The window rectangle goes back next, and the program factory is taken
        // out after the device.
        if (m_GLES)
        {
            DestroySingleObject(m_TintShader);
            m_TintShader = nullptr;
            GetRenderManager().SetWindowRect(m_SavedWindow);
            m_GLES.reset();
            RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        }
        // The former managers return to the context before the fixture's are destroyed, so the
        // context does not point at freed objects in between.
        SetManagerInContext(kTimeManagerSlot, m_PreviousTime);
        SetManagerInContext(kDelayedCallManagerSlot, m_PreviousCalls);
        DestroySingleObject(m_Time);
        DestroySingleObject(m_Calls);
        SetTimeSinceStartupFunction(nullptr);
        Completions().clear();
    }

    // A one-bone character with the clips "run" (12 frames at 12 fps: 1 s) and "runFast" (6
    // frames: 0.5 s), drawing with `material`, its facade added after it; `fps` is the clips'
    // stored frame rate.
    CvSMAnim* MakeCharacter(const char* name, SE::Material* material, float fps = 12.0f)
    {
        SE::GameObject* object = ScriptNew<SE::GameObject>(Text(name));
        m_Made.push_back(object);
        // The object stays inactive while its components are added and filled, because Awake and
        // OnEnable run on activation and would otherwise find empty fields. SetActive(true) near
        // the end starts the character and the facade together.
        object->SetActive(false);
        auto* renderer = object->AddComponent<SE::SkinnedMeshRenderer>();
        auto* animation = object->AddComponent<SE::Animation>();
        animation->set_playAutomatically(false);
        auto* character = object->AddComponent<BoneAnimation>();
        character->mRenderer = renderer;
        character->mAnimation = animation;
        character->mMeshColor = SE::Color(1.0f, 1.0f, 1.0f, 1.0f);
        character->mFinalImportScale = 1.0f;
        // The arrays of length 1 hold one entry per bone and must agree with each other. The
        // vertex, UV and colour arrays hold four entries for that bone's quad. A second bone would
        // need every one of these lengths changed.
        character->mBoneSource = ScriptNewArray<ZiruvoZedez::AnimationBone*>(1);
        character->mBoneTransforms = ScriptNewArray<SE::Transform*>(1);
        character->mVertices = ScriptNewArray<SE::Vector3>(4);
        character->mUVs = ScriptNewArray<SE::Vector2>(4);
        character->mColors = ScriptNewArray<SE::Color>(4);
        character->mLastBoneColor = ScriptNewArray<ZiruvoZedez::BoneColor*>(1);
        character->mLastFinalColor = ScriptNewArray<SE::Color>(1);
        character->mBoneColorAnimations = ScriptNewArray<ZiruvoZedez::BoneColorAnimation*>(1);
        character->mCurrentTriggerFrameBones = ScriptNewArray<ZiruvoZedez::TriggerFrameBoneCurrent*>(1);
        auto* white = ScriptNew<ZiruvoZedez::BoneColor>(0.0f, SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
        auto* bone = ScriptNew<ZiruvoZedez::AnimationBone>(character, 0, 0, Text("Root"), object->get_transform(), 0,
                                                           true, white);
        bone->visible = true;
        // Points into mMaterialSource, which is given a single entry further down, so 0 is the one
        // valid value here.
        bone->materialIndex = 0;
        (*character->mBoneSource)[0] = bone;
        (*character->mBoneTransforms)[0] = bone->boneTransform.Get();
        (*character->mCurrentTriggerFrameBones)[0] = ScriptNew<ZiruvoZedez::TriggerFrameBoneCurrent>(0);
        (*character->mLastBoneColor)[0] = ScriptNew<ZiruvoZedez::BoneColor>(0.0f, SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
        (*character->mLastFinalColor)[0] = SE::Color(1.0f, 1.0f, 1.0f, 1.0f);
        (*character->mBoneColorAnimations)[0] = ScriptNew<ZiruvoZedez::BoneColorAnimation>();
        // A quad one unit wide and high around the origin, listed from the upper left corner by
        // way of the lower left. The pixel ranges in the drawing test rely on this size.
        const SE::Vector3 corners[4] = {{-0.5f, 0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
        for (int32_t k = 0; k < 4; ++k)
        {
            (*character->mVertices)[k] = corners[k];
            (*character->mColors)[k] = SE::Color(1.0f, 1.0f, 1.0f, 1.0f);
        }
        character->mMaterialSource = ScriptNewArray<SE::Material*>(1);
        (*character->mMaterialSource)[0] = material;

        const struct
        {
            const char* name;
            float frames;
        } clips[] = {{"run", 12.0f}, {"runFast", 6.0f}};
        character->mAnimationClips = ScriptNewArray<ZiruvoZedez::AnimationClipSM_Lite*>(2);
        // A clip exists twice under one name: as a lite record with the frame rate and wrap mode,
        // and as an engine clip with the curve. The shared name is what ties the two together.
        for (int32_t c = 0; c < 2; ++c)
        {
            auto* clip = ScriptNew<ZiruvoZedez::AnimationClipSM_Lite>();
            clip->animationName = Text(clips[c].name);
            // Taken as given, even 0 or NaN; the completion test uses those to make clips that
            // have no length.
            clip->fps = fps;
            clip->blendWeight = 1.0f;
            clip->wrapMode = SE::WrapMode::Loop;
            clip->bones = ZiruvoZedez::NewBoneList<ZiruvoZedez::AnimationClipBone_Lite*>();
            auto* clipBone = ScriptNew<ZiruvoZedez::AnimationClipBone_Lite>();
            // Index into mBoneSource, whose only entry is the root bone.
            clipBone->boneDataIndex = 0;
            clip->bones->Add(clipBone);
            (*character->mAnimationClips)[c] = clip;
            auto* engineClip = ScriptNew<SE::AnimationClip>();
            m_Made.push_back(engineClip);
            static_cast<::AnimationClip*>(engineClip->m_DarevRuntimeReferenceData.cachedPtr)->SetName(clips[c].name);
            // The curve stays at 0 and moves nothing; what matters is its last key, placed at the
            // frame count. With 12 frames per second, 12 frames give GetLength's 1 s and 6 frames
            // give 0.5 s.
            engineClip->SetCurve(Text("Root"),
                                 static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(
                                     ScriptRuntime::ClassGetType(ScriptClassOf<SE::Transform>()))),
                                 Text("localPosition.x"), SE::AnimationCurve::Linear(0.0f, 0.0f, clips[c].frames, 0.0f));
            animation->AddClip(engineClip, Text(clips[c].name));
        }
        character->triggerFrames = ScriptNewArray<ZiruvoZedez::TriggerFrame*>(0);
        auto* facade = object->AddComponent<CvSMAnim>();
        object->SetActive(true);
        return facade;
    }

    // Works on a copy of the default material, so a tint or name written by a test does not reach
    // the material other code shares. The script wrapper goes into m_Made, which also ends the
    // engine object behind it.
    SE::Material* NewMaterial(const char* name)
    {
        Darev::Material* engine = Darev::Material::CreateMaterialCopy(*Darev::Material::GetDefaultMaterial(), 0);
        engine->SetName(name);
        auto* material = static_cast<SE::Material*>(GetScriptingWrapper(engine));
        m_Made.push_back(material);
        return material;
    }

    // The OpenGL ES 2.0 test device, kSide pixels square, and a material of the tint shader over
    // a white texture, tinted (0.5, 0.5, 0.5, 1).
    SE::Material* StartDrawingWithTintMaterial(const char* name)
    {
        // A filled m_GLES is also the sign by which TearDown knows that the shader, the window
        // rectangle and the program factory have to be undone.
        m_GLES.emplace();
        std::string error;
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot stand in
        // a function that returns a material.
        EXPECT_TRUE(m_GLES->Create(kSide, kSide, error)) << error;
        // Registered before the shader receives its script further down, so that the factory is in
        // place when its programs are needed.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        // The window gets the size of the device's surface, so the camera's view fills exactly the
        // square that Draw reads back.
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, static_cast<float>(kSide), static_cast<float>(kSide)});
        m_TintShader = CreateObjectOfType<Shader>();
        m_TintShader->SetScript(kTintShader);
        auto* material = ScriptNew<SE::Material>(static_cast<SE::Shader*>(GetScriptingWrapper(m_TintShader)));
        m_Made.push_back(material);
        material->set_name(Text(name));
        auto* white = ScriptNew<SE::Texture2D>(2, 2, SE::TextureFormat::ARGB32, false);
        m_Made.push_back(white);
        // Four texels for the 2 x 2 texture. White leaves the product of texture, vertex colour
        // and tint equal to the tint, since the vertices are white too.
        auto* texels = ScriptNewArray<SE::Color>(4);
        for (int32_t i = 0; i < 4; ++i)
            (*texels)[i] = SE::Color(1.0f, 1.0f, 1.0f, 1.0f);
        white->SetPixels(texels);
        white->Apply(false, false);
        material->set_mainTexture(white);
        material->SetColor(Text("_TintColor"), SE::Color(0.5f, 0.5f, 0.5f, 1.0f));
        return material;
    }

    // A character made to be drawn at x: its renderer skins the one quad by the bone's sprite.
    CvSMAnim* MakeDrawnCharacter(const char* name, SE::Material* material, float x)
    {
        CvSMAnim* facade = MakeCharacter(name, material);
        facade->get_transform()->set_position(SE::Vector3(x, 0.0f, 0.0f));
        BoneAnimation* character = facade->get_gameObject()->GetComponent<BoneAnimation>();
        ZiruvoZedez::AnimationBone* bone = (*character->mBoneSource)[0];
        // The engine renderer is given instance IDs and not pointers: first the bone's own
        // transform, then the transform of its sprite.
        const InstanceID bones[] = {bone->boneTransform->GetInstanceID(), bone->spriteTransform->GetInstanceID()};
        static_cast<SkinnedMeshRenderer*>(character->mRenderer->m_DarevRuntimeReferenceData.cachedPtr)->SetBones(bones, 2);
        return facade;
    }

    // An orthographic camera 4 units high over the origin, clearing to black: a unit at
    // kSide / 4 pixels, world x at pixel 32 + 16 x.
    void AddDrawingCamera()
    {
        SE::GameObject* eye = ScriptNew<SE::GameObject>(Text("Eye"));
        m_Made.push_back(eye);
        eye->get_transform()->set_position(SE::Vector3(0.0f, 0.0f, -10.0f));
        SE::Camera* camera = eye->AddComponent<SE::Camera>();
        camera->set_orthographic(true);
        // The orthographic size is half the view's height, so 2 gives the 4 units, and 64 pixels
        // over 4 units make 16 pixels a unit.
        camera->set_orthographicSize(2.0f);
        camera->set_clearFlags(SE::CameraClearFlags::SolidColor);
        camera->set_backgroundColor(SE::Color(0.0f, 0.0f, 0.0f, 1.0f));
    }

    // Pending renderer changes are applied before the cameras render, so moves and material
    // changes made since the last drawing show up. The pixels are read after the frame has ended,
    // four bytes each, with the bottom row first.
    std::vector<uint8_t> Draw()
    {
        Renderer::UpdatePendingRenderers();
        m_GLES->Device()->BeginFrame();
        GetRenderManager().RenderCameras();
        m_GLES->Device()->EndFrame();
        return m_GLES->Context()->ReadPixels(0, 0, kSide, kSide);
    }

    // The rows start at the bottom, so y counts upward. For (16, 32) the offset is (32 * 64 + 16)
    // * 4 = 8256. There is no range check: both coordinates must lie in 0 to 63.
    static Pixel At(const std::vector<uint8_t>& pixels, int x, int yFromBottom)
    {
        const size_t at = (static_cast<size_t>(yFromBottom) * kSide + static_cast<size_t>(x)) * 4;
        return Pixel{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    // One frame of 1/60 s: the clock, then the facade's frame messages.
    void Frame(std::initializer_list<CvSMAnim*> facades)
    {
        // The clock moves before the facades run, so that they see this frame's time and not the
        // last one's.
        s_Now += 1.0 / 60.0;
        m_Time->Update();
        ++g_Frame;
        for (CvSMAnim* facade : facades)
            facade->Update();
        // A second loop, so that the facades have finished Update before the first LateUpdate, as
        // in the engine's own frame. The order of the list matters as well: of two facades writing
        // to one material, the later one wins.
        for (CvSMAnim* facade : facades)
            facade->LateUpdate();
    }

    // An object with a legacy animation of one 2 s clip "open", a child renderer and its facade.
    Corvane::Speck::CvDarevAnim* MakeDoor(const char* name, SE::MeshRenderer*& renderer, SE::Animation*& animation)
    {
        SE::GameObject* object = ScriptNew<SE::GameObject>(Text(name));
        m_Made.push_back(object);
        // Kept inactive until the clip, the child renderer and the facade are in place, as in
        // MakeCharacter.
        object->SetActive(false);
        animation = object->AddComponent<SE::Animation>();
        animation->set_playAutomatically(false);
        auto* engineClip = ScriptNew<SE::AnimationClip>();
        m_Made.push_back(engineClip);
        static_cast<::AnimationClip*>(engineClip->m_DarevRuntimeReferenceData.cachedPtr)->SetName("open");
        // The empty path addresses the animated object itself. Here the last key is at 2 seconds,
        // which is the length the facade reports for "open".
        engineClip->SetCurve(Text(""),
                             static_cast<System::Type*>(
                                 ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(ScriptClassOf<SE::Transform>()))),
                             Text("localPosition.x"), SE::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f));
        animation->AddClip(engineClip, Text("open"));
        // Not listed in m_Made: it hangs below the door and is destroyed with it. Through the
        // reference parameters the caller gets this child's renderer and the door's animation.
        SE::GameObject* panel = ScriptNew<SE::GameObject>(Text("Panel"));
        panel->get_transform()->set_parent(object->get_transform());
        renderer = panel->AddComponent<SE::MeshRenderer>();
        auto* facade = object->AddComponent<Corvane::Speck::CvDarevAnim>();
        object->SetActive(true);
        return facade;
    }

    // For components that are not CvSMAnim facades: it moves the clock and leaves it to the test
    // to call Update or LateUpdate, and in which order.
    void FrameOnly()
    {
        s_Now += 1.0 / 60.0;
        m_Time->Update();
        ++g_Frame;
    }

    // Reads the speeds from the states of the BoneAnimation and not from the facade, so it shows
    // what the character really plays with. The order is that of the states, which lets two
    // readings be compared directly.
    static std::vector<float> Speeds(CvSMAnim* facade)
    {
        std::vector<float> speeds;
        ScriptArrayOf<AnimationStateSM*>* states =
            facade->get_gameObject()->GetComponent<BoneAnimation>()->mAnimationStates;
        for (int32_t i = 0; i < states->GetLength(); ++i)
            speeds.push_back((*states)[i]->get_speed());
        return speeds;
    }

    // The test clock in seconds. It is static because the lambda handed over as the time function
    // captures nothing and could not reach a member of the fixture.
    static inline double s_Now = 0.0;
    // Borrowed from the context during a test and returned in TearDown; the fixture must not
    // destroy these two.
    Object* m_PreviousTime = nullptr;
    Object* m_PreviousCalls = nullptr;
    // Made in SetUp and destroyed in TearDown, after they have left the context.
    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;
    // The allocator lets the garbage collector look into the vector's storage. With the standard
    // one, a wrapper referenced from here alone could be collected before TearDown reaches it.
    std::vector<SE::Object*, traceable_allocator<SE::Object*>> m_Made;
    // Empty in tests that do not draw, so they pay nothing for a device.
    std::optional<GLES20TestDevice> m_GLES;
    Shader* m_TintShader = nullptr;
    // Meaningful only while m_GLES is filled; TearDown reads it in that case alone.
    Rectf m_SavedWindow;
};

TEST_F(AnimFacadeTest, ACompletionFiresOnceOnTheFirstFramePastTheClipsLength)
{
    CvSMAnim* facade = MakeCharacter("Imp", NewMaterial("ImpMaterial"));
    facade->add_ClipCompleted(CvCallback::Make(&RecordCompletion));
    ASSERT_TRUE(facade->HasClip(Text("run")));
    EXPECT_FLOAT_EQ(facade->GetLength(Text("run")), 1.0f);
    EXPECT_EQ(facade->GetLength(Text("walk")), 0.0f);
    facade->Play(Text("run"));
    EXPECT_TRUE(facade->IsPlaying(Text("run")));
    EXPECT_EQ(Framework::Utf8(facade->get_currentClip()), "run");

    // Its own speed does not change the timer; Stop leaves it armed.
    facade->set_speed(2.0f);
    // Repeats the timer's sum in float. Adding 1/60 sixty times may land just below or just above
    // 1, so the frame is computed here and then only bounded to 60 or 61.
    float summed = 0.0f;
    int expected = -1;
    // 90 frames are 1.5 s. If the speed of 2 shortened the timer, the completion would come near
    // frame 30, and if Stop at frame 30 disarmed it, the list would stay empty.
    for (int frame = 1; frame <= 90; ++frame)
    {
        summed += 1.0f / 60.0f;
        if (expected < 0 && summed > 1.0f)
            expected = frame;
        if (frame == 30)
            facade->Stop();
        Frame({facade});
    }
    // Comparing with a one-element list checks the number of completions and the frame at once.
    EXPECT_EQ(Completions(), std::vector<int>{expected});
    EXPECT_GE(expected, 60);
    EXPECT_LE(expected, 61);

    // Playing a clip again re-arms the full length; unknown and empty names change nothing.
    Completions().clear();
    // "runFast" arms 0.5 s. The two plays after it must neither disarm that timer nor arm another,
    // so the 60 frames, a full second, bring exactly one completion.
    facade->Play(Text("runFast"));
    facade->Play(Text("walk"));
    facade->Play(Text(""));
    for (int frame = 0; frame < 60; ++frame)
        Frame({facade});
    EXPECT_EQ(Completions().size(), 1u);

    // Clips stored without a frame rate never end by themselves: no length to wait on, and a
    // play arms no completion.
    for (const float fps : {0.0f, std::nanf("")})
    {
        SCOPED_TRACE(fps);
        CvSMAnim* still = MakeCharacter("Statue", NewMaterial("StatueMaterial"), fps);
        still->add_ClipCompleted(CvCallback::Make(&RecordCompletion));
        // Dividing 12 frames by a rate of 0 would give infinity, and by NaN no number at all.
        // GetLength answers 0 for both instead.
        EXPECT_EQ(still->GetLength(Text("run")), 0.0f);
        // The list is shared with the checks above and with the other pass of this loop, so it has
        // to be empty before the play.
        Completions().clear();
        still->Play(Text("run"));
        for (int frame = 0; frame < 90; ++frame)
            Frame({still});
        EXPECT_TRUE(Completions().empty());
    }
}

TEST_F(AnimFacadeTest, PausesStackAndResumeRestoresTheSpeedsFromBefore)
{
    CvSMAnim* facade = MakeCharacter("Imp", NewMaterial("ImpMaterial"));
    // A speed other than the default, so that a resume which simply wrote 1 would not pass.
    facade->set_speed(1.5f);
    const std::vector<float> before = Speeds(facade);
    facade->Pause(true);
    // The second pause must not save the speeds again: they are 0 by now, and the resume would
    // then restore zeros. It does not count up either, since one Pause(false) below is enough to
    // resume.
    facade->Pause(true);
    EXPECT_EQ(Speeds(facade), std::vector<float>(before.size(), 0.0f));
    facade->set_speed(3.0f) /* lost at resume */;
    facade->Pause(false);
    EXPECT_EQ(Speeds(facade), before);
    // A resume without a pause before it leaves the speeds as they are.
    facade->Pause(false);
    EXPECT_EQ(Speeds(facade), before);

    // A paused facade holds its completion.
    facade->add_ClipCompleted(CvCallback::Make(&RecordCompletion));
    facade->Play(Text("runFast"));
    facade->Pause(true);
    // 60 paused frames are twice the clip's length, yet nothing fires, so paused time does not
    // count. The 40 frames after the resume, about 0.67 s, then cover the whole 0.5 s.
    for (int frame = 0; frame < 60; ++frame)
        Frame({facade});
    EXPECT_TRUE(Completions().empty());
    facade->Pause(false);
    for (int frame = 0; frame < 40; ++frame)
        Frame({facade});
    EXPECT_EQ(Completions().size(), 1u);
}

// The first flag of the event says whether the game is paused, the second whether the hero is
// paused with it. A bare facade pauses when both are set. A pauser follows the first flag alone
// until pausesWithTobbin makes it heed the second too.
TEST_F(AnimFacadeTest, PauseEventsPauseFacadesAndPausersAsTheyAsk)
{
    CvSMAnim* plain = MakeCharacter("Plain", NewMaterial("PlainMaterial"));
    CvSMAnim* paused = MakeCharacter("WithPauser", NewMaterial("PauserMaterial"));
    paused->get_gameObject()->AddComponent<CvAnimPauser>();
    EventBus* bus = EventBus::get_instance();
    // One state is enough to tell, because a pause sets the speeds of all states to 0.
    auto running = [](CvSMAnim* facade) { return Speeds(facade).front() != 0.0f; };

    bus->Raise(ScriptNew<PauseEvent>(true, true));
    EXPECT_FALSE(running(plain));
    EXPECT_FALSE(running(paused));

    bus->Raise(ScriptNew<PauseEvent>(false, true));
    EXPECT_TRUE(running(plain));
    EXPECT_TRUE(running(paused));

    // The hero keeps running: facades resume, a default pauser pauses its animation.
    bus->Raise(ScriptNew<PauseEvent>(true, false));
    EXPECT_TRUE(running(plain));
    EXPECT_FALSE(running(paused));

    // One that follows the hero flag leaves it running.
    paused->get_gameObject()->GetComponent<CvAnimPauser>()->set_pausesWithTobbin(true);
    // The same event as before with a different outcome: the pauser had stopped the character and
    // now lets it run again.
    bus->Raise(ScriptNew<PauseEvent>(true, false));
    EXPECT_TRUE(running(paused));

    // Disabling a paused facade resumes it and drops its subscription.
    bus->Raise(ScriptNew<PauseEvent>(true, true));
    plain->set_enabled(false);
    EXPECT_TRUE(running(plain));
    // The event is raised again to prove that the subscription is gone. The facade was already
    // running, so checking only after the disable would not show it.
    bus->Raise(ScriptNew<PauseEvent>(true, true));
    EXPECT_TRUE(running(plain));
    // The pauser still listens and was paused by the event above, so it is released before both
    // characters are switched off.
    bus->Raise(ScriptNew<PauseEvent>(false, false));
    plain->get_gameObject()->SetActive(false);
    paused->get_gameObject()->SetActive(false);
    // The bus is a single instance that outlives the test. A listener left behind by another test
    // would make this fail as well, so tests have to disable or destroy what they subscribe.
    EXPECT_FALSE(bus->HasEntry(ScriptClassOf<PauseEvent>())) << "every subscription ended";
}

TEST_F(AnimFacadeTest, SharedMaterialsShowTheLastAlphaUntilReplaced)
{
    SE::Material* shared = StartDrawingWithTintMaterial("Shared");
    ScriptString* tint = Text("_TintColor");
    ASSERT_TRUE(shared->HasProperty(tint));
    EXPECT_FALSE(NewMaterial("Plain")->HasProperty(tint)) << "materials without a tint are left alone";
    // White quads tinted half grey over black: a pixel's red is 255 x 0.5 x the alpha it was
    // drawn with (0.8: 102, 0.3: 38). First's quad at pixels 8-23, Second's at 40-55.
    CvSMAnim* first = MakeDrawnCharacter("First", shared, -1.0f);
    CvSMAnim* second = MakeDrawnCharacter("Second", shared, 1.0f);
    AddDrawingCamera();
    first->set_alpha(0.3f);
    second->set_alpha(0.8f);
    // Both facades write their alpha into the one material during this frame. Second comes later
    // in the list, so its 0.8 replaces First's 0.3.
    Frame({first, second});
    EXPECT_FLOAT_EQ(shared->GetColor(tint).a, 0.8f);
    const std::vector<uint8_t> sharing = Draw();
    EXPECT_NEAR(At(sharing, 16, 32)[0], 102, 1) << "First draws Second's alpha";
    EXPECT_NEAR(At(sharing, 48, 32)[0], 102, 1);
    // Pixel 32 is world x = 0, halfway between the two quads, which end at -0.5 and 0.5.
    EXPECT_EQ(At(sharing, 32, 32), (Pixel{0, 0, 0, 255})) << "between the quads: the clear colour";

    ScriptArrayOf<SE::Material*>* copies = CvSMAnim::ReplaceMaterials(first);
    ASSERT_EQ(copies->GetLength(), 1);
    SE::Material* own = (*copies)[0];
    // The copy is a new object that nobody else would destroy, so the test takes it over.
    m_Made.push_back(own);
    EXPECT_EQ(Framework::Utf8(own->get_name()), "Shared(CvSMAnim, " + std::to_string(own->GetInstanceID()) + ")");
    // ReplaceMaterials also puts the copy into the character's own list. Without that the next
    // frame would still write to the shared material.
    EXPECT_EQ((*first->get_gameObject()->GetComponent<BoneAnimation>()->mMaterialSource)[0], own);
    // This frame writes First's 0.3 into the copy and Second's 0.8 into the shared material, so
    // the two no longer overwrite each other.
    Frame({first, second});
    EXPECT_FLOAT_EQ(own->GetColor(tint).a, 0.3f);
    EXPECT_FLOAT_EQ(shared->GetColor(tint).a, 0.8f);
    EXPECT_FLOAT_EQ(own->GetColor(tint).r, 0.5f) << "only the alpha is written";
    const std::vector<uint8_t> replaced = Draw();
    EXPECT_NEAR(At(replaced, 16, 32)[0], 38, 1) << "each its own";
    EXPECT_NEAR(At(replaced, 48, 32)[0], 102, 1);

    // A stored list with a missing entry: the others are still copied.
    BoneAnimation* bones = second->get_gameObject()->GetComponent<BoneAnimation>();
    // Elements of a new script array start as null, so entry 0 is the missing one. The result
    // keeps the positions: null stays at 0 and the copy of the shared material is at 1.
    bones->mMaterialSource = ScriptNewArray<SE::Material*>(2);
    (*bones->mMaterialSource)[1] = shared;
    ScriptArrayOf<SE::Material*>* partial = CvSMAnim::ReplaceMaterials(second);
    ASSERT_EQ(partial->GetLength(), 2);
    EXPECT_EQ((*partial)[0], nullptr);
    ASSERT_NE((*partial)[1], nullptr);
    m_Made.push_back((*partial)[1]);
}

TEST_F(AnimFacadeTest, BonesAreFoundByNameAndBadLookupsWarn)
{
    CvSMAnim* facade = MakeCharacter("Imp", NewMaterial("ImpMaterial"));
    EXPECT_NE(CvSMAnim::GetBoneTransform(facade, Text("Root")), nullptr);
    EXPECT_EQ(CvSMAnim::GetBoneTransform(facade, Text("Tail")), nullptr);
    // The capture starts after the lookup of "Tail", so the text holds only what the empty name
    // and the null facade report.
    ConsoleCapture console;
    EXPECT_EQ(CvSMAnim::GetBoneTransform(facade, Text("")), nullptr);
    EXPECT_EQ(CvSMAnim::GetBoneTransform(nullptr, Text("Root")), nullptr);
    const std::string text = console.Text();
    // The message prints the facade with its type, an empty name as nothing at all, and a null
    // facade as "null".
    EXPECT_NE(text.find(" CvSMAnim.GetBoneTransformation(Imp (Corvane.Speck.CvSMAnim), ) had a problem. Returning null."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" CvSMAnim.GetBoneTransformation(null, Root) had a problem. Returning null."),
              std::string::npos);
}

TEST_F(AnimFacadeTest, AFacadeWithoutACharacterWarnsAndFailsButPausesQuietly)
{
    SE::GameObject* object = ScriptNew<SE::GameObject>(Text("Empty"));
    m_Made.push_back(object);
    auto* facade = object->AddComponent<CvSMAnim>();
    // The capture begins after the component was added, so the warning found below comes from
    // using the facade and not from adding it.
    ConsoleCapture console;
    facade->Pause(true);
    EXPECT_THROW(facade->Play(Text("run")), ScriptThrownException);
    EXPECT_NE(console.Text().find("] Cannot find a BoneAnimation on Empty."), std::string::npos);
    EXPECT_EQ(CvSMAnim::ReplaceMaterials(facade), nullptr);
}

TEST_F(AnimFacadeTest, InstantiatedAndPlacedAnimationsSitAtTheirParentWithUnitScale)
{
    SE::GameObject* prefab = ScriptNew<SE::GameObject>(Text("Sparkle"));
    m_Made.push_back(prefab);
    // A scale other than 1, so that the unit scale of the clone shows a reset and not a copied
    // value.
    prefab->get_transform()->set_localScale(SE::Vector3(3.0f, 3.0f, 3.0f));
    auto* prefabAnim = prefab->AddComponent<CvStubAnim>();
    SE::GameObject* parent = ScriptNew<SE::GameObject>(Text("Parent"));
    m_Made.push_back(parent);
    parent->get_transform()->set_position(SE::Vector3(2.0f, 3.0f, 0.0f));

    Anim* placed = CvAnim::InstantiateAnim(prefabAnim, parent->get_transform());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->get_transform()->get_parent(), parent->get_transform());
    EXPECT_EQ(placed->get_transform()->get_position(), SE::Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(placed->get_transform()->get_localScale(), SE::Vector3(1.0f, 1.0f, 1.0f));

    ConsoleCapture console;
    // The wrapper is still there after its engine object is destroyed, but it counts as null.
    // InstantiateAnim therefore takes its missing-parent path and prints "parent: null". The
    // animation placed before went with the parent.
    SE::Transform* gone = parent->get_transform();
    SE::Object::DestroyImmediate(parent);
    EXPECT_EQ(CvAnim::InstantiateAnim(prefabAnim, gone), nullptr);
    EXPECT_NE(console.Text().find(" Missing animPrefab or parent. Doing nothing. animPrefab: Sparkle, parent: null"),
              std::string::npos)
        << console.Text();

    // A placer clones its prefab under itself once and forwards to it.
    SE::GameObject* placerObject = ScriptNew<SE::GameObject>(Text("Placer"));
    m_Made.push_back(placerObject);
    // Activation is what makes the clone, so the prefab field must be set before it.
    placerObject->SetActive(false);
    auto* placer = placerObject->AddComponent<Corvane::Speck::AnimPlacer>();
    placer->m_animPrefab = prefabAnim;
    placerObject->SetActive(true);
    // The field is emptied once the clone exists, which leaves no prefab to clone a second time.
    EXPECT_EQ(placer->m_animPrefab, nullptr);
    ASSERT_EQ(placerObject->get_transform()->get_childCount(), 1);
    auto* child = placerObject->get_transform()->GetChild(0)->get_gameObject()->GetComponent<CvStubAnim>();
    // Set on the placer and read from the clone's stub: the value can only arrive there by
    // forwarding.
    placer->set_alpha(0.4f);
    EXPECT_EQ(child->get_alpha(), 0.4f);
    EXPECT_EQ(placer->get_transform(), placerObject->get_transform()) << "the facade's own transform";
}

TEST_F(AnimFacadeTest, AStubKeepsWhatItIsGivenAndAnswersNeutrally)
{
    SE::GameObject* object = ScriptNew<SE::GameObject>(Text("Prop"));
    m_Made.push_back(object);
    auto* stub = object->AddComponent<CvStubAnim>();
    EXPECT_EQ(stub->get_alpha(), 0.0f);
    EXPECT_EQ(stub->get_speed(), 1.0f);
    stub->set_speed(2.0f);
    stub->set_isHidden(true);
    stub->set_color(SE::Color(0.1f, 0.2f, 0.3f, 0.4f));
    // Play and Pause are accepted and have no effect: the speed still reads 2 and the stub does
    // not report that it is playing.
    stub->Play(Text("run"));
    stub->Pause(true);
    EXPECT_EQ(stub->get_speed(), 2.0f);
    EXPECT_TRUE(stub->get_isHidden());
    EXPECT_EQ(stub->get_color().b, 0.3f);
    EXPECT_FALSE(stub->get_isPlaying());
    EXPECT_FALSE(stub->HasClip(Text("run")));
    EXPECT_EQ(stub->GetLength(Text("run")), 0.0f);
    EXPECT_EQ(stub->get_currentClip(), nullptr);
    EXPECT_EQ(stub->get_clipNames(), nullptr);
    EXPECT_EQ(stub->get_gameObject(), object);
    // Subscribing is the exception to the neutral answers: the stub would have no clip end to
    // report, and it throws.
    EXPECT_THROW(stub->add_ClipCompleted(CvCallback::Make(&RecordCompletion)), ScriptThrownException);
    ConsoleCapture console;
    EXPECT_TRUE(stub->OnCamera(nullptr));
    EXPECT_NE(console.Text().find(" CvStubAnim.OnCamera(Camera) on Propnot yet implemented. Returning true."),
              std::string::npos);
}

TEST_F(AnimFacadeTest, AParticleFacadeCompletesOnceADurationAfterEachPlay)
{
    SE::GameObject* object = ScriptNew<SE::GameObject>(Text("Puff"));
    m_Made.push_back(object);
    object->SetActive(false);
    auto* system = object->AddComponent<SE::ParticleSystem>();
    auto* facade = object->AddComponent<Corvane::Speck::CvPSAnim>();
    object->SetActive(true);
    // Stopped after activation, so that the runs measured below start with Play.
    system->Stop();
    facade->add_ClipCompleted(CvCallback::Make(&RecordCompletion));
    // The name plays no part in the length: it is the system's duration, even though HasClip
    // answers false for the same name below.
    const float duration = facade->GetLength(Text("any"));
    ASSERT_GT(duration, 0.0f);
    // The cast cuts off a part frame, so the completion may come slightly later than this count.
    // The loop runs 5 frames longer and the check allows up to 2; a duration of 2 s would give 120
    // frames.
    const int frames = static_cast<int>(duration * 60.0f);
    // One subscription serves both rounds. The second shows that a play arms the completion again
    // after it has fired.
    for (int play = 0; play < 2; ++play)
    {
        Completions().clear();
        facade->Play();
        // g_Frame goes on counting over both rounds, so the delay is measured from the play.
        const int start = g_Frame;
        for (int frame = 0; frame < frames + 5; ++frame)
        {
            FrameOnly();
            facade->Update();
        }
        // An ASSERT, because the lines below read element 0, which would not exist in an empty
        // list.
        ASSERT_EQ(Completions().size(), 1u) << "play " << play;
        EXPECT_GE(Completions()[0] - start, frames);
        EXPECT_LE(Completions()[0] - start, frames + 2);
    }
    EXPECT_FALSE(facade->HasClip(Text("any")));
    EXPECT_EQ(facade->get_clipNames()->GetLength(), 0);
    EXPECT_THROW(facade->SetNormalizedTime(Text("any"), 0.5f), ScriptThrownException);
    ConsoleCapture console;
    facade->Queue(Text("any"));
    EXPECT_NE(console.Text().find("] Ignored Queue request."), std::string::npos);
}

TEST_F(AnimFacadeTest, AParticleFacadeWithoutASystemFailsOnlyOnUseAndHashesAsItsPSAnim)
{
    using Corvane::Speck::CvPSAnim;
    SE::GameObject* bare = ScriptNew<SE::GameObject>(Text("Bare"));
    m_Made.push_back(bare);
    auto* lone = bare->AddComponent<CvPSAnim>();
    ConsoleCapture console;
    // Frames and the pause must stay silent on an object without a particle system; the failure is
    // left to the first real use, the Play below.
    for (int frame = 0; frame < 3; ++frame)
    {
        FrameOnly();
        EXPECT_NO_THROW(lone->Update()) << "frames pass quietly";
    }
    lone->Pause(true);
    EXPECT_EQ(console.Text(), "");
    EXPECT_THROW(lone->Play(), ScriptThrownException);
    EXPECT_EQ(lone->GetHashCode(), lone->GetInstanceID()) << "no PSAnim: the component's own";

    SE::GameObject* object = ScriptNew<SE::GameObject>(Text("Puff"));
    m_Made.push_back(object);
    // Inactive for now, so that the hash can be read before Awake has made the inner animation.
    object->SetActive(false);
    object->AddComponent<SE::ParticleSystem>();
    auto* facade = object->AddComponent<CvPSAnim>();
    EXPECT_EQ(facade->GetHashCode(), facade->GetInstanceID()) << "before Awake";
    object->SetActive(true);
    // m_anim is not accessible from here, so it is looked up by name in the script runtime. The
    // ASSERT stops the test if the field is renamed, before its offset is used.
    ScriptField* field = ScriptRuntime::ClassGetFieldFromName(ScriptClassOf<CvPSAnim>(), "m_anim");
    ASSERT_NE(field, nullptr);
    // The offset counts from the start of the script object, so the facade is first cast to that
    // base and then to bytes. The result is the address of the field, which is read as a pointer.
    auto* anim = *reinterpret_cast<CvPSAnim::PSAnim**>(reinterpret_cast<char*>(static_cast<ScriptObject*>(facade)) +
                                                       ScriptRuntime::FieldGetOffset(field));
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(facade->GetHashCode(), anim->GetHashCode());
    EXPECT_NE(facade->GetHashCode(), facade->GetInstanceID());
}

TEST_F(AnimFacadeTest, ALegacyFacadeHidesItsRenderersOnceAndResumesAtSpeedOne)
{
    SE::MeshRenderer* renderer = nullptr;
    SE::Animation* animation = nullptr;
    auto* facade = MakeDoor("Door", renderer, animation);

    EXPECT_TRUE(facade->HasClip(Text("open")));
    EXPECT_FLOAT_EQ(facade->GetLength(Text("open")), 2.0f);
    EXPECT_EQ(facade->get_speed(), 0.0f) << "reads 0 until set";
    EXPECT_EQ(facade->get_normalizedTime(), 0.0f);
    // Setting a position also starts the clip, as the next two checks show. 1.7 is past the end
    // and is held at 1.
    facade->SetNormalizedTime(Text("open"), 1.7f);
    EXPECT_TRUE(facade->IsPlaying(Text("open")));
    EXPECT_EQ(Framework::Utf8(facade->get_currentClip()), "open");
    EXPECT_FLOAT_EQ(facade->get_normalizedTime(), 1.0f) << "clamped";

    facade->set_speed(2.0f);
    facade->Pause(true);
    EXPECT_EQ(animation->GetState(Text("open"))->get_speed(), 0.0f);
    // The resume writes 1 to the state and not the 2 set before the pause, while the facade goes
    // on reporting its stored 2.
    facade->Pause(false);
    EXPECT_EQ(animation->GetState(Text("open"))->get_speed(), 1.0f);
    EXPECT_EQ(facade->get_speed(), 2.0f);

    facade->set_isHidden(true);
    EXPECT_FALSE(renderer->get_enabled());
    // The renderer is switched on behind the facade's back. Hiding again with the value already
    // stored returns early, so the renderer stays on.
    renderer->set_enabled(true);
    facade->set_isHidden(true);
    EXPECT_TRUE(renderer->get_enabled()) << "an equal value changes nothing";

    ConsoleCapture console;
    // This facade logs a message where the stub, and the tween facade further down, throw.
    facade->add_ClipCompleted(CvCallback::Make(&RecordCompletion));
    facade->Play(Text("close"));
    EXPECT_NE(console.Text().find("} ClipCompleted not supported for Darev animations."), std::string::npos);
    EXPECT_NE(console.Text().find("} Clip close could not be found on CvDarevAnim object Door"), std::string::npos);
    EXPECT_THROW(facade->get_alpha(), ScriptThrownException);
    EXPECT_THROW(facade->PlayRandomClip(Text("o")), ScriptThrownException);

    facade->SetNormalizedTime(Text("open"), std::nanf(""));
    EXPECT_EQ(facade->get_normalizedTime(), 0.0f) << "a position that is no number shows the start";
    // The renderer list is taken once: one destroyed since is passed over, as hiding passes it over.
    SE::Object::DestroyImmediate(renderer->get_gameObject());
    // RaisedBy gives the text of a script exception, and an empty string when there was none. The
    // door's one renderer is gone, so the box has no size.
    EXPECT_EQ(RaisedBy([&] { facade->get_bounds(); }), "");
    EXPECT_EQ(facade->get_bounds().get_size(), SE::Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(AnimFacadeTest, AnOrthographicCamerasBoxIsCentredOnItAndOthersWarn)
{
    SE::GameObject* object = ScriptNew<SE::GameObject>(Text("Camera"));
    m_Made.push_back(object);
    auto* camera = object->AddComponent<SE::Camera>();
    object->get_transform()->set_position(SE::Vector3(10.0f, 2.0f, -10.0f));
    camera->set_orthographic(true);
    camera->set_orthographicSize(5.0f);
    camera->set_aspect(1.5f);
    camera->set_nearClipPlane(0.3f);
    camera->set_farClipPlane(1000.0f);
    // Height is 2 * 5 = 10, width 10 * 1.5 = 15 and depth 1000 - 0.3 = 999.7. The centre is the
    // camera's own position, not the middle of what it sees, which would lie near z = 490.
    const SE::Bounds box = Corvane::Speck::BoundsUtility::OrthoCameraBounds(camera);
    EXPECT_EQ(box.get_center(), SE::Vector3(10.0f, 2.0f, -10.0f));
    EXPECT_NEAR(box.get_size().x, 15.0f, 1e-4f);
    EXPECT_NEAR(box.get_size().y, 10.0f, 1e-4f);
    EXPECT_NEAR(box.get_size().z, 999.7f, 1e-3f);

    // A perspective camera has no fixed width or height, so the answer is a box without size and a
    // warning.
    camera->set_orthographic(false);
    ConsoleCapture console;
    EXPECT_EQ(Corvane::Speck::BoundsUtility::OrthoCameraBounds(camera).get_size(), SE::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NE(console.Text().find(" OrthoCameraBounds(Camera) only works for orthographic cameras!"), std::string::npos);
}

TEST_F(AnimFacadeTest, SceneryJumpsBackOrTurnsAtTheEndAndTexturesScrollByRealTime)
{
    for (const bool pingPong : {false, true})
    {
        SCOPED_TRACE(pingPong ? "ping-pong" : "loop");
        SE::GameObject* object = ScriptNew<SE::GameObject>(Text("Platform"));
        m_Made.push_back(object);
        auto* mover = object->AddComponent<TranslateObject>();
        mover->localEndPosition = SE::Vector3(1.0f, 0.0f, 0.0f);
        mover->speed = 2.0f;
        mover->pingPong = pingPong;
        float farthest = 0.0f;
        int frame = 0;
        // A ping-pong mover shows its turn by swapping its target: the end position becomes the
        // start, (0, 0, 0), and the loop stops. The plain mover shows its jump by standing at
        // exactly x = 0 again, and leaves by the break. One unit at 2 units a second takes 30
        // frames, with one frame either way for rounding.
        for (; frame < 40 && !(mover->localEndPosition == SE::Vector3(0.0f, 0.0f, 0.0f)); ++frame)
        {
            FrameOnly();
            mover->Update();
            farthest = std::max(farthest, object->get_transform()->get_localPosition().x);
            if (!pingPong && object->get_transform()->get_localPosition().x == 0.0f)
                break;
        }
        EXPECT_GE(frame, 29) << "about half a second at 2 units a second";
        EXPECT_LE(frame, 31);
        if (pingPong)
        {
            EXPECT_EQ(object->get_transform()->get_localPosition().x, 1.0f);
            FrameOnly();
            mover->Update();
            EXPECT_LT(object->get_transform()->get_localPosition().x, 1.0f) << "the next frame already moves back";
        }
        else
            EXPECT_LT(farthest, 1.0f) << "never drawn at the end";
    }

    SE::GameObject* water = ScriptNew<SE::GameObject>(Text("Water"));
    m_Made.push_back(water);
    auto* renderer = water->AddComponent<SE::MeshRenderer>();
    renderer->set_sharedMaterial(NewMaterial("WaterMaterial"));
    auto* scroll = water->AddComponent<AnimatedUVs>();
    ASSERT_NE(scroll->textureName1, nullptr);
    EXPECT_EQ(Framework::Utf8(scroll->textureName1), "_MainTex") << "the field reads its default";
    scroll->uvAnimationRate = SE::Vector2(3.0f, 0.0f);
    FrameOnly();
    scroll->LateUpdate();
    EXPECT_FLOAT_EQ(scroll->uvOffset.x, 0.1f) << "a thirtieth of a second on the first frame";
    // Reading the material gives the renderer a copy of its own in place of the shared one. That
    // copy has to be destroyed with the rest.
    m_Made.push_back(renderer->get_material());
    scroll->Pause();
    FrameOnly();
    scroll->LateUpdate();
    EXPECT_FLOAT_EQ(scroll->uvOffset.x, 0.1f);
    scroll->UnPause();
    FrameOnly();
    scroll->LateUpdate();
    // Two frames have passed since the last scroll, so 3 * 2/60 = 0.1 is added to the 0.1 from
    // before. The time spent paused is held back, not lost.
    EXPECT_NEAR(scroll->uvOffset.x, 0.1f + 3.0f * 2.0f / 60.0f, 1e-5f) << "the paused frame's time comes too";
    // The renderer has a single material, so index 3 lies outside its list.
    scroll->materialIndex = 3;
    EXPECT_THROW(scroll->LateUpdate(), ScriptThrownException);
}

TEST_F(AnimFacadeTest, AMultiFacadeSendsClipOperationsToTheMembersThatHaveTheClip)
{
    SE::GameObject* group = ScriptNew<SE::GameObject>(Text("Group"));
    m_Made.push_back(group);
    CvSMAnim* bone = MakeCharacter("Imp", NewMaterial("ImpMaterial"));
    bone->get_transform()->set_parent(group->get_transform());
    SE::MeshRenderer* renderer = nullptr;
    SE::Animation* animation = nullptr;
    auto* door = MakeDoor("Door", renderer, animation);
    door->get_transform()->set_parent(group->get_transform());
    auto* multi = group->AddComponent<Corvane::Speck::CvMultiAnim>();
    // Called by hand, since no game loop runs, and only after both members hang below the group,
    // because Start is where the group collects them.
    multi->Start();

    multi->Play(Text("run"));
    EXPECT_TRUE(bone->IsPlaying(Text("run")));
    EXPECT_FALSE(door->get_isPlaying());
    EXPECT_TRUE(multi->get_isPlaying());
    // The group asks its members: 2 s comes from the door, 1 s from the character, and a clip that
    // neither has gives 0.
    EXPECT_FLOAT_EQ(multi->GetLength(Text("open")), 2.0f);
    EXPECT_FLOAT_EQ(multi->GetLength(Text("run")), 1.0f);
    EXPECT_EQ(multi->GetLength(Text("walk")), 0.0f);
    // The door is started on its own, so that the next operation has something to stop: "run"
    // belongs to the character alone.
    door->Play(Text("open"));
    multi->SetNormalizedTime(Text("run"), 0.5f);
    EXPECT_FALSE(door->get_isPlaying()) << "a member without the clip stops";
    EXPECT_EQ(multi->get_speed(), 1.0f);
    EXPECT_THROW(multi->get_clipNames(), ScriptThrownException);

    // The group still holds the destroyed door in its list and has to pass over it, while the
    // pause must reach the character all the same.
    SE::Object::DestroyImmediate(door->get_gameObject());
    multi->Pause(true) /* skips the destroyed member */;
    EXPECT_EQ(Speeds(bone).front(), 0.0f);
    multi->Pause(false);
}

TEST_F(AnimFacadeTest, AMultiAnimWithoutMembersAnswersAsAnEmptyGroup)
{
    using MultiAnim = Corvane::Speck::CvMultiAnim::MultiAnim;
    SE::GameObject* group = ScriptNew<SE::GameObject>(Text("EmptyGroup"));
    m_Made.push_back(group);
    // Built once with an empty list and once with no list at all. Both must give the same answers,
    // so the group cannot count on having an array.
    MultiAnim* built = ScriptNew<MultiAnim>(ScriptNewArray<CvAnim*>(0), group->get_transform());
    MultiAnim* made = ScriptNew<MultiAnim>();
    for (MultiAnim* multi : {built, made})
    {
        SCOPED_TRACE(multi == made ? "default constructor" : "no facades");
        EXPECT_TRUE(std::isnan(multi->get_alpha())) << "0 / 0";
        EXPECT_EQ(multi->get_bounds().get_size(), SE::Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(multi->get_currentClip(), nullptr);
        EXPECT_FALSE(multi->get_isPlaying());
        EXPECT_FALSE(multi->HasClip(Text("run")));
        EXPECT_EQ(multi->GetLength(Text("run")), 0.0f);
        EXPECT_EQ(multi->get_normalizedTime(), 0.0f);
        // These four have no result to compare; they pass by not throwing. The speed is kept by
        // the group itself, as it can be read back without a member.
        multi->Pause(true);
        multi->Play();
        multi->SetNormalizedTime(Text("run"), 0.5f);
        multi->set_speed(2.0f);
        EXPECT_EQ(multi->get_speed(), 2.0f);
    }
}

TEST_F(AnimFacadeTest, HelpersEaseAScaleFlipASignFaceTheCameraAndMakeTriggers)
{
    SE::GameObject* popup = ScriptNew<SE::GameObject>(Text("Popup"));
    m_Made.push_back(popup);
    auto* grow = popup->AddComponent<Corvane::Speck::AutoScaleUtility>();
    grow->timeToScale = 0.5f;
    grow->Start();
    EXPECT_EQ(popup->get_transform()->get_localScale(), SE::Vector3(0.0f, 0.0f, 0.0f));
    int frames = 0;
    // The helper disables itself when it is done, which ends the loop. The limit of 60 keeps a
    // helper that never finishes from hanging the test.
    for (; frames < 60 && grow->get_enabled(); ++frames)
    {
        FrameOnly();
        grow->Update();
        // Halfway through the 30 frames of half a second, where the easing has reached half the
        // scale.
        if (frames == 15) // a quarter second of real time before this update
        {
            EXPECT_NEAR(popup->get_transform()->get_localScale().x, 0.5f, 1e-4f);
        }
    }
    EXPECT_EQ(frames, 31) << "the update past half a second";
    EXPECT_EQ(popup->get_transform()->get_localScale(), SE::Vector3(1.0f, 1.0f, 1.0f));

    SE::GameObject* mirror = ScriptNew<SE::GameObject>(Text("Mirror"));
    m_Made.push_back(mirror);
    // The mirrored parent gives the child a negative world scale although its local scale is
    // positive, so the helper must judge by the world scale.
    mirror->get_transform()->set_localScale(SE::Vector3(-1.0f, 1.0f, 1.0f));
    SE::GameObject* sign = ScriptNew<SE::GameObject>(Text("Sign"));
    sign->get_transform()->set_parent(mirror->get_transform());
    auto* force = sign->AddComponent<Corvane::Speck::ForceScaleSign>();
    force->Update();
    EXPECT_GT(sign->get_transform()->get_lossyScale().x, 0.0f);
    // A second Update must not flip the sign back, as a helper that negated the scale without
    // looking would do.
    force->Update();
    EXPECT_GT(sign->get_transform()->get_lossyScale().x, 0.0f) << "already right: left alone";

    SE::GameObject* eye = ScriptNew<SE::GameObject>(Text("Eye"));
    m_Made.push_back(eye);
    auto* camera = eye->AddComponent<SE::Camera>();
    // Turned 90 degrees about y, the camera looks along +x, so an object facing it points along
    // -x.
    eye->get_transform()->set_rotation(SE::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Corvane::Speck::BillBoard::BillboardOrient(sign->get_transform(), camera);
    const SE::Vector3 facing = sign->get_transform()->get_forward();
    EXPECT_NEAR(facing.x, -1.0f, 1e-5f) << "along the camera's back";
    EXPECT_NEAR(facing.z, 0.0f, 1e-5f);

    auto* first = sign->AddComponent<SE::BoxCollider>();
    SE::GameObject* part = ScriptNew<SE::GameObject>(Text("Part"));
    part->get_transform()->set_parent(sign->get_transform());
    auto* second = part->AddComponent<SE::BoxCollider>();
    // Started two levels above the deepest collider, which shows that the walk does not end at the
    // direct children.
    Corvane::Speck::PhysicsHelper::SetAllChildrenToTrigger(mirror->get_transform());
    EXPECT_TRUE(first->get_isTrigger());
    EXPECT_TRUE(second->get_isTrigger());
}

TEST_F(AnimFacadeTest, MotionPointsTheUpAxisAlongAndRealTimeTurnsIgnoreTheTimeScale)
{
    SE::GameObject* arrow = ScriptNew<SE::GameObject>(Text("Arrow"));
    m_Made.push_back(arrow);
    auto* pointer = arrow->AddComponent<RotateWithVelocity>();
    // The first call gives the component a position to compare with. The move by one unit along x
    // then has a direction, while the third call finds no movement and must not turn to a zero
    // direction.
    pointer->LateUpdate();
    arrow->get_transform()->set_position(SE::Vector3(1.0f, 0.0f, 0.0f));
    pointer->LateUpdate();
    const SE::Vector3 up = arrow->get_transform()->get_up();
    EXPECT_NEAR(up.x, 1.0f, 1e-5f) << "up along the motion";
    pointer->LateUpdate();
    EXPECT_NEAR(arrow->get_transform()->get_up().x, 1.0f, 1e-5f) << "at rest it keeps its rotation";

    // Game time stands still from here on, while FrameOnly goes on moving s_Now. 60 frames are one
    // real second, so 90 degrees a second give 90 in real time and 0 in game time.
    m_Time->SetTimeScale(0.0f);
    for (const bool realTime : {true, false})
    {
        SCOPED_TRACE(realTime ? "real time" : "game time");
        SE::GameObject* fan = ScriptNew<SE::GameObject>(Text("Fan"));
        m_Made.push_back(fan);
        // Inactive until the fields are set, so the component does not wake with its defaults.
        fan->SetActive(false);
        auto* turn = fan->AddComponent<AutoRotate>();
        turn->speed = 90.0f;
        turn->axis = SE::Vector3(0.0f, 0.0f, 1.0f);
        turn->useRealTime = realTime;
        fan->SetActive(true);
        for (int frame = 0; frame < 60; ++frame)
        {
            FrameOnly();
            turn->Update();
        }
        EXPECT_NEAR(fan->get_transform()->get_eulerAngles().z, realTime ? 90.0f : 0.0f, 0.1f);
    }
    m_Time->SetTimeScale(1.0f);
}

TEST_F(AnimFacadeTest, MaterialSettersWriteTheirPropertyEveryLateUpdateAndLogChanges)
{
    SE::GameObject* lamp = ScriptNew<SE::GameObject>(Text("Lamp"));
    m_Made.push_back(lamp);
    SE::Material* glass = NewMaterial("Glass");
    glass->SetColor(Text("_Color"), SE::Color(0.2f, 0.4f, 0.6f, 1.0f));
    lamp->AddComponent<SE::MeshRenderer>()->set_sharedMaterial(glass);
    auto* alpha = lamp->AddComponent<Corvane::Speck::SetMaterialAlpha>();
    // Makes the component write to the glass itself and not to a copy, so the test can read the
    // result from its own material.
    alpha->m_useSharedMaterial = true;
    ConsoleCapture console;
    // The setter is what logs, and only on a change; LateUpdate does the writing to the material.
    alpha->set_alphaValue(0.25f);
    alpha->set_alphaValue(0.25f);
    alpha->LateUpdate();
    const SE::Color written = glass->GetColor(Text("_Color"));
    EXPECT_FLOAT_EQ(written.a, 0.25f);
    EXPECT_FLOAT_EQ(written.b, 0.6f) << "red, green and blue kept";
    const std::string text = console.Text();
    const size_t first = text.find(" Changing color value from 1 to 0.25");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(" Changing color value", first + 1), std::string::npos) << "an equal value logs nothing";

    auto* level = lamp->AddComponent<Corvane::Speck::SetMaterialFloat>();
    level->m_propertyName = Text("_Glow");
    level->m_useSharedMaterial = true;
    level->set_floatValue(3.0f);
    // The setter must not add the missing property to the material, which the check below would
    // notice.
    level->LateUpdate();
    EXPECT_FALSE(glass->HasProperty(Text("_Glow"))) << "a material without the property is left untouched";
}

TEST_F(AnimFacadeTest, ReparentingMovesUpALevelAndAFollowerTracksItsFormerParentInThePlane)
{
    SE::GameObject* room = ScriptNew<SE::GameObject>(Text("Room"));
    m_Made.push_back(room);
    SE::GameObject* crate = ScriptNew<SE::GameObject>(Text("Crate"));
    crate->get_transform()->set_parent(room->get_transform());
    // Crate and label get world positions that differ from their local ones, so a lost offset
    // would show after the move.
    crate->get_transform()->set_position(SE::Vector3(4.0f, 1.0f, 0.0f));
    SE::GameObject* label = ScriptNew<SE::GameObject>(Text("Label"));
    label->get_transform()->set_parent(crate->get_transform());
    label->get_transform()->set_position(SE::Vector3(4.0f, 2.0f, -1.0f));
    label->AddComponent<Reparent>()->Start();
    EXPECT_EQ(label->get_transform()->get_parent(), room->get_transform());
    EXPECT_EQ(label->get_transform()->get_position(), SE::Vector3(4.0f, 2.0f, -1.0f)) << "world position kept";

    SE::GameObject* shadow = ScriptNew<SE::GameObject>(Text("Shadow"));
    shadow->get_transform()->set_parent(crate->get_transform());
    shadow->get_transform()->set_position(SE::Vector3(4.0f, 1.0f, 2.0f));
    // Turned before the follower starts, so the shadow has a rotation to get rid of. It stands on
    // the crate's z axis, so the turn does not move it.
    crate->get_transform()->set_rotation(SE::Quaternion::Euler(0.0f, 0.0f, 45.0f));
    auto* follow = shadow->AddComponent<ReparentAndFollow>();
    follow->Start();
    EXPECT_EQ(shadow->get_transform()->get_parent(), room->get_transform());
    EXPECT_EQ(follow->followTarget, crate->get_transform());
    crate->get_transform()->set_position(SE::Vector3(6.0f, 3.0f, 0.0f));
    follow->LateUpdate();
    // x and y come from the crate's new place and z stays the shadow's own 2.
    EXPECT_EQ(shadow->get_transform()->get_position(), SE::Vector3(6.0f, 3.0f, 2.0f));
    EXPECT_NEAR(shadow->get_transform()->get_eulerAngles().z, 0.0f, 1e-4f) << "no rotation inherited";
}

TEST_F(AnimFacadeTest, ParticleHelpersRestartOnEnableAndPauseOnlyOnAChange)
{
    SE::GameObject* object = ScriptNew<SE::GameObject>(Text("Sparks"));
    m_Made.push_back(object);
    object->SetActive(false);
    auto* system = object->AddComponent<SE::ParticleSystem>();
    object->AddComponent<ParticlePlayOnEnable>();
    auto* pause = object->AddComponent<PauseParticleSystem>();
    object->SetActive(true);
    EXPECT_TRUE(system->get_isPlaying()) << "restarted on enable";

    // The flag and its remembered value are both false, so this call must leave the system alone.
    pause->Update();
    EXPECT_FALSE(system->get_isPaused()) << "no change, nothing done";
    pause->isPaused = true;
    pause->Update();
    EXPECT_TRUE(system->get_isPaused());
    // Started by hand while the flag stays true. Update compares the flag with its last value, not
    // with the system, and so does not pause it again.
    system->Play();
    pause->Update();
    EXPECT_FALSE(system->get_isPaused()) << "only a change of the flag acts";
    pause->isPaused = false;
    // Paused by hand this time, with the flag going from true to false. That change makes Update
    // start the system again.
    system->Pause();
    pause->Update();
    EXPECT_FALSE(system->get_isPaused());
}

TEST_F(AnimFacadeTest, ATweenFacadePlaysItsNamedTweensFromTheirBeginningAndStopsTheOthers)
{
    using Corvane::Speck::CvTweenAnim;
    using Corvane::Speck::TweenClipName;
    SE::GameObject* menu = ScriptNew<SE::GameObject>(Text("Menu"));
    m_Made.push_back(menu);
    menu->SetActive(false);
    auto* grow = menu->AddComponent<TweenScale>();
    grow->from = SE::Vector3(0.0f, 0.0f, 0.0f);
    grow->to = SE::Vector3(2.0f, 2.0f, 2.0f);
    grow->duration = 0.5f;
    auto* pulse = menu->AddComponent<TweenScale>();
    pulse->duration = 0.25f;
    // "open" appears twice, first for grow and then for pulse, to test duplicate names. "open" and
    // "close" share one tween, which "close" runs backward.
    const struct
    {
        const char* name;
        TweenScale* tweener;
        bool reverse;
    } entries[] = {{"open", grow, false}, {"close", grow, true}, {"open", pulse, false}, {"pulse", pulse, false}};
    // Added while the menu is inactive, so the clip list is filled before the facade wakes.
    auto* facade = menu->AddComponent<CvTweenAnim>();
    facade->m_tweenClips = ScriptNewArray<TweenClipName*>(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        auto* entry = ScriptNew<TweenClipName>();
        entry->clipName = Text(entries[i].name);
        entry->tweener = entries[i].tweener;
        entry->reverse = entries[i].reverse;
        (*facade->m_tweenClips)[i] = entry;
    }
    menu->SetActive(true);

    ConsoleCapture console;
    ScriptArrayOf<ScriptString*>* names = facade->get_clipNames();
    // Four entries give three names: the second "open" is dropped with a warning and the order of
    // first appearance is kept.
    ASSERT_EQ(names->GetLength(), 3);
    EXPECT_EQ(Framework::Utf8((*names)[0]) + Framework::Utf8((*names)[1]) + Framework::Utf8((*names)[2]), "openclosepulse");
    EXPECT_NE(console.Text().find(" TweenAnim on Menu has multiple tween clips named open."), std::string::npos);
    EXPECT_FLOAT_EQ(facade->GetLength(Text("open")), 0.5f) << "the first entry of a name is kept";

    // Pulse runs first, so that the Play without a name has another tween to stop.
    facade->Play(Text("pulse"));
    facade->Play();
    EXPECT_TRUE(facade->IsPlaying(Text("open"))) << "the default clip";
    EXPECT_FALSE(pulse->get_enabled()) << "playing one tween stops the others";
    EXPECT_EQ(menu->get_transform()->get_localScale(), SE::Vector3(0.0f, 0.0f, 0.0f)) << "from its beginning";
    // The tween is updated by hand and disables itself at its end, after about 30 frames; 60 is
    // the limit in case it does not.
    for (int frame = 0; frame < 60 && grow->get_enabled(); ++frame)
    {
        FrameOnly();
        grow->Update();
    }
    EXPECT_FALSE(facade->IsPlaying(Text("open")));
    EXPECT_EQ(menu->get_transform()->get_localScale(), SE::Vector3(2.0f, 2.0f, 2.0f));
    facade->Play(Text("close"));
    EXPECT_TRUE(facade->IsPlaying(Text("close")));
    EXPECT_EQ(menu->get_transform()->get_localScale(), SE::Vector3(2.0f, 2.0f, 2.0f)) << "a reversed tween begins at its end";
    FrameOnly();
    grow->Update();
    EXPECT_LT(menu->get_transform()->get_localScale().x, 2.0f) << "and runs toward its start";
    EXPECT_TRUE(facade->HasClip(Text("open")));
    facade->Play(Text("walk"));
    EXPECT_FALSE(grow->get_enabled()) << "an unknown clip stops everything and plays nothing";
    EXPECT_FALSE(facade->IsPlaying(Text("walk")));
    EXPECT_FALSE(facade->HasClip(Text("walk")));
    EXPECT_EQ(facade->GetLength(Text("walk")), 0.0f);
    EXPECT_NE(console.Text().find("} Could not find a clip named walk. Returning zero seconds."), std::string::npos);
    facade->Play(Text("pulse"));
    facade->Stop();
    EXPECT_FALSE(pulse->get_enabled());

    EXPECT_TRUE(facade->OnCamera(nullptr));
    EXPECT_NE(console.Text().find(" CvTweenAnim.OnCamera(Camera) on Menu is not implemented. Returning true."), std::string::npos);
    EXPECT_EQ(facade->get_bounds().get_size(), SE::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NE(console.Text().find(" bounds not supported on CvTweenAnim."), std::string::npos);
    EXPECT_EQ(facade->get_gameObject(), menu);
    // Not supported and not implemented: the two runtime errors.
    EXPECT_THROW(facade->add_ClipCompleted(CvCallback::Make(&RecordCompletion)), ScriptThrownException);
    EXPECT_THROW(facade->get_isHidden(), ScriptThrownException);
    EXPECT_THROW(facade->get_alpha(), ScriptThrownException);
    EXPECT_THROW(facade->Queue(Text("open")), ScriptThrownException);
    EXPECT_THROW(facade->Pause(true), ScriptThrownException);
    // Its tweens cannot pause, so it stays off the pause events: a raise reaches the listeners
    // after it, and disabling it asks nothing.
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<PauseEvent>()));
    EXPECT_NO_THROW(EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, true)));
    // A capture of its own for the disable, so the text checked below holds nothing from the calls
    // before it.
    ConsoleCapture quiet;
    menu->SetActive(false);
    EXPECT_EQ(quiet.Text().find("NotImplementedException"), std::string::npos);
}

TEST_F(AnimFacadeTest, AClipLengthBenchRefusesAClipItsInstanceLacks)
{
    CvSMAnim* imp = MakeCharacter("Imp", NewMaterial("ImpMaterial"));
    SE::GameObject* bench = ScriptNew<SE::GameObject>(Text("Bench"));
    m_Made.push_back(bench);
    auto* test = bench->AddComponent<BoneAnimClipLengthTest>();
    // The character serves as the prefab: Start clones it below the bench, and the test then runs
    // on the clone.
    test->m_prefabToTest = imp->get_gameObject()->GetComponent<BoneAnimation>();
    test->Start();
    ASSERT_EQ(bench->get_transform()->get_childCount(), 1) << "the instance under the bench";
    // The character's clips are "run" and "runFast", so the lookup of "jump" finds nothing, and
    // using that result raises the runtime's null reference error.
    test->m_clipName = Text("jump");
    test->m_startTest = true;
    EXPECT_EQ(RaisedBy([&] { test->Update(); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}

// The autoplayer picks from its clips at Start and again once the clip's length has passed in
// real time; with no clip to pick it raises the index error and plays nothing.
TEST_F(AnimFacadeTest, AnAutoplayerReplaysItsClipInRealTimeAndAnEmptyListPlaysNothing)
{
    CvSMAnim* imp = MakeCharacter("Imp", NewMaterial("Plain"));
    SE::GameObject* holder = ScriptNew<SE::GameObject>(Text("Autoplay"));
    m_Made.push_back(holder);
    holder->SetActive(false);
    auto* autoplay = holder->AddComponent<Corvane::Speck::AutoplayAnimation>();
    autoplay->m_anim = imp;
    autoplay->m_clipsToPlay = ScriptNewArray<ScriptString*>(1);
    (*autoplay->m_clipsToPlay)[0] = Text("runFast");
    autoplay->Start();
    EXPECT_TRUE(imp->IsPlaying(Text("runFast")));
    // Stopped by hand, so that a later IsPlaying can only come from a new play by the autoplayer.
    imp->Stop();
    // 29 frames are about 0.483 s, just under the 0.5 s of "runFast". The two frames after the
    // loop make 31, about 0.517 s, which is past it even with rounding.
    for (int frame = 0; frame < 29; ++frame)
    {
        FrameOnly();
        autoplay->Update();
    }
    EXPECT_FALSE(imp->IsPlaying(Text("runFast"))) << "half a second has not passed";
    FrameOnly();
    FrameOnly();
    autoplay->Update();
    EXPECT_TRUE(imp->IsPlaying(Text("runFast")));

    // A fresh character, so that "not playing" says something about this Start and not about an
    // earlier play.
    CvSMAnim* idle = MakeCharacter("Idle", NewMaterial("Plain"));
    autoplay->m_anim = idle;
    autoplay->m_clipsToPlay = ScriptNewArray<ScriptString*>(0);
    EXPECT_THROW(autoplay->Start(), ScriptThrownException);
    EXPECT_FALSE(idle->get_isPlaying());
}

TEST_F(AnimFacadeTest, AMaterialSwapReachesTheFirstBoneAnimationBelowAndNullsWarn)
{
    using Corvane::Speck::SwapAnimationMaterial;
    SE::Material* plain = NewMaterial("Plain");
    SE::Material* golden = NewMaterial("Golden");
    SE::GameObject* holder = ScriptNew<SE::GameObject>(Text("Holder"));
    m_Made.push_back(holder);
    CvSMAnim* imp = MakeCharacter("Imp", plain);
    imp->get_transform()->set_parent(holder->get_transform());
    // Placed on the parent, not on the character, so Start has to search below its own object to
    // find the animation.
    auto* swap = holder->AddComponent<SwapAnimationMaterial>();
    swap->m_fromMaterial = plain;
    swap->m_toMaterial = golden;
    swap->Start();
    BoneAnimation* animation = imp->get_gameObject()->GetComponent<BoneAnimation>();
    EXPECT_EQ((*animation->mMaterialSource)[0], golden);

    ConsoleCapture console;
    // Without a material to look for, nothing may be replaced; the entry stays golden. In the
    // message the null prints as nothing after its label.
    SwapAnimationMaterial::SwapMaterials(animation, nullptr, plain);
    EXPECT_EQ((*animation->mMaterialSource)[0], golden) << "nothing swapped";
    EXPECT_NE(console.Text().find("] Received a null reference. No action was taken. bAnim: Imp (ZiruvoZedez.BoneAnimation), "
                                  "fromMaterial: , toMaterial: Plain (RevazErevav.Material)"),
              std::string::npos)
        << console.Text();
}

TEST_F(AnimFacadeTest, AMeshCombinerHidesItsMeshesBehindOneComboMeshWithTheFirstMaterial)
{
    SE::GameObject* decor = ScriptNew<SE::GameObject>(Text("Decor"));
    m_Made.push_back(decor);
    decor->set_layer(9);
    // Uses the same allocator as m_Made, so the collector sees the renderers held here.
    std::vector<SE::MeshRenderer*, traceable_allocator<SE::MeshRenderer*>> renderers;
    SE::Material* first = NewMaterial("Stone");
    for (int i = 0; i < 3; ++i)
    {
        SE::GameObject* part = ScriptNew<SE::GameObject>(Text("Part"));
        part->get_transform()->set_parent(decor->get_transform());
        part->get_transform()->set_localPosition(SE::Vector3(static_cast<float>(i), 0.0f, 0.0f));
        auto* mesh = ScriptNew<SE::Mesh>();
        m_Made.push_back(mesh);
        part->AddComponent<SE::MeshFilter>()->set_sharedMesh(mesh);
        renderers.push_back(part->AddComponent<SE::MeshRenderer>());
        // The first part has a material that differs from the others, which shows whose material
        // the combined mesh takes.
        renderers.back()->set_sharedMaterial(i == 0 ? first : NewMaterial("Moss"));
    }
    auto* combiner = decor->AddComponent<CMeshCombiner>();
    combiner->depth = 2.0f;
    combiner->Start();
    for (SE::MeshRenderer* renderer : renderers)
        EXPECT_FALSE(renderer->get_enabled());
    SE::Transform* combo = decor->get_transform()->Find(Text("ComboMesh"));
    ASSERT_NE(combo, nullptr);
    // The depth of 2 becomes the local z of the combined object, which also takes over the layer
    // of its parent.
    EXPECT_EQ(combo->get_localPosition(), SE::Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(combo->get_gameObject()->get_layer(), 9);
    EXPECT_TRUE(combo->get_gameObject()->get_activeSelf());
    auto* comboRenderer = combo->GetComponent<SE::MeshRenderer>();
    EXPECT_TRUE(comboRenderer->get_enabled());
    EXPECT_EQ(comboRenderer->get_sharedMaterial(), first);
    SE::Mesh* merged = combo->GetComponent<SE::MeshFilter>()->get_sharedMesh();
    ASSERT_NE(merged, nullptr);
    SE::Object::DestroyImmediate(combiner);
    // The combined object is still pending removal when the combiner is gone, so the fixture's
    // delayed calls are run once before looking for it.
    m_Calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(decor->get_transform()->Find(Text("ComboMesh")), nullptr) << "gone with the combiner";
}

// A facade over an implementation that cannot pause (a tween's) refuses the resume of its disable;
// it has left the pause events first, so later pauses do not reach it.
class RefusingAnim : public CvAnim
{
    SCRIPT_CLASS(RefusingAnim, CvAnim, kGameAssemblyName, "AnimFacadeTests", "RefusingAnim")

protected:
    // Made at the first call and kept, so later calls reach the same implementation. It is created
    // without a clip list, since its refusal to pause is all the test needs.
    Anim* get_anim() override
    {
        if (m_anim == nullptr)
            m_anim = ScriptNew<Corvane::Speck::CvTweenAnim::TweenAnim>(PrefabPoolable::get_transform(), nullptr);
        return m_anim;
    }

private:
    Anim* m_anim = nullptr;
};

TEST_F(AnimFacadeTest, AFacadeLeavesThePauseEventsEvenWhenItsResumeFails)
{
    SE::GameObject* object = ScriptNew<SE::GameObject>(Text("Refusing"));
    m_Made.push_back(object);
    auto* facade = object->AddComponent<RefusingAnim>();
    // Checked first, because the same question after the disable would prove nothing if the facade
    // had not subscribed.
    ASSERT_TRUE(EventBus::get_instance()->HasEntry(ScriptClassOf<PauseEvent>()));
    ConsoleCapture console;
    // The error of the refused resume ends up in the console and does not reach the caller. If the
    // facade resumed before it unsubscribed, that error would leave its entry on the bus.
    facade->set_enabled(false);
    EXPECT_NE(console.Text().find("NotImplementedException"), std::string::npos) << "the resume was refused";
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<PauseEvent>()));
    EXPECT_NO_THROW(EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, true)));
}

// Within 10 units of the game camera's view, edges excluded: a box 16 x 9 around (0, 0) reaches
// 18 units to either side.
TEST_F(AnimFacadeTest, RenderersNearTheGameCamerasViewStayOnAndOthersGoOff)
{
    using Corvane::Speck::TobbinCamera;
    // Gives the "MainCamera" tag a known table to be found in; the same call at the end hands the
    // defaults to the next test.
    TagManager::ResetDefaults();
    TobbinCamera* previousRig = TobbinCamera::get_instance();
    SE::GameObject* rigObject = ScriptNew<SE::GameObject>(Text("Main Camera"));
    m_Made.push_back(rigObject);
    rigObject->set_tag(Text("MainCamera"));
    auto* camera = rigObject->AddComponent<SE::Camera>();
    auto* rig = rigObject->AddComponent<TobbinCamera>();
    rig->m_orthoGameplayCameras = ScriptNewArray<SE::Camera*>(1);
    (*rig->m_orthoGameplayCameras)[0] = camera;
    // Half sizes of the view. With the margin of 10 they put the limits at 18 across and 14.5 up
    // and down.
    rig->m_halfWidth = 8.0f;
    rig->m_halfHeight = 4.5f;
    TobbinCamera::set_instance(rig);

    SE::GameObject* scenery = ScriptNew<SE::GameObject>(Text("Scenery"));
    m_Made.push_back(scenery);
    // Two pairs around the limits: 17.9 and -14.4 lie just inside, 18 and 14.5 exactly on the
    // edge, which counts as outside.
    const float places[][2] = {{17.9f, 0.0f}, {18.0f, 0.0f}, {0.0f, -14.4f}, {0.0f, 14.5f}};
    std::vector<SE::MeshRenderer*, traceable_allocator<SE::MeshRenderer*>> renderers;
    for (const auto& place : places)
    {
        SE::GameObject* part = ScriptNew<SE::GameObject>(Text("Part"));
        part->get_transform()->set_parent(scenery->get_transform());
        part->get_transform()->set_position(SE::Vector3(place[0], place[1], 0.0f));
        renderers.push_back(part->AddComponent<SE::MeshRenderer>());
    }
    auto* culling = scenery->AddComponent<SetGameObjectCollisionWithinCameraView>();
    culling->Start();
    culling->Update();
    EXPECT_TRUE(renderers[0]->get_enabled());
    EXPECT_FALSE(renderers[1]->get_enabled()) << "on the edge is outside";
    EXPECT_TRUE(renderers[2]->get_enabled());
    EXPECT_FALSE(renderers[3]->get_enabled());
    // The rig is shared through a static instance, so the former one goes back before TearDown
    // destroys this one.
    TobbinCamera::set_instance(previousRig);
    TagManager::ResetDefaults();
}
}

// Makes the field known to the script runtime, private and left out of serialization, as the
// counterpart of SCRIPT_CLASS in the class above.
SCRIPT_MEMBERS(anim_facade_tests::RefusingAnim)
{
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
}
