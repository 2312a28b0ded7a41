/*
 * Turns a JSON description of a jointed 2D character into a list of serialized engine objects plus
 * one PNG atlas. BuildBoneCharacter drives it: ReadAtlas and ReadBones fill a Character, local ids
 * are handed out in a fixed order, ReadClip converts the clips and collects their triggers, and
 * the objects are then written with references to those ids. Bones have two numberings, data order
 * as described and node order depth first, and the output uses both. Readers validate as they go
 * and report the first problem through the error string.
 */
#include "Tools/BoneCharacterBuilder/BoneCharacterBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/PNGEncoder.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Tools/SpriteSheet/PicturePixels.h"

using SerializedTools::Json;

namespace BoneCharacter
{
namespace
{
// Written into the script assets and the script records alike, so that both name the same classes.
constexpr const char* kKitAssembly = "ZiruvoZedez.dll";
constexpr const char* kKitNamespace = "ZiruvoZedez";
// Trigger event types as the kit numbers them.
enum TriggerEventType
{
    // The numbers themselves are stored in a trigger's "triggerEventTypes", so the values are part
    // of the output format and must not be renumbered.
    kUserTrigger = 0,
    kHideTexture = 1,
    kChangeMaterial = 2,
    kChangeDepth = 3,
    kChangeTexture = 4,
    kChangeCollider = 6,
};
// Collider types of the kit's collider records.
constexpr int kColliderNone = 0;
constexpr int kColliderBox = 2;
// Class ids go into the "first" field of a component entry and state what kind of object the
// reference in "second" points to.
constexpr int kTransformClassID = 4;
constexpr int kRigidbodyClassID = 54;
constexpr int kBoxColliderClassID = 65;
constexpr int kScriptComponentClassID = 114;
constexpr int kAnimationClassID = 111;
constexpr int kSkinnedMeshRendererClassID = 137;
constexpr int kClampForever = 2; // a curve's pre- and post-infinity: hold the end keys

// A bone is known by two indices. Its place in Character::bones is the data index, used by
// parentData and children; node is its place in the depth-first order and is set at the end of
// ReadBones. A value of -1 means none: no parent, no cell, not yet visited. The object ids stay 0
// until BuildBoneCharacter assigns them, and a bone without a collider keeps 0 in its three
// collider ids.
struct Bone
{
    std::string name;
    int parentData = -1;
    float position[2] = {0.0f, 0.0f};
    int cell = -1;
    float size[2] = {0.0f, 0.0f};
    float pivot[2] = {0.0f, 0.0f};
    int material = 0;
    int depth = 0;
    bool active = true;
    std::vector<int> children; // data indices, in data order
    int node = -1;
    std::string path; // from the character object, for the engine clips
    int64_t objectID = 0, transformID = 0, spriteObjectID = 0, spriteTransformID = 0;
    bool hasCollider = false; // a clip switches a collider on this bone
    int64_t colliderID = 0, boxColliderID = 0, rigidbodyID = 0;
};

// A cell is either one flat colour or a drawn picture. An empty picture is the sign that the
// colour applies, so a drawn cell must never be left with an empty one.
struct Cell
{
    std::string name;
    uint8_t color[4] = {0, 0, 0, 0};
    std::vector<uint8_t> picture; // cellWidth x cellHeight RGBA, top row first, when drawn from rows
    float uv[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // xMin, yMin, width, height
};

struct Character
{
    std::string name;
    std::vector<Bone> bones;      // data order
    // The inverse of Bone::node: for a bone with data index d, nodeToData[bones[d].node] is d.
    std::vector<int> nodeToData;  // node order
    std::vector<Cell> cells;
    int cellWidth = 8;
    int cellHeight = 8;
    int materialCount = 1;
};

// Names that become file names: letters, digits, '_' and '-' only, so no path can reach outside
// the folder they are written to.
bool IsPlainName(const std::string& name)
{
    // The ranges are compared directly instead of through isalnum, so the result does not depend
    // on the locale, and dots, slashes and non-ASCII bytes all fail. Empty names and names over 64
    // characters are refused as well.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// File id 0 means the object lies in the same file. Ref(0) serves as the empty reference, as for a
// missing collider or the mesh.
Json Ref(int64_t id)
{
    return Json{{"m_FileID", 0}, {"m_PathID", id}};
}

Json Vec2(float x, float y)
{
    return Json{{"x", x}, {"y", y}};
}

Json Vec3(float x, float y, float z)
{
    return Json{{"x", x}, {"y", y}, {"z", z}};
}

Json ColorJson(const float c[4])
{
    return Json{{"r", c[0]}, {"g", c[1]}, {"b", c[2]}, {"a", c[3]}};
}

// A rectangle as a stored rectangle's fields are named; other names would be read as zeros.
Json RectJson(const float r[4])
{
    return Json{{"x", r[0]}, {"y", r[1]}, {"width", r[2]}, {"height", r[3]}};
}

// Demands exactly count numbers; integers are accepted and converted. Values are stored while the
// list is being checked, so after a failure the array may be half written: [1, "a"] has already
// set the first entry. Callers must not use the values when this returns false.
bool ReadFloats(const Json& list, size_t count, float* values)
{
    if (!list.is_array() || list.size() != count)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        if (!list[i].is_number())
            return false;
        values[i] = list[i].get<float>();
    }
    return true;
}

// An optional list of floats: absent keeps the values given.
bool ReadOptionalFloats(const Json& object, const char* key, size_t count, float* values, std::string& error,
                        const std::string& where)
{
    // Only a missing key counts as absent. A key that is present but null goes on to ReadFloats
    // and fails, since null is not a list.
    if (!object.contains(key))
        return true;
    if (ReadFloats(object[key], count, values))
        return true;
    error = where + ": \"" + key + "\" must be a list of " + std::to_string(count) + " numbers";
    return false;
}

// Returns a data index, or -1 if no bone has the name. It sees only the bones added so far, which
// ReadBones uses to spot duplicates while it fills the list.
int FindBone(const Character& character, const std::string& name)
{
    for (size_t i = 0; i < character.bones.size(); ++i)
        if (character.bones[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int FindCell(const Character& character, const std::string& name)
{
    for (size_t i = 0; i < character.cells.size(); ++i)
        if (character.cells[i].name == name)
            return static_cast<int>(i);
    return -1;
}

bool ReadAtlas(const Json& atlas, Character& character, std::string& error)
{
    // The object test has to come first, because value() throws on anything that is not an object.
    // The Json() default turns a missing key into null, which then fails the type test instead of
    // throwing.
    if (!atlas.is_object() || !atlas.value("name", Json()).is_string() ||
        !IsPlainName(atlas["name"].get<std::string>()) || !atlas.value("cells", Json()).is_array() ||
        atlas["cells"].empty())
    {
        error = "the \"atlas\" needs a plain \"name\" (letters, digits, '_', '-') and a list of \"cells\"";
        return false;
    }
    // One side for square cells, or [width, height].
    const Json& cellSize = atlas.value("cellSize", Json(8));
    const bool pair = cellSize.is_array() && cellSize.size() == 2 && cellSize[0].is_number_integer() &&
                      cellSize[1].is_number_integer();
    // Any other shape ends as 0 and is refused by the range check below. For example 12 gives 12 x
    // 12 cells, [16, 32] gives cells 16 wide and 32 high, and "8" or [8] gives 0.
    character.cellWidth = pair ? cellSize[0].get<int>() : cellSize.is_number_integer() ? cellSize.get<int>() : 0;
    character.cellHeight = pair ? cellSize[1].get<int>() : character.cellWidth;
    const size_t count = atlas["cells"].size();
    // Cells stand side by side in one row, so these limits also bound the image: at most 64 * 256
    // = 16384 pixels wide and 256 high.
    if (character.cellWidth < 1 || character.cellWidth > 256 || character.cellHeight < 1 ||
        character.cellHeight > 256 || count > 64)
    {
        error = "atlas cells are 1 to 256 pixels on a side, at most 64 of them";
        return false;
    }
    const float width = static_cast<float>(character.cellWidth * static_cast<int>(count));
    for (size_t i = 0; i < count; ++i)
    {
        const Json& source = atlas["cells"][i];
        Cell cell;
        float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const bool drawn = SpriteSheet::HasRows(source);
        // The channel range is tested here because the cast to bytes further down is only defined
        // for values that fit. A cell with rows needs no colour, and one given is not looked at.
        if (!source.is_object() || !source.value("name", Json()).is_string() ||
            (!drawn && (!ReadFloats(source.value("color", Json()), 4, color) ||
                        std::any_of(color, color + 4, [](float channel) { return channel < 0.0f || channel > 255.0f; }))))
        {
            error = "atlas cell " + std::to_string(i) + " needs a \"name\" and a \"color\" of four bytes or \"rows\"";
            return false;
        }
        if (drawn && !SpriteSheet::PicturePixels(source, character.cellWidth, character.cellHeight, cell.picture, error))
        {
            error = "atlas cell " + std::to_string(i) + " " + error;
            return false;
        }
        cell.name = source["name"].get<std::string>();
        // Names have to be unique since they are more than labels: bones and triggers find their
        // cell by name, and the name is written out as the texture's identifier.
        if (FindCell(character, cell.name) >= 0)
        {
            error = "the atlas cell '" + cell.name + "' is named twice";
            return false;
        }
        // The cast cuts fractions off, so 12.7 becomes 12. A drawn cell stores zeros here, and
        // EncodeAtlas takes its picture instead.
        for (int k = 0; k < 4; ++k)
            cell.color[k] = static_cast<uint8_t>(color[k]);
        // Fractions of the whole image: with four cells 8 pixels wide, the cell at index 2 gets x
        // 0.5, y 0, width 0.25 and height 1.
        cell.uv[0] = static_cast<float>(i) / static_cast<float>(count);
        cell.uv[1] = 0.0f;
        cell.uv[2] = static_cast<float>(character.cellWidth) / width;
        cell.uv[3] = 1.0f;
        character.cells.push_back(cell);
    }
    return true;
}

// Works in three passes: read each bone's own fields, then link parents and children, then number
// the bones depth first. Links need all names and numbering needs all links, so the passes cannot
// be merged. The atlas and the material count must already be in the character, because cells and
// materials are checked against them.
bool ReadBones(const Json& bones, Character& character, std::string& error)
{
    if (!bones.is_array() || bones.empty())
    {
        error = "\"bones\" must be a list of at least one bone";
        return false;
    }
    for (size_t i = 0; i < bones.size(); ++i)
    {
        const Json& source = bones[i];
        const std::string where = "bone " + std::to_string(i);
        if (!source.is_object() || !source.value("name", Json()).is_string() ||
            source["name"].get<std::string>().empty())
        {
            error = where + " needs a \"name\"";
            return false;
        }
        Bone bone;
        bone.name = source["name"].get<std::string>();
        if (FindBone(character, bone.name) >= 0)
        {
            error = "the bone '" + bone.name + "' is named twice";
            return false;
        }
        if (!ReadOptionalFloats(source, "position", 2, bone.position, error, where) ||
            !ReadOptionalFloats(source, "size", 2, bone.size, error, where) ||
            !ReadOptionalFloats(source, "pivot", 2, bone.pivot, error, where))
            return false;
        if (source.contains("cell"))
        {
            // A value that is not a string gives -1 and so the same error as an unknown name. A
            // bone with no "cell" key is allowed and keeps -1: it moves and carries children but
            // is marked invisible.
            bone.cell = source["cell"].is_string() ? FindCell(character, source["cell"].get<std::string>()) : -1;
            if (bone.cell < 0)
            {
                error = where + ": \"cell\" must name a cell of the atlas";
                return false;
            }
        }
        bone.material = source.value("material", 0);
        bone.depth = source.value("depth", 0);
        bone.active = source.value("active", true);
        if (bone.material < 0 || bone.material >= character.materialCount || bone.depth < 0 || bone.depth > 128)
        {
            error = where + ": \"material\" must index the materials and \"depth\" lie in 0..128";
            return false;
        }
        character.bones.push_back(bone);
    }
    // Parents are resolved once every name is known, so a parent may come later in data order.
    for (size_t i = 0; i < bones.size(); ++i)
    {
        // A missing or null parent leaves parentData at -1, which places the bone directly under
        // the character object.
        if (!bones[i].contains("parent") || bones[i]["parent"].is_null())
            continue;
        const int parent =
            bones[i]["parent"].is_string() ? FindBone(character, bones[i]["parent"].get<std::string>()) : -1;
        // Catches a bone that names itself. Longer loops pass this test and are found by the count
        // after the traversal.
        if (parent < 0 || parent == static_cast<int>(i))
        {
            error = "bone " + std::to_string(i) + ": \"parent\" must name another bone";
            return false;
        }
        character.bones[i].parentData = parent;
        // Bones are linked in ascending data order, so each children list is sorted by data index
        // without further work.
        character.bones[static_cast<size_t>(parent)].children.push_back(static_cast<int>(i));
    }
    // Depth first from the bones under the character object, children in data order; a cycle
    // leaves its bones unvisited.
    std::vector<int> stack;
    // Pushed from last to first, because the stack hands out the newest entry first and the roots
    // should come out in data order. Take bones 0 and 2 as roots, with 1 and 3 as children of 0:
    // the visits run 0, 1, 3, 2, so bone 3 becomes node 2 and bone 2 becomes node 3.
    for (int i = static_cast<int>(character.bones.size()) - 1; i >= 0; --i)
        if (character.bones[static_cast<size_t>(i)].parentData < 0)
            stack.push_back(i);
    while (!stack.empty())
    {
        const int data = stack.back();
        stack.pop_back();
        Bone& bone = character.bones[static_cast<size_t>(data)];
        // The current size of the list is the index this bone is about to take, so it has to be
        // read before the push below.
        bone.node = static_cast<int>(character.nodeToData.size());
        // A bone is pushed only when its parent is visited, so the parent's path is complete by
        // now. A child "Arm" of a root "Body" gets "Body/Arm".
        bone.path = bone.parentData < 0 ? bone.name
                                        : character.bones[static_cast<size_t>(bone.parentData)].path + "/" + bone.name;
        character.nodeToData.push_back(data);
        for (auto child = bone.children.rbegin(); child != bone.children.rend(); ++child)
            stack.push_back(*child);
    }
    // Bones in a loop all have a parent and none of them hangs from a root, so they are never
    // pushed. Two bones that name each other leave the list empty, and 0 differs from 2.
    if (character.nodeToData.size() != character.bones.size())
    {
        error = "the bones' parents form a cycle";
        return false;
    }
    return true;
}

// The quad's corners in its sprite object's space: upper-left, bottom-left, bottom-right, upper-right.
void QuadCorners(const Bone& bone, Json corners[4])
{
    // The pivot is the centre of the quad, as an offset from the sprite object's origin. A size of
    // 2 by 1 with pivot (0.5, 0) spans x from -0.5 to 1.5 and y from -0.5 to 0.5. The corner order
    // is shared with CellUVs and with the triangle indices of the component, so the three have to
    // change together.
    const float halfWidth = bone.size[0] * 0.5f;
    const float halfHeight = bone.size[1] * 0.5f;
    const float x = bone.pivot[0];
    const float y = bone.pivot[1];
    corners[0] = Vec3(x - halfWidth, y + halfHeight, 0.0f);
    corners[1] = Vec3(x - halfWidth, y - halfHeight, 0.0f);
    corners[2] = Vec3(x + halfWidth, y - halfHeight, 0.0f);
    corners[3] = Vec3(x + halfWidth, y + halfHeight, 0.0f);
}

// Gives the corners in the same order as QuadCorners. The upper corners take yMax, as v grows
// upwards in the image.
void CellUVs(const Cell& cell, Json uvs[4])
{
    const float xMin = cell.uv[0], yMin = cell.uv[1];
    const float xMax = cell.uv[0] + cell.uv[2], yMax = cell.uv[1] + cell.uv[3];
    uvs[0] = Vec2(xMin, yMax);
    uvs[1] = Vec2(xMin, yMin);
    uvs[2] = Vec2(xMax, yMin);
    uvs[3] = Vec2(xMax, yMax);
}

// Paints all cells into one RGBA strip in the order of the cell list, the same order from which
// ReadAtlas worked out the texture rectangles. Changing the layout here means changing those
// rectangles too.
bool EncodeAtlas(const Character& character, std::vector<uint8_t>& png)
{
    const int width = character.cellWidth * static_cast<int>(character.cells.size());
    const int height = character.cellHeight;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The image's rows run from the bottom; a drawn cell's from the top.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const Cell& cell = character.cells[static_cast<size_t>(x / character.cellWidth)];
            // The row is flipped for drawn cells: with height 8, image row 0 reads picture row 7.
            // The column is taken within the cell, so with cells 8 wide, x = 10 falls in cell 1,
            // column 2.
            const uint8_t* color =
                cell.picture.empty()
                    ? cell.color
                    : &cell.picture[(static_cast<size_t>(height - 1 - y) * static_cast<size_t>(character.cellWidth) +
                                     static_cast<size_t>(x % character.cellWidth)) * 4];
            std::copy(color, color + 4, pixels.begin() + (static_cast<ptrdiff_t>(y) * width + x) * 4);
        }
    const ImageView image(width, height, width * 4, kTexFormatRGBA32, pixels.data());
    return EncodeImageToPNG(image, png);
}

// Keys of one curve: time and value; slopes of straight segments between them.
template <class Value>
struct CurveKey
{
    float time;
    Value value;
};

// Gives each key the slope of the straight line to its neighbour, and 0 on the outer side of the
// first and last key. Keys (0, 0) and (10, 1) get an out and in tangent of 0.1 between them, a
// slope per frame. The keys must be sorted by time: a negative or zero step is raised to 1e-6,
// which keeps the division defined but makes the slope huge.
Json FloatCurve(const std::vector<CurveKey<float>>& keys)
{
    Json curve = Json::array();
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const float in = i == 0 ? 0.0f
                                : (keys[i].value - keys[i - 1].value) / std::max(keys[i].time - keys[i - 1].time, 1e-6f);
        const float out = i + 1 == keys.size() ? 0.0f
                                               : (keys[i + 1].value - keys[i].value) /
                                                     std::max(keys[i + 1].time - keys[i].time, 1e-6f);
        curve.push_back(Json{{"time", keys[i].time}, {"value", keys[i].value}, {"inTangent", in}, {"outTangent", out}});
    }
    return curve;
}

// An engine curve of three or four components, each component's slopes straight.
Json VectorCurve(const std::vector<float>& times, const std::vector<std::vector<float>>& values,
                 const char* const* names)
{
    Json keys = Json::array();
    // The first value decides the number of components, so all values must have the same size.
    // Three components use only the first three names. As in FloatCurve, the times must ascend.
    const size_t components = values.empty() ? 0 : values[0].size();
    for (size_t i = 0; i < times.size(); ++i)
    {
        Json value = Json::object(), in = Json::object(), out = Json::object();
        for (size_t c = 0; c < components; ++c)
        {
            value[names[c]] = values[i][c];
            in[names[c]] = i == 0 ? 0.0f
                                  : (values[i][c] - values[i - 1][c]) / std::max(times[i] - times[i - 1], 1e-6f);
            out[names[c]] = i + 1 == times.size()
                                ? 0.0f
                                : (values[i + 1][c] - values[i][c]) / std::max(times[i + 1] - times[i], 1e-6f);
        }
        keys.push_back(Json{{"time", times[i]}, {"value", value}, {"inSlope", in}, {"outSlope", out}});
    }
    // Before the first key and after the last one the curve holds the end value, which matters for
    // tracks that cover only part of the clip.
    return Json{{"m_Curve", keys}, {"m_PreInfinity", kClampForever}, {"m_PostInfinity", kClampForever}};
}

// Clip, frame and node are kept beside the JSON because BuildBoneCharacter sorts and groups the
// triggers by them after all clips have been read.
struct Trigger
{
    int clip;
    int frame;
    int node;
    Json bone; // the TriggerFrameBone's fields
};

// One described clip is written out twice: the runtime half goes into the component's clip list,
// the engine half becomes an animation clip object. BuildBoneCharacter adds the engine half's
// events later, since these need the trigger indices of all clips.
struct ClipOutput
{
    Json runtimeClip;
    Json engineClip;
};

// A trigger's "collider": false switches the bone's colliders off; a box switches its box collider
// on with {"center": [x, y], "size": [w, h], "tag": "attack", "layer": 22, "trigger": true}, where
// the tag and layer are optional (none, and the character's own layer) and the depth is 1.
bool ReadTriggerCollider(const Json& collider, Json& frameBone, std::string& error)
{
    // The starting record describes a collider that is switched off. It is used unchanged for
    // false, and a box overwrites the fields it needs.
    Json record = {{"type", kColliderNone},      {"center", Vec3(0.0f, 0.0f, 0.0f)}, {"boxSize", Vec3(0.0f, 0.0f, 0.0f)},
                   {"sphereRadius", 0.0f},       {"useAnimationLayer", true},        {"layer", 0},
                   {"isTrigger", true},          {"tag", ""}};
    // Only false is a valid boolean. True drops through, fails the object test below and ends in
    // the error.
    if (collider.is_boolean() && !collider.get<bool>())
    {
        frameBone["collider"] = record;
        return true;
    }
    float center[2] = {0.0f, 0.0f}, size[2] = {0.0f, 0.0f};
    const bool box = collider.is_object() && ReadFloats(collider.value("center", Json()), 2, center) &&
                     ReadFloats(collider.value("size", Json()), 2, size) && size[0] > 0.0f && size[1] > 0.0f;
    // Tag and layer are read only once the value is known to be a box, because value() would throw
    // on a number or a string. The placeholders never get through, as the next check refuses
    // anything that is not a box.
    const Json tag = box ? collider.value("tag", Json("")) : Json();
    const Json layer = box ? collider.value("layer", Json()) : Json();
    const bool layerValid = layer.is_null() || (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < 32);
    if (!box || !tag.is_string() || !layerValid || !collider.value("trigger", Json(true)).is_boolean())
    {
        error = "a trigger's \"collider\" must be false or a box with a \"center\", a positive \"size\", a \"tag\" "
                "and a \"layer\" of 0 to 31";
        return false;
    }
    record["type"] = kColliderBox;
    record["center"] = Vec3(center[0], center[1], 0.0f);
    record["boxSize"] = Vec3(size[0], size[1], 1.0f);
    // With no layer given the flag is set and the number is 0. A given layer, even 0, clears the
    // flag and is used as it stands.
    record["useAnimationLayer"] = layer.is_null();
    record["layer"] = layer.is_null() ? 0 : layer.get<int>();
    record["isTrigger"] = collider.value("trigger", true);
    record["tag"] = tag;
    frameBone["collider"] = record;
    return true;
}

// Converts one clip description. Keyframes become transform curves, colour tracks become curves in
// the per-bone records, and triggers are appended to the list shared by all clips. Bones must
// already have their node index and path, because both are written out here. On failure the shared
// lists may hold entries of the failed clip, so the caller has to give up the whole build.
bool ReadClip(const Json& source, int clipIndex, const Character& character, const Json& atlasRef,
              std::vector<Trigger>& triggers, std::vector<int>& colliderBones, ClipOutput& output, std::string& error)
{
    const std::string where = "clip " + std::to_string(clipIndex);
    if (!source.is_object() || !source.value("name", Json()).is_string() || !source.value("fps", Json()).is_number() ||
        source["fps"].get<float>() <= 0.0f)
    {
        error = where + " needs a \"name\" and a positive \"fps\"";
        return false;
    }
    const std::string name = source["name"].get<std::string>();
    const float fps = source["fps"].get<float>();
    const int wrapMode = source.value("wrapMode", 2);
    const bool mix = source.value("mix", false);

    // Transform keyframes, per bone and part, sorted by frame.
    struct BoneTracks
    {
        // Keying by frame keeps the keys sorted, as VectorCurve needs, and makes them unique: if
        // two keyframes set the same part of a bone at the same frame, the later one in the list
        // wins.
        std::map<int, std::vector<float>> position, rotation, scale;
    };
    std::map<int, BoneTracks> tracks; // by data index
    for (const Json& key : source.value("keyframes", Json::array()))
    {
        const int bone = key.is_object() && key.value("bone", Json()).is_string()
                             ? FindBone(character, key["bone"].get<std::string>())
                             : -1;
        if (bone < 0 || !key.value("frame", Json()).is_number_integer() || key["frame"].get<int>() < 0)
        {
            error = where + ": a keyframe needs a known \"bone\" and a \"frame\" of 0 or more";
            return false;
        }
        const int frame = key["frame"].get<int>();
        float position[2], scale[2];
        if (key.contains("position"))
        {
            if (!ReadFloats(key["position"], 2, position))
            {
                error = where + ": a keyframe's \"position\" must be two numbers";
                return false;
            }
            tracks[bone].position[frame] = {position[0], position[1], 0.0f};
        }
        if (key.contains("rotation"))
        {
            if (!key["rotation"].is_number())
            {
                error = where + ": a keyframe's \"rotation\" must be a number of degrees";
                return false;
            }
            // A rotation about z as a quaternion uses half the angle, hence the division by 360
            // instead of 180. 90 degrees gives a half angle of 0.7854 and the quaternion (0, 0,
            // 0.7071, 0.7071).
            const float half = key["rotation"].get<float>() * 3.14159265f / 360.0f;
            tracks[bone].rotation[frame] = {0.0f, 0.0f, std::sin(half), std::cos(half)};
        }
        if (key.contains("scale"))
        {
            if (!ReadFloats(key["scale"], 2, scale))
            {
                error = where + ": a keyframe's \"scale\" must be two numbers";
                return false;
            }
            tracks[bone].scale[frame] = {scale[0], scale[1], 1.0f};
        }
    }
    static const char* const kXYZW[] = {"x", "y", "z", "w"};
    Json positions = Json::array(), rotations = Json::array(), scales = Json::array();
    for (const auto& [boneIndex, boneTracks] : tracks)
    {
        const std::string& path = character.bones[static_cast<size_t>(boneIndex)].path;
        // Writes one curve per animated part and none for a part without keys, so a bone that is
        // only rotated gets no position or scale curve. Times remain frame numbers and are not
        // divided by fps, as with the colour keys and the trigger events.
        const auto add = [&path](const std::map<int, std::vector<float>>& track, Json& list) {
            if (track.empty())
                return;
            std::vector<float> times;
            std::vector<std::vector<float>> values;
            for (const auto& [frame, value] : track)
            {
                times.push_back(static_cast<float>(frame));
                values.push_back(value);
            }
            list.push_back(Json{{"curve", VectorCurve(times, values, kXYZW)}, {"path", path}});
        };
        add(boneTracks.position, positions);
        add(boneTracks.rotation, rotations);
        add(boneTracks.scale, scales);
    }

    // Colour curves, per bone data index.
    std::vector<Json> clipBones(character.bones.size());
    // One record per bone in data order, so that the colour tracks below can address it by data
    // index. Without "mix" all bones take part. With it, only bones that have keyframes start as
    // true, and a colour track switches its own bone on later.
    for (size_t d = 0; d < character.bones.size(); ++d)
        clipBones[d] = Json{{"boneDataIndex", d}, {"mixTransform", !mix || tracks.count(static_cast<int>(d)) != 0},
                            {"animatesColor", false}};
    for (const Json& colors : source.value("colors", Json::array()))
    {
        const int bone = colors.is_object() && colors.value("bone", Json()).is_string()
                             ? FindBone(character, colors["bone"].get<std::string>())
                             : -1;
        if (bone < 0 || !colors.value("keys", Json()).is_array() || colors["keys"].empty())
        {
            error = where + ": a colour track needs a known \"bone\" and \"keys\"";
            return false;
        }
        // Red, green, blue, alpha and blend weight, in the order of kCurveNames below; the loop
        // pairs the two by index.
        std::vector<CurveKey<float>> channels[5];
        for (const Json& key : colors["keys"])
        {
            float color[4];
            // Unlike keyframes and triggers, a colour key may sit on a fractional frame, since it
            // is kept as a float and never used as a map key.
            if (!key.is_object() || !key.value("frame", Json()).is_number() ||
                !ReadFloats(key.value("color", Json()), 4, color) || !key.value("weight", Json()).is_number())
            {
                error = where + ": a colour key needs a \"frame\", a \"color\" and a \"weight\"";
                return false;
            }
            const float frame = key["frame"].get<float>();
            for (int c = 0; c < 4; ++c)
                channels[c].push_back({frame, color[c]});
            channels[4].push_back({frame, key["weight"].get<float>()});
        }
        static const char* const kCurveNames[] = {"colorRCurveSerialized", "colorGCurveSerialized",
                                                   "colorBCurveSerialized", "colorACurveSerialized",
                                                   "colorBlendWeightCurveSerialized"};
        for (int c = 0; c < 5; ++c)
        {
            // The description may list keys in any order, but FloatCurve takes slopes from
            // neighbours and needs ascending times.
            std::sort(channels[c].begin(), channels[c].end(),
                      [](const CurveKey<float>& a, const CurveKey<float>& b) { return a.time < b.time; });
            // Assigned, not appended: a second colour track for the same bone in this clip
            // replaces the curves of the first.
            clipBones[static_cast<size_t>(bone)][kCurveNames[c]] = Json{{"keyframes", FloatCurve(channels[c])}};
        }
        clipBones[static_cast<size_t>(bone)]["mixTransform"] = true;
    }

    // Trigger frames: each names its bone and what it changes.
    for (const Json& trigger : source.value("triggers", Json::array()))
    {
        const int bone = trigger.is_object() && trigger.value("bone", Json()).is_string()
                             ? FindBone(character, trigger["bone"].get<std::string>())
                             : -1;
        if (bone < 0 || !trigger.value("frame", Json()).is_number_integer() || trigger["frame"].get<int>() < 0)
        {
            error = where + ": a trigger frame needs a known \"bone\" and a \"frame\" of 0 or more";
            return false;
        }
        const Bone& target = character.bones[static_cast<size_t>(bone)];
        Json types = Json::array();
        // Starts from the bone's own material and depth, so the record holds valid values even for
        // what the trigger leaves alone. The list of event types tells which of the values are
        // meant as changes.
        Json frameBone = {{"boneNodeIndex", target.node}, {"userTriggerTag", ""}, {"materialIndex", target.material},
                          {"depth", target.depth},        {"originalMaterialIndex", target.material}};
        if (trigger.contains("user"))
        {
            if (!trigger["user"].is_string())
            {
                error = where + ": a trigger's \"user\" must be its tag";
                return false;
            }
            types.push_back(kUserTrigger);
            frameBone["userTriggerTag"] = trigger["user"];
        }
        if (trigger.value("hide", false))
            types.push_back(kHideTexture);
        if (trigger.contains("material"))
        {
            // A value that is not an integer becomes -1 and so falls into the same range error.
            // The same trick is used for the depth and the cell below.
            const int material = trigger["material"].is_number_integer() ? trigger["material"].get<int>() : -1;
            if (material < 0 || material >= character.materialCount)
            {
                error = where + ": a trigger's \"material\" must index the materials";
                return false;
            }
            types.push_back(kChangeMaterial);
            frameBone["materialIndex"] = material;
            frameBone["originalMaterialIndex"] = material;
        }
        if (trigger.contains("depth"))
        {
            const int depth = trigger["depth"].is_number_integer() ? trigger["depth"].get<int>() : -1;
            if (depth < 0 || depth > 128)
            {
                error = where + ": a trigger's \"depth\" must lie in 0..128";
                return false;
            }
            types.push_back(kChangeDepth);
            frameBone["depth"] = depth;
        }
        // Without a "cell" key the bone's own cell is used, so a trigger that only changes the
        // depth still carries a complete quad and texture rectangle. The result is -1 only for a
        // bone with no cell or for a bad name, and the bad name is refused next.
        const int cellIndex = trigger.contains("cell") ? (trigger["cell"].is_string()
                                                              ? FindCell(character, trigger["cell"].get<std::string>())
                                                              : -1)
                                                       : target.cell;
        if (trigger.contains("cell") && cellIndex < 0)
        {
            error = where + ": a trigger's \"cell\" must name a cell of the atlas";
            return false;
        }
        if (trigger.contains("cell"))
            types.push_back(kChangeTexture);
        if (trigger.contains("collider"))
        {
            if (!ReadTriggerCollider(trigger["collider"], frameBone, error))
            {
                error = where + ": " + error;
                return false;
            }
            types.push_back(kChangeCollider);
            // Recorded for "collider": false as well, because the bone needs the collider
            // components for either switch. A bone may appear many times, which is harmless since
            // the list only sets a flag.
            colliderBones.push_back(bone);
        }
        if (cellIndex >= 0)
        {
            const Cell& cell = character.cells[static_cast<size_t>(cellIndex)];
            Json corners[4];
            // The quad keeps the bone's own size and pivot even when the trigger shows another
            // cell; only the texture rectangle and the identifier follow the new cell.
            QuadCorners(target, corners);
            frameBone["upperLeft"] = corners[0];
            frameBone["bottomLeft"] = corners[1];
            frameBone["bottomRight"] = corners[2];
            frameBone["upperRight"] = corners[3];
            frameBone["uv"] = RectJson(cell.uv);
            frameBone["originalUV"] = RectJson(cell.uv);
            frameBone["atlas"] = atlasRef;
            frameBone["originalAtlas"] = atlasRef;
            frameBone["textureGUID"] = cell.name;
            frameBone["originalTextureGUID"] = cell.name;
            frameBone["pivotOffset"] = Vec2(target.pivot[0], target.pivot[1]);
            frameBone["originalPivotOffset"] = Vec2(target.pivot[0], target.pivot[1]);
        }
        frameBone["localScale"] = Vec2(1.0f, 1.0f);
        frameBone["triggerEventTypes"] = types;
        // Stores the node index, not the data index in the variable bone. Sorting and the
        // component's records work in node order.
        triggers.push_back(Trigger{clipIndex, trigger["frame"].get<int>(), target.node, frameBone});
    }

    Json bones = Json::array();
    for (Json& bone : clipBones)
        bones.push_back(std::move(bone));
    output.runtimeClip = Json{{"animationName", name},
                              {"fps", fps},
                              {"wrapMode", wrapMode},
                              {"mix", mix},
                              {"blendMode", source.value("blendMode", 0)},
                              {"layer", source.value("layer", 0)},
                              {"blendWeight", source.value("blendWeight", 1.0f)},
                              {"bones", bones}};
    const float frames = static_cast<float>(source.value("frames", 0));
    // A clip without keys still lasts its frames: the first bone holds its place over them.
    if (positions.empty() && frames > 0.0f)
    {
        // ReadBones refuses an empty list, so node 0 exists. With "frames" at 30 it gets two equal
        // keys at 0 and 30, a flat curve that gives the clip its length without moving anything.
        // Only position curves are tested, so a clip with rotations alone gets this curve as well.
        const Bone& first = character.bones[static_cast<size_t>(character.nodeToData[0])];
        const std::vector<float> place = {first.position[0], first.position[1], 0.0f};
        positions.push_back(Json{{"curve", VectorCurve({0.0f, frames}, {place, place}, kXYZW)}, {"path", first.path}});
    }
    output.engineClip = Json{{"m_Name", name},   {"m_RotationCurves", rotations}, {"m_PositionCurves", positions},
                             {"m_ScaleCurves", scales}, {"m_SampleRate", fps},    {"m_WrapMode", wrapMode}};
    return true;
}
} // namespace

// Builds everything in one pass whose order matters: validate, number the objects, read the clips,
// then write objects that refer to each other by number. Returns false with the error set. Some
// checks come after the first objects have been written, so the contents of built count only when
// this returns true.
bool BuildBoneCharacter(const Json& source, int64_t firstLocalID, BuiltCharacter& built, std::string& error)
{
    built = BuiltCharacter();
    if (!source.is_object() || !source.value("name", Json()).is_string() ||
        !IsPlainName(source["name"].get<std::string>()) || !source.contains("shader") || !source["shader"].is_object())
    {
        error = "a character needs a plain \"name\" (letters, digits, '_', '-') and a \"shader\" reference";
        return false;
    }
    Character character;
    character.name = source["name"].get<std::string>();
    // Without "materials" there is a single one named after the character: "Hero" gets
    // "HeroMaterial". An empty list is refused, since the atlas refers to the first material.
    const Json materialNames = source.value("materials", Json::array({character.name + "Material"}));
    if (!materialNames.is_array() || materialNames.empty() ||
        std::any_of(materialNames.begin(), materialNames.end(), [](const Json& n) { return !n.is_string(); }))
    {
        error = "\"materials\" must be a list of names";
        return false;
    }
    // Must be set before ReadBones, which checks material indices against it. The atlas is read
    // before the bones for a similar reason: bones refer to its cells by name.
    character.materialCount = static_cast<int>(materialNames.size());
    if (!ReadAtlas(source.value("atlas", Json()), character, error) ||
        !ReadBones(source.value("bones", Json()), character, error))
        return false;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float meshColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!ReadOptionalFloats(source, "position", 3, position, error, "the character") ||
        !ReadOptionalFloats(source, "meshColor", 4, meshColor, error, "the character"))
        return false;
    const Json clipSources = source.value("clips", Json::array());
    if (!clipSources.is_array())
    {
        error = "\"clips\" must be a list";
        return false;
    }

