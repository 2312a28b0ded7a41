// Graphics through the canvas update: dirty marks, the default fill and its hand-over, the
// material and its modifiers, cross-fades, raycast filters, the per-canvas registry; stencil
// masks and their shared copies; the image's fills.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "ScriptEngine/UI/Image.h"
#include "ScriptEngine/UI/UIText.h"
#include "ScriptEngine/UI/Mask.h"
#include "Tests/ScriptEngine/UI/GraphicTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace Tests
{
// Dirty callbacks that change the graphic's list while it runs them.
class DirtyListener : public ScriptObject
{
    SCRIPT_CLASS(DirtyListener, ScriptObject, kGameAssemblyName, "Tests", "DirtyListener")
public:
    // The callbacks are static and take no arguments, so the test hands them the graphic, the
    // delegates and the log through these. They must be set before the first dirty mark and
    // cleared before the log goes out of scope.
    static inline RevazErevav::UI::Graphic* s_Graphic = nullptr;
    static inline RevazErevav::UI::Graphic::DirtyCallback* s_Self = nullptr;
    static inline RevazErevav::UI::Graphic::DirtyCallback* s_Later = nullptr;
    static inline std::vector<std::string>* s_Log = nullptr;
    // Leaves the list and puts a new callback on it.
    static void Swap()
    {
        s_Log->push_back("swap");
        s_Graphic->UnregisterDirtyVerticesCallback(s_Self);
        // Eight additions can make a growing list move its storage or run on into the new entries,
        // so a loop over the live list would show up here.
        for (int i = 0; i < 8; ++i)
            s_Graphic->RegisterDirtyVerticesCallback(s_Later);
    }
    static void Later() { s_Log->push_back("later"); }
};

// The test looks both callbacks up by these names to build its delegates.
SCRIPT_MEMBERS(DirtyListener)
{
    SCRIPT_METHOD(Swap);
    SCRIPT_METHOD(Later);
}
}

namespace ScriptEngineTests
{
namespace
{
using namespace RevazErevav;
using namespace RevazErevav::UI;

TEST_F(GraphicTest, AGraphicFillsItsRectOnceAFrameAndOnlyWhenSomethingChanged)
{
    Image* image = MakeGraphic<Image>("Plain", m_CanvasRect, Vector2(40, 20));
    // Adding the component was enough to queue it, and it stands in the queue once.
    EXPECT_EQ(CanvasUpdateRegistry::get_instance()->GraphicQueueCount(), 1);
    RunCanvasUpdate();
    std::vector<::UI::UIVertex> quad = Vertices(image);
    ASSERT_EQ(quad.size(), 4u);
    // A 40 x 20 rect around its centre spans -20..20 and -10..10. The corners run bottom left, top
    // left, top right, bottom right, and one value of each is checked.
    EXPECT_EQ(quad[0].position.x, -20.0f);
    EXPECT_EQ(quad[1].position.y, 10.0f);
    EXPECT_EQ(quad[2].uv0.x, 1.0f);
    EXPECT_EQ(quad[3].uv0.y, 0.0f);

    // An image starts out white, so this sets the colour it already has.
    image->set_color(Color(1, 1, 1, 1));
    EXPECT_EQ(CanvasUpdateRegistry::get_instance()->GraphicQueueCount(), 0) << "the same colour marks nothing";
    image->set_color(Color(1, 0, 0, 1));
    RunCanvasUpdate();
    EXPECT_EQ(Vertices(image)[0].color.g, 0);

    EXPECT_EQ(image->get_material(), Canvas::GetDefaultCanvasMaterial());
    Material* own = StencilMaterial();
    image->set_material(own);
    EXPECT_EQ(image->get_material(), own);
    // Clearing the material does not leave the graphic without one: the getter falls back to the
    // canvas default.
    image->set_material(nullptr);
    EXPECT_EQ(image->get_material(), Canvas::GetDefaultCanvasMaterial());

    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(m_Canvas).Count(), 1);
    // Asking for no canvas gives an empty list, not an error.
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(nullptr).Count(), 0);
    image->set_enabled(false);
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(m_Canvas).Count(), 0);
    EXPECT_EQ(Native(image).GetVertexCount(), 0) << "disabling clears the canvas renderer";
}

