/*
 * Builds sprite collections at run time from a texture and a list of regions, or from a
 * TexturePacker text. The size object supplies the scale from texels to world units. The
 * CreateFromTexture overloads fill in defaults and end in the longest one, which checks its input,
 * creates the collection with one shared material and has a quad computed for each region.
 * sk2dSpriteFromTexture uses that to show a whole texture as one sprite, and it owns the
 * collection it makes: it destroys the old one before building and again when it is destroyed
 * itself.
 */
#include "Kits/Sk2d/RuntimeSpriteCollection.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "Kits/Sk2d/Camera.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Vectors.h"

namespace SE = RevazErevav;
using Sk2d::At;
using Sk2d::Required;
using Sk2d::Length;

// ---- sk2dSpriteCollectionSize ----

sk2dSpriteCollectionSize::sk2dSpriteCollectionSize()
    : type(Type::PixelsPerMeter), orthoSize(10.0f), pixelsPerMeter(100.0f), width(960.0f), height(640.0f)
{
}

// The height stands in for the width too: Explicit(10, 640) stores a width and a height of 640.
sk2dSpriteCollectionSize* sk2dSpriteCollectionSize::Explicit(float orthoSize, float targetHeight)
{
    return ForResolution(orthoSize, targetHeight, targetHeight);
}

// pixelsPerMeter keeps the constructor's 100, which has no part in an Explicit size set up here.
sk2dSpriteCollectionSize* sk2dSpriteCollectionSize::ForResolution(float orthoSize, float width, float height)
{
    auto* size = ScriptNew<sk2dSpriteCollectionSize>();
    size->type = Type::Explicit;
    size->orthoSize = orthoSize;
    size->width = width;
    size->height = height;
    return size;
}

// Only the type and the ratio are set; orthoSize, width and height keep the constructor's values.
sk2dSpriteCollectionSize* sk2dSpriteCollectionSize::PixelsPerMeter(float pixelsPerMeter)
{
    auto* size = ScriptNew<sk2dSpriteCollectionSize>();
    size->type = Type::PixelsPerMeter;
    size->pixelsPerMeter = pixelsPerMeter;
    return size;
}

sk2dSpriteCollectionSize* sk2dSpriteCollectionSize::ForSk2dCamera()
{
    return PixelsPerMeter(1.0f);
}

// Translates a camera's settings into a size. A projection or orthographic type not handled below
// leaves the constructor's values, 100 pixels per meter.
sk2dSpriteCollectionSize* sk2dSpriteCollectionSize::ForSk2dCamera(sk2dCamera* camera)
{
    auto* size = ScriptNew<sk2dSpriteCollectionSize>();
    // The settings are read from the root camera, which may be another one than the camera passed
    // in; the native height below is read from the camera passed in.
    sk2dCamera* root = Required(camera)->get_SettingsRoot();
    sk2dCameraSettings* settings = root->get_CameraSettings();
    if (settings->projection == sk2dCameraSettings::ProjectionType::Orthographic)
    {
        if (settings->orthographicType == sk2dCameraSettings::OrthographicType::PixelsPerMeter)
        {
            size->type = Type::PixelsPerMeter;
            size->pixelsPerMeter = settings->orthographicPixelsPerMeter;
        }
        else if (settings->orthographicType == sk2dCameraSettings::OrthographicType::OrthographicSize)
        {
            size->type = Type::Explicit;
            size->height = static_cast<float>(camera->nativeResolutionHeight);
            size->orthoSize = settings->orthographicSize;
        }
    }
    else if (settings->projection == sk2dCameraSettings::ProjectionType::Perspective)
    {
        size->type = Type::PixelsPerMeter;
        size->pixelsPerMeter = 100.0f;
    }
    return size;
}

// Copies values, so the two objects stay independent. Source and target may be the same object, as
// when sk2dSpriteFromTexture rebuilds with its own size; each field is then assigned to itself.
void sk2dSpriteCollectionSize::CopyFrom(sk2dSpriteCollectionSize* source)
{
    Required(source);
    type = source->type;
    orthoSize = source->orthoSize;
    pixelsPerMeter = source->pixelsPerMeter;
    width = source->width;
    height = source->height;
}

