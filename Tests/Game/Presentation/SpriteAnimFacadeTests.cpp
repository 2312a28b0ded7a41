// The sprite animation facade over a sprite animator made in memory: clip lengths by frame rate,
// positioning by frame, and the queue drained as once-playing clips complete.
#include <gtest/gtest.h>

#include <gc/gc_allocator.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/CvRIRISprite.h"
#include "Game/Presentation/CvSprite.h"
#include "Game/Presentation/Cvsk2dAnim.h"
#include "Game/Presentation/Cvsk2dSprite.h"
#include "Game/Presentation/Sprite.h"
#include "Game/Presentation/SwapSpriteIfOnPlatform.h"
#include "Kits/Sk2d/Sprite.h"
#include "Kits/Sk2d/SpriteAnimation.h"
#include "Kits/Sk2d/SpriteCollectionData.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/textures/Sprite.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/ConsoleCapture.h"

namespace sprite_anim_facade_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::Cvsk2dAnim;
using WrapMode = sk2dSpriteAnimationClip::WrapMode;

// Filled by Heard, a plain function without access to the fixture; cleared on both sides of a
// test.
std::vector<std::string> g_Heard;

// Builds a sprite collection, a clip library and an animator in memory and puts the facade over
// them, so no asset is loaded. Every frame of a clip shows the sprite with the frame's own index,
// which lets a test read the frame from the sprite id. Objects that need destroying are listed in
// m_Made.
class SpriteAnimFacadeTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }
    void SetUp() override
    {
        m_PreviousTime = GetManagerFromContext(kTimeManagerSlot);
        m_PreviousCalls = GetManagerFromContext(kDelayedCallManagerSlot);
        m_Time = CreateObjectOfType<TimeManager>(kMemManager);
        m_Calls = CreateObjectOfType<DelayedCallManager>(kMemManager);
        // The managers are in the context before any object or component is made, so whatever asks
        // for them finds this test's own.
        SetManagerInContext(kTimeManagerSlot, m_Time);
        SetManagerInContext(kDelayedCallManagerSlot, m_Calls);
        g_Heard.clear();

        SE::GameObject* holder = NewObject("Collection");
        m_Collection = holder->AddComponent<sk2dSpriteCollectionData>();
        m_Collection->spriteCollectionName = Framework::Text("Test Collection");
        Darev::Material* engine = Darev::Material::CreateMaterialCopy(*Darev::Material::GetDefaultMaterial(), 0);
        auto* material = static_cast<SE::Material*>(GetScriptingWrapper(engine));
        // The material belongs to no game object, so it must be listed here for TearDown to
        // destroy it.
        m_Made.push_back(material);
        m_Collection->materials = ScriptNewArray<SE::Material*>(1);
        (*m_Collection->materials)[0] = material;
        // Twelve because the longest clip, "hit", has 12 frames and AddClip uses the frame index
        // as the sprite id. A longer clip needs more definitions.
        m_Collection->spriteDefinitions = ScriptNewArray<sk2dSpriteDefinition*>(12);
        for (int32_t i = 0; i < 12; ++i)
        {
            auto* definition = ScriptNew<sk2dSpriteDefinition>();
            definition->name = Framework::Text("s" + std::to_string(i));
            // The corners run from -0.5 to 0.5, a quad of one unit by one. The bounds set below
            // agree with it, so a sprite's width and height come out equal to its scale.
            definition->positions = ScriptNewArray<SE::Vector3>(4);
            (*definition->positions)[0] = SE::Vector3(-0.5f, -0.5f, 0.0f);
            (*definition->positions)[1] = SE::Vector3(0.5f, -0.5f, 0.0f);
            (*definition->positions)[2] = SE::Vector3(-0.5f, 0.5f, 0.0f);
            (*definition->positions)[3] = SE::Vector3(0.5f, 0.5f, 0.0f);
            definition->uvs = ScriptNewArray<SE::Vector2>(4);
            (*definition->boundsData)[1] = SE::Vector3(1.0f, 1.0f, 0.0f);
            (*definition->untrimmedBoundsData)[1] = SE::Vector3(1.0f, 1.0f, 0.0f);
            definition->material = material;
            (*m_Collection->spriteDefinitions)[i] = definition;
        }
        SE::GameObject* object = NewObject("Bat");
        object->AddComponent<SE::MeshFilter>();
        object->AddComponent<SE::MeshRenderer>();
        m_Sprite = sk2dSprite::AddComponent(object, m_Collection, 0);
        m_Library = object->AddComponent<sk2dSpriteAnimation>();
        m_Animator = object->AddComponent<sk2dSpriteAnimator>();
        // The animator refers to the library, not to its clips, so the clips added below through
        // m_Library reach it too.
        m_Animator->library = m_Library;
        // Ten frames at 10 per second last 1 s. "hit" lasts 12 / 24 = 0.5 s and "fall" 4 / 10 =
        // 0.4 s; both play once, which is what lets a queue move on.
        AddClip("flap", 10, 10.0f, WrapMode::Loop);
        AddClip("hit", 12, 24.0f, WrapMode::Once);
        AddClip("fall", 4, 10.0f, WrapMode::Once);
        // Added last, when the sprite, the animator and the clips it works with are in place.
        m_Facade = object->AddComponent<Cvsk2dAnim>();
    }

    void TearDown() override
    {
        // A test may already have destroyed one of these, hence the check before each.
        for (SE::Object* made : m_Made)
            if (Framework::IsAlive(made))
                SE::Object::DestroyImmediate(made);
        m_Made.clear();
        // Pending calls are dropped while m_Calls still exists, then the context gets its previous
        // managers back before the two made here are destroyed.
        m_Calls->ClearAll();
        SetManagerInContext(kTimeManagerSlot, m_PreviousTime);
        SetManagerInContext(kDelayedCallManagerSlot, m_PreviousCalls);
        DestroySingleObject(m_Time);
        DestroySingleObject(m_Calls);
        g_Heard.clear();
    }

    // Makes a named object and lists it for TearDown. Components added to it go with it, so they
    // are not listed.
    SE::GameObject* NewObject(const char* name)
    {
        auto* object = ScriptNew<SE::GameObject>(Framework::Text(name));
        m_Made.push_back(object);
        return object;
    }

    // Appends a clip whose frame i shows sprite i of m_Collection. The frame count must not exceed
    // the 12 definitions made in SetUp.
    void AddClip(const char* name, int32_t frames, float fps, WrapMode mode)
    {
        auto* clip = ScriptNew<sk2dSpriteAnimationClip>();
        clip->name = Framework::Text(name);
        clip->fps = fps;
        clip->wrapMode = mode;
        clip->frames = ScriptNewArray<sk2dSpriteAnimationFrame*>(frames);
        for (int32_t i = 0; i < frames; ++i)
        {
            auto* frame = ScriptNew<sk2dSpriteAnimationFrame>();
            frame->spriteCollection = m_Collection;
            frame->spriteId = i;
            (*clip->frames)[i] = frame;
        }
        // Before the first clip the library may have no array at all, which counts as length 0.
        const int32_t count = m_Library->clips != nullptr ? m_Library->clips->GetLength() : 0;
        // A script array has a fixed length, so adding means copying into one that is longer by
        // one: the third clip finds two, makes an array of three and goes in at index 2.
        auto* clips = ScriptNewArray<sk2dSpriteAnimationClip*>(count + 1);
        for (int32_t i = 0; i < count; ++i)
            (*clips)[i] = (*m_Library->clips)[i];
        (*clips)[count] = clip;
        // Stored only once it is full, so the library never shows an array with an empty last
        // place.
        m_Library->clips = clips;
    }

    // Gives "none" when no clip is current, so that a test can compare and print the result as
    // plain text.
    std::string Current() { return m_Facade->get_currentClip() ? Framework::Utf8(m_Facade->get_currentClip()) : "none"; }

    Object* m_PreviousTime = nullptr;
    Object* m_PreviousCalls = nullptr;
    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;
    // A vector keeps its elements in memory the collector would not scan; the traceable allocator
    // makes these pointers count as references, so the objects are not collected during a test.
    std::vector<SE::Object*, traceable_allocator<SE::Object*>> m_Made;
    sk2dSpriteCollectionData* m_Collection = nullptr;
    sk2dSprite* m_Sprite = nullptr;
    sk2dSpriteAnimation* m_Library = nullptr;
    sk2dSpriteAnimator* m_Animator = nullptr;
    Cvsk2dAnim* m_Facade = nullptr;
};

