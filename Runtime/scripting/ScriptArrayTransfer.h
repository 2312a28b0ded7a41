// Sequence fields of script classes (one-dimensional arrays and the core library's List`1):
// the accessor that finds, creates and stores a sequence, the array commands of the four
// transfer kinds, and the element handlers per element kind. A sequence always travels
// through a temporary engine vector of the element's engine type.
// Uses ScriptFieldCommands, ScriptingGlue and the transfer visitors.
#pragma once

#include <cstdint>

#include "Runtime/scripting/ScriptFieldCommands.h"

// The sequence being transferred: (array, count). Count -1 means there is no array. For a
// list the count is its _size, which may be less than the array's length.
struct ScriptArrayRef
{
    ScriptArray* array = nullptr;
    int32_t count = -1;
};

// Where a sequence lives. For an array field it is the field of the holder; for a list the
// holder becomes the list object and the array field its _items.
class ScriptArrayAccessor
{
public:
    ScriptArrayAccessor(const ScriptFieldHolder& holder, ScriptField* field);

    ScriptArrayRef Get() const;
    // Writes the array (and for a list _size, then the list object into its field).
    void Set(const ScriptArrayRef& value) const;
    ScriptClass* GetElementClass() const { return m_ElementClass; }
    bool IsArray() const { return m_IsArray; }

    // The element class of a sequence field's type (array or List`1).
    static ScriptClass* GetElementClassOfField(ScriptField* field);

private:
    ScriptField* m_ArrayField = nullptr;
    ScriptFieldHolder m_Holder;
    bool m_IsArray = true;
    ScriptClass* m_ElementClass = nullptr;
    ScriptField* m_ListField = nullptr;
    ScriptFieldHolder m_ListOwner;
};

struct ScriptArrayCommandData;
// Transfers one sequence; the context's array slot points at the pair being transferred.
using ScriptArrayElementHandler = void (*)(const ScriptArrayCommandData& data, ScriptTransferContext& context);

// The data of an array command: the field (with the element as value class and code), the
// element handler and, for sequences of serializable classes, the number of element
// commands that follow the array command.
struct ScriptArrayCommandData
{
    ScriptFieldData field;
    ScriptArrayElementHandler elementHandler;
    uint32_t elementCommandCount;
    // Sequences of serializable classes: whether an element takes at least one byte (false when
    // the element class serializes no field, only callbacks or empty nested classes).
    bool elementsTakeBytes;
};

// A sequence whose elements take no bytes is bounded by memory, not by the data: past this many
// elements a count is taken as damage.
constexpr int32_t kMaxScriptElementsWithoutData = 1 << 20;

// The element kinds of sequences: one handler per kind and transfer kind.
enum class ScriptArrayElementKind : uint8_t
{
    None,
    UInt8,
    SInt8,
    SInt16,
    UInt16,
    Int32,
    UInt32,
    SInt64,
    UInt64,
    Float,
    Double,
    Vector2,
    Vector3,
    Vector4,
    Rect,
    Quaternion,
    Matrix4x4,
    Bounds,
    Color,
    Color32,
    LayerMask,
    String,
    ObjectReference,
    AnimationCurve,
    Gradient,
    RectOffset,
    GUIStyle,
};

// The kind of an element of type code `typeCode` and class `elementClass` (enums by their
// underlying type); None for elements without a built-in handler.
ScriptArrayElementKind ClassifyScriptArrayElement(int32_t typeCode, ScriptClass* elementClass);

// The element handler of a kind for the visitor T; null for None.
template <class T>
ScriptArrayElementHandler GetScriptArrayElementHandler(ScriptArrayElementKind kind);

// The handler of sequences of serializable classes and structs for the visitor T.
template <class T>
ScriptArrayElementHandler GetScriptClassSequenceHandler();

// The run function of array commands for the visitor T: finds the sequence, calls the
// command's element handler and stores the sequence back where the kind does.
template <class T>
ScriptFieldRunFunction GetScriptArrayRunFunction();