// A script component whose script is missing stands in its game object's list as none: a
// graphic that tells the game object's components it was enabled passes it over.
TEST_F(GraphicTest, AMissingScriptBesideAGraphicIsPassedOverAsTheGraphicEnables)
{
    Image* image = MakeGraphic<Image>("Beside", m_CanvasRect, Vector2(10, 10));
    // Disabled first, so that the enable under test happens with the missing script already in the
    // component list.
    image->set_enabled(false);
    auto* native = ScriptingObjectToObject<::GameObject>(image->get_gameObject());
    ASSERT_NE(native, nullptr);
    std::string error;
    // Made through the engine, since a component without a script has no script class to pass to
    // AddComponent.
    ASSERT_NE(ProduceComponent(*native, ClassIDs::kScriptBehaviour, nullptr, 0, error), nullptr) << error;
    image->set_enabled(true);
    EXPECT_TRUE(image->get_isActiveAndEnabled());
}

TEST_F(GraphicTest, ADestroyedGraphicLeavesTheQueueWithoutARebuild)
{
    Image* image = MakeGraphic<Image>("Doomed", m_CanvasRect, Vector2(10, 10));
    // Empties the queue, so what follows concerns only the entry made after it.
    RunCanvasUpdate();
    image->SetVerticesDirty();
    // The dirty mark queues the image and this asks for the same again, so a second entry, if
    // there were one, would have to go as well.
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(image);
    GameObject* gameObject = image->get_gameObject();
    // Destroying the game object takes the image with it while it is still queued; the next update
    // must not rebuild it.
    RevazErevav::Object::DestroyImmediate(gameObject);
    RunCanvasUpdate();
    EXPECT_EQ(CanvasUpdateRegistry::get_instance()->GraphicQueueCount(), 0);
}

// The callbacks of one dirty mark are those registered when it began: one that leaves the list
// and adds others, or a callback of none, breaks nothing.
TEST_F(GraphicTest, ADirtyCallbackThatChangesTheListRunsTheCallbacksRegisteredBeforeIt)
{
    Image* image = MakeGraphic<Image>("Watched", m_CanvasRect, Vector2(10, 10));
    std::vector<std::string> log;
    using Listener = Tests::DirtyListener;
    Listener::s_Graphic = image;
    Listener::s_Log = &log;
    // The target is null because the listener's methods are static.
    Listener::s_Self = ScriptDelegateCreate<Graphic::DirtyCallback>(nullptr, FindScriptMethod<Listener>("Swap"));
    Listener::s_Later = ScriptDelegateCreate<Graphic::DirtyCallback>(nullptr, FindScriptMethod<Listener>("Later"));
    // Registered first, so the dirty mark has to get past the null callback before it reaches
    // Swap.
    image->RegisterDirtyVerticesCallback(nullptr);
    image->RegisterDirtyVerticesCallback(Listener::s_Self);
    image->SetVerticesDirty();
    // By the end of this mark the list holds eight Later callbacks, yet none has run, because they
    // joined after it began.
    EXPECT_EQ(log, (std::vector<std::string>{"swap"}));
    log.clear();
    image->SetVerticesDirty();
    // Swap has taken itself off, and the same callback registered eight times runs eight times:
    // duplicates are kept.
    EXPECT_EQ(log, std::vector<std::string>(8, "later"));
    // The statics outlive the test while the log is a local, so no pointer to it may stay behind.
    Listener::s_Graphic = nullptr;
    Listener::s_Log = nullptr;
    Listener::s_Self = Listener::s_Later = nullptr;
}

TEST_F(GraphicTest, CrossFadesChangeOnlyTheCanvasRenderersColour)
{
    Image* image = MakeGraphic<Image>("Faded", m_CanvasRect, Vector2(10, 10));
    // The fade below asks for one second, but an inactive object cannot run it over time, so the
    // end value must be set in the call itself.
    image->get_gameObject()->SetActive(false);
    // Half grey differs from both fade targets, which shows which channels each fade touched.
    image->get_canvasRenderer()->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    image->CrossFadeAlpha(0.25f, 1.0f, true);
    const Color faded = image->get_canvasRenderer()->GetColor();
    EXPECT_EQ(faded.r, 0.5f) << "alpha only";
    EXPECT_EQ(faded.a, 0.25f) << "an inactive object gets the end at once";
    // This fade includes the colour channels, so green drops from 0.5 to 0 on the renderer.
    image->CrossFadeColor(Color(1, 0, 0, 1), 1.0f, true, true);
    EXPECT_EQ(image->get_canvasRenderer()->GetColor().g, 0.0f);
    EXPECT_EQ(image->get_color().g, 1.0f) << "the graphic's own colour stays";
}

