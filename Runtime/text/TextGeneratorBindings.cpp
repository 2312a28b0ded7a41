/*
 * Joins script calls to a TextGenerator whose address sits in the script object's m_Ptr field.
 * Init builds the generator and stores that address, Dispose_cpp destroys it and clears the field,
 * and the calls in between reach it through Self. Populate gathers its arguments into one request
 * and lays the text out; the readers then copy the resulting records into a script list or a new
 * script array. Each reader takes its count from the generator first, and that count bounds the
 * copy. The tables at the end pair the functions with the script type.
 */
#include "Runtime/text/TextGeneratorBindings.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/TextGeneratorCalls.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/text/Font.h"
#include "Runtime/text/TextGenerator.h"

namespace text_generator_bindings
{
int32_t GeneratorPointerOffset()
{
    // The lookup by name runs on the first call only; the local static then serves every generator
    // object.
    static const int32_t offset = ScriptingEngineFieldOffset("TextGenerator", "m_Ptr");
    return offset;
}

TextGenerator& Self(ScriptingObjectPtr self)
{
    // The pointer is dereferenced with no test here, so a missing generator has to be stopped
    // inside ScriptingRawPointerOrThrow.
    return *static_cast<TextGenerator*>(ScriptingRawPointerOrThrow(self, GeneratorPointerOffset()));
}

void TextGenerator_Init(ScriptingObjectPtr self)
{
    // Raw labelled memory and placement new go together with the explicit destructor and
    // FreeWithLabel in Dispose_cpp. Both ends must keep the same label, and a plain delete would
    // not match this allocation.
    void* memory = AllocateWithLabel(sizeof(TextGenerator), alignof(TextGenerator), kMemFont, 0, __FILE__, __LINE__);
    TextGenerator* generator = ::new (memory) TextGenerator();
    // Freed by Dispose or the script object's finalizer, out of the leak checker's sight.
    ScriptRuntime::MarkOwnedByCollectedObject(generator);
    ScriptingFieldAt<TextGenerator*>(self, GeneratorPointerOffset()) = generator;
}

// A second disposal (the finalizer after Dispose) finds no generator and does nothing.
void TextGenerator_Dispose_cpp(ScriptingObjectPtr self)
{
    if (self == nullptr)
        return;
    // A reference to the field rather than a copy of it: the null written at the end lands in the
    // script object, and that is what a second disposal tests.
    TextGenerator*& field = ScriptingFieldAt<TextGenerator*>(self, GeneratorPointerOffset());
    if (field == nullptr)
        return;
    // The destructor comes first because it releases the vectors the generator owns; once the
    // memory is freed they could no longer be reached.
    field->~TextGenerator();
    FreeWithLabel(field, kMemFont);
    field = nullptr;
}

// The result tells the script whether this populate produced a layout. The readers can be called
// either way, since the counts fall to 0 when it did not.
bool TextGenerator_INTERNAL_CALL_Populate_Internal_cpp(ScriptingObjectPtr self, ScriptString* text,
                                                       ScriptingObjectPtr font, const ScriptRecords::Color& color,
                                                       int32_t fontSize, float scaleFactor, float lineSpacing,
                                                       int32_t style, bool richText, bool resizeTextForBestFit,
                                                       int32_t resizeTextMinSize, int32_t resizeTextMaxSize,
                                                       int32_t verticalOverflow, int32_t horizontalOverflow,
                                                       bool updateBounds, int32_t anchor, float extentsX,
                                                       float extentsY, float pivotX, float pivotY,
                                                       bool generateOutOfBounds)
{
    TextGenerator& generator = Self(self);
    TextGenerationRequest request;
    // A null font is passed on as it is: the generator, not this call, decides that nothing is
    // populated.
    request.font = ScriptingObjectToObject<Font>(font);
    request.color = ToColorRGBA32(ColorRGBAf{color.r, color.g, color.b, color.a});
    request.fontSize = fontSize;
    request.fontStyle = style;
    request.richText = richText;
    request.resizeTextForBestFit = resizeTextForBestFit;
    request.scaleFactor = scaleFactor;
    request.lineSpacing = lineSpacing;
    request.resizeTextMinSize = resizeTextMinSize;
    request.resizeTextMaxSize = resizeTextMaxSize;
    request.verticalOverflow = verticalOverflow;
    request.horizontalOverflow = horizontalOverflow;
    request.updateBounds = updateBounds;
    request.textAnchor = anchor;
    request.extents = Vector2f{extentsX, extentsY};
    request.pivot = Vector2f{pivotX, pivotY};
    request.generateOutOfBounds = generateOutOfBounds;
    // The UTF-8 string is a temporary that lives until the end of this statement, so the generator
    // may use the pointer during Populate but must not keep it.
    generator.Populate(ScriptingStringToUTF8(text).c_str(), request);
    return generator.IsPopulated();
}

ScriptRecords::Rect TextGenerator_get_rectExtents(ScriptingObjectPtr self)
{
    const Vector2f extents = Self(self).GetExtents();
    // The origin is fixed at zero, so extents of 160 by 30 read as (0, 0, 160, 30). Unlike the
    // counts, the extents are not masked when a populate fails.
    return ScriptRecords::Rect{0.0f, 0.0f, extents.x, extents.y};
}

int32_t TextGenerator_get_vertexCount(ScriptingObjectPtr self)
{
    // The vertex count is a number of its own in the generator, not the size of the vertex vector,
    // so the readers must bound their copies with this count.
    return Self(self).GetVertexCount();
}

int32_t TextGenerator_get_characterCount(ScriptingObjectPtr self)
{
    return Self(self).GetCharacterCount();
}

int32_t TextGenerator_get_lineCount(ScriptingObjectPtr self)
{
    return Self(self).GetLineCount();
}

int32_t TextGenerator_get_fontSizeUsedForBestFit(ScriptingObjectPtr self)
{
    // Not masked by the populated state, unlike the three counts.
    return Self(self).GetFontSizeUsedForBestFit();
}

// The first `count` records, as the populate left them. The counts are those of the last
// generation: one that failed (no font) hands back no records rather than the stale records of an
// earlier text, in the lists as in the arrays.
template <class Record>
const Record* FirstRecords(const std::vector<Record>& records, int32_t count)
{
    // The null is never read: both copy helpers skip the memcpy when the count is 0.
    return count > 0 ? records.data() : nullptr;
}

// The missing list is the caller's first fault: it is raised before the generator's own record is
// looked for, so a disposed generator given no list says so too.
void RaiseIfNoResultsList(ScriptingObjectPtr list)
{
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
}

// Copies the records into a script List`1 of their value type, growing its item array when it
// is too short.
template <class Record>
void FillList(ScriptingObjectPtr list, ScriptingClassPtr elementClass, const Record* records, int32_t count)
{
    // The fields are found by name on the list's own class. If one is missing the list is left
    // untouched.
    ScriptingClassPtr listClass = ScriptingObjectGetClass(list);
    ScriptingFieldPtr itemsField = ScriptingClassGetField(listClass, "_items");
    ScriptingFieldPtr sizeField = ScriptingClassGetField(listClass, "_size");
    ScriptingFieldPtr versionField = ScriptingClassGetField(listClass, "_version");
    if (itemsField == nullptr || sizeField == nullptr || versionField == nullptr)
        return;
    auto& items = ScriptingFieldAt<ScriptArray*>(list, ScriptingFieldGetOffset(itemsField));
    // A long enough array is kept, which spares an allocation on repeated reads. Five records put
    // in an array of eight set the size to 5 and leave the last three slots as they were.
    if (items == nullptr || items->GetLength() < count)
    {
        ScriptArray* grown = ScriptingArrayNew(elementClass, sizeof(Record), count);
        // A failed allocation leaves the list with its former array, size and version, still
        // consistent with each other.
        if (grown == nullptr)
            return;
        items = grown;
    }
    // A raw byte copy: Record must match the script value type's layout exactly, and its size is
    // also the array's element stride.
    if (count > 0)
        std::memcpy(ScriptingArrayElementAddress(items, 0, sizeof(Record)), records, sizeof(Record) * count);
    // The size is set only after the array is in place and filled, so it does not exceed the
    // array's length.
    ScriptingFieldAt<int32_t>(list, ScriptingFieldGetOffset(sizeField)) = count;
    // List enumerators compare this version, so a loop already running over the list notices that
    // its contents changed.
    ++ScriptingFieldAt<int32_t>(list, ScriptingFieldGetOffset(versionField));
}

// A count of 0 still gives an array, of length 0; null comes back only when the allocation yields
// null.
template <class Record>
ScriptArray* NewArray(ScriptingClassPtr elementClass, const Record* records, int32_t count)
{
    ScriptArray* array = ScriptingArrayNew(elementClass, sizeof(Record), count);
    if (array != nullptr && count > 0)
        std::memcpy(ScriptingArrayElementAddress(array, 0, sizeof(Record)), records, sizeof(Record) * count);
    return array;
}

const CommonScriptingClasses& Common()
{
    return GetScriptingManager().GetCommonClasses();
}

void TextGenerator_GetVerticesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    // Has to stay ahead of Self, which may raise an error of its own; the other two list readers
    // keep the same order.
    RaiseIfNoResultsList(list);
    const TextGenerator& generator = Self(self);
    const int32_t count = generator.GetVertexCount();
    FillList(list, Common().uiVertex, FirstRecords(generator.GetVertices(), count), count);
}

