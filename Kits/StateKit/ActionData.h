// ActionData: a state's actions as stored, parallel lists with one entry per action (class
// name, display name, flags, where its parameters start, its class's structure hash) and one
// parameter stream shared by the state's actions (kind, field name, position and size per
// parameter; simple values packed in byteData, records in typed lists). Loading turns them into
// live actions bound to the machine's variables; writing turns live actions back into the lists.
#pragma once

#include <string>
#include <vector>

#include "Kits/StateKit/FsmAnimationCurve.h"
#include "Kits/StateKit/FsmEventing.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "Kits/StateKit/FunctionCall.h"
#include "Kits/StateKit/LayoutOption.h"
#include "Kits/StateKit/FsmProperty.h"
#include "Kits/StateKit/FsmTemplateControl.h"
#include "Kits/StateKit/FsmVar.h"
#include "Kits/StateKit/KitAssembly.h"
#include "Kits/StateKit/KitLists.h"
#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/EngineAssembly.h"

namespace StateWorks::StateKit
{
enum class ParamDataType : int32_t
{
    Integer = 0,
    Boolean = 1,
    Float = 2,
    String = 3,
    Color = 4,
    ObjectReference = 5,
    LayerMask = 6,
    Enum = 7,
    Vector2 = 8,
    Vector3 = 9,
    Vector4 = 10,
    Rect = 11,
    Array = 12,
    Character = 13,
    AnimationCurve = 14,
    FsmFloat = 15,
    FsmInt = 16,
    FsmBool = 17,
    FsmString = 18,
    FsmGameObject = 19,
    FsmOwnerDefault = 20,
    FunctionCall = 21,
    FsmAnimationCurve = 22,
    FsmEvent = 23,
    FsmObject = 24,
    FsmColor = 25,
    Unsupported = 26,
    GameObject = 27,
    FsmVector3 = 28,
    LayoutOption = 29,
    FsmRect = 30,
    FsmEventTarget = 31,
    FsmMaterial = 32,
    FsmTexture = 33,
    Quaternion = 34,
    FsmQuaternion = 35,
    FsmProperty = 36,
    FsmVector2 = 37,
    FsmTemplateControl = 38,
    FsmVar = 39,
    CustomClass = 40
};
}
SCRIPT_ENUM(StateWorks::StateKit::ParamDataType, kStateKitAssemblyName, "StateWorks.StateKit", "ParamDataType");

namespace StateWorks::StateKit
{
class FsmState;
class FsmStateAction;
struct ActionClassInfo;
struct ActionFieldReader;
enum class ParamReader : uint8_t;

class ActionData : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ActionData, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit", "ActionData")
public:
    // Empty per-action lists.
    ActionData();
    // A copy with its own lists.
    ActionData* Copy();

    KitList<ScriptString*>* actionNames;
    KitList<ScriptString*>* customNames;
    KitList<bool>* actionEnabled;
    KitList<bool>* actionIsOpen;
    KitList<int32_t>* actionStartIndex;
    KitList<int32_t>* actionHashCodes;
    // Typed value lists: absent until the writer stores the first value of their kind.
    KitList<RevazErevav::ObjectRef<RevazErevav::Object>>* darevObjectParams;
    KitList<FsmGameObject*>* fsmGameObjectParams;
    KitList<FsmOwnerDefault*>* fsmOwnerDefaultParams;
    KitList<FsmAnimationCurve*>* animationCurveParams;
    KitList<FunctionCall*>* functionCallParams;
    KitList<FsmTemplateControl*>* fsmTemplateControlParams;
    KitList<FsmEventTarget*>* fsmEventTargetParams;
    KitList<FsmProperty*>* fsmPropertyParams;
    KitList<LayoutOption*>* layoutOptionParams;
    KitList<FsmString*>* fsmStringParams;
    KitList<FsmObject*>* fsmObjectParams;
    KitList<FsmVar*>* fsmVarParams;
    KitList<uint8_t>* byteData;
    KitList<int32_t>* arrayParamSizes;
    KitList<ScriptString*>* arrayParamTypes;
    KitList<int32_t>* customTypeSizes;
    KitList<ScriptString*>* customTypeNames;
    KitList<ParamDataType>* paramDataType;
    KitList<ScriptString*>* paramName;
    KitList<int32_t>* paramDataPos;
    KitList<int32_t>* paramByteDataSize;

    // Not stored: the loader's copy of byteData, and the parameter being read or written.
    ScriptArrayOf<uint8_t>* byteDataAsArray;
    int32_t nextParamIndex;

    // Arrays and classes inside parameters nest at most this deep: stored data nested deeper fails
    // its field, and the writer stores a deeper class (a class holding its own type) without
    // members and a deeper array empty, so neither recurses without end.
    static constexpr int32_t kMaxParameterNesting = 32;