    // Local ids, in one block from the first.
    int64_t next = firstLocalID;
    // Ids are dealt out before anything is written, so objects can refer to others that come later
    // in the list. Starting at 100, the character's object is 100 and its component 104, the two
    // script assets are 105 and 106, the texture is 107, the atlas 108 and the first material 109.
    const int64_t objectID = next++, transformID = next++, rendererID = next++, animationID = next++,
                  characterID = next++;
    const int64_t componentScriptID = next++, atlasScriptID = next++;
    const int64_t textureID = next++, atlasID = next++;
    std::vector<int64_t> materialIDs;
    for (size_t i = 0; i < materialNames.size(); ++i)
        materialIDs.push_back(next++);
    // Four ids per bone, in node order. Adding, removing or reparenting a bone can therefore shift
    // the ids of the bones and clips that follow.
    for (int data : character.nodeToData)
    {
        Bone& bone = character.bones[static_cast<size_t>(data)];
        bone.objectID = next++;
        bone.transformID = next++;
        bone.spriteObjectID = next++;
        bone.spriteTransformID = next++;
    }
    std::vector<int64_t> clipIDs;
    for (size_t i = 0; i < clipSources.size(); ++i)
        clipIDs.push_back(next++);

    // Clips: run-time clips, engine clips and the trigger frames in one sorted list.
    std::vector<Trigger> triggers;
    std::vector<int> colliderBones; // data indices whose collider a trigger switches
    Json runtimeClips = Json::array();
    std::vector<Json> engineClips;
    for (size_t c = 0; c < clipSources.size(); ++c)
    {
        ClipOutput output;
        // Needs the atlas id and the node indices, both settled above. Triggers and collider bones
        // pile up over all clips, while the output starts fresh for each one.
        if (!ReadClip(clipSources[c], static_cast<int>(c), character, Ref(atlasID), triggers, colliderBones, output,
                      error))
            return false;
        runtimeClips.push_back(output.runtimeClip);
        engineClips.push_back(output.engineClip);
    }
    // A bone whose collider is switched carries the kit's collider component, a switched-off
    // trigger box and a kinematic body for the engine's trigger messages, after the clips' ids.
    for (int data : colliderBones)
        character.bones[static_cast<size_t>(data)].hasCollider = true;
    // Taken last, so switching a collider in a clip adds ids at the end and leaves those of all
    // other objects unchanged. Without any collider no id is used and the script asset is not
    // written.
    const bool anyCollider = !colliderBones.empty();
    const int64_t colliderScriptID = anyCollider ? next++ : 0;
    for (int data : character.nodeToData)
    {
        Bone& bone = character.bones[static_cast<size_t>(data)];
        if (!bone.hasCollider)
            continue;
        bone.colliderID = next++;
        bone.boxColliderID = next++;
        bone.rigidbodyID = next++;
    }