void TextGenerator_GetCharactersInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    RaiseIfNoResultsList(list);
    const TextGenerator& generator = Self(self);
    const int32_t count = generator.GetCharacterCount();
    FillList(list, Common().uiCharInfo, FirstRecords(generator.GetCharacters(), count), count);
}

void TextGenerator_GetLinesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    RaiseIfNoResultsList(list);
    const TextGenerator& generator = Self(self);
    const int32_t count = generator.GetLineCount();
    FillList(list, Common().uiLineInfo, FirstRecords(generator.GetLines(), count), count);
}

ScriptArray* TextGenerator_GetVerticesArray(ScriptingObjectPtr self)
{
    const TextGenerator& generator = Self(self);
    const int32_t count = generator.GetVertexCount();
    // The element class and the record type must name the same value type, as nothing checks one
    // against the other.
    return NewArray(Common().uiVertex, FirstRecords(generator.GetVertices(), count), count);
}

ScriptArray* TextGenerator_GetCharactersArray(ScriptingObjectPtr self)
{
    const TextGenerator& generator = Self(self);
    const int32_t count = generator.GetCharacterCount();
    return NewArray(Common().uiCharInfo, FirstRecords(generator.GetCharacters(), count), count);
}

ScriptArray* TextGenerator_GetLinesArray(ScriptingObjectPtr self)
{
    const TextGenerator& generator = Self(self);
    const int32_t count = generator.GetLineCount();
    return NewArray(Common().uiLineInfo, FirstRecords(generator.GetLines(), count), count);
}

