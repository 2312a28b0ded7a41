// Layouts the engine and the script side both read: the reference data every
// RevazErevav.Object carries right after the object header, and the value records that
// cross between the two sides field for field, under the script side's field names (math
// values, colours, layer masks). Plain records only: the script classes of these names live on the script side, which checks
// its layouts against these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptObject.h"

namespace ScriptRecords
{
// The link of a script object to its engine object: the instance id (0 while bound to
// nothing), and the engine object's address, cleared when the engine object goes.
struct ReferenceData
{
    int32_t instanceID;
    void* cachedPtr;
};

// Every RevazErevav.Object holds its reference data as its first field.
inline ReferenceData* ReferenceDataOf(ScriptObject* object)
{
    return reinterpret_cast<ReferenceData*>(reinterpret_cast<char*>(object) + kScriptObjectHeaderSize);
}

struct Vector2
{
    float x, y;
};

struct Vector3
{
    float x, y, z;
};

struct Vector4
{
    float x, y, z, w;
};

struct Quaternion
{
    float x, y, z, w;
};

struct Rect
{
    float m_XMin, m_YMin, m_Width, m_Height;
};

// Column by column, as the engine's matrices.
struct Matrix4x4
{
    float m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33;
};

struct Bounds
{
    Vector3 m_Center;
    Vector3 m_Extents;
};

struct Ray
{
    Vector3 m_Origin;
    Vector3 m_Direction;
};

struct Color
{
    float r, g, b, a;
};

struct Color32
{
    uint8_t r, g, b, a;
};

struct LayerMask
{
    int32_t m_Mask;
};

// One finger of the frame: id (its slot), position and movement in screen pixels, the raw
// position in view points, the time since its last change, tap count and TouchPhase.
struct Touch
{
    int32_t m_FingerId;
    Vector2 m_Position;
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta;
    int32_t m_TapCount;
    int32_t m_Phase;
};

// One key of a float curve: time, value, then the slopes arriving at and leaving the key (the
// engine's float keyframe has the same four floats in the same order).
struct Keyframe
{
    float m_Time;
    float m_Value;
    float m_InTangent;
    float m_OutTangent;
};

// A location fix: seconds since 1970, degrees, metres.
struct LocationInfo
{
    double m_Timestamp;
    float m_Latitude;
    float m_Longitude;
    float m_Altitude;
    float m_HorizontalAccuracy;
    float m_VerticalAccuracy;
};

// A display's colour or depth buffer: the surface's buffer handle (no render texture here).
struct RenderBuffer
{
    int32_t m_RenderTextureInstanceID;
    void* m_BufferPtr;
};

// The on-screen keyboard's request: its TouchScreenKeyboardType and four flags, each 0 or 1.
struct TouchScreenKeyboardArguments
{
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

// One vertex of a UI element as canvas renderers take it: packed, 60 bytes.
struct UIVertex
{
    Vector3 position;
    Vector3 normal;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
    Vector4 tangent;
};
static_assert(sizeof(UIVertex) == 60, "UIVertex is packed");

// The skinning weights of one vertex: four weights, then the four bones they weigh.
struct BoneWeight
{
    float m_Weight0, m_Weight1, m_Weight2, m_Weight3;
    int32_t m_BoneIndex0, m_BoneIndex1, m_BoneIndex2, m_BoneIndex3;
};

// One source of a mesh combination: the mesh's instance id (0 for none), its sub-mesh and the
// matrix that places it.
struct CombineInstance
{
    int32_t m_MeshInstanceID;
    int32_t m_SubMeshIndex;
    Matrix4x4 m_Transform;
};

// What Graphics.DrawTexture draws: the screen rectangle, the texture and the part of it (texture
// coordinates 0..1), the four borders kept at their pixel size, the vertex colour and the
// material (null: the GUI texture material).
struct InternalDrawTextureArguments
{
    Rect screenRect;
    ScriptObject* texture;
    Rect sourceRect;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t topBorder;
    int32_t bottomBorder;
    Color32 color;
    ScriptObject* mat;
};

// A physics query's hit: world point and normal, the kit's face index, the distance along the
// query, the barycentric coordinates (u, v) in the hit triangle and the hit collider's script
// object (null when nothing was hit).
struct RaycastHit
{
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_FaceID;
    float m_Distance;
    Vector2 m_UV;
    ScriptObject* m_Collider;
};
static_assert(offsetof(RaycastHit, m_FaceID) == 24 && offsetof(RaycastHit, m_UV) == 32 &&
                  offsetof(RaycastHit, m_Collider) == 40 && sizeof(RaycastHit) == 48,
              "the hit record's layout is shared with the engine's own hit");

// One live particle of RevazErevav.ParticleSystem, as its nested Particle record (not the legacy
// particles' record of that name) crosses in arrays: 84 bytes, field for field with the engine's
// particle store.
struct ParticleSystemParticle
{
    Vector3 m_Position;
    Vector3 m_Velocity;
    Vector3 m_AnimatedVelocity;
    Vector3 m_AxisOfRotation;
    float m_Rotation;
    float m_AngularVelocity;
    float m_Size;
    Color32 m_Color;
    uint32_t m_RandomSeed;
    float m_Lifetime;
    float m_StartLifetime;
    float m_EmitAccumulator0;
    float m_EmitAccumulator1;
};
static_assert(offsetof(ParticleSystemParticle, m_Rotation) == 48 && offsetof(ParticleSystemParticle, m_Color) == 60 &&
                  sizeof(ParticleSystemParticle) == 84,
              "the particle record's layout is the script side's");

// A 2D query's hit: where the physics library's ray met the fixture, the hit point and normal, the
// distance from the start, the fraction of the ray, and the hit collider (null for no hit).
struct RaycastHit2D
{
    Vector2 m_Centroid;
    Vector2 m_Point;
    Vector2 m_Normal;
    float m_Distance;
    float m_Fraction;
    ScriptObject* m_Collider;
};
static_assert(offsetof(RaycastHit2D, m_Distance) == 24 && offsetof(RaycastHit2D, m_Collider) == 32 &&
                  sizeof(RaycastHit2D) == 40,
              "the 2D hit record's layout is shared with the engine's own hit");

// One point of a 2D contact as the receiver sees it: the point, the normal towards its own
// collider, the other collider and its own.
struct ContactPoint2D
{
    Vector2 m_Point;
    Vector2 m_Normal;
    ScriptObject* m_Collider;
    ScriptObject* m_OtherCollider;
};
static_assert(offsetof(ContactPoint2D, m_Collider) == 16 && sizeof(ContactPoint2D) == 32,
              "four fields of 8 bytes");

// The animator's records. A state as the animator reports it: name, path and tag hashes (the
// name hash of Animator.StringToHash), the normalized time, the length in seconds, and whether
// the state loops (0 or 1).
struct AnimatorStateInfo
{
    int32_t m_Name;
    int32_t m_Path;
    float m_NormalizedTime;
    float m_Length;
    int32_t m_Tag;
    int32_t m_Loop;
};
static_assert(sizeof(AnimatorStateInfo) == 24, "six 32-bit fields");

// A transition: the hashes of its name and of its user-given name, and its progress.
struct AnimatorTransitionInfo
{
    int32_t m_Name;
    int32_t m_UserName;
    float m_NormalizedTime;
};

// A clip taking part in a state: its instance id (0 for none) and its blend weight.
struct AnimationInfo
{
    int32_t m_ClipInstanceID;
    float m_Weight;
};

// The limits of one humanoid bone (min, max and centre rotation, axis length).
struct HumanLimit
{
    Vector3 m_Min;
    Vector3 m_Max;
    Vector3 m_Center;
    float m_AxisLength;
    int32_t m_UseDefaultValues;
};

// A bone of the model and the humanoid bone it stands for.
struct HumanBone
{
    ScriptString* m_BoneName;
    ScriptString* m_HumanName;
    HumanLimit limit;
};

// A glyph of a font's texture as Font.GetCharacterInfo reports it: the character, its
// rectangle in the texture (0..1), its quad from the pen position, its advance, the size and
// style it was asked at, and whether it is stored rotated.
struct CharacterInfo
{
    int32_t index;
    Rect uv;
    Rect vert;
    float width;
    int32_t size;
    int32_t style;
    bool flipped;
};
static_assert(offsetof(CharacterInfo, width) == 36 && offsetof(CharacterInfo, flipped) == 48 &&
                  sizeof(CharacterInfo) == 52,
              "the glyph record's fields in order, the flag padded to four bytes");

// A tree on a terrain: position (x and z across the terrain, y the ground height over the
// terrain's, each 0..1), width and height scales, its colour and lightmap colour, its prototype and
// the run-time distance to the camera that culled it last. The engine's tree record has this
// layout.
struct TreeInstance
{
    Vector3 m_Position;
    float m_WidthScale;
    float m_HeightScale;
    Color32 m_Color;
    Color32 m_LightmapColor;
    int32_t m_Index;
    float m_TemporaryDistance;
};
static_assert(offsetof(TreeInstance, m_Color) == 20 && offsetof(TreeInstance, m_Index) == 28 &&
                  sizeof(TreeInstance) == 36,
              "the tree record's fields in order");

// A laid-out character: the cursor before it and its advance.
struct UICharInfo
{
    Vector2 cursorPos;
    float charWidth;
};
static_assert(sizeof(UICharInfo) == 12, "cursor, then advance");

// A laid-out line: its first character and its height in whole pixels.
struct UILineInfo
{
    int32_t startCharIdx;
    int32_t height;
};
static_assert(sizeof(UILineInfo) == 8, "first character, then height");

// The arguments of GUIStyle.Internal_Draw: the engine style, the rectangle and the four flags
// as 32-bit booleans.
struct Internal_DrawArguments
{
    void* target;
    Rect position;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};

// The game service bridge's records (RevazErevav.SocialPlatforms.GameCenter), filled by the
// engine for the platform's callbacks: flags are 32-bit integers, dates whole seconds since 1970,
// images the script objects of textures.
struct GcUserProfileData
{
    ScriptString* userName;
    ScriptString* userID;
    int32_t isFriend;
    ScriptObject* image;
};

struct GcAchievementDescriptionData
{
    ScriptString* m_Identifier;
    ScriptString* m_Title;
    ScriptObject* m_Image;
    ScriptString* m_AchievedDescription;
    ScriptString* m_UnachievedDescription;
    int32_t m_Hidden;
    int32_t m_Points;
};

struct GcAchievementData
{
    ScriptString* m_Identifier;
    double m_PercentCompleted;
    int32_t m_Completed;
    int32_t m_Hidden;
    int32_t m_LastReportedDate;
};

// The 64-bit score as its low and high 32 bits.
struct GcScoreData
{
    ScriptString* m_Category;
    int32_t m_ValueLow;
    int32_t m_ValueHigh;
    int32_t m_Date;
    ScriptString* m_FormattedValue;
    ScriptString* m_PlayerID;
    int32_t m_Rank;
};

static_assert(offsetof(ReferenceData, instanceID) == 0 && offsetof(ReferenceData, cachedPtr) == 8,
              "instance id, then the cached pointer");
}
