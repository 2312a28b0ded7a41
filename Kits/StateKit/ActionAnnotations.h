// The categories, editing hints and annotations action classes and their parameters are
// described with. Only editing tools read them; the runtime keeps them as declared metadata.
#pragma once

#include "Kits/StateKit/KitAssembly.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/EngineAssembly.h"

namespace StateWorks::StateKit
{
// The values are explicit and run from 0 to 45 without a gap, so a new member goes at the end with
// the next number. Both halves of a member matter: the number identifies it to the script runtime,
// and the name is the text a category made from it carries, so renaming a member changes that
// text.
enum class ActionCategory : int32_t
{
    Animation = 0,
    Audio = 1,
    Debug = 2,
    Events = 3,
    GameObject = 4,
    GUI = 5,
    Input = 6,
    Math = 7,
    Movement = 8,
    Physics = 9,
    Renderer = 10,
    ScriptControl = 11,
    StateMachine = 12,
    Effects = 13,
    Transform = 14,
    GameLogic = 15,
    String = 16,
    Convert = 17,
    GUIElement = 18,
    Vector3 = 19,
    Material = 20,
    Lights = 21,
    Camera = 22,
    RenderSettings = 23,
    Color = 24,
    Level = 25,
    GUILayout = 26,
    Logic = 27,
    World = 28,
    Screen = 29,
    Movie = 30,
    Time = 31,
    Character = 32,
    Device = 33,
    Controller = 34,
    CharacterController = 35,
    iTween = 36,
    AnimateVariables = 37,
    InputDevice = 38,
    Rect = 39,
    DarevObject = 40,
    Application = 41,
    NavMesh = 42,
    NavMeshAgent = 43,
    Network = 44,
    Vector2 = 45
};

// Unlike a category, a hint is kept as the enumeration value itself and not as text. None is 0, so
// a zeroed hint reads as no hint.
enum class UIHint : int32_t
{
    None = 0,
    TextArea = 1,
    Behaviour = 2,
    Script = 3,
    Method = 4,
    Coroutine = 5,
    Animation = 6,
    Tag = 7,
    Layer = 8,
    Description = 9,
    Variable = 10,
    ScriptComponent = 11,
    Comment = 12,
    NamedColor = 13,
    NamedTexture = 14,
    FsmName = 15,
    FsmEvent = 16,
    FsmFloat = 17,
    FsmInt = 18,
    FsmBool = 19,
    FsmString = 20,
    FsmVector3 = 21,
    FsmGameObject = 22,
    FsmColor = 23,
    FsmRect = 24,
    FsmMaterial = 25,
    FsmTexture = 26,
    FsmQuaternion = 27,
    FsmObject = 28,
    FsmVector2 = 29
};
}
// Both registrations stand at global scope with fully qualified type names, which is why the
// namespace is closed before them and reopened after.
SCRIPT_ENUM(StateWorks::StateKit::ActionCategory, kStateKitAssemblyName, "StateWorks.StateKit", "ActionCategory");
SCRIPT_ENUM(StateWorks::StateKit::UIHint, kStateKitAssemblyName, "StateWorks.StateKit", "UIHint");