// Turns the older pair of orthographic size and target height into a size; sk2dFont::Upgrade uses
// it. Fields that the chosen type does not need are left alone.
void sk2dSpriteCollectionSize::CopyFromLegacy(bool useSk2dCamera, float legacyOrthoSize, float targetHeight)
{
    if (useSk2dCamera)
    {
        type = Type::PixelsPerMeter;
        pixelsPerMeter = 1.0f;
    }
    else
    {
        type = Type::Explicit;
        height = targetHeight;
        orthoSize = legacyOrthoSize;
    }
}

// ---- SpriteCollectionGenerator ----

namespace
{
// String.Split on whitespace: every single blank separates, so runs give empty tokens.
std::vector<std::string> RscSplit(const std::string& line)
{
    // Starting with one empty token means even an empty line gives a token. "s 2 4 64 32" gives
    // five: the letter and four numbers.
    std::vector<std::string> tokens(1);
    for (char c : line)
    {
        // isspace is undefined for negative values, which a plain char can hold for bytes of
        // non-ASCII names, hence the cast.
        if (std::isspace(static_cast<unsigned char>(c)))
            tokens.emplace_back();
        else
            tokens.back() += c;
    }
    return tokens;
}

// Tokens 1 to 4 of an "s" or "o" line as a rectangle; fewer than five tokens is an index error.
SE::Rect RscRectOfLine(const std::string& line)
{
    const std::vector<std::string> tokens = RscSplit(line);
    if (tokens.size() < 5)
        ScriptRuntime::RaiseIndexOutOfRange();
    // The numbers are whole texels in the order x, y, width, height; tokens after the fifth are
    // ignored.
    auto number = [&](int index) { return static_cast<float>(ScriptRuntime::ParseInt32(tokens[index])); };
    return SE::Rect(number(1), number(2), number(3), number(4));
}

// A list read in step with the regions: one shorter than them raises the index error of the
// element it lacks, here before anything is made.
template <class E>
void RscCheckInStep(ScriptArrayOf<E>* array, int32_t count)
{
    // With no regions the array is not even looked at, so null passes then. A longer array passes
    // too, its surplus being unused.
    if (count > 0 && Length(array) < count)
        ScriptRuntime::RaiseIndexOutOfRange();
}

template <class E>
ScriptArrayOf<E>* RscArrayOf(const std::vector<E>& values)
{
    auto* array = Sk2d::NewArray<E>(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        (*array)[static_cast<int32_t>(i)] = values[i];
    return array;
}
}

// Wraps the single region and anchor into arrays of one and names the sprite "Unnamed".
sk2dSpriteCollectionData* SpriteCollectionGenerator::CreateFromTexture(SE::Texture* texture,
                                                                       sk2dSpriteCollectionSize* size,
                                                                       SE::Rect region, SE::Vector2 anchor)
{
    auto* names = Sk2d::NewArray<ScriptString*>(1);
    (*names)[0] = Sk2d::Text("Unnamed");
    auto* regions = Sk2d::NewArray<SE::Rect>(1);
    (*regions)[0] = region;
    auto* anchors = Sk2d::NewArray<SE::Vector2>(1);
    (*anchors)[0] = anchor;
    return CreateFromTexture(texture, size, names, regions, anchors);
}

sk2dSpriteCollectionData* SpriteCollectionGenerator::CreateFromTexture(SE::Texture* texture,
                                                                       sk2dSpriteCollectionSize* size,
                                                                       Array<ScriptString*>* names,
                                                                       Array<SE::Rect>* regions,
                                                                       Array<SE::Vector2>* anchors)
{
    // Regions are taken as texels of the texture itself here. The TexturePacker path passes the
    // dimensions from its text instead, so its regions still fit when the loaded texture has
    // another resolution.
    const SE::Vector2 dimensions(static_cast<float>(Required(texture)->get_width()),
                                 static_cast<float>(texture->get_height()));
    return CreateFromTexture(texture, size, dimensions, names, regions, nullptr, anchors, nullptr);
}

sk2dSpriteCollectionData* SpriteCollectionGenerator::CreateFromTexture(
    SE::Texture* texture, sk2dSpriteCollectionSize* size, SE::Vector2 textureDimensions, Array<ScriptString*>* names,
    Array<SE::Rect>* regions, Array<SE::Rect>* trimRects, Array<SE::Vector2>* anchors, Array<bool>* rotated)
{
    return CreateFromTexture(nullptr, texture, size, textureDimensions, names, regions, trimRects, anchors, rotated);
}

// The overload in which the others end. trimRects and rotated may be null, meaning untrimmed and
// unrotated; names and anchors must cover every region. A null result means the size or dimensions
// were refused, and callers have to test for it.
sk2dSpriteCollectionData* SpriteCollectionGenerator::CreateFromTexture(
    SE::GameObject* parentObject, SE::Texture* texture, sk2dSpriteCollectionSize* size, SE::Vector2 textureDimensions,
    Array<ScriptString*>* names, Array<SE::Rect>* regions, Array<SE::Rect>* trimRects, Array<SE::Vector2>* anchors,
    Array<bool>* rotated)
{
    // Everything that can fail is checked before the host, the collection and the material are
    // made, so a failed call leaves none of them behind.
    const float orthoSize = Required(size)->get_OrthoSize();
    const float targetHeight = size->get_TargetHeight();
    // World units per texel: the view is twice orthoSize high and covers targetHeight texels. With
    // 10 and 640 that is 20 / 640 = 0.03125, so a region 64 texels wide becomes 2 units wide.
    const float scale = 2.0f * orthoSize / targetHeight;
    const int32_t count = Length(regions);
    RscCheckInStep(names, count);
    RscCheckInStep(anchors, count);
    if (trimRects != nullptr)
        RscCheckInStep(trimRects, count);
    if (rotated != nullptr)
        RscCheckInStep(rotated, count);
    // A size or texture of no extent would divide by zero into every position or texture
    // coordinate; refused with an error instead of making sprites of infinite or NaN geometry.
    const bool sizeUsable = RevazErevav::IsFinite(orthoSize) && orthoSize != 0.0f &&
                            RevazErevav::IsFinite(targetHeight) && targetHeight != 0.0f && RevazErevav::IsFinite(scale);
    // Without regions nothing is divided by the texture dimensions, so any value is accepted and
    // the collection is simply empty.
    const bool textureUsable = count == 0 || (RevazErevav::IsFinite(textureDimensions) &&
                                              textureDimensions.x != 0.0f && textureDimensions.y != 0.0f);
    if (!sizeUsable || !textureUsable)
    {
        Sk2d::LogError("Unable to create a sprite collection: its size and texture dimensions must be finite and not "
                       "zero");
        return nullptr;
    }
    // The collection is added as a component to the given object, or to a new one when there is
    // none. Whoever discards the collection later can do so by destroying that object.
    SE::GameObject* host = SE::Object::op_Implicit(parentObject) ? parentObject
                                                                 : ScriptNew<SE::GameObject>(Sk2d::Text("SpriteCollection"));
    auto* collection = host->AddComponent<sk2dSpriteCollectionData>();
    collection->set_Transient(true);
    collection->version = 3;
    // Kept as an inverse and a half: orthoSize 10 and height 640 are stored as 0.1 and 320.
    collection->invOrthoSize = 1.0f / orthoSize;
    collection->halfTargetHeight = targetHeight * 0.5f;
    collection->premultipliedAlpha = false;

    // One material serves the whole collection, since the regions share one texture. It is a
    // separate object, not part of the host, so destroying the host does not destroy it;
    // sk2dSpriteFromTexture::DestroyInternal does that itself.
    auto* material = ScriptNew<SE::Material>(SE::Shader::Find(Sk2d::Text("sk2d/BlendVertexColor")));
    material->set_mainTexture(texture);
    collection->material = material;
    collection->materials = Sk2d::NewArray<SE::Material*>(1);
    (*collection->materials)[0] = material;
    collection->textures = Sk2d::NewArray<SE::Texture*>(1);
    (*collection->textures)[0] = texture;
    collection->buildKey = SE::Random::Range(0, 2147483647);

    collection->spriteDefinitions = Sk2d::NewArray<sk2dSpriteDefinition*>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const bool isRotated = rotated != nullptr && At(rotated, i);
        const SE::Rect region = (*regions)[i];
        // The default trim covers the whole upright sprite. A rotated region lies on its side in
        // the atlas, so its sides are swapped: 32 wide and 64 high there means a sprite 64 wide
        // and 32 high.
        SE::Rect trim = isRotated ? SE::Rect(0.0f, 0.0f, region.get_height(), region.get_width())
                                  : SE::Rect(0.0f, 0.0f, region.get_width(), region.get_height());
        if (trimRects != nullptr)
            trim = At(trimRects, i);
        (*collection->spriteDefinitions)[i] = CreateDefinitionForRegionInTexture(
            At(names, i), textureDimensions, scale, region, trim, At(anchors, i), isRotated);
    }
    // CreateDefinitionForRegionInTexture knows nothing of the material, so it is assigned once the
    // definitions exist.
    for (int32_t i = 0; i < count; ++i)
        (*collection->spriteDefinitions)[i]->material = material;
    return collection;
}