TEST_F(GraphicTest, AMaskAboveRejectsHitsOutsideItsRect)
{
    Image* holder = MakeGraphic<Image>("Holder", m_CanvasRect, Vector2(100, 100));
    Add<Mask>(holder);
    // The inner image reaches 150 to each side of the centre and the mask only 50. The point 120
    // to the right is therefore inside the image and rejected by the mask alone.
    Image* inner = MakeGraphic<Image>("Inner", holder->get_transform(), Vector2(300, 300));
    // The overlay canvas covers the screen; its rect's centre is the screen's centre.
    const Vector2 centre(m_CanvasRect->get_position().x, m_CanvasRect->get_position().y);
    // No camera is passed: on an overlay canvas positions are already in screen pixels.
    EXPECT_TRUE(inner->Raycast(centre, nullptr));
    EXPECT_FALSE(inner->Raycast(Vector2(centre.x + 120, centre.y), nullptr));
}

TEST_F(GraphicTest, MaskedGraphicsShareAStencilCopyPerDepth)
{
    Material* base = StencilMaterial();
    Image* outer = MakeGraphic<Image>("Outer", m_CanvasRect, Vector2(200, 200));
    Mask* outerMask = Add<Mask>(outer);
    Image* first = MakeGraphic<Image>("First", outer->get_transform(), Vector2(50, 50));
    Image* second = MakeGraphic<Image>("Second", outer->get_transform(), Vector2(50, 50));
    first->set_material(base);
    second->set_material(base);
    // One mask lies above, so the reference is 1. The caller's material is left as it is, and the
    // getter returns a changed copy named after it.
    Material* copy = first->get_material();
    EXPECT_EQ(UTF8(copy->get_name()), "Stencil 1 (Base)");
    EXPECT_EQ(copy->GetFloat(Text("_Stencil")), 1.0f);
    EXPECT_EQ(copy->GetFloat(Text("_StencilComp")), 3.0f);
    // Compares pointers: the siblings share one material object, not two equal ones.
    EXPECT_EQ(second->get_material(), copy);
    EXPECT_TRUE(Native(outer).IsMask());

    Image* middle = MakeGraphic<Image>("Middle", outer->get_transform(), Vector2(100, 100));
    Add<Mask>(middle);
    Image* nested = MakeGraphic<Image>("Nested", middle->get_transform(), Vector2(10, 10));
    nested->set_material(base);
    // Two masks lie above, and the reference has one bit set per depth: (1 << 2) - 1 = 3.
    EXPECT_EQ(nested->get_material()->GetFloat(Text("_Stencil")), 3.0f);

    // Compared against a count taken here, because the masks and the nested image may hold entries
    // of their own.
    const int32_t entries = StencilMaterial::EntryCount();
    // Both siblings hold the shared copy, so its entry can go only after the second of them lets
    // go.
    first->set_enabled(false);
    second->set_enabled(false);
    EXPECT_EQ(StencilMaterial::EntryCount(), entries - 1) << "the last holder lets the copy go";

    outerMask->set_enabled(false);
    EXPECT_FALSE(Native(outer).IsMask());
    // Enabling again works the material out afresh. The only mask above is off, so the depth is 0
    // and the base material comes back without a copy.
    first->set_enabled(true);
    EXPECT_EQ(first->get_material(), base) << "a disabled mask clips nothing";
    // Turned off before the mask comes back, so the result depends on this flag and not on the
    // mask's state.
    first->set_maskable(false);
    outerMask->set_enabled(true);
    EXPECT_EQ(first->get_material(), base) << "an unmaskable graphic ignores masks";
}

TEST_F(GraphicTest, AMaskHidesItsGraphicsColourOnRequest)
{
    Image* holder = MakeGraphic<Image>("Holder", m_CanvasRect, Vector2(100, 100));
    holder->set_material(StencilMaterial());
    Mask* mask = Add<Mask>(holder);
    // The mask sits on the holder itself and changes the material on its way to rendering, so the
    // test asks for that one and not for the material that was set.
    Material* shown = holder->get_materialForRendering();
    EXPECT_EQ(UTF8(shown->get_name()), "Mask  (Base)");
    EXPECT_EQ(shown->GetFloat(Text("_ColorMask")), 15.0f);
    mask->set_showMaskGraphic(false);
    // Fetched again instead of read from the earlier pointer, since the mask may now supply a
    // different copy. A colour mask of 0 writes no colour channel, so the holder is not seen.
    EXPECT_EQ(holder->get_materialForRendering()->GetFloat(Text("_ColorMask")), 0.0f);
}

