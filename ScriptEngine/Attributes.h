// The attributes of the engine's script side: what the engine and the field serialization read
// back from script classes and fields, the inspector and documentation markers, and the helper
// the engine asks about a component class's attributes.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevavInternal
{
// Which argument of a method fixes the type of its result.
enum class TypeInferenceRules : int32_t
{
    TypeReferencedByFirstArgument = 0,
    TypeReferencedBySecondArgument = 1,
    ArrayOfTypeReferencedByFirstArgument = 2,
    TypeOfFirstArgument = 3,
};
}
SCRIPT_ENUM(RevazErevavInternal::TypeInferenceRules, kEngineAssemblyName, "RevazErevavInternal", "TypeInferenceRules");

namespace RevazErevav
{
#define REVAZEREVAV_MARKER_ATTRIBUTE(Self, Parent, Namespace)                                                    \
    class Self : public Parent                                                                                   \
    {                                                                                                            \
        SCRIPT_CLASS(Self, Parent, kEngineAssemblyName, Namespace, #Self)                                        \
    }

REVAZEREVAV_MARKER_ATTRIBUTE(WrapperlessIcall, System::Attribute, "RevazErevav");
REVAZEREVAV_MARKER_ATTRIBUTE(CanConvertToFlashAttribute, System::Attribute, "RevazErevav");
REVAZEREVAV_MARKER_ATTRIBUTE(WritableAttribute, System::Attribute, "RevazErevav");
REVAZEREVAV_MARKER_ATTRIBUTE(AssemblyIsEditorAssembly, System::Attribute, "RevazErevav");
// The base of the inspector's field decorations.
REVAZEREVAV_MARKER_ATTRIBUTE(PropertyAttribute, System::Attribute, "RevazErevav");
REVAZEREVAV_MARKER_ATTRIBUTE(SelectionBaseAttribute, System::Attribute, "RevazErevav");
// A script component class marked with it may appear only once on a game object.
REVAZEREVAV_MARKER_ATTRIBUTE(DisallowMultipleComponent, System::Attribute, "RevazErevav");
// A script marked with it runs in edit mode.
REVAZEREVAV_MARKER_ATTRIBUTE(ExecuteInEditMode, System::Attribute, "RevazErevav");
REVAZEREVAV_MARKER_ATTRIBUTE(HideInInspector, System::Attribute, "RevazErevav");
// Marked obsolete in favour of SerializeField.
REVAZEREVAV_MARKER_ATTRIBUTE(SerializePrivateVariables, System::Attribute, "RevazErevav");
// Serializes a field that is not public.
REVAZEREVAV_MARKER_ATTRIBUTE(SerializeField, System::Attribute, "RevazErevav");
REVAZEREVAV_MARKER_ATTRIBUTE(NotConvertedAttribute, System::Attribute, "RevazErevav");
REVAZEREVAV_MARKER_ATTRIBUTE(NotRenamedAttribute, System::Attribute, "RevazErevav");

class TooltipAttribute : public PropertyAttribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TooltipAttribute, PropertyAttribute, kEngineAssemblyName, "RevazErevav",
                                   "TooltipAttribute")
public:
    explicit TooltipAttribute(ScriptString* text) : tooltip(text) {}
    ScriptString* tooltip;
};

class SpaceAttribute : public PropertyAttribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SpaceAttribute, PropertyAttribute, kEngineAssemblyName, "RevazErevav",
                                   "SpaceAttribute")
public:
    explicit SpaceAttribute(float spaceHeight) : height(spaceHeight) {}
    float height;
};

class HeaderAttribute : public PropertyAttribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(HeaderAttribute, PropertyAttribute, kEngineAssemblyName, "RevazErevav",
                                   "HeaderAttribute")
public:
    explicit HeaderAttribute(ScriptString* text) : header(text) {}
    ScriptString* header;
};

class RangeAttribute : public PropertyAttribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RangeAttribute, PropertyAttribute, kEngineAssemblyName, "RevazErevav",
                                   "RangeAttribute")
public:
    RangeAttribute(float minimum, float maximum) : min(minimum), max(maximum) {}
    float min;
    float max;
};

class MultilineAttribute : public PropertyAttribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(MultilineAttribute, PropertyAttribute, kEngineAssemblyName, "RevazErevav",
                                   "MultilineAttribute")
public:
    explicit MultilineAttribute(int32_t lineCount) : lines(lineCount) {}
    int32_t lines;
};

class TextAreaAttribute : public PropertyAttribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TextAreaAttribute, PropertyAttribute, kEngineAssemblyName, "RevazErevav",
                                   "TextAreaAttribute")
public:
    TextAreaAttribute(int32_t minimumLines, int32_t maximumLines) : minLines(minimumLines), maxLines(maximumLines) {}
    int32_t minLines;
    int32_t maxLines;
};