// Computes one sprite's quad, texture coordinates and bounds. uvRegion is the part stored in the
// atlas, measured from the top left. trimRect holds the offset of that part within the untrimmed
// sprite in x and y, and the untrimmed size in width and height. The anchor is in texels from the
// untrimmed sprite's top left and becomes the origin of the positions.
sk2dSpriteDefinition* SpriteCollectionGenerator::CreateDefinitionForRegionInTexture(
    ScriptString* name, SE::Vector2 textureDimensions, float scale, SE::Rect uvRegion, SE::Rect trimRect,
    SE::Vector2 anchor, bool rotated)
{
    const float W = textureDimensions.x, H = textureDimensions.y;
    const float x = uvRegion.get_x(), y = uvRegion.get_y(), w = uvRegion.get_width(), h = uvRegion.get_height();
    const float s = scale;
    auto* definition = ScriptNew<sk2dSpriteDefinition>();
    definition->name = name;
    definition->flipped = rotated ? FlipMode::TPackerCW : FlipMode::None;
    definition->extractRegion = false;
    definition->colliderType = ColliderType::Unset;

    // A thousandth of a texel in from the region along u, out along v.
    const SE::Vector2 L((x + 0.001f) / W, 1.0f - (y + h + 0.001f) / H);
    const SE::Vector2 U((x + w - 0.001f) / W, 1.0f - (y - 0.001f) / H);
    // The top left corner of the stored part relative to the anchor, with y turned to point up.
    // Anchor (32, 16) and a trim offset of (4, 2) give (-28, 14).
    SE::Vector2 o(trimRect.get_x() - anchor.x, anchor.y - trimRect.get_y());
    // A rotated quad is built upwards from its bottom left corner, so the upright height, which is
    // w in the atlas, is taken off. This must come before the scaling, as w is still in texels:
    // from 16 with w = 32 the corner drops to -16.
    if (rotated)
        o.y -= w;
    o = o * s;

    definition->positions = Sk2d::NewArray<SE::Vector3>(4);
    definition->uvs = Sk2d::NewArray<SE::Vector2>(4);
    auto& p = *definition->positions;
    auto& uv = *definition->uvs;
    // Both branches put the corners in the same order, bottom left, bottom right, top left, top
    // right, so code that uses the quad need not care about rotation.
    if (!rotated)
    {
        p[0] = SE::Vector3(o.x, o.y - h * s, 0.0f);
        p[1] = SE::Vector3(o.x + w * s, o.y - h * s, 0.0f);
        p[2] = SE::Vector3(o.x, o.y, 0.0f);
        p[3] = SE::Vector3(o.x + w * s, o.y, 0.0f);
        // L holds the left and bottom coordinates, U the right and top ones, because v grows
        // upwards while regions are measured downwards. In a texture 256 high, a region at y = 0
        // and 64 high runs from about 0.75 to about 1.
        uv[0] = SE::Vector2(L.x, L.y);
        uv[1] = SE::Vector2(U.x, L.y);
        uv[2] = SE::Vector2(L.x, U.y);
        uv[3] = SE::Vector2(U.x, U.y);
    }
    else
    {
        // Width and height change places: the quad is h wide and w high.
        p[0] = SE::Vector3(o.x, o.y, 0.0f);
        p[1] = SE::Vector3(o.x + h * s, o.y, 0.0f);
        p[2] = SE::Vector3(o.x, o.y + w * s, 0.0f);
        p[3] = SE::Vector3(o.x + h * s, o.y + w * s, 0.0f);
        // The image lies turned clockwise in the atlas, so its bottom edge is the region's left
        // edge read from top to bottom. Moving right in the sprite moves down in the texture, and
        // moving up in the sprite moves right.
        uv[0] = SE::Vector2(L.x, U.y);
        uv[1] = SE::Vector2(L.x, L.y);
        uv[2] = SE::Vector2(U.x, U.y);
        uv[3] = SE::Vector2(U.x, L.y);
    }

    // Bounds use the untrimmed size and ignore the trim offset, which is why both pairs get equal
    // values. For a 64 by 32 sprite with anchor (32, 16) and scale 0.03125 the corners are (-1,
    // -0.5) and (1, 0.5), stored as centre (0, 0) and size (2, 1).
    const float tw = trimRect.get_width(), th = trimRect.get_height();
    const SE::Vector3 bmin(-anchor.x * s, (anchor.y - th) * s, 0.0f);
    const SE::Vector3 bmax((tw - anchor.x) * s, anchor.y * s, 0.0f);
    (*definition->boundsData)[0] = (bmin + bmax) / 2.0f;
    (*definition->boundsData)[1] = bmax - bmin;
    (*definition->untrimmedBoundsData)[0] = (bmin + bmax) / 2.0f;
    (*definition->untrimmedBoundsData)[1] = bmax - bmin;
    definition->texelSize = SE::Vector2(s, s);
    return definition;
}