    Json& objects = built.objects;
    // ReadAtlas has already proved that both keys exist. That matters because operator[] on a
    // constant JSON object must not be given a missing key.
    const std::string atlasName = source["atlas"]["name"].get<std::string>();
    built.atlasFileName = atlasName + ".png";
    if (!EncodeAtlas(character, built.atlasPNG))
    {
        error = "the atlas could not be encoded as a PNG image";
        return false;
    }
    const auto scriptAsset = [&](int64_t id, const char* name) {
        objects.push_back(Json{{"localID", id},
                               {"class", "ScriptAsset"},
                               {"fields",
                                {{"m_Name", name},
                                 {"m_ClassName", name},
                                 {"m_Namespace", kKitNamespace},
                                 {"m_AssemblyName", kKitAssembly}}}});
    };
    scriptAsset(componentScriptID, "BoneAnimation");
    scriptAsset(atlasScriptID, "TextureAtlas");
    if (anyCollider)
        scriptAsset(colliderScriptID, "AnimationBoneCollider");
    // The texture object refers to its image by file name only; the encoded bytes travel
    // separately in built.atlasPNG.
    objects.push_back(Json{{"localID", textureID},
                           {"image", {{"name", atlasName}, {"file", built.atlasFileName}, {"filterMode", 0}}}});
    // All materials share the one atlas texture and the one shader, and differ only in name and
    // id.
    for (size_t i = 0; i < materialNames.size(); ++i)
        objects.push_back(Json{{"localID", materialIDs[i]},
                               {"class", "Material"},
                               {"fields",
                                {{"m_Name", materialNames[i]},
                                 {"m_Shader", source["shader"]},
                                 {"m_SavedProperties",
                                  {{"m_TexEnvs",
                                    Json::array({{{"first", {{"name", "_MainTex"}}},
                                                  {"second",
                                                   {{"m_Texture", Ref(textureID)},
                                                    {"m_Scale", Vec2(1.0f, 1.0f)},
                                                    {"m_Offset", Vec2(0.0f, 0.0f)}}}}})}}}}}});