// Names an earlier name of the serialized field that carries it.
class FormerlySerializedAsAttribute : public System::Attribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FormerlySerializedAsAttribute, System::Attribute, kEngineAssemblyName, "RevazErevav",
                                   "FormerlySerializedAsAttribute")
public:
    explicit FormerlySerializedAsAttribute(ScriptString* oldName) : m_oldName(oldName) {}
    ScriptString* m_oldName;
};

// A component the script component class needs; the engine adds it first.
class RequireComponent : public System::Attribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RequireComponent, System::Attribute, kEngineAssemblyName, "RevazErevav",
                                   "RequireComponent")
public:
    explicit RequireComponent(System::Type* requiredComponent) : m_Type0(requiredComponent) {}
    System::Type* m_Type0;
    System::Type* m_Type1 = nullptr;
    System::Type* m_Type2 = nullptr;
};

// On OnRenderImage: the filter runs after the opaque queue, before transparent objects draw.
class ImageEffectOpaque : public System::Attribute
{
    SCRIPT_CLASS(ImageEffectOpaque, System::Attribute, kEngineAssemblyName, "RevazErevav", "ImageEffectOpaque")
};

// On OnRenderImage: the camera's image is low dynamic range from this filter on.
class ImageEffectTransformsToLDR : public System::Attribute
{
    SCRIPT_CLASS(ImageEffectTransformsToLDR, System::Attribute, kEngineAssemblyName, "RevazErevav",
                 "ImageEffectTransformsToLDR")
};

class AddComponentMenu : public System::Attribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AddComponentMenu, System::Attribute, kEngineAssemblyName, "RevazErevav",
                                   "AddComponentMenu")
public:
    explicit AddComponentMenu(ScriptString* menuName) : m_AddComponentMenu(menuName), m_Ordering(0) {}
    AddComponentMenu(ScriptString* menuName, int32_t order) : m_AddComponentMenu(menuName), m_Ordering(order) {}
    ScriptString* m_AddComponentMenu;
    int32_t m_Ordering;
};

class ContextMenu : public System::Attribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ContextMenu, System::Attribute, kEngineAssemblyName, "RevazErevav", "ContextMenu")
public:
    explicit ContextMenu(ScriptString* name) : m_ItemName(name) {}
    ScriptString* m_ItemName;
};

// What the engine asks about a script component class's attributes when it is added. The
// class chain of a type runs from the type up to, not including, ScriptBehaviour; only the
// attributes each class declares itself count.
class AttributeHelperEngine : public ScriptObject
{
    SCRIPT_CLASS(AttributeHelperEngine, ScriptObject, kEngineAssemblyName, "RevazErevav", "AttributeHelperEngine")
public:
    // The most basic class of the chain that disallows multiple inclusion; null when none does.
    static System::Type* GetParentTypeDisallowingMultipleInclusion(System::Type* type);
    // The required component types, the most derived class's first; null when the chain
    // declares none.
    static ScriptArrayOf<System::Type*>* GetRequiredComponents(System::Type* klass);
    static bool CheckIsEditorScript(System::Type* klass);
};

struct ISerializationCallbackReceiver
{
    SCRIPT_INTERFACE(ISerializationCallbackReceiver, kEngineAssemblyName, "RevazErevav",
                     "ISerializationCallbackReceiver")
};

#undef REVAZEREVAV_MARKER_ATTRIBUTE
}

namespace RevazErevav::Internal
{
// The default of an optional parameter, recorded as text.
class DefaultValueAttribute : public System::Attribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DefaultValueAttribute, System::Attribute, kEngineAssemblyName,
                                   "RevazErevav.Internal", "DefaultValueAttribute")
public:
    explicit DefaultValueAttribute(ScriptString* value) : DefaultValue(value) {}
    ScriptObject* DefaultValue;

    ScriptObject* get_Value() { return DefaultValue; }
    bool Equals(ScriptObject* other);
    int32_t GetHashCode();
};

class ExcludeFromDocsAttribute : public System::Attribute
{
    SCRIPT_CLASS(ExcludeFromDocsAttribute, System::Attribute, kEngineAssemblyName, "RevazErevav.Internal",
                 "ExcludeFromDocsAttribute")
};
}

namespace RevazErevavInternal
{
class TypeInferenceRuleAttribute : public System::Attribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TypeInferenceRuleAttribute, System::Attribute, kEngineAssemblyName,
                                   "RevazErevavInternal", "TypeInferenceRuleAttribute")
public:
    // Keeps the name of the rule's enumeration member.
    explicit TypeInferenceRuleAttribute(TypeInferenceRules rule);
    explicit TypeInferenceRuleAttribute(ScriptString* rule) : _rule(rule) {}
    ScriptString* _rule;

    ScriptString* ToString() { return _rule; }
};
}
