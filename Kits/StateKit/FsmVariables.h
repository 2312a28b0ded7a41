// FsmVariables: the variables of one machine (or the globals), one array per kind. Lookups
// take the first exact name match in a fixed kind order, the globals second; typed lookups
// that find nothing give a new detached variable.
#pragma once

#include "Kits/StateKit/NamedVariable.h"

namespace StateWorks::StateKit
{
class StateKitGlobals;

class FsmVariables : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmVariables, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "FsmVariables")
public:
    // Every array absent.
    FsmVariables() = default;
    // A deep copy: new variable objects with the source's names, flags and values.
    explicit FsmVariables(FsmVariables* source);

    ScriptArrayOf<FsmFloat*>* floatVariables;
    ScriptArrayOf<FsmInt*>* intVariables;
    ScriptArrayOf<FsmBool*>* boolVariables;
    ScriptArrayOf<FsmString*>* stringVariables;
    ScriptArrayOf<FsmVector2*>* vector2Variables;
    ScriptArrayOf<FsmVector3*>* vector3Variables;
    ScriptArrayOf<FsmColor*>* colorVariables;
    ScriptArrayOf<FsmRect*>* rectVariables;
    ScriptArrayOf<FsmQuaternion*>* quaternionVariables;
    ScriptArrayOf<FsmGameObject*>* gameObjectVariables;
    ScriptArrayOf<FsmObject*>* objectVariables;
    ScriptArrayOf<FsmMaterial*>* materialVariables;
    ScriptArrayOf<FsmTexture*>* textureVariables;

    // The stored array, or the kind's shared empty array when absent.
    ScriptArrayOf<FsmFloat*>* get_FloatVariables();
    ScriptArrayOf<FsmInt*>* get_IntVariables();
    ScriptArrayOf<FsmBool*>* get_BoolVariables();
    ScriptArrayOf<FsmString*>* get_StringVariables();
    ScriptArrayOf<FsmVector2*>* get_Vector2Variables();
    ScriptArrayOf<FsmVector3*>* get_Vector3Variables();
    ScriptArrayOf<FsmColor*>* get_ColorVariables();
    ScriptArrayOf<FsmRect*>* get_RectVariables();
    ScriptArrayOf<FsmQuaternion*>* get_QuaternionVariables();
    ScriptArrayOf<FsmGameObject*>* get_GameObjectVariables();
    ScriptArrayOf<FsmObject*>* get_ObjectVariables();
    ScriptArrayOf<FsmMaterial*>* get_MaterialVariables();
    ScriptArrayOf<FsmTexture*>* get_TextureVariables();

    // Replace the stored array (none makes the kind absent again).
    void set_FloatVariables(ScriptArrayOf<FsmFloat*>* value) { floatVariables = value; }
    void set_IntVariables(ScriptArrayOf<FsmInt*>* value) { intVariables = value; }
    void set_BoolVariables(ScriptArrayOf<FsmBool*>* value) { boolVariables = value; }
    void set_StringVariables(ScriptArrayOf<FsmString*>* value) { stringVariables = value; }
    void set_Vector2Variables(ScriptArrayOf<FsmVector2*>* value) { vector2Variables = value; }
    void set_Vector3Variables(ScriptArrayOf<FsmVector3*>* value) { vector3Variables = value; }
    void set_ColorVariables(ScriptArrayOf<FsmColor*>* value) { colorVariables = value; }
    void set_RectVariables(ScriptArrayOf<FsmRect*>* value) { rectVariables = value; }
    void set_QuaternionVariables(ScriptArrayOf<FsmQuaternion*>* value) { quaternionVariables = value; }
    void set_GameObjectVariables(ScriptArrayOf<FsmGameObject*>* value) { gameObjectVariables = value; }
    void set_ObjectVariables(ScriptArrayOf<FsmObject*>* value) { objectVariables = value; }
    void set_MaterialVariables(ScriptArrayOf<FsmMaterial*>* value) { materialVariables = value; }
    void set_TextureVariables(ScriptArrayOf<FsmTexture*>* value) { textureVariables = value; }

    // Own set, then the globals; none when neither has the name.
    NamedVariable* GetVariable(ScriptString* name);
    // Own set only.
    NamedVariable* FindVariable(ScriptString* name);

    FsmFloat* GetFsmFloat(ScriptString* name);
    FsmInt* GetFsmInt(ScriptString* name);
    FsmBool* GetFsmBool(ScriptString* name);
    FsmString* GetFsmString(ScriptString* name);
    FsmVector2* GetFsmVector2(ScriptString* name);
    FsmVector3* GetFsmVector3(ScriptString* name);
    FsmRect* GetFsmRect(ScriptString* name);
    FsmQuaternion* GetFsmQuaternion(ScriptString* name);
    FsmColor* GetFsmColor(ScriptString* name);
    FsmGameObject* GetFsmGameObject(ScriptString* name);
    FsmObject* GetFsmObject(ScriptString* name);
    FsmMaterial* GetFsmMaterial(ScriptString* name);
    FsmTexture* GetFsmTexture(ScriptString* name);

    FsmFloat* FindFsmFloat(ScriptString* name);
    FsmInt* FindFsmInt(ScriptString* name);
    FsmBool* FindFsmBool(ScriptString* name);
    FsmString* FindFsmString(ScriptString* name);
    FsmVector2* FindFsmVector2(ScriptString* name);
    FsmVector3* FindFsmVector3(ScriptString* name);
    FsmRect* FindFsmRect(ScriptString* name);
    FsmQuaternion* FindFsmQuaternion(ScriptString* name);
    FsmColor* FindFsmColor(ScriptString* name);
    FsmGameObject* FindFsmGameObject(ScriptString* name);
    FsmObject* FindFsmObject(ScriptString* name);
    FsmMaterial* FindFsmMaterial(ScriptString* name);
    FsmTexture* FindFsmTexture(ScriptString* name);

    ScriptArrayOf<NamedVariable*>* GetAllNamedVariables();
    // That very object is one of this set's variables.
    bool Contains(NamedVariable* variable);
    // The array of the kind whose class is exactly the one given; a new empty array otherwise.
    ScriptArray* GetNames(ScriptClass* variableClass);
    // Values by name into this set's exposed variables.
    void OverrideVariableValues(FsmVariables* source);
    // Values by position, kind by kind. A target shorter than the source in any kind is refused
    // whole with a logged error, so no kind is left half written.
    void ApplyVariableValues(FsmVariables* source);
    void LogMissingGlobalVariable(ScriptString*) {}

    // The globals' set; never none.
    static FsmVariables* get_GlobalVariables();
    // The globals object holding that set; never none.
    static StateKitGlobals* get_GlobalsComponent();
    // Starts false; every component's LateUpdate clears it and the kit itself never reads it.
    // Stored with the kit's other process-wide members, where scripts reach it too.
    static bool get_GlobalVariablesSynced();
    static void set_GlobalVariablesSynced(bool value);
};
}