// Reads the text line by line, the first letter telling what a line holds. Header lines come
// first, up to a line starting with '~'; after that each such line closes one sprite. A sprite
// whose closing line is absent is not added. The gathered lists grow together, so index i means
// the same sprite in all of them.
sk2dSpriteCollectionData* SpriteCollectionGenerator::CreateFromTexturePacker(sk2dSpriteCollectionSize* size,
                                                                             ScriptString* contents,
                                                                             SE::Texture* texture)
{
    std::vector<ScriptString*> names;
    std::vector<SE::Rect> regions;
    std::vector<SE::Rect> trims;
    std::vector<SE::Vector2> anchors;
    std::vector<bool> rotations;
    int32_t width = 0, height = 0;
    bool inHeader = true;
    std::string name;
    bool rotated = false, trimmed = false;
    SE::Rect region, trim;

    const std::string text = Sk2d::UTF8(Required(contents));
    size_t start = 0;
    // The comparison includes the end of the text: a final line without a line break is still
    // read, and after a closing break the last round sees only an empty line. Then start lies past
    // the end and the loop stops.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Texts with Windows line ends leave a carriage return that would otherwise become part of
        // a name or number.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // Skips the letter and the blank after it: "w 256" leaves "256", and a name keeps any
        // blanks inside it.
        const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
        if (inHeader)
        {
            switch (line[0])
            {
            case 'w': width = ScriptRuntime::ParseInt32(rest); break;
            case 'h': height = ScriptRuntime::ParseInt32(rest); break;
            case '~': inHeader = false; break;
            default: break;
            }
            // Header lines must not reach the sprite switch below; that includes the '~' that ends
            // the header, which would otherwise add a nameless sprite.
            continue;
        }
        switch (line[0])
        {
        case 'n': name = rest; break;
        // Just the value 1 means rotated; any other number means upright.
        case 'r': rotated = ScriptRuntime::ParseInt32(rest) == 1; break;
        case 's': region = RscRectOfLine(line); break;
        case 'o':
            trim = RscRectOfLine(line);
            // Remembers that this sprite brought its own trim, so the closing line does not
            // replace it with the default.
            trimmed = true;
            break;
        case '~':
        {
            names.push_back(Sk2d::Text(name));
            rotations.push_back(rotated);
            regions.push_back(region);
            // Worked out only at the closing line because it needs both the region and the
            // rotation, in whatever order their lines came.
            if (!trimmed)
                trim = rotated ? SE::Rect(0.0f, 0.0f, region.get_height(), region.get_width())
                               : SE::Rect(0.0f, 0.0f, region.get_width(), region.get_height());
            // The anchor below is truncated: a trim of 65 by 32 gives (32, 16), not (32.5, 16).
            trims.push_back(trim);
            // The untrimmed sprite's centre, in whole texels.
            anchors.push_back(SE::Vector2(static_cast<float>(static_cast<int32_t>(trim.get_width() * 0.5f)),
                                          static_cast<float>(static_cast<int32_t>(trim.get_height() * 0.5f))));
            // Name, rotation and trim are optional per sprite, so they return to their defaults
            // and do not leak into the next one.
            name.clear();
            rotated = false;
            trimmed = false;
            break;
        }
        default: break;
        }
    }
    auto* rotatedArray = Sk2d::NewArray<bool>(static_cast<int32_t>(rotations.size()));
    for (size_t i = 0; i < rotations.size(); ++i)
        (*rotatedArray)[static_cast<int32_t>(i)] = rotations[i];
    // Lists of equal length meet the in-step checks. A text with no sprites still gives an empty
    // collection if the size is usable.
    return CreateFromTexture(nullptr, texture, size,
                             SE::Vector2(static_cast<float>(width), static_cast<float>(height)), RscArrayOf(names),
                             RscArrayOf(regions), RscArrayOf(trims), RscArrayOf(anchors), rotatedArray);
}

