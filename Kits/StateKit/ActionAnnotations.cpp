/*
 * Turns action categories into text and lists the annotation types and their enumerations for the
 * script runtime. A category value is used as an index into a table of names, and the annotation's
 * constructor keeps the name found there as a script string. The remaining annotations need no
 * logic here: their lists name the stored fields and the getters that read them. The table, the
 * category enumeration and its member list must be kept in step by hand.
 */
#include "Kits/StateKit/ActionAnnotations.h"

#include <iterator>

namespace StateWorks::StateKit
{
namespace
{
// Position is the key: entry 0 is "Animation", 5 is "GUI" and 45, the last, is "Vector2". The
// order must match the numeric values of ActionCategory, since an entry put in the middle would
// shift every name after it.
constexpr const char* kActionCategoryNames[] = {
    "Animation", "Audio", "Debug", "Events", "GameObject", "GUI", "Input", "Math", "Movement", "Physics",
    "Renderer", "ScriptControl", "StateMachine", "Effects", "Transform", "GameLogic", "String", "Convert",
    "GUIElement", "Vector3", "Material", "Lights", "Camera", "RenderSettings", "Color", "Level", "GUILayout",
    "Logic", "World", "Screen", "Movie", "Time", "Character", "Device", "Controller", "CharacterController",
    "iTween", "AnimateVariables", "InputDevice", "Rect", "DarevObject", "Application", "NavMesh", "NavMeshAgent",
    "Network", "Vector2",
};
}

const char* ActionCategoryName(ActionCategory category)
{
    // The conversion to an unsigned index also covers negative values, which become very large and
    // fail the range check below.
    auto index = static_cast<size_t>(category);
    // The bound comes from the table itself, so it grows with it. A value of 46 or more gives an
    // empty string, never null, and the text has static lifetime, so callers must not free it.
    return index < std::size(kActionCategoryNames) ? kActionCategoryNames[index] : "";
}

// The category is resolved to its name once, at construction, and the numeric value is not kept.
// An unknown category therefore gives an annotation with empty text instead of a failure.
ActionCategoryAttribute::ActionCategoryAttribute(ActionCategory member)
    : category(ScriptRuntime::StringNewUTF8(ActionCategoryName(member)))
{
}

// Lists the field and its getter separately, a pattern followed by the other annotations that hold
// data.
SCRIPT_MEMBERS(ActionCategoryAttribute)
{
    SCRIPT_FIELD(category);
    SCRIPT_METHOD(get_Category);
}

SCRIPT_MEMBERS(ActionSection)
{
    SCRIPT_FIELD(section);
    SCRIPT_METHOD(get_Section);
}

// Three separate fields rather than an array, so another component type would need a new field, a
// getter and two new lines here.
SCRIPT_MEMBERS(CheckForComponentAttribute)
{
    SCRIPT_FIELD(type0);
    SCRIPT_FIELD(type1);
    SCRIPT_FIELD(type2);
    SCRIPT_METHOD(get_Type0);
    SCRIPT_METHOD(get_Type1);
    SCRIPT_METHOD(get_Type2);
}

SCRIPT_MEMBERS(CompoundArrayAttribute)
{
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(firstArrayName);
    SCRIPT_FIELD(secondArrayName);
    SCRIPT_METHOD(get_Name);
    SCRIPT_METHOD(get_FirstArrayName);
    SCRIPT_METHOD(get_SecondArrayName);
}

SCRIPT_MEMBERS(HasFloatSliderAttribute)
{
    SCRIPT_FIELD(minValue);
    SCRIPT_FIELD(maxValue);
    SCRIPT_METHOD(get_MinValue);
    SCRIPT_METHOD(get_MaxValue);
}

SCRIPT_MEMBERS(HelpUrlAttribute)
{
    SCRIPT_FIELD(url);
    SCRIPT_METHOD(get_Url);
}

// Holds no listed fields or methods, so the list is empty; the same goes for VariableTypeFilter
// and RequiredFieldAttribute below.
SCRIPT_MEMBERS(HideTypeFilter)
{
}

SCRIPT_MEMBERS(NoteAttribute)
{
    SCRIPT_FIELD(text);
    SCRIPT_METHOD(get_Text);
}

SCRIPT_MEMBERS(ObjectTypeAttribute)
{
    SCRIPT_FIELD(objectType);
    SCRIPT_METHOD(get_ObjectType);
}

SCRIPT_MEMBERS(VariableTypeFilter)
{
}

SCRIPT_MEMBERS(RequiredFieldAttribute)
{
}

SCRIPT_MEMBERS(TitleAttribute)
{
    SCRIPT_FIELD(text);
    SCRIPT_METHOD(get_Text);
}

SCRIPT_MEMBERS(TooltipAttribute)
{
    SCRIPT_FIELD(text);
    SCRIPT_METHOD(get_Text);
}

SCRIPT_MEMBERS(UIHintAttribute)
{
    SCRIPT_FIELD(hint);
    SCRIPT_METHOD(get_Hint);
}
}