TEST_F(GraphicTest, MasksNineDeepShareTheEighthsReferenceAndNoBaseMaterialCopiesNothing)
{
    Transform* parent = m_CanvasRect;
    Mask* outer = nullptr;
    // Each holder becomes the parent of the next, which puts nine masks above the inner image. The
    // outermost is kept for the last check.
    for (int depth = 0; depth < 9; ++depth)
    {
        Image* holder = MakeGraphic<Image>("Holder", parent, Vector2(100, 100));
        Mask* mask = Add<Mask>(holder);
        if (outer == nullptr)
            outer = mask;
        parent = holder->get_transform();
    }
    Image* inner = MakeGraphic<Image>("Inner", parent, Vector2(10, 10));
    inner->set_material(StencilMaterial());
    // The depth stops at 8, and (1 << 8) - 1 = 255 fills an 8-bit stencil value. A ninth bit would
    // need 511, which does not fit.
    EXPECT_EQ(MaskableGraphic::GetStencilForGraphic(inner->get_transform()), 8);
    EXPECT_EQ(inner->get_material()->GetFloat(Text("_Stencil")), 255.0f);

    // A modifier before the mask may hand it none: there is nothing to copy, and none comes back.
    EXPECT_EQ(outer->GetModifiedMaterial(nullptr), nullptr);
}

TEST_F(GraphicTest, SlicedImagesDrawNineQuadsOrEightWithoutTheCentre)
{
    Image* image = MakeGraphic<Image>("Sliced", m_CanvasRect, Vector2(120, 80));
    image->set_sprite(MakeSprite(32, 32, 8));
    image->set_type(Image::Type::Sliced);
    RunCanvasUpdate();
    std::vector<::UI::UIVertex> vertices = Vertices(image);
    // Nine quads of four vertices. The sprite and the canvas both count 100 pixels per unit, so a
    // border of 8 pixels is 8 units wide: from -60 to -52.
    ASSERT_EQ(vertices.size(), 36u);
    EXPECT_EQ(vertices[0].position.x, -60.0f);
    EXPECT_EQ(vertices[2].position.x, -52.0f) << "the border keeps its 8 pixels";
    // The border takes 8 of the texture's 32 pixels: 8 / 32 = 0.25.
    EXPECT_EQ(vertices[2].uv0.x, 0.25f);
    image->set_fillCenter(false);
    RunCanvasUpdate();
    EXPECT_EQ(Vertices(image).size(), 32u);
    // Left and right borders of 8 add up to 16; the sprite's full width of 32 plays no part.
    EXPECT_EQ(image->get_preferredWidth(), 16.0f) << "the borders only";

    // The type is still Sliced: it is the missing border that brings back the single quad.
    image->set_sprite(MakeSprite(32, 32, 0));
    RunCanvasUpdate();
    EXPECT_EQ(Vertices(image).size(), 4u) << "without a border, the simple quad";
}

// A sprite whose rectangle rounds to no pixels has no padding to cut away: the simple quad covers
// the rect, with finite corners.
TEST_F(GraphicTest, ASpriteOfNoWholePixelsDrawsTheRectWithoutNaN)
{
    Image* image = MakeGraphic<Image>("Speck", m_CanvasRect, Vector2(40, 20));
    RevazErevav::Sprite* speck = MakeSprite(1, 1, 0);
    // 0.4 and 0 both round to 0 pixels, so dividing the padding by the rounded size would be 0 /
    // 0, which is NaN.
    ScriptingObjectToObjectOrThrow<::Sprite>(speck).SetRect(Rectf{0.0f, 0.0f, 0.4f, 0.0f});
    image->set_sprite(speck);
    for (Image::Type type : {Image::Type::Simple, Image::Type::Filled})
    {
        image->set_type(type);
        RunCanvasUpdate();
        std::vector<::UI::UIVertex> quad = Vertices(image);
        ASSERT_EQ(quad.size(), 4u);
        // Corners 0 and 2 lie opposite each other, so these four values fix the whole rect. NaN
        // equals nothing, so a NaN corner would fail them.
        EXPECT_EQ(quad[0].position.x, -20.0f);
        EXPECT_EQ(quad[0].position.y, -10.0f);
        EXPECT_EQ(quad[2].position.x, 20.0f);
        EXPECT_EQ(quad[2].position.y, 10.0f);
    }
}

