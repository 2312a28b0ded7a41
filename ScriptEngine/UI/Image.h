// The sprite graphic: simple, nine-sliced, tiled (one quad per tile, at most 100 a row and
// column) or filled (cut horizontally, vertically or like a clock hand), reporting the
// sprite's size to layout and, below an alpha threshold of 1, refusing hits where the sprite's
// texture is too transparent.
#pragma once

#include <cstdint>

#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/UI/LayoutInterfaces.h"
#include "ScriptEngine/UI/Mask.h"

namespace RevazErevav::UI
{
// m_Type is a serialized field, so changing these numbers would change the meaning of stored
// images.
enum class ImageType : int32_t
{
    Simple = 0,
    Sliced = 1,
    Tiled = 2,
    Filled = 3,
};

// The method decides how the fill origin is read: 0 to 1 for the two straight fills, 0 to 3 for
// the radial ones.
enum class ImageFillMethod : int32_t
{
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4,
};

// The origin is stored as a plain number, and the origin enums give names to it for one method
// each. A value from one must not be used with another method.
enum class ImageOriginHorizontal : int32_t { Left = 0, Right = 1 };
enum class ImageOriginVertical : int32_t { Bottom = 0, Top = 1 };
// These numbers equal the corner order of the quad's vertices, and the fill code uses them
// directly as the pivot index.
enum class ImageOrigin90 : int32_t { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
// The sides run clockwise from the bottom here, while the Radial360 sides below run
// counter-clockwise, so Left and Right have swapped numbers.
enum class ImageOrigin180 : int32_t { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class ImageOrigin360 : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };
}
SCRIPT_ENUM(RevazErevav::UI::ImageType, kEngineAssemblyName, "RevazErevav.UI", "Image/Type");
SCRIPT_ENUM(RevazErevav::UI::ImageFillMethod, kEngineAssemblyName, "RevazErevav.UI", "Image/FillMethod");
SCRIPT_ENUM(RevazErevav::UI::ImageOriginHorizontal, kEngineAssemblyName, "RevazErevav.UI", "Image/OriginHorizontal");
SCRIPT_ENUM(RevazErevav::UI::ImageOriginVertical, kEngineAssemblyName, "RevazErevav.UI", "Image/OriginVertical");
SCRIPT_ENUM(RevazErevav::UI::ImageOrigin90, kEngineAssemblyName, "RevazErevav.UI", "Image/Origin90");
SCRIPT_ENUM(RevazErevav::UI::ImageOrigin180, kEngineAssemblyName, "RevazErevav.UI", "Image/Origin180");
SCRIPT_ENUM(RevazErevav::UI::ImageOrigin360, kEngineAssemblyName, "RevazErevav.UI", "Image/Origin360");

namespace RevazErevav::UI
{
class Image : public MaskableGraphic,
              public virtual ICanvasRaycastFilter,
              public virtual ILayoutElement
{
    SCRIPT_CLASS(Image, MaskableGraphic, kEngineAssemblyName, "RevazErevav.UI", "Image")
public:
    using Type = ImageType;
    using FillMethod = ImageFillMethod;

    Sprite* get_sprite() { return m_Sprite.Get(); }
    void set_sprite(Sprite* value);
    // The override wins while it is set. The result is null when neither sprite is present, so
    // callers have to test it.
    Sprite* get_overrideSprite() { return m_OverrideSprite ? m_OverrideSprite.Get() : m_Sprite.Get(); }
    void set_overrideSprite(Sprite* value);
    Type get_type() { return m_Type; }
    void set_type(Type value);
    bool get_preserveAspect() { return m_PreserveAspect; }
    void set_preserveAspect(bool value);
    bool get_fillCenter() { return m_FillCenter; }
    void set_fillCenter(bool value);
    FillMethod get_fillMethod() { return m_FillMethod; }
    void set_fillMethod(FillMethod value);
    float get_fillAmount() { return m_FillAmount; }
    void set_fillAmount(float value);
    bool get_fillClockwise() { return m_FillClockwise; }
    void set_fillClockwise(bool value);
    int32_t get_fillOrigin() { return m_FillOrigin; }
    void set_fillOrigin(int32_t value);
    float get_eventAlphaThreshold() { return m_EventAlphaThreshold; }
    // Nothing is marked dirty, because the threshold is read by hit tests and not by the mesh. A
    // value of 1 or more turns the alpha test off.
    void set_eventAlphaThreshold(float value) { m_EventAlphaThreshold = value; }

    Texture* get_mainTexture() override;
    bool get_hasBorder();
    float get_pixelsPerUnit();
    void SetNativeSize() override;
    void OnFillVBO(VertexList* toFill) override;

    void OnBeforeSerialize() {}
    // Repairs a fill origin outside its method's range and clamps the amount.
    void OnAfterDeserialize();
    // The preferred sizes are worked out whenever they are asked for, so there is nothing to
    // prepare in these two steps.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float get_minWidth() override { return 0; }
    float get_preferredWidth() override;
    float get_flexibleWidth() override { return -1; }
    float get_minHeight() override { return 0; }
    float get_preferredHeight() override;
    float get_flexibleHeight() override { return -1; }
    int32_t get_layoutPriority() override { return 0; }
    // An image without its own sprite (only an override) accepts the hit.
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

    ObjectRef<Sprite> m_Sprite;
    ObjectRef<Sprite> m_OverrideSprite;
    Type m_Type = Type::Simple;
    // Read by simple and filled images; a sliced image without a border is drawn as a simple one
    // but ignores it.
    bool m_PreserveAspect = false;
    // Read by tiled images and by sliced ones that have a border.
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    // Kept within 0 to 1 by the setter and again after loading.
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    // The setter takes any number. Loading resets one outside the method's range, and a radial
    // fill below the full amount logs it and uses 0.
    int32_t m_FillOrigin = 0;
    float m_EventAlphaThreshold = 1;

private:
    void GenerateSimpleSprite(VertexList* vbo, bool preserveAspect);
    void GenerateSlicedSprite(VertexList* toFill);
    void GenerateTiledSprite(VertexList* toFill);
    void GenerateFilledSprite(VertexList* toFill, bool preserveAspect);
    // The result holds two corners, the lower left in x and y and the upper right in z and w, not
    // a position and a size.
    Vector4 GetDrawingDimensions(bool shouldPreserveAspect);
    // Borders are ordered left, bottom, right, top, and have to be in the same units as the rect.
    Vector4 GetAdjustedBorders(Vector4 border, Rect rect);
    Vector2 MapCoordinate(Vector2 local, Rect rect);
    void AddQuad(VertexList* vbo, UIVertex v, Vector2 posMin, Vector2 posMax, Vector2 uvMin, Vector2 uvMax);
};
}
