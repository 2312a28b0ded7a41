// Writing live actions back into a state's action data: each parameter field, in field order,
// as one parameter (arrays and custom classes followed by their elements and members).
#include <cstring>

#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/BitConverter.h"
#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmUtility.h"

namespace StateWorks::StateKit
{
namespace
{
// Copies the bytes out instead of dereferencing a cast pointer, so the slot needs no particular
// alignment. Exactly sizeof value bytes are read, so Value must be trivially copyable and no
// larger than the field stored there.
template <class Value>
Value ReadSlot(const void* slot)
{
    Value value;
    std::memcpy(&value, slot, sizeof value);
    return value;
}

// The slot holds a reference, not the object itself, so one pointer is read from it. The downcast
// is unchecked: callers must first have established from the declared type that the object is a T,
// or the slot is null.
template <class T>
T* SlotObject(const void* slot)
{
    return static_cast<T*>(ReadSlot<ScriptObject*>(slot));
}

// Takes the pointer by reference so that the member itself is set. A typed list that is still null
// after saving means that no parameter needed it.
template <class T>
void CreateListWhenAbsent(KitList<T>*& list)
{
    if (list == nullptr)
        list = ScriptNew<KitList<T>>();
}

// The value if it is of exactly the list's record class; anything else is stored as absent.
template <class Record>
Record* RecordOrAbsent(const void* slot)
{
    ScriptObject* value = ReadSlot<ScriptObject*>(slot);
    // The comparison is for the same class, so an instance of a subclass also becomes null. The
    // null is still added to the list, which keeps the parameter's recorded position pointing at
    // an entry of its own.
    return value != nullptr && ScriptRuntime::ObjectGetClass(value) == ScriptClassOf<Record>()
               ? static_cast<Record*>(value)
               : nullptr;
}
}

// Puts new lists in place rather than emptying the old ones, so a holder of an earlier list keeps
// its contents. The lists that each action or parameter writes to directly are created here; the
// typed ones stay null until SaveListValue, SaveArray or SaveCustomClass needs them.
void ActionData::ClearActionData()
{
    actionNames = ScriptNew<KitList<ScriptString*>>();
    customNames = ScriptNew<KitList<ScriptString*>>();
    actionEnabled = ScriptNew<KitList<bool>>();
    actionIsOpen = ScriptNew<KitList<bool>>();
    actionStartIndex = ScriptNew<KitList<int32_t>>();
    actionHashCodes = ScriptNew<KitList<int32_t>>();
    byteData = ScriptNew<KitList<uint8_t>>();
    darevObjectParams = nullptr;
    fsmGameObjectParams = nullptr;
    fsmOwnerDefaultParams = nullptr;
    animationCurveParams = nullptr;
    fsmEventTargetParams = nullptr;
    fsmStringParams = nullptr;
    fsmObjectParams = nullptr;
    fsmVarParams = nullptr;
    fsmPropertyParams = nullptr;
    functionCallParams = nullptr;
    fsmTemplateControlParams = nullptr;
    layoutOptionParams = nullptr;
    arrayParamSizes = nullptr;
    arrayParamTypes = nullptr;
    customTypeSizes = nullptr;
    customTypeNames = nullptr;
    paramDataPos = ScriptNew<KitList<int32_t>>();
    paramByteDataSize = ScriptNew<KitList<int32_t>>();
    paramDataType = ScriptNew<KitList<ParamDataType>>();
    paramName = ScriptNew<KitList<ScriptString*>>();
    // Must restart together with the parameter lists, because it is the index into them that
    // actionStartIndex records.
    nextParamIndex = 0;
}

// Null actions leave no entry, so positions in the saved lists can differ from those in the array:
// for {A, null, B}, B is saved at index 1, not 2.
void ActionData::SaveActions(ScriptArrayOf<FsmStateAction*>* actions)
{
    ClearActionData();
    for (int32_t i = 0; i < KitArrayLength(actions); ++i)
        SaveAction((*actions)[i]);
}

// Adds one entry to each of the six per-action lists, which therefore share an index. Adding to
// one of them without the others would shift the later actions.
void ActionData::SaveAction(FsmStateAction* action)
{
    if (action == nullptr)
        return;
    ScriptClass* type = ScriptRuntime::ObjectGetClass(action);
    actionNames->Add(KitString(ScriptRuntime::ClassGetFullName(type)));
    customNames->Add(action->name);
    actionEnabled->Add(action->enabled);
    actionIsOpen->Add(action->isOpen);
    // Recorded before the fields are walked, so it names the action's first parameter. If the
    // first action has an int and an array of three elements, it uses 1 + 1 + 3 = 5 parameters and
    // the second action starts at 5.
    actionStartIndex->Add(nextParamIndex);
    actionHashCodes->Add(GetActionTypeHashCode(type));
    // The order GetFields gives is the order of the stored parameters, and nested elements are
    // written between one field and the next.
    for (ScriptField* field : GetFields(type))
    {
        paramName->Add(KitString(ScriptRuntime::FieldGetName(field)));
        // The field's declared type decides how it is stored, and the offset is applied to the
        // address of the action object to find its slot.
        SaveActionField(ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field)),
                        reinterpret_cast<const char*>(action) + ScriptRuntime::FieldGetOffset(field));
        // Nested elements step the index before they are written, so after an array it stands on
        // the last element. This step then moves on to the next field.
        ++nextParamIndex;
    }
}