TEST_F(SpriteAnimFacadeTest, LengthsComeFromFramesAndPositionsRoundToAFrame)
{
    // 12 frames at 24 per second.
    EXPECT_FLOAT_EQ(m_Facade->GetLength(Framework::Text("hit")), 0.5f);
    EXPECT_EQ(m_Facade->GetLength(Framework::Text("dive")), 0.0f);
    // A stored rate that is no positive number: the clip never ends by itself, so no length to wait.
    sk2dSpriteAnimationClip* hit = m_Facade->get_gameObject()->GetComponent<sk2dSpriteAnimator>()->GetClipByName(
        Framework::Text("hit"));
    // The loop below writes to the clip itself, the same one the facade reads, so its rate is kept
    // and put back.
    const float rate = hit->fps;
    // Zero, a negative number, NaN and infinity all have to give a length of 0. A bare division
    // would give infinity, -0.5 and NaN for the first three.
    for (const float bad : {0.0f, -24.0f, std::nanf(""), INFINITY})
    {
        hit->fps = bad;
        EXPECT_EQ(m_Facade->GetLength(Framework::Text("hit")), 0.0f) << bad;
    }
    hit->fps = rate;
    // The position is scaled by the ten frames of "flap" and rounded, then held to 0..9: 0.55
    // gives 5.5 and so frame 6, and 1.0 gives 10 and so the last frame, 9. NaN falls to the first
    // frame and infinity to the last.
    const struct
    {
        float position;
        int32_t frame;
    } cases[] = {{0.55f, 6}, {1.0f, 9}, {-1.0f, 0}, {0.0f, 0}, {std::nanf(""), 0}, {INFINITY, 9}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.position);
        m_Facade->SetNormalizedTime(Framework::Text("flap"), c.position);
        // The sprite id is the frame index, as AddClip numbered them.
        EXPECT_EQ(m_Sprite->get_spriteId(), c.frame);
    }
    ConsoleCapture console;
    // A clip name that is not in the library logs an error and does not throw.
    m_Facade->SetNormalizedTime(Framework::Text("dive"), 0.5f);
    EXPECT_NE(console.Text().find("] Could not find clip dive. SetNormalizedTime() ignored."), std::string::npos);
    EXPECT_EQ(m_Facade->get_speed(), 1.0f);
    EXPECT_NE(console.Text().find(" speed property is not supported for Cvsk2dAnims."), std::string::npos);
    // Unlike speed, which logs and answers 1, these two members throw.
    EXPECT_THROW(m_Facade->get_clipNames(), ScriptThrownException);
    EXPECT_THROW(m_Facade->set_alpha(0.5f), ScriptThrownException);
}