    // The atlas asset: its cells by name (the name is also the texture's identifier).
    Json uvs = Json::array(), guids = Json::array(), sizes = Json::array(), pivots = Json::array(),
         names = Json::array();
    // These lists run in parallel: entry i of each describes cell i, so a new cell property needs
    // one entry per cell here too.
    for (const Cell& cell : character.cells)
    {
        uvs.push_back(RectJson(cell.uv));
        guids.push_back(cell.name);
        names.push_back(cell.name);
        sizes.push_back(Vec2(static_cast<float>(character.cellWidth), static_cast<float>(character.cellHeight)));
        pivots.push_back(Vec2(0.0f, 0.0f));
    }
    objects.push_back(Json{{"localID", atlasID},
                           {"script", {{"assembly", kKitAssembly}, {"namespace", kKitNamespace}, {"class", "TextureAtlas"}}},
                           {"fields",
                            {{"m_Script", Ref(atlasScriptID)},
                             {"m_Name", atlasName},
                             {"material", Ref(materialIDs[0])},
                             {"uvs", uvs},
                             {"textureGUIDs", guids},
                             {"textureSizes", sizes},
                             {"defaultPivotOffsets", pivots},
                             {"textureNames", names},
                             {"dataVersion", 4}}}});

    // The character object and its components, then the script components the description adds.
    Json components = Json::array({{{"first", kTransformClassID}, {"second", Ref(transformID)}},
                                   {{"first", kSkinnedMeshRendererClassID}, {"second", Ref(rendererID)}},
                                   {{"first", kAnimationClassID}, {"second", Ref(animationID)}},
                                   {{"first", kScriptComponentClassID}, {"second", Ref(characterID)}}});
    for (const Json& script : source.value("scripts", Json::array()))
    {
        // The caller's script components are attached by id alone. Ids start at 1, since 0 stands
        // for the empty reference.
        if (!script.is_number_integer() || script.get<int64_t>() < 1)
        {
            error = "\"scripts\" must list the local ids of script components";
            return false;
        }
        components.push_back(Json{{"first", kScriptComponentClassID}, {"second", Ref(script.get<int64_t>())}});
    }
    // Only bones without a parent go here; the others are listed by their parent bone. Each link
    // is written on both ends, as a child here and as m_Father in the bone's transform, and the
    // two must agree.
    Json rootChildren = Json::array();
    for (int data : character.nodeToData)
        if (character.bones[static_cast<size_t>(data)].parentData < 0)
            rootChildren.push_back(Ref(character.bones[static_cast<size_t>(data)].transformID));
    // Objects of the caller that hang under the character object, after its bones.
    for (const Json& child : source.value("children", Json::array()))
    {
        // Only the presence of an integer path id is checked, and the reference is then copied
        // whole, so a file id given by the caller is kept.
        if (!child.is_object() || !child.value("m_PathID", Json()).is_number_integer())
        {
            error = "\"children\" must list references to transforms";
            return false;
        }
        rootChildren.push_back(child);
    }
    objects.push_back(Json{{"localID", objectID},
                           {"class", "GameObject"},
                           {"fields",
                            {{"m_Name", character.name},
                             {"m_IsActive", true},
                             {"m_Component", components}}}});
    Json rootFields = {{"m_GameObject", Ref(objectID)},
                       {"m_LocalPosition", Vec3(position[0], position[1], position[2])},
                       {"m_Children", rootChildren}};
    // Without a "parent" the field is left out entirely instead of being written as an empty
    // reference.
    if (source.contains("parent"))
        rootFields["m_Father"] = source["parent"];
    objects.push_back(Json{{"localID", transformID}, {"class", "Transform"}, {"fields", rootFields}});
    // Two entries per bone in node order: node n has its bone transform at index 2n and its sprite
    // transform at 2n + 1.
    Json rendererBones = Json::array();
    for (int data : character.nodeToData)
    {
        rendererBones.push_back(Ref(character.bones[static_cast<size_t>(data)].transformID));
        rendererBones.push_back(Ref(character.bones[static_cast<size_t>(data)].spriteTransformID));
    }
    Json materialRefs = Json::array();
    for (int64_t id : materialIDs)
        materialRefs.push_back(Ref(id));
    objects.push_back(Json{{"localID", rendererID},
                           {"class", "SkinnedMeshRenderer"},
                           {"fields",
                            {{"m_GameObject", Ref(objectID)},
                             {"m_Enabled", true},
                             {"m_Materials", materialRefs},
                             {"m_Quality", 1},
                             {"m_UpdateWhenOffscreen", true},
                             {"m_Bones", rendererBones}}}});
    Json clipRefs = Json::array();
    for (int64_t id : clipIDs)
        clipRefs.push_back(Ref(id));
    objects.push_back(Json{{"localID", animationID},
                           {"class", "Animation"},
                           {"fields",
                            {{"m_GameObject", Ref(objectID)},
                             {"m_Enabled", true},
                             {"m_Animation", clipIDs.empty() ? Ref(0) : Ref(clipIDs[0])},
                             {"m_Animations", clipRefs},
                             {"m_PlayAutomatically", source.value("playAutomatically", false)},
                             {"m_CullingType", 0}}}});