// A new internal call needs its entry here besides its function.
const InternalCallEntry kTextGeneratorCalls[] = {
    INTERNAL_CALL_ENTRY(TextGenerator, Init),
    INTERNAL_CALL_ENTRY(TextGenerator, Dispose_cpp),
    INTERNAL_CALL_ENTRY(TextGenerator, INTERNAL_CALL_Populate_Internal_cpp),
    INTERNAL_CALL_ENTRY(TextGenerator, get_rectExtents),
    INTERNAL_CALL_ENTRY(TextGenerator, get_vertexCount),
    INTERNAL_CALL_ENTRY(TextGenerator, get_characterCount),
    INTERNAL_CALL_ENTRY(TextGenerator, get_lineCount),
    INTERNAL_CALL_ENTRY(TextGenerator, get_fontSizeUsedForBestFit),
    INTERNAL_CALL_ENTRY(TextGenerator, GetVerticesInternal),
    INTERNAL_CALL_ENTRY(TextGenerator, GetCharactersInternal),
    INTERNAL_CALL_ENTRY(TextGenerator, GetLinesInternal),
    INTERNAL_CALL_ENTRY(TextGenerator, GetVerticesArray),
    INTERNAL_CALL_ENTRY(TextGenerator, GetCharactersArray),
    INTERNAL_CALL_ENTRY(TextGenerator, GetLinesArray),
};

const InternalCallGroup kTextGeneratorGroups[] = {
    {"RevazErevav.TextGenerator", kTextGeneratorCalls},
};
}

std::span<const InternalCallGroup> GetTextGeneratorBindingGroups()
{
    // The span points at a constant array of static storage, so it stays valid after the return
    // and nothing is copied.
    return text_generator_bindings::kTextGeneratorGroups;
}