sk2dSpriteCollectionData* sk2dSpriteCollectionData::CreateFromTexture(SE::Texture* texture,
                                                                     sk2dSpriteCollectionSize* size,
                                                                     ScriptArrayOf<ScriptString*>* names,
                                                                     ScriptArrayOf<SE::Rect>* regions,
                                                                     ScriptArrayOf<SE::Vector2>* anchors)
{
    return SpriteCollectionGenerator::CreateFromTexture(texture, size, names, regions, anchors);
}

sk2dSpriteCollectionData* sk2dSpriteCollectionData::CreateFromTexturePacker(sk2dSpriteCollectionSize* size,
                                                                           ScriptString* texturePackerData,
                                                                           SE::Texture* texture)
{
    return SpriteCollectionGenerator::CreateFromTexturePacker(size, texturePackerData, texture);
}

// ---- sk2dSpriteFromTexture ----

sk2dSpriteFromTexture::sk2dSpriteFromTexture()
    : spriteCollectionSize(ScriptNew<sk2dSpriteCollectionSize>()), anchor(sk2dBaseSprite::Anchor::MiddleCenter)
{
}

// Finds the sprite component on first use, adding an sk2dSprite if the object has none, and keeps
// it for later calls.
sk2dBaseSprite* sk2dSpriteFromTexture::get_Sprite()
{
    if (!_sprite)
    {
        _sprite = GetComponent<sk2dBaseSprite>();
        if (!_sprite)
        {
            Sk2d::Log("sk2dSpriteFromTexture - Missing sprite object. Creating.");
            _sprite = get_gameObject()->AddComponent<sk2dSprite>();
        }
    }
    return _sprite.Get();
}