    // Bones: the bone object and its sprite object, in node order.
    for (int data : character.nodeToData)
    {
        const Bone& bone = character.bones[static_cast<size_t>(data)];
        // The sprite transform is always the first child, and the child bones follow in data
        // order.
        Json children = Json::array({Ref(bone.spriteTransformID)});
        for (int child : bone.children)
            children.push_back(Ref(character.bones[static_cast<size_t>(child)].transformID));
        // All transform ids were assigned before this loop, so a parent's id is valid whatever the
        // order of writing.
        const int64_t parent =
            bone.parentData < 0 ? transformID : character.bones[static_cast<size_t>(bone.parentData)].transformID;
        Json boneComponents = Json::array({{{"first", kTransformClassID}, {"second", Ref(bone.transformID)}}});
        if (bone.hasCollider)
        {
            boneComponents.push_back(Json{{"first", kBoxColliderClassID}, {"second", Ref(bone.boxColliderID)}});
            boneComponents.push_back(Json{{"first", kRigidbodyClassID}, {"second", Ref(bone.rigidbodyID)}});
            boneComponents.push_back(Json{{"first", kScriptComponentClassID}, {"second", Ref(bone.colliderID)}});
            // The box starts disabled and with no size; the values for its switched-on state are
            // in the trigger records written by ReadTriggerCollider.
            objects.push_back(Json{{"localID", bone.boxColliderID},
                                   {"class", "BoxCollider"},
                                   {"fields",
                                    {{"m_GameObject", Ref(bone.objectID)},
                                     {"m_Enabled", false},
                                     {"m_IsTrigger", true},
                                     {"m_Size", Vec3(0.0f, 0.0f, 0.0f)},
                                     {"m_Center", Vec3(0.0f, 0.0f, 0.0f)}}}});
            objects.push_back(Json{{"localID", bone.rigidbodyID},
                                   {"class", "Rigidbody"},
                                   {"fields",
                                    {{"m_GameObject", Ref(bone.objectID)},
                                     {"m_Mass", 1.0f},
                                     {"m_UseGravity", false},
                                     {"m_IsKinematic", true}}}});
            objects.push_back(Json{{"localID", bone.colliderID},
                                   {"script",
                                    {{"assembly", kKitAssembly}, {"namespace", kKitNamespace}, {"class", "AnimationBoneCollider"}}},
                                   {"fields",
                                    {{"m_GameObject", Ref(bone.objectID)},
                                     {"m_Enabled", true},
                                     {"m_Script", Ref(colliderScriptID)}}}});
        }
        // The object is written as active even for a bone with "active": false. That setting is
        // carried in the bone's record in the component.
        objects.push_back(Json{{"localID", bone.objectID},
                               {"class", "GameObject"},
                               {"fields", {{"m_Name", bone.name}, {"m_IsActive", true}, {"m_Component", boneComponents}}}});
        objects.push_back(Json{{"localID", bone.transformID},
                               {"class", "Transform"},
                               {"fields",
                                {{"m_GameObject", Ref(bone.objectID)},
                                 {"m_Father", Ref(parent)},
                                 {"m_LocalPosition", Vec3(bone.position[0], bone.position[1], 0.0f)},
                                 {"m_Children", children}}}});
        // The sprite object hangs directly under its bone and gets no position of its own. The
        // pivot offset is already part of the quad's corners, so a position here would apply it
        // twice.
        objects.push_back(Json{{"localID", bone.spriteObjectID},
                               {"class", "GameObject"},
                               {"fields",
                                {{"m_Name", bone.name + "_Sprite"},
                                 {"m_IsActive", true},
                                 {"m_Component",
                                  Json::array({{{"first", kTransformClassID}, {"second", Ref(bone.spriteTransformID)}}})}}}});
        objects.push_back(Json{{"localID", bone.spriteTransformID},
                               {"class", "Transform"},
                               {"fields", {{"m_GameObject", Ref(bone.spriteObjectID)}, {"m_Father", Ref(bone.transformID)}}}});
    }