TEST_F(GraphicTest, FilledImagesCutByAmountAndRadially)
{
    Image* image = MakeGraphic<Image>("Filled", m_CanvasRect, Vector2(100, 100));
    image->set_sprite(MakeSprite(32, 32, 0));
    image->set_type(Image::Type::Filled);
    image->set_fillMethod(Image::FillMethod::Radial360);
    // A quarter of a full turn is exactly one quadrant, which is drawn uncut: from the corner at
    // -50 to the centre at 0.
    image->set_fillAmount(0.25f);
    RunCanvasUpdate();
    std::vector<::UI::UIVertex> quarter = Vertices(image);
    ASSERT_EQ(quarter.size(), 4u) << "the bottom-left quarter whole";
    EXPECT_EQ(quarter[0].position.x, -50.0f);
    EXPECT_EQ(quarter[2].position.x, 0.0f);
    EXPECT_EQ(quarter[2].position.y, 0.0f);

    // An amount this close to zero gives no vertices at all, not a sliver.
    image->set_fillAmount(0.0005f);
    RunCanvasUpdate();
    EXPECT_EQ(Vertices(image).size(), 0u);
    // The setter clamps to 0..1, so 2 becomes 1. A full radial fill is one whole quad of 4
    // vertices, not four quarters with 16.
    image->set_fillAmount(2);
    EXPECT_EQ(image->get_fillAmount(), 1.0f);
    RunCanvasUpdate();
    EXPECT_EQ(Vertices(image).size(), 4u);

    image->set_fillMethod(Image::FillMethod::Radial90);
    // Half of a 90 degree sweep is a cut at 45 degrees, which in a square runs through the
    // opposite corner. The bottom-right vertex slides up to (50, 50) and the quad shrinks to a
    // triangle. The angle goes through floating point, hence the tolerance.
    image->set_fillAmount(0.5f);
    RunCanvasUpdate();
    std::vector<::UI::UIVertex> half = Vertices(image);
    ASSERT_EQ(half.size(), 4u);
    EXPECT_NEAR(half[3].position.x, 50.0f, 1e-4f);
    EXPECT_NEAR(half[3].position.y, 50.0f, 1e-4f) << "the fourth vertex moves onto the top-right corner";

    // Origin 2 exists for a radial fill but not for a horizontal one, which has only 0 and 1.
    // Changing the method brings it back to 0.
    image->set_fillOrigin(2);
    image->set_fillMethod(Image::FillMethod::Horizontal);
    EXPECT_EQ(image->get_fillOrigin(), 0);
}

// fillOrigin takes any value; a radial cut indexes the quad's four corners by it, so one outside
// 0..3 is read as 0 (as loading resets it) and said once per fill instead of cutting past them.
TEST_F(GraphicTest, ARadialFillWithAnOriginOutsideItsRangeCutsFromOriginZero)
{
    Image* image = MakeGraphic<Image>("Radial", m_CanvasRect, Vector2(100, 100));
    image->set_sprite(MakeSprite(32, 32, 0));
    image->set_type(Image::Type::Filled);
    image->set_fillAmount(0.3f);
    for (Image::FillMethod method : {Image::FillMethod::Radial90, Image::FillMethod::Radial180})
    {
        image->set_fillMethod(method);
        RunCanvasUpdate();
        // The fill from origin 0 is the yardstick that each odd origin below must match.
        const std::vector<::UI::UIVertex> fromZero = Vertices(image);
        ASSERT_FALSE(fromZero.empty());
        // One value below the range, one just above it, and one far enough out that indexing with
        // it would leave the quad altogether.
        for (int32_t origin : {-1, 7, 1 << 20})
        {
            // The setter stores the value as given. Capturing begins afterwards, so the message
            // must come from the fill.
            image->set_fillOrigin(origin);
            ConsoleCapture console;
            RunCanvasUpdate();
            const std::vector<::UI::UIVertex> cut = Vertices(image);
            // Stops the test on a mismatch, since the loop below indexes both lists by the same
            // count.
            ASSERT_EQ(cut.size(), fromZero.size()) << origin;
            for (std::size_t i = 0; i < cut.size(); ++i)
            {
                EXPECT_EQ(cut[i].position.x, fromZero[i].position.x) << origin << " vertex " << i;
                EXPECT_EQ(cut[i].position.y, fromZero[i].position.y) << origin << " vertex " << i;
                EXPECT_EQ(cut[i].uv0.x, fromZero[i].uv0.x) << origin << " vertex " << i;
            }
            EXPECT_NE(console.Text().find("Image fill origin " + std::to_string(origin) +
                                          " is outside 0..3 for a radial fill"),
                      std::string::npos)
                << console.Text();
        }
        // Puts the origin back in range so that the next method's yardstick is again taken from 0.
        image->set_fillOrigin(0);
    }
}