// Replaces the current collection with one that shows the whole of newTexture. The old one goes
// first, so passing no texture just removes it and leaves the stored size, texture and anchor as
// they were.
void sk2dSpriteFromTexture::Create(sk2dSpriteCollectionSize* size, SE::Texture* newTexture,
                                   sk2dBaseSprite::Anchor newAnchor)
{
    DestroyInternal();
    if (!SE::Object::op_Implicit(newTexture))
        return;
    // The settings are stored in the component, so ForceBuild can repeat the build without
    // arguments.
    spriteCollectionSize->CopyFrom(size);
    texture = newTexture;
    anchor = newAnchor;

    // The collection gets an object of its own, so DestroyInternal can destroy that object without
    // touching the one this component sits on. DontSave keeps it out of the scene.
    auto* host = ScriptNew<SE::GameObject>(Sk2d::Text("sk2dSpriteFromTexture - " + Sk2d::UTF8(newTexture->get_name())));
    host->get_transform()->set_localPosition(SE::Vector3::get_zero());
    host->get_transform()->set_localRotation(SE::Quaternion::get_identity());
    host->get_transform()->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    host->set_hideFlags(SE::HideFlags::DontSave);

    const float width = static_cast<float>(newTexture->get_width());
    const float height = static_cast<float>(newTexture->get_height());
    auto* names = Sk2d::NewArray<ScriptString*>(1);
    (*names)[0] = Sk2d::Text("unnamed");
    auto* regions = Sk2d::NewArray<SE::Rect>(1);
    (*regions)[0] = SE::Rect(0.0f, 0.0f, width, height);
    // The anchor is turned from a named position into a texel offset, the form the generator
    // expects.
    auto* anchors = Sk2d::NewArray<SE::Vector2>(1);
    (*anchors)[0] = sk2dSpriteGeomGen::GetAnchorOffset(newAnchor, width, height);
    auto* rotated = Sk2d::NewArray<bool>(1);
    spriteCollection = SpriteCollectionGenerator::CreateFromTexture(
        host, newTexture, spriteCollectionSize, SE::Vector2(width, height), names, regions, nullptr, anchors, rotated);
    if (!spriteCollection)
    {
        // The generator refused the size and has logged why; the host is of no use now.
        SE::Object::DestroyImmediate(host);
        return;
    }

    const std::string label = "SpriteFromTexture " + Sk2d::UTF8(newTexture->get_name());
    spriteCollection->spriteCollectionName = Sk2d::Text(label);
    // One region was passed, so there is exactly one definition, and its material is the one
    // shared by the collection.
    sk2dSpriteDefinition* first = At(spriteCollection->spriteDefinitions, 0);
    first->material->set_name(Sk2d::Text(label));
    first->material->set_hideFlags(static_cast<SE::HideFlags>(6));
    // Done last, when the collection is complete; index 0 is its only sprite.
    get_Sprite()->SetSprite(spriteCollection.Get(), 0);
}