    // Sorting by clip, then frame, then node lets the grouping below compare with the previous
    // entry only. The stable sort keeps two triggers on the same bone and frame in the order they
    // were described.
    std::stable_sort(triggers.begin(), triggers.end(), [](const Trigger& a, const Trigger& b) {
        return a.clip != b.clip ? a.clip < b.clip : a.frame != b.frame ? a.frame < b.frame : a.node < b.node;
    });
    // Bones of one clip and frame share a trigger frame; its engine event carries its index.
    Json triggerFrames = Json::array();
    std::vector<Json> events(clipSources.size(), Json::array());
    for (size_t i = 0; i < triggers.size(); ++i)
    {
        const Trigger& trigger = triggers[i];
        // A new trigger frame starts when the clip or the frame changes. Triggers at frames 5, 5
        // and 9 of clip 0 give two trigger frames, the first with two bones, and two events with
        // intParameter 0 and 1. The event has to be built before the push below, while the size of
        // the list still equals the index of the new frame.
        if (i == 0 || triggers[i - 1].clip != trigger.clip || triggers[i - 1].frame != trigger.frame)
        {
            events[static_cast<size_t>(trigger.clip)].push_back(Json{{"time", static_cast<float>(trigger.frame)},
                                                                     {"functionName", "AnimationEvent_Triggered"},
                                                                     {"data", ""},
                                                                     {"objectReferenceParameter", Ref(0)},
                                                                     {"floatParameter", 0.0f},
                                                                     {"intParameter", triggerFrames.size()},
                                                                     {"messageOptions", 0}});
            triggerFrames.push_back(
                Json{{"clipIndex", trigger.clip}, {"frame", trigger.frame}, {"triggerFrameBones", Json::array()}});
        }
        triggerFrames.back()["triggerFrameBones"].push_back(trigger.bone);
    }
    // Events could not be written with the clips themselves, because their indices count over the
    // sorted triggers of all clips. A clip without triggers gets an empty list.
    for (size_t c = 0; c < clipSources.size(); ++c)
    {
        engineClips[c]["m_Events"] = events[c];
        objects.push_back(Json{{"localID", clipIDs[c]}, {"class", "AnimationClip"}, {"fields", engineClips[c]}});
    }