TEST_F(GraphicTest, LoadingAnImageResetsAFillOriginOutsideItsMethodsRangeAndClampsTheAmount)
{
    Image* image = MakeGraphic<Image>("Loaded", m_CanvasRect, Vector2(10, 10));
    struct Case
    {
        Image::FillMethod method;
        int32_t stored;
        int32_t loaded;
    };
    // Horizontal and vertical fills have origins 0 and 1, radial ones 0 to 3. A value outside goes
    // to 0 and not to the nearest end: a horizontal 2 becomes 0, not 1.
    for (const Case c : {Case{Image::FillMethod::Horizontal, 1, 1}, Case{Image::FillMethod::Horizontal, 2, 0},
                         Case{Image::FillMethod::Vertical, -1, 0}, Case{Image::FillMethod::Radial90, 3, 3},
                         Case{Image::FillMethod::Radial360, 4, 0}, Case{Image::FillMethod::Radial180, -5, 0}})
    {
        // Writes the fields directly, as loading does. The setters would not do, because the
        // amount's clamps at once and the method's resets the origin.
        image->m_FillMethod = c.method;
        image->m_FillOrigin = c.stored;
        image->m_FillAmount = 1.5f;
        image->OnAfterDeserialize();
        EXPECT_EQ(image->get_fillOrigin(), c.loaded) << static_cast<int>(c.method) << " " << c.stored;
        EXPECT_EQ(image->get_fillAmount(), 1.0f);
    }
}

TEST_F(GraphicTest, BelowAnAlphaThresholdOfOneAHitNeedsAnOpaqueEnoughVader)
{
    Image* image = MakeGraphic<Image>("Alpha", m_CanvasRect, Vector2(100, 100));
    RevazErevav::Sprite* sprite = MakeSprite(4, 4, 0);
    image->set_sprite(sprite);
    ::Texture2D& texture = ScriptingObjectToObjectOrThrow<::Texture2D>(sprite->get_texture());
    texture.SetName("Faint");
    // Each texel gets the same alpha of 0.4, so the exact spot of the hit does not matter.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture.SetVader(0, x, y, ColorRGBAf{1.0f, 1.0f, 1.0f, 0.4f});
    const Vector2 centre(m_CanvasRect->get_position().x, m_CanvasRect->get_position().y);
    struct Case
    {
        float threshold;
        bool hit;
    };
    // An alpha of 0.4 fails a threshold of 0.5 and passes 0.3. At 1 the hit counts although 0.4 is
    // less, so the texture is not consulted at that setting.
    for (const Case c : {Case{0.5f, false}, Case{0.3f, true}, Case{1.0f, true}})
    {
        image->set_eventAlphaThreshold(c.threshold);
        EXPECT_EQ(image->IsRaycastLocationValid(centre, nullptr), c.hit) << c.threshold;
    }

    texture.SetIsReadable(false);
    // The threshold that rejected this same hit above; now the alpha cannot be read, so the hit is
    // accepted and the reason logged.
    image->set_eventAlphaThreshold(0.5f);
    ConsoleCapture console;
    EXPECT_TRUE(image->IsRaycastLocationValid(centre, nullptr)) << "an unreadable texture lets the hit through";
    EXPECT_NE(console.Text().find("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be "
                                  "read. Texture 'Faint' is not readable"),
              std::string::npos)
        << console.Text();
    EXPECT_NE(console.Text().find(" Also make sure to disable sprite packing for this sprite."), std::string::npos);
}