// Rebuilds from the stored settings. The collection reference is cleared here, so the same step
// inside Create finds nothing left to do.
void sk2dSpriteFromTexture::ForceBuild()
{
    DestroyInternal();
    Create(spriteCollectionSize, texture.Get(), anchor);
}

// Destroys the material and the host object of the current collection; without a collection it
// does nothing, so it can be called repeatedly.
void sk2dSpriteFromTexture::DestroyInternal()
{
    if (!spriteCollection)
        return;
    sk2dSpriteDefinition* first = Sk2d::LengthOrZero(spriteCollection->spriteDefinitions) > 0
                                      ? (*spriteCollection->spriteDefinitions)[0]
                                      : nullptr;
    // The material goes first because it is reached through the collection, which disappears with
    // its host.
    if (first != nullptr && first->material)
        SE::Object::DestroyImmediate(first->material.Get());
    SE::Object::DestroyImmediate(spriteCollection->get_gameObject());
    spriteCollection = nullptr;
}

// The collection is not stored with the component, so it is made anew from the stored settings on
// waking.
void sk2dSpriteFromTexture::Awake()
{
    Create(spriteCollectionSize, texture.Get(), anchor);
}

void sk2dSpriteFromTexture::OnDestroy()
{
    DestroyInternal();
    // The renderer must not go on holding the material that was just destroyed.
    if (SE::Renderer* renderer = GetComponent<SE::Renderer>(); SE::Object::op_Implicit(renderer))
        renderer->set_material(nullptr);
}

SCRIPT_ENUM_MEMBERS(sk2dSpriteCollectionSize::Type)
{
    SCRIPT_ENUM_MEMBER(Explicit);
    SCRIPT_ENUM_MEMBER(PixelsPerMeter);
}

SCRIPT_MEMBERS(sk2dSpriteCollectionSize)
{
    // Lets a size be stored as a value inside its owner, such as sk2dFont or
    // sk2dSpriteFromTexture.
    builder.Serializable();
    SCRIPT_FIELD(type);
    SCRIPT_FIELD(orthoSize);
    SCRIPT_FIELD(pixelsPerMeter);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_METHOD(get_OrthoSize);
    SCRIPT_METHOD(get_TargetHeight);
    SCRIPT_METHOD(CopyFrom);
    SCRIPT_METHOD(CopyFromLegacy);
}

SCRIPT_MEMBERS(SpriteCollectionGenerator) {}

SCRIPT_MEMBERS(sk2dSpriteFromTexture)
{
    SCRIPT_FIELD(texture);
    SCRIPT_FIELD(spriteCollectionSize);
    SCRIPT_FIELD(anchor);
    // Left out of storage because its host is not saved either; Awake makes a new one.
    SCRIPT_FIELD(spriteCollection).NotSerialized();
    SCRIPT_FIELD(_sprite).Private();
    SCRIPT_METHOD(get_Sprite);
    SCRIPT_METHOD(get_HasSpriteCollection);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(ForceBuild);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
}