    int32_t get_ActionCount() const { return actionNames != nullptr ? actionNames->Count() : 0; }

    // The state's actions in stored order, each initialised with the state.
    ScriptArrayOf<FsmStateAction*>* LoadActions(FsmState* state);
    // One action: its class by name (the library's old names fixed), created, named, flagged
    // and woken; a MissingAction when no registered action class has the name.
    FsmStateAction* CreateAction(FsmState* state, int32_t actionIndex);

    // The current full name of an action class stored under an old name, or the name in the
    // action library's namespace.
    static ScriptString* TryFixActionName(ScriptString* storedName);
    // The class of an action by full name: registered and derived from FsmStateAction; else none.
    static ScriptClass* GetActionType(ScriptString* fullName);
    // The public instance fields of a class, most derived first, each class's in declaration
    // order; the action base contributes none. Cached per class.
    static const std::vector<ScriptField*>& GetFields(ScriptClass* type);
    // The 31-based hash of the fields' type names in field order; cached per class.
    static int32_t GetActionTypeHashCode(ScriptClass* type);
    // h = h * 31 + c over the UTF-16 units, 32-bit wrap-around.
    static int32_t GetStringHashCode(const std::u16string& text);

    // Reads parameter `paramIndex` into the field of target; a malformed entry raises.
    void LoadActionField(ScriptObject* target, ScriptField* field, int32_t paramIndex);

    // Writing: the record rebuilt from live actions.
    void SaveActions(ScriptArrayOf<FsmStateAction*>* actions);
    void SaveAction(FsmStateAction* action);
    // One parameter of the declared class stored at `value` (a field or array element).
    void SaveActionField(ScriptClass* declaredType, const void* value);
    void AddByteData(const std::vector<uint8_t>* bytes);
    void ClearActionData();

    // Recovery of an action whose class changed: stored parameters matched to fields by name
    // and kind, then by name with plain values upgraded to variables. Raises when the data is
    // malformed; the action keeps what was filled.
    FsmStateAction* TryRecoverAction(ScriptClass* actionType, FsmStateAction* action, int32_t actionIndex);
    bool TryConvertParameter(FsmStateAction* action, ScriptField* field, int32_t paramIndex);
    bool TryConvertArrayElement(ScriptArray* array, ParamDataType from, ParamDataType to, int32_t elementIndex,
                                int32_t paramIndex);
    // The upgraded value of a stored parameter, or none for a pair with no upgrade.
    ScriptObject* ConvertType(ParamDataType stored, ParamDataType wanted, int32_t paramIndex);
    static ParamDataType GetParamDataType(ScriptClass* type);

    // Reports for the action being loaded: an error record (and console line) while its machine's
    // owner lives, an information record while the context is set.
    static void LogError(const std::string& text);
    static void LogInfo(const std::string& text);

private:
    // Arrays and classes entered by the current read or write; not stored.
    int32_t m_ParameterNesting;

    struct NestingScope
    {
        explicit NestingScope(int32_t& depth) : m_Depth(depth) { ++m_Depth; }
        ~NestingScope() { --m_Depth; }
        NestingScope(const NestingScope&) = delete;
        NestingScope& operator=(const NestingScope&) = delete;
        int32_t& m_Depth;
    };

    ScriptArrayOf<FsmStateAction*>* LoadActions(FsmState* state, bool allowResave);
    // The cached fields, hash and readers of a class; the readers are worked out on first use.
    static ActionClassInfo& GetClassInfo(ScriptClass* type);
    static const std::vector<ActionFieldReader>& GetFieldReaders(ActionClassInfo& info);
    // LoadActionField with the field's reading rule already chosen.
    void LoadReadField(ScriptObject* target, const ActionFieldReader& field, int32_t paramIndex);
    // The value a parameter of the declared class holds, stored at `slot`; false leaves the
    // slot as it was (an array element whose value would be none).
    bool LoadValue(void* slot, ScriptClass* declaredType, int32_t paramIndex, bool isArrayElement);
    bool LoadValueAs(void* slot, ScriptClass* declaredType, ParamReader reader, int32_t paramIndex,
                     bool isArrayElement);
    void LoadArray(void* slot, ScriptClass* declaredType, int32_t paramIndex);
    void LoadCustomClass(void* slot, ScriptClass* declaredType, int32_t paramIndex);
    void SaveArray(ScriptClass* declaredType, const ScriptArray* array);
    void SaveCustomClass(ScriptClass* declaredType, ScriptObject* value);
    template <class T>
    void SaveListValue(KitList<T>*& list, ParamDataType kind, T value);
    void SaveByteValue(ParamDataType kind, const std::vector<uint8_t>& bytes);
};
}