namespace StateWorks::StateKit
{
// The member's name, as a category made from a member stores it; "" outside the enumeration.
const char* ActionCategoryName(ActionCategory category);

// #Self turns the C++ class name into the script class name, so renaming one of these classes also
// renames it for the runtime.
#define STATEKIT_ANNOTATION(Self) SCRIPT_CLASS(Self, System::Attribute, kStateKitAssemblyName, "StateWorks.StateKit", #Self)
// For annotations that declare their own constructors; the field-less markers use the shorter form
// above.
#define STATEKIT_ANNOTATION_WITH_CONSTRUCTORS(Self)                                                              \
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Self, System::Attribute, kStateKitAssemblyName, "StateWorks.StateKit", #Self)

// Whichever constructor is used, the category ends up as text, so get_Category needs no second
// case for the enumeration.
class ActionCategoryAttribute : public System::Attribute
{
    STATEKIT_ANNOTATION_WITH_CONSTRUCTORS(ActionCategoryAttribute)
public:
    explicit ActionCategoryAttribute(ScriptString* text) : category(text) {}
    // The member becomes its name: ActionCategory::Math is held as "Math", the same text a caller
    // could pass directly.
    explicit ActionCategoryAttribute(ActionCategory member);
    ScriptString* category;
    ScriptString* get_Category() const { return category; }
};

// The heading pointer is kept exactly as given, null included.
class ActionSection : public System::Attribute
{
    STATEKIT_ANNOTATION_WITH_CONSTRUCTORS(ActionSection)
public:
    explicit ActionSection(ScriptString* text) : section(text) {}
    ScriptString* section;
    ScriptString* get_Section() const { return section; }
};

// Holds one to three types by position. Given one argument, type1 and type2 are null, so a reader
// checks those two before use.
class CheckForComponentAttribute : public System::Attribute
{
    STATEKIT_ANNOTATION_WITH_CONSTRUCTORS(CheckForComponentAttribute)
public:
    // The trailing defaults would let a lone System::Type* convert silently to this class;
    // explicit prevents that.
    explicit CheckForComponentAttribute(System::Type* first, System::Type* second = nullptr, System::Type* third = nullptr)
        : type0(first), type1(second), type2(third)
    {
    }
    System::Type* type0;
    System::Type* type1;
    System::Type* type2;
    System::Type* get_Type0() const { return type0; }
    System::Type* get_Type1() const { return type1; }
    System::Type* get_Type2() const { return type2; }
};

// All three arguments have the same type, so the compiler can't catch a swapped order: title
// first, then the first and second array names.
class CompoundArrayAttribute : public System::Attribute
{
    STATEKIT_ANNOTATION_WITH_CONSTRUCTORS(CompoundArrayAttribute)
public:
    CompoundArrayAttribute(ScriptString* title, ScriptString* first, ScriptString* second)
        : name(title), firstArrayName(first), secondArrayName(second)
    {
    }
    ScriptString* name;
    ScriptString* firstArrayName;
    ScriptString* secondArrayName;
    ScriptString* get_Name() const { return name; }
    ScriptString* get_FirstArrayName() const { return firstArrayName; }
    ScriptString* get_SecondArrayName() const { return secondArrayName; }
};

// The bounds are stored as passed, with no swapping or clamping, so the lower one has to come
// first.
class HasFloatSliderAttribute : public System::Attribute
{
    STATEKIT_ANNOTATION_WITH_CONSTRUCTORS(HasFloatSliderAttribute)
public:
    HasFloatSliderAttribute(float low, float high) : minValue(low), maxValue(high) {}
    float minValue;
    float maxValue;
    float get_MinValue() const { return minValue; }
    float get_MaxValue() const { return maxValue; }
};

// The text is kept verbatim; nothing is parsed or opened here.
class HelpUrlAttribute : public System::Attribute
{
    STATEKIT_ANNOTATION_WITH_CONSTRUCTORS(HelpUrlAttribute)
public:
    explicit HelpUrlAttribute(ScriptString* address) : url(address) {}
    ScriptString* url;
    ScriptString* get_Url() const { return url; }
};

// A marker without fields: its presence on a target is all the information it gives.
class HideTypeFilter : public System::Attribute
{
    STATEKIT_ANNOTATION(HideTypeFilter)
};

// Has the same shape as TitleAttribute and TooltipAttribute; the class is what tells the three
// texts apart.
class NoteAttribute : public System::Attribute
{
    STATEKIT_ANNOTATION_WITH_CONSTRUCTORS(NoteAttribute)
public:
    explicit NoteAttribute(ScriptString* note) : text(note) {}
    ScriptString* text;
    ScriptString* get_Text() const { return text; }
};

// Keeps a System::Type, the script-side type object, and not the ScriptClass pointer that the
// loading code works with.
class ObjectTypeAttribute : public System::Attribute
{
    STATEKIT_ANNOTATION_WITH_CONSTRUCTORS(ObjectTypeAttribute)
public:
    explicit ObjectTypeAttribute(System::Type* type) : objectType(type) {}
    System::Type* objectType;
    System::Type* get_ObjectType() const { return objectType; }
};

// Another field-less marker, told apart from HideTypeFilter by its class alone.
class VariableTypeFilter : public System::Attribute
{
    STATEKIT_ANNOTATION(VariableTypeFilter)
};

// Carries no data and enforces nothing at construction; a reader acts on its presence.
class RequiredFieldAttribute : public System::Attribute
{
    STATEKIT_ANNOTATION(RequiredFieldAttribute)
};

class TitleAttribute : public System::Attribute
{
    STATEKIT_ANNOTATION_WITH_CONSTRUCTORS(TitleAttribute)
public:
    explicit TitleAttribute(ScriptString* title) : text(title) {}
    ScriptString* text;
    ScriptString* get_Text() const { return text; }
};

class TooltipAttribute : public System::Attribute
{
    STATEKIT_ANNOTATION_WITH_CONSTRUCTORS(TooltipAttribute)
public:
    explicit TooltipAttribute(ScriptString* tip) : text(tip) {}
    ScriptString* text;
    ScriptString* get_Text() const { return text; }
};

// Stores the enumeration value, so a reader compares numbers and not names.
class UIHintAttribute : public System::Attribute
{
    STATEKIT_ANNOTATION_WITH_CONSTRUCTORS(UIHintAttribute)
public:
    explicit UIHintAttribute(UIHint value) : hint(value) {}
    UIHint hint;
    UIHint get_Hint() const { return hint; }
};

#undef STATEKIT_ANNOTATION
}