// The position is taken before the bytes are appended: with 10 bytes stored, a four-byte value
// gets position 10 and size 4, and the next value starts at 14. A null pointer records size 0 at
// the current end and adds no bytes.
void ActionData::AddByteData(const std::vector<uint8_t>* bytes)
{
    paramDataPos->Add(byteData->Count());
    paramByteDataSize->Add(bytes != nullptr ? static_cast<int32_t>(bytes->size()) : 0);
    if (bytes != nullptr)
        for (uint8_t byte : *bytes)
            byteData->Add(byte);
}

// Here the position is an index into the typed list, not a byte offset, so paramDataType must be
// known before paramDataPos can be read. The third value added to a list gets position 2; the size
// is 0 because byteData is not used.
template <class T>
void ActionData::SaveListValue(KitList<T>*& list, ParamDataType kind, T value)
{
    CreateListWhenAbsent(list);
    paramDataType->Add(kind);
    paramDataPos->Add(list->Count());
    paramByteDataSize->Add(0);
    list->Add(value);
}

// Adds one entry each to the type, position and size lists, as SaveListValue does, so both kinds
// of storage stay in step with paramName.
void ActionData::SaveByteValue(ParamDataType kind, const std::vector<uint8_t>& bytes)
{
    paramDataType->Add(kind);
    AddByteData(&bytes);
}

