#include "Kits/StateKit/ActionAnnotations.h"

#include <iterator>

namespace StateWorks::StateKit
{
namespace
{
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
    auto index = static_cast<size_t>(category);
    return index < std::size(kActionCategoryNames) ? kActionCategoryNames[index] : "";
}

ActionCategoryAttribute::ActionCategoryAttribute(ActionCategory member)
    : category(ScriptRuntime::StringNewUTF8(ActionCategoryName(member)))
{
}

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