// Notes the clip that is current at the moment of the call. The facade comes in as the callback's
// target, since a plain function has no other way to reach it.
void Heard(const CvCallback& callback)
{
    auto* facade = static_cast<Cvsk2dAnim*>(callback.target);
    g_Heard.push_back("completed while " + Framework::Utf8(facade->get_currentClip()));
}

TEST_F(SpriteAnimFacadeTest, AQueuedClipStartsAsTheOnceClipCompletesAfterItsSubscribers)
{
    // Subscribed before anything plays, so the completion of "hit" cannot be missed.
    m_Facade->add_ClipCompleted(CvCallback::Make(&Heard, m_Facade));
    m_Facade->Queue(Framework::Text("hit"));
    EXPECT_EQ(Current(), "hit") << "nothing played: it starts at once";
    m_Facade->Queue(Framework::Text("fall"));
    ConsoleCapture console;
    // An unknown name is refused with a log line and disturbs neither the playing clip nor "fall",
    // which is already waiting.
    m_Facade->Queue(Framework::Text("dive"));
    EXPECT_NE(console.Text().find("} Cannot queue dive because we could not find the clip on this animation."),
              std::string::npos);
    EXPECT_EQ(Current(), "hit");
    // Each step is one frame of "hit", so its 12 frames are over within 14 steps. The limit makes
    // a clip that never completes fail the check below instead of looping for ever.
    for (int step = 0; step < 14 && Current() == "hit"; ++step)
        m_Animator->UpdateAnimation(1.0f / 24.0f);
    EXPECT_EQ(Current(), "fall");
    // Had the queue moved on first, Heard would have found "fall" as the current clip.
    EXPECT_EQ(g_Heard, std::vector<std::string>{"completed while hit"}) << "the subscribers run first";
}