    // The component: the arrays of the mesh layout and the per-bone records.
    const size_t count = character.bones.size();
    Json vertices = Json::array(), meshUVs = Json::array(), colors = Json::array(), boneSource = Json::array(),
         boneTransforms = Json::array(), current = Json::array();
    Json lastBoneColor = Json::array(), lastFinalColor = Json::array(), colorAnimations = Json::array();
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Walks the nodes, so node n owns vertices 4n to 4n + 3. All lists filled in this loop rely on
    // that order.
    for (size_t n = 0; n < count; ++n)
    {
        const Bone& bone = character.bones[static_cast<size_t>(character.nodeToData[n])];
        Json corners[4], cornerUVs[4];
        QuadCorners(bone, corners);
        // A bone without a cell has no UVs to take and gets zeros. It still adds four vertices, or
        // the indices of all later bones would slip.
        if (bone.cell >= 0)
            CellUVs(character.cells[static_cast<size_t>(bone.cell)], cornerUVs);
        for (int k = 0; k < 4; ++k)
        {
            vertices.push_back(corners[k]);
            meshUVs.push_back(bone.cell >= 0 ? cornerUVs[k] : Vec2(0.0f, 0.0f));
            colors.push_back(ColorJson(white));
        }
        const int i = static_cast<int>(n);
        // The corners are upper-left, bottom-left, bottom-right and upper-right, so the six
        // indices form the triangles upper-left, upper-right, bottom-left and upper-right,
        // bottom-right, bottom-left, both clockwise. Node 2 gets 8, 11, 9 and 11, 10, 9. An
        // invisible bone takes material index -1, and a bone without a collider an empty
        // reference.
        boneSource.push_back(Json{{"boneNodeIndex", i},
                                  {"boneDataIndex", character.nodeToData[n]},
                                  {"boneName", bone.name},
                                  {"boneQuad",
                                   {{"boneNodeIndex", i},
                                    {"vertexIndices", Json::array({4 * i, 4 * i + 3, 4 * i + 1, 4 * i + 3, 4 * i + 2,
                                                                   4 * i + 1})}}},
                                  {"gameObject", Ref(bone.objectID)},
                                  {"boneTransform", Ref(bone.transformID)},
                                  {"spriteTransform", Ref(bone.spriteTransformID)},
                                  {"boneAnimation", Ref(characterID)},
                                  {"boneCollider", Ref(bone.colliderID)},
                                  {"boneColor", {{"blendingWeight", 0.0f}, {"color", ColorJson(white)}}},
                                  {"active", bone.active},
                                  {"visible", bone.cell >= 0},
                                  {"materialIndex", bone.cell >= 0 ? bone.material : -1},
                                  {"depth", bone.depth}});
        boneTransforms.push_back(Ref(bone.transformID));
        current.push_back(Json{{"boneNodeIndex", i}, {"animationName", ""}, {"animationLayer", -1}});
    }
    // One starting record per bone, all alike: white with blend weight 0, so no bone colour is
    // mixed in at first.
    for (size_t d = 0; d < count; ++d)
    {
        lastBoneColor.push_back(Json{{"blendingWeight", 0.0f}, {"color", ColorJson(white)}});
        lastFinalColor.push_back(ColorJson(white));
        colorAnimations.push_back(Json{{"boneColor", ColorJson(white)}, {"blendWeight", 0.0f}});
    }
    // Written last, as it gathers results from all steps above: vertices and bone records in node
    // order, trigger frames in sorted order and clips in the order described. The mesh reference
    // and the material list are left empty, while the materials themselves are given under
    // mMaterialSource. ReadClip has checked that the first clip has a name, so it can be used here
    // as the default animation.
    objects.push_back(Json{{"localID", characterID},
                           {"script", {{"assembly", kKitAssembly}, {"namespace", kKitNamespace}, {"class", "BoneAnimation"}}},
                           {"fields",
                            {{"m_GameObject", Ref(objectID)},
                             {"m_Enabled", true},
                             {"m_Script", Ref(componentScriptID)},
                             {"mRenderer", Ref(rendererID)},
                             {"mAnimation", Ref(animationID)},
                             {"mMesh", Ref(0)},
                             {"mVertices", vertices},
                             {"mUVs", meshUVs},
                             {"mColors", colors},
                             {"animationDataGUID", ""},
                             {"mMaterialSource", materialRefs},
                             {"mBoneSource", boneSource},
                             {"mBoneTransforms", boneTransforms},
                             {"mMaterials", Json::array()},
                             {"buildID", ""},
                             {"mFinalImportScale", 1.0f},
                             {"mDefaultAnimationName", clipSources.empty() ? Json("") : clipSources[0]["name"]},
                             {"mLastBoneColor", lastBoneColor},
                             {"mLastFinalColor", lastFinalColor},
                             {"mBoneColorAnimations", colorAnimations},
                             {"mCurrentTriggerFrameBones", current},
                             {"triggerFrames", triggerFrames},
                             {"textureAtlases", Json::array({Ref(atlasID)})},
                             {"mAnimationClips", runtimeClips},
                             {"mMeshColor", ColorJson(meshColor)},
                             {"updateColors", true},
                             {"updatePrefabs", false},
                             {"clearColors", false}}}});
    return true;
}
}