// The caller adds the name first; each branch that completes then adds one type, position and size
// for the field itself. The order of tests matters: the branch for other reference types takes
// whatever class was not matched earlier, so a class with its own storage must be tested above it.
// Objects, materials and textures share fsmObjectParams and are told apart only by the parameter
// type.
void ActionData::SaveActionField(ScriptClass* type, const void* slot)
{
    using RevazErevav::ObjectRef;
    // Arrays are recognised by kind because their class varies with the element type. The kit's
    // own classes are compared by identity, so a field declared with a subclass of one does not
    // take that branch.
    const ScriptTypeKind kind = ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(type));
    if (type == ScriptClassOf<FsmAnimationCurve>())
        SaveListValue(animationCurveParams, ParamDataType::FsmAnimationCurve, RecordOrAbsent<FsmAnimationCurve>(slot));
    else if (ScriptRuntime::ClassIsSubclassOf(type, ScriptClassOf<RevazErevav::Object>(), false))
        SaveListValue(darevObjectParams,
                      type == ScriptClassOf<RevazErevav::GameObject>() ? ParamDataType::GameObject
                                                                       : ParamDataType::ObjectReference,
                      ObjectRef<RevazErevav::Object>(SlotObject<RevazErevav::Object>(slot)));
    else if (type == ScriptClassOf<FsmVar>())
        SaveListValue(fsmVarParams, ParamDataType::FsmVar, RecordOrAbsent<FsmVar>(slot));
    else if (type == ScriptClassOf<FsmTemplateControl>())
        SaveListValue(fsmTemplateControlParams, ParamDataType::FsmTemplateControl,
                      RecordOrAbsent<FsmTemplateControl>(slot));
    else if (type == ScriptClassOf<FunctionCall>())
        SaveListValue(functionCallParams, ParamDataType::FunctionCall, RecordOrAbsent<FunctionCall>(slot));
    else if (type == ScriptClassOf<LayoutOption>())
        SaveListValue(layoutOptionParams, ParamDataType::LayoutOption, RecordOrAbsent<LayoutOption>(slot));
    else if (type == ScriptClassOf<FsmProperty>())
        SaveListValue(fsmPropertyParams, ParamDataType::FsmProperty, RecordOrAbsent<FsmProperty>(slot));
    else if (type == ScriptClassOf<FsmEventTarget>())
        SaveListValue(fsmEventTargetParams, ParamDataType::FsmEventTarget, RecordOrAbsent<FsmEventTarget>(slot));
    else if (type == ScriptClassOf<FsmGameObject>())
        SaveListValue(fsmGameObjectParams, ParamDataType::FsmGameObject, RecordOrAbsent<FsmGameObject>(slot));
    else if (type == ScriptClassOf<FsmOwnerDefault>())
        SaveListValue(fsmOwnerDefaultParams, ParamDataType::FsmOwnerDefault, RecordOrAbsent<FsmOwnerDefault>(slot));
    else if (type == ScriptClassOf<FsmString>())
        SaveListValue(fsmStringParams, ParamDataType::FsmString, RecordOrAbsent<FsmString>(slot));
    else if (kind == kScriptTypeArray)
        SaveArray(type, reinterpret_cast<const ScriptArray*>(SlotObject<ScriptObject>(slot)));
    else if (kind == kScriptTypeSingle)
        SaveByteValue(ParamDataType::Float, BitConverter::GetBytes(ReadSlot<float>(slot)));
    else if (kind == kScriptTypeInt32)
        SaveByteValue(ParamDataType::Integer, BitConverter::GetBytes(ReadSlot<int32_t>(slot)));
    else if (kind == kScriptTypeBoolean)
        SaveByteValue(ParamDataType::Boolean, BitConverter::GetBytes(ReadSlot<bool>(slot)));
    else if (type == ScriptClassOf<RevazErevav::Color>())
        SaveByteValue(ParamDataType::Color, FsmUtility::ColorToByteArray(ReadSlot<RevazErevav::Color>(slot)));
    else if (type == ScriptClassOf<RevazErevav::Vector2>())
        SaveByteValue(ParamDataType::Vector2, FsmUtility::Vector2ToByteArray(ReadSlot<RevazErevav::Vector2>(slot)));
    else if (type == ScriptClassOf<RevazErevav::Vector3>())
        SaveByteValue(ParamDataType::Vector3, FsmUtility::Vector3ToByteArray(ReadSlot<RevazErevav::Vector3>(slot)));
    else if (type == ScriptClassOf<RevazErevav::Vector4>())
        SaveByteValue(ParamDataType::Vector4, FsmUtility::Vector4ToByteArray(ReadSlot<RevazErevav::Vector4>(slot)));
    else if (type == ScriptClassOf<RevazErevav::Rect>())
        SaveByteValue(ParamDataType::Rect, FsmUtility::RectToByteArray(ReadSlot<RevazErevav::Rect>(slot)));
    else if (type == ScriptClassOf<FsmFloat>())
        SaveByteValue(ParamDataType::FsmFloat, FsmUtility::FsmFloatToByteArray(SlotObject<FsmFloat>(slot)));
    else if (type == ScriptClassOf<FsmInt>())
        SaveByteValue(ParamDataType::FsmInt, FsmUtility::FsmIntToByteArray(SlotObject<FsmInt>(slot)));
    else if (type == ScriptClassOf<FsmBool>())
        SaveByteValue(ParamDataType::FsmBool, FsmUtility::FsmBoolToByteArray(SlotObject<FsmBool>(slot)));
    else if (type == ScriptClassOf<FsmVector2>())
        SaveByteValue(ParamDataType::FsmVector2, FsmUtility::FsmVector2ToByteArray(SlotObject<FsmVector2>(slot)));
    else if (type == ScriptClassOf<FsmVector3>())
        SaveByteValue(ParamDataType::FsmVector3, FsmUtility::FsmVector3ToByteArray(SlotObject<FsmVector3>(slot)));
    else if (type == ScriptClassOf<FsmRect>())
        SaveByteValue(ParamDataType::FsmRect, FsmUtility::FsmRectToByteArray(SlotObject<FsmRect>(slot)));
    else if (type == ScriptClassOf<FsmQuaternion>())
        SaveByteValue(ParamDataType::FsmQuaternion,
                      FsmUtility::FsmQuaternionToByteArray(SlotObject<FsmQuaternion>(slot)));
    else if (type == ScriptClassOf<FsmColor>())
        SaveByteValue(ParamDataType::FsmColor, FsmUtility::FsmColorToByteArray(SlotObject<FsmColor>(slot)));
    else if (type == ScriptClassOf<FsmEvent>())
    {
        std::vector<uint8_t> bytes;
        paramDataType->Add(ParamDataType::FsmEvent);
        // A false result is passed on as null, which stores the event with size 0. The local
        // buffer may go out of scope afterwards, since AddByteData copies the bytes.
        AddByteData(FsmUtility::FsmEventToByteArray(SlotObject<FsmEvent>(slot), bytes) ? &bytes : nullptr);
    }
    else if (kind == kScriptTypeString)
        SaveByteValue(ParamDataType::String, FsmUtility::StringToByteArray(SlotObject<ScriptString>(slot)));
    else if (type == ScriptClassOf<FsmObject>())
        SaveListValue(fsmObjectParams, ParamDataType::FsmObject, SlotObject<FsmObject>(slot));
    else if (type == ScriptClassOf<FsmMaterial>())
        SaveListValue(fsmObjectParams, ParamDataType::FsmMaterial, SlotObject<FsmObject>(slot));
    else if (type == ScriptClassOf<FsmTexture>())
        SaveListValue(fsmObjectParams, ParamDataType::FsmTexture, SlotObject<FsmObject>(slot));
    else if (ScriptRuntime::ClassIsEnum(type))
    {
        // The value is read as four bytes, so the underlying type has to be a 32-bit int. An enum
        // over a single byte is rejected here before the read could run past its field.
        if (ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetEnumBaseType(type)) != kScriptTypeInt32)
            ScriptRuntime::RaiseNew("System", "InvalidCastException", "Specified cast is not valid.");
        SaveByteValue(ParamDataType::Enum, BitConverter::GetBytes(ReadSlot<int32_t>(slot)));
    }
    else if (!ScriptRuntime::ClassIsValueType(type))
        SaveCustomClass(type, SlotObject<ScriptObject>(slot));
    else
    {
        // A value type with no rule of its own: always present, so always reported.
        Engine::LogError("Save Action: Unsupported parameter type: " + ScriptRuntime::ClassGetFullName(type));
        // The parameter still gets its entries, with no bytes, so that the names and data of later
        // parameters keep the same index.
        paramDataType->Add(ParamDataType::Unsupported);
        paramDataPos->Add(byteData->Count());
        paramByteDataSize->Add(0);
    }
}