// Either toolkit's sprite behind the same facade: alpha through the tint, hiding by the object's
// own active flag, sizes from the sprite kit's bounds and an error for the widget's.
TEST_F(SpriteAnimFacadeTest, TheSpriteFacadeTintsHidesAndSizesEitherToolkitsSprite)
{
    using Corvane::Speck::CvSprite;
    SE::GameObject* badge = NewObject("Badge");
    badge->AddComponent<UISprite>();
    CvSprite* widget = badge->AddComponent<Corvane::Speck::CvRIRISprite>();
    // This facade goes on the object that SetUp gave its sprite, while the widget's gets a fresh
    // object with a UISprite.
    CvSprite* bat = m_Sprite->get_gameObject()->AddComponent<Corvane::Speck::Cvsk2dSprite>();
    // On bounds of one by one this scale gives the width of 2 and height of 3 expected at the end.
    m_Sprite->set_scale(SE::Vector3(2.0f, 3.0f, 1.0f));
    ConsoleCapture console;
    for (CvSprite* facade : {widget, bat})
    {
        SCOPED_TRACE(Framework::Utf8(facade->get_gameObject()->get_name()));
        // Starts from opaque white, so that a change of any channel but alpha would show.
        facade->set_tintColor(SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
        facade->set_alpha(0.5f);
        EXPECT_EQ(facade->get_tintColor(), SE::Color(1.0f, 1.0f, 1.0f, 0.5f)) << "red, green and blue kept";
        EXPECT_EQ(facade->get_alpha(), 0.5f);
        facade->Hide(true);
        EXPECT_FALSE(facade->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(facade->get_isHidden());
        // Shown again so that the rest of the loop runs on an active object.
        facade->Hide(false);
        EXPECT_FALSE(facade->get_isHidden());
        // Neither facade supports it: each logs an error, counted after the loop, and the bat's
        // size stays as its scale made it.
        facade->SetSize(4.0f, 4.0f);
        EXPECT_EQ(facade->get_transform(), facade->get_gameObject()->get_transform());
    }
    // The widget has no size to give and answers -1 along with a logged error.
    EXPECT_EQ(widget->get_width(), -1.0f);
    EXPECT_EQ(widget->get_height(), -1.0f);
    const std::string text = console.Text();
    EXPECT_NE(text.find("] width needs to be implemented if you need it."), std::string::npos);
    EXPECT_NE(text.find("] height needs to be implemented if you need it."), std::string::npos);
    // Counted, not just searched for, because one match would not show that both facades logged
    // it.
    size_t sizeErrors = 0;
    for (size_t at = text.find("] SetSize needs to be implemented if you need it."); at != std::string::npos;
         at = text.find("] SetSize needs to be implemented if you need it.", at + 1))
        ++sizeErrors;
    EXPECT_EQ(sizeErrors, 2u);
    EXPECT_FLOAT_EQ(bat->get_width(), 2.0f) << "the sprite's own bounds at its scale";
    EXPECT_FLOAT_EQ(bat->get_height(), 3.0f);

    // No UISprite is added here, so reading alpha has nothing to read from and throws.
    CvSprite* bare = NewObject("Bare")->AddComponent<Corvane::Speck::CvRIRISprite>();
    EXPECT_THROW(bare->get_alpha(), ScriptThrownException) << "no widget to forward to";
}

TEST_F(SpriteAnimFacadeTest, ARendererSwapsItsSpriteOnlyOnItsPlatform)
{
    // The renderer compares engine sprites, so one is made directly and then wrapped for the
    // script field.
    auto* engineSprite = static_cast<::Sprite*>(
        CreateObjectOfClass(::Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* sprite = static_cast<SE::Sprite*>(GetScriptingWrapper(engineSprite));
    m_Made.push_back(sprite);
    // At most one of the two can be the platform the test runs on, so the case where the sprite
    // must stay unswapped is covered on every host.
    for (const auto platform : {SE::RuntimePlatform::IPhonePlayer, SE::RuntimePlatform::WindowsPlayer})
    {
        SE::GameObject* object = NewObject("Logo");
        // Inactive until the platform and the sprite are set, as the component is meant to find
        // both when it is activated.
        object->SetActive(false);
        auto* renderer = object->AddComponent<SE::SpriteRenderer>();
        auto* swap = object->AddComponent<Corvane::Speck::SwapSpriteIfOnPlatform>();
        swap->m_platform = platform;
        swap->m_sprite = sprite;
        object->SetActive(true);
        // Goes past the script wrapper to the engine's renderer, whose sprite pointer can be
        // compared with engineSprite directly.
        auto* engine = static_cast<::SpriteRenderer*>(renderer->m_DarevRuntimeReferenceData.cachedPtr);
        // Compares two truths, so it fails both when a swap is left out on the right platform and
        // when one happens on another.
        EXPECT_EQ(engine->GetSprite() == engineSprite, platform == SE::Application::get_platform());
    }
}
}