TEST_F(GraphicTest, TiledImagesDrawAtMostAHundredTilesARow)
{
    // At 32 units a tile, a width of 32000 would need 1000 tiles. The fill stops at 100 and makes
    // them wider instead: 32000 / 100 = 320.
    Image* image = MakeGraphic<Image>("Tiled", m_CanvasRect, Vector2(32000, 32));
    image->set_sprite(MakeSprite(32, 32, 0));
    image->set_type(Image::Type::Tiled);
    RunCanvasUpdate();
    std::vector<::UI::UIVertex> vertices = Vertices(image);
    int bottomRow = 0;
    // Steps from quad to quad and looks at its first vertex, the bottom-left one; -16 is the
    // bottom edge of a rect 32 high.
    for (std::size_t i = 0; i < vertices.size(); i += 4)
        if (vertices[i].position.y == -16.0f)
            ++bottomRow;
    EXPECT_EQ(bottomRow, 100);
    EXPECT_NEAR(vertices[2].position.x - vertices[0].position.x, 320.0f, 1e-2f);

    // Borders of five million units each side of a tiled area two units wide: a hundredth of it is
    // too thin to move a float at five million, and the fill still ends.
    image->set_sprite(MakeSprite(100, 100, 50, 0.001f));
    image->get_rectTransform()->set_sizeDelta(Vector2(10000002, 10000002));
    RunCanvasUpdate();
    // The most a capped fill can hold: 100 x 100 centre tiles, 100 along each of four edges and 4
    // corners, at four vertices each, or 41616.
    EXPECT_LE(Vertices(image).size(), 4u * (100 * 100 + 4 * 100 + 4));
}
TEST_F(GraphicTest, AnImagesNativeSizeIsItsSpriteAtTheCanvasesReferencePixelsPerUnit)
{
    Image* image = MakeGraphic<Image>("Native", m_CanvasRect, Vector2(10, 10));
    image->set_sprite(MakeSprite(64, 32, 0, 200));
    EXPECT_EQ(image->get_pixelsPerUnit(), 2.0f) << "200 sprite pixels per unit over the canvas's 100";
    image->SetNativeSize();
    // 64 x 32 sprite pixels at 2 pixels per unit make 32 x 16 units.
    EXPECT_EQ(image->get_rectTransform()->get_sizeDelta(), Vector2(32, 16));
    EXPECT_EQ(image->get_preferredWidth(), 32.0f);
    image->set_type(Image::Type::Sliced);
    EXPECT_EQ(image->get_preferredWidth(), 0.0f) << "sliced: the borders only, and there are none";
}

// Sprite pixels that map to no canvas unit (a sprite of 0 pixels per unit, a canvas of endless
// reference pixels) would divide the borders by 0 and put NaN in every vertex: such an image counts
// one sprite pixel to the unit, as a text whose font has no size does.
TEST_F(GraphicTest, AnImageWhosePixelsMapToNoUnitCountsOnePixelToTheUnit)
{
    Image* image = MakeGraphic<Image>("Sliced", m_CanvasRect, Vector2(120, 80));
    image->set_type(Image::Type::Sliced);
    // Each case spoils one side and leaves the other at 100. The first and third divide out to 0
    // pixels per unit, and the second to infinity, which would shrink the borders to nothing.
    const struct
    {
        const char* what;
        float spritePixelsPerUnit;
        float referencePixelsPerUnit;
    } cases[] = {{"a sprite of no pixels per unit", 0.0f, 100.0f},
                 {"a sprite of endless pixels per unit", std::numeric_limits<float>::infinity(), 100.0f},
                 {"a canvas of endless reference pixels", 100.0f, std::numeric_limits<float>::infinity()}};
    for (const auto& c : cases)
    {
        m_Canvas->set_referencePixelsPerUnit(c.referencePixelsPerUnit);
        image->set_sprite(MakeSprite(32, 32, 8, c.spritePixelsPerUnit));
        // All three fall back to 1, so the vertices below match those of an ordinary sliced image
        // with a border of 8.
        EXPECT_EQ(image->get_pixelsPerUnit(), 1.0f) << c.what;
        RunCanvasUpdate();
        std::vector<::UI::UIVertex> vertices = Vertices(image);
        ASSERT_EQ(vertices.size(), 36u) << c.what;
        EXPECT_EQ(vertices[0].position.x, -60.0f) << c.what;
        EXPECT_EQ(vertices[2].position.x, -52.0f) << c.what << ": the border keeps its 8 pixels";
        EXPECT_EQ(image->get_preferredWidth(), 16.0f) << c.what;
    }
    m_Canvas->set_referencePixelsPerUnit(100.0f);
}
}
}