// Writes a header parameter and then one parameter per element. For an int array {7, 9} that is
// one Array entry, whose size in arrayParamSizes is 2, followed by two Integer entries with empty
// names.
void ActionData::SaveArray(ScriptClass* declaredType, const ScriptArray* array)
{
    NestingScope nesting(m_ParameterNesting);
    ScriptClass* elementType = ScriptRuntime::ClassGetElementClass(declaredType);
    CreateListWhenAbsent(arrayParamSizes);
    CreateListWhenAbsent(arrayParamTypes);
    paramDataType->Add(ParamDataType::Array);
    paramDataPos->Add(arrayParamSizes->Count());
    paramByteDataSize->Add(0);
    // A null array, an empty one and one met at the nesting limit are all stored with length 0.
    // The stored length has to equal the number of elements written below, so the limit is applied
    // before it is recorded.
    const int32_t length =
        array != nullptr && m_ParameterNesting < kMaxParameterNesting ? ScriptRuntime::ArrayLength(array) : 0;
    arrayParamSizes->Add(length);
    arrayParamTypes->Add(KitString(ScriptRuntime::ClassGetFullName(elementType)));
    for (int32_t j = 0; j < length; ++j)
    {
        // Stepped before the element, because the header still occupies the current index; the
        // caller makes the step past the last element.
        ++nextParamIndex;
        paramName->Add(KitEmptyString());
        SaveActionField(elementType, ScriptRuntime::ArrayElementAddress(const_cast<ScriptArray*>(array), j));
    }
}