// Members by name, for enumeration parameters and property writes.
SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::ActionCategory)
{
    // Follows the same order as kActionCategoryNames. A new category needs a line in both: one
    // added at the end of the enumeration but not to the table would be known here while
    // ActionCategoryName returned an empty string for it.
    SCRIPT_ENUM_MEMBER(Animation);
    SCRIPT_ENUM_MEMBER(Audio);
    SCRIPT_ENUM_MEMBER(Debug);
    SCRIPT_ENUM_MEMBER(Events);
    SCRIPT_ENUM_MEMBER(GameObject);
    SCRIPT_ENUM_MEMBER(GUI);
    SCRIPT_ENUM_MEMBER(Input);
    SCRIPT_ENUM_MEMBER(Math);
    SCRIPT_ENUM_MEMBER(Movement);
    SCRIPT_ENUM_MEMBER(Physics);
    SCRIPT_ENUM_MEMBER(Renderer);
    SCRIPT_ENUM_MEMBER(ScriptControl);
    SCRIPT_ENUM_MEMBER(StateMachine);
    SCRIPT_ENUM_MEMBER(Effects);
    SCRIPT_ENUM_MEMBER(Transform);
    SCRIPT_ENUM_MEMBER(GameLogic);
    SCRIPT_ENUM_MEMBER(String);
    SCRIPT_ENUM_MEMBER(Convert);
    SCRIPT_ENUM_MEMBER(GUIElement);
    SCRIPT_ENUM_MEMBER(Vector3);
    SCRIPT_ENUM_MEMBER(Material);
    SCRIPT_ENUM_MEMBER(Lights);
    SCRIPT_ENUM_MEMBER(Camera);
    SCRIPT_ENUM_MEMBER(RenderSettings);
    SCRIPT_ENUM_MEMBER(Color);
    SCRIPT_ENUM_MEMBER(Level);
    SCRIPT_ENUM_MEMBER(GUILayout);
    SCRIPT_ENUM_MEMBER(Logic);
    SCRIPT_ENUM_MEMBER(World);
    SCRIPT_ENUM_MEMBER(Screen);
    SCRIPT_ENUM_MEMBER(Movie);
    SCRIPT_ENUM_MEMBER(Time);
    SCRIPT_ENUM_MEMBER(Character);
    SCRIPT_ENUM_MEMBER(Device);
    SCRIPT_ENUM_MEMBER(Controller);
    SCRIPT_ENUM_MEMBER(CharacterController);
    // Keeps its lower-case first letter, as in the name table; the two spellings should stay
    // identical.
    SCRIPT_ENUM_MEMBER(iTween);
    SCRIPT_ENUM_MEMBER(AnimateVariables);
    SCRIPT_ENUM_MEMBER(InputDevice);
    SCRIPT_ENUM_MEMBER(Rect);
    SCRIPT_ENUM_MEMBER(DarevObject);
    SCRIPT_ENUM_MEMBER(Application);
    SCRIPT_ENUM_MEMBER(NavMesh);
    SCRIPT_ENUM_MEMBER(NavMeshAgent);
    SCRIPT_ENUM_MEMBER(Network);
    SCRIPT_ENUM_MEMBER(Vector2);
}

SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::UIHint)
{
    // These names belong to UIHint alone, so Animation can appear both here and among the
    // categories without a clash. Unlike the categories, the hints have no text table in step with
    // them.
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(TextArea);
    SCRIPT_ENUM_MEMBER(Behaviour);
    SCRIPT_ENUM_MEMBER(Script);
    SCRIPT_ENUM_MEMBER(Method);
    SCRIPT_ENUM_MEMBER(Coroutine);
    SCRIPT_ENUM_MEMBER(Animation);
    SCRIPT_ENUM_MEMBER(Tag);
    SCRIPT_ENUM_MEMBER(Layer);
    SCRIPT_ENUM_MEMBER(Description);
    SCRIPT_ENUM_MEMBER(Variable);
    SCRIPT_ENUM_MEMBER(ScriptComponent);
    SCRIPT_ENUM_MEMBER(Comment);
    SCRIPT_ENUM_MEMBER(NamedColor);
    SCRIPT_ENUM_MEMBER(NamedTexture);
    SCRIPT_ENUM_MEMBER(FsmName);
    SCRIPT_ENUM_MEMBER(FsmEvent);
    SCRIPT_ENUM_MEMBER(FsmFloat);
    SCRIPT_ENUM_MEMBER(FsmInt);
    SCRIPT_ENUM_MEMBER(FsmBool);
    SCRIPT_ENUM_MEMBER(FsmString);
    SCRIPT_ENUM_MEMBER(FsmVector3);
    SCRIPT_ENUM_MEMBER(FsmGameObject);
    SCRIPT_ENUM_MEMBER(FsmColor);
    SCRIPT_ENUM_MEMBER(FsmRect);
    SCRIPT_ENUM_MEMBER(FsmMaterial);
    SCRIPT_ENUM_MEMBER(FsmTexture);
    SCRIPT_ENUM_MEMBER(FsmQuaternion);
    SCRIPT_ENUM_MEMBER(FsmObject);
    SCRIPT_ENUM_MEMBER(FsmVector2);
}