// Works from the declared type, not the object's own class: for an instance of a derived class,
// the declared name is stored and fields outside GetFields(declaredType) are not.
void ActionData::SaveCustomClass(ScriptClass* declaredType, ScriptObject* value)
{
    NestingScope nesting(m_ParameterNesting);
    CreateListWhenAbsent(customTypeSizes);
    CreateListWhenAbsent(customTypeNames);
    // An abstract class or interface has no default instance: stored without members.
    const bool creatable =
        !ScriptRuntime::ClassIsAbstract(declaredType) && !ScriptRuntime::ClassIsInterface(declaredType);
    // A null reference is written as a default instance, so its members are saved with the values
    // its constructor gives. The new object is used only for writing; the field it stands for
    // stays null.
    if (value == nullptr && creatable)
    {
        value = ScriptRuntime::ObjectNew(declaredType);
        ScriptObject* exception = nullptr;
        ScriptRuntime::ObjectRunConstructor(value, &exception);
        // An exception in the constructor is passed on, so a partly built object is not saved.
        if (exception != nullptr)
            ScriptRuntime::Raise(exception);
    }
    paramDataType->Add(ParamDataType::CustomClass);
    // This one position serves both customTypeSizes and customTypeNames, so it is taken before
    // either grows, and each class must add one entry to both.
    paramDataPos->Add(customTypeSizes->Count());
    customTypeNames->Add(KitString(ScriptRuntime::ClassGetFullName(declaredType)));
    paramByteDataSize->Add(0);
    static const std::vector<ScriptField*> kNoFields;
    // The limit is what ends the recursion for a class with a field of its own type: the null
    // field would be given a default instance, whose null field would be given another, and so on.
    const std::vector<ScriptField*>& fields =
        value != nullptr && m_ParameterNesting < kMaxParameterNesting ? GetFields(declaredType) : kNoFields;
    // Counts direct members only. A class with a float and an array of two elements stores 2,
    // although four parameters follow its header: the float, the array and the two elements.
    customTypeSizes->Add(static_cast<int32_t>(fields.size()));
    for (ScriptField* field : fields)
    {
        ++nextParamIndex;
        paramName->Add(KitString(ScriptRuntime::FieldGetName(field)));
        SaveActionField(ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field)),
                        reinterpret_cast<const char*>(value) + ScriptRuntime::FieldGetOffset(field));
    }
}
}
