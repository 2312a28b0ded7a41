// Members of the attributes and the component-attribute queries the engine makes when it
// adds a script component.
#include "ScriptEngine/Attributes.h"

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
// Registers the attribute classes with the script runtime and answers the engine's questions about
// the attributes on a component class. Classes with an empty body are markers, whose presence
// alone carries the meaning; the others expose the fields their constructors fill. The
// AttributeHelperEngine queries share AttributeHelperChain, which lists a type's classes from the
// most derived to the most basic, and then look at what each class declares. The rest compares and
// hashes parameter defaults by text and turns a type inference rule into its name.
SCRIPT_MEMBERS(WrapperlessIcall) {}
SCRIPT_MEMBERS(CanConvertToFlashAttribute) {}
SCRIPT_MEMBERS(WritableAttribute) {}
SCRIPT_MEMBERS(AssemblyIsEditorAssembly) {}
SCRIPT_MEMBERS(PropertyAttribute)
{
    builder.Abstract();
}
SCRIPT_MEMBERS(SelectionBaseAttribute) {}
SCRIPT_MEMBERS(DisallowMultipleComponent) {}
SCRIPT_MEMBERS(ExecuteInEditMode) {}
SCRIPT_MEMBERS(HideInInspector) {}
SCRIPT_MEMBERS(SerializePrivateVariables)
{
    builder.Attribute<System::ObsoleteAttribute>(
        "Use SerializeField on the private variables that you want to be serialized instead");
}
SCRIPT_MEMBERS(SerializeField) {}
SCRIPT_MEMBERS(NotConvertedAttribute) {}
SCRIPT_MEMBERS(NotRenamedAttribute)
{
    // This marker carries another marker, so looking up NotConvertedAttribute on the class finds
    // it.
    builder.Attribute<NotConvertedAttribute>();
}

SCRIPT_MEMBERS(TooltipAttribute)
{
    SCRIPT_FIELD(tooltip);
}

SCRIPT_MEMBERS(SpaceAttribute)
{
    SCRIPT_FIELD(height);
}

SCRIPT_MEMBERS(HeaderAttribute)
{
    SCRIPT_FIELD(header);
}

SCRIPT_MEMBERS(RangeAttribute)
{
    SCRIPT_FIELD(min);
    SCRIPT_FIELD(max);
}

SCRIPT_MEMBERS(MultilineAttribute)
{
    SCRIPT_FIELD(lines);
}

SCRIPT_MEMBERS(TextAreaAttribute)
{
    SCRIPT_FIELD(minLines);
    SCRIPT_FIELD(maxLines);
}

SCRIPT_MEMBERS(FormerlySerializedAsAttribute)
{
    SCRIPT_FIELD(m_oldName).Private();
}

SCRIPT_MEMBERS(RequireComponent)
{
    // The constructor takes one type and fills m_Type0; the other two default to null, so code
    // that reads the slots must expect nulls.
    SCRIPT_FIELD(m_Type0);
    SCRIPT_FIELD(m_Type1);
    SCRIPT_FIELD(m_Type2);
}

SCRIPT_MEMBERS(ImageEffectOpaque) {}
SCRIPT_MEMBERS(ImageEffectTransformsToLDR) {}

SCRIPT_MEMBERS(AddComponentMenu)
{
    SCRIPT_FIELD(m_AddComponentMenu).Private();
    SCRIPT_FIELD(m_Ordering).Private();
}

SCRIPT_MEMBERS(ContextMenu)
{
    SCRIPT_FIELD(m_ItemName);
}

SCRIPT_MEMBERS(ISerializationCallbackReceiver)
{
    // Registered by name and signature alone: the C++ struct declares neither method, and the
    // implementing script class supplies both.
    builder.AbstractMethod<void()>("OnBeforeSerialize");
    builder.AbstractMethod<void()>("OnAfterDeserialize");
}

SCRIPT_MEMBERS(AttributeHelperEngine)
{
    SCRIPT_METHOD(GetRequiredComponents);
    SCRIPT_METHOD(GetParentTypeDisallowingMultipleInclusion);
    SCRIPT_METHOD(CheckIsEditorScript);
}

namespace
{
// The class chain of a type: from it up to, not including, ScriptBehaviour.
std::vector<ScriptClass*> AttributeHelperChain(System::Type* type)
{
    std::vector<ScriptClass*> chain;
    ScriptClass* stop = ScriptClassOf<ScriptBehaviour>();
    // The null test ends the walk for a type that does not derive from ScriptBehaviour; its chain
    // then reaches the root class. ScriptBehaviour itself gives an empty chain, for which the
    // queries answer null or false.
    for (ScriptClass* klass = ScriptRuntime::SystemTypeGetClass(type); klass != nullptr && klass != stop;
         klass = ScriptRuntime::ClassGetParent(klass))
        chain.push_back(klass);
    return chain;
}

template <class A>
bool DeclaresAttribute(ScriptClass* klass)
{
    return ScriptRuntime::ArrayLength(ScriptRuntime::ClassGetCustomAttributes(klass, ScriptClassOf<A>())) != 0;
}

System::Type* AttributeHelperSystemType(ScriptClass* klass)
{
    return static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(klass)));
}
}

System::Type* AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(System::Type* type)
{
    // The chain starts at the most derived class, so it is read backwards. If C derives from B and
    // B from A, with B and C both marked, the answer is B.
    std::vector<ScriptClass*> chain = AttributeHelperChain(type);
    // The most basic class first: the one nearest ScriptBehaviour.
    for (auto klass = chain.rbegin(); klass != chain.rend(); ++klass)
        if (DeclaresAttribute<DisallowMultipleComponent>(*klass))
            return AttributeHelperSystemType(*klass);
    return nullptr;
}

// Gathers requirements in chain order, with two shapes of result. If A sits directly under
// ScriptBehaviour and requires Y, asking about A gives [Y, null, null]. If B derives from A and
// requires X, asking about B starts a list with X, which rules out the shortcut when A is reached,
// and gives [X, Y].
ScriptArrayOf<System::Type*>* AttributeHelperEngine::GetRequiredComponents(System::Type* klass)
{
    ScriptClass* scriptBehaviour = ScriptClassOf<ScriptBehaviour>();
    System::Collections::Generic::List<System::Type*>* list = nullptr;
    for (ScriptClass* current : AttributeHelperChain(klass))
    {
        auto* declared = ScriptArrayOf<RequireComponent*>::View(
            ScriptRuntime::ClassGetCustomAttributes(current, ScriptClassOf<RequireComponent>()));
        for (RequireComponent* attribute : *declared)
        {
            // A lone requirement on a direct ScriptBehaviour subclass comes back as it is stored.
            if (list == nullptr && declared->GetLength() == 1 &&
                ScriptRuntime::ClassGetParent(current) == scriptBehaviour)
            {
                // This array has three slots however many are used, so the caller must skip nulls.
                ScriptArrayOf<System::Type*>* types = ScriptNewArray<System::Type*>(3);
                (*types)[0] = attribute->m_Type0;
                (*types)[1] = attribute->m_Type1;
                (*types)[2] = attribute->m_Type2;
                return types;
            }
            // The list is created at the first attribute that misses the shortcut, so a null list
            // after the loop means that no attribute was found.
            if (list == nullptr)
                list = ScriptNew<System::Collections::Generic::List<System::Type*>>();
            for (System::Type* type : {attribute->m_Type0, attribute->m_Type1, attribute->m_Type2})
                if (type != nullptr)
                    list->Add(type);
        }
    }
    if (list == nullptr)
        return nullptr;
    // Sized to the types collected: nulls were dropped above, while duplicates stay. Attributes
    // that hold nothing but nulls give an empty array here, not null.
    ScriptArrayOf<System::Type*>* types = ScriptNewArray<System::Type*>(list->Count());
    for (int32_t i = 0; i < list->Count(); ++i)
        (*types)[i] = (*list)[i];
    return types;
}

bool AttributeHelperEngine::CheckIsEditorScript(System::Type* klass)
{
    // One marked class anywhere in the chain is enough, so a script also counts when only its base
    // class is marked.
    for (ScriptClass* current : AttributeHelperChain(klass))
        if (DeclaresAttribute<ExecuteInEditMode>(current))
            return true;
    return false;
}
}

namespace RevazErevav::Internal
{
SCRIPT_MEMBERS(DefaultValueAttribute)
{
    SCRIPT_FIELD(DefaultValue).Private();
    SCRIPT_METHOD(get_Value);
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
}

SCRIPT_MEMBERS(ExcludeFromDocsAttribute) {}

bool DefaultValueAttribute::Equals(ScriptObject* other)
{
    // The class test must come before the cast below, which does no checking of its own.
    if (other == nullptr ||
        !ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(other), ScriptClassOf<DefaultValueAttribute>(),
                                          false))
        return false;
    ScriptObject* otherValue = static_cast<DefaultValueAttribute*>(other)->DefaultValue;
    // Two missing defaults are equal; a missing one never equals a text, not even an empty one.
    if (DefaultValue == nullptr)
        return otherValue == nullptr;
    // The value is always text here: texts compare by their characters.
    if (otherValue == nullptr || ScriptRuntime::ObjectGetClass(otherValue) != ScriptClassOf<ScriptString>())
        return false;
    return ScriptRuntime::StringToUTF8(static_cast<ScriptString*>(DefaultValue)) ==
           ScriptRuntime::StringToUTF8(static_cast<ScriptString*>(otherValue));
}

int32_t DefaultValueAttribute::GetHashCode()
{
    // The text's hash, or the object's own (its address) without one.
    if (DefaultValue == nullptr)
        return static_cast<int32_t>(reinterpret_cast<uintptr_t>(this) >> 3);
    const auto* text = static_cast<ScriptString*>(DefaultValue);
    // Unsigned arithmetic lets the product wrap around on long texts. The multiplication binds
    // before the exclusive or: "a" (97) gives 5381 * 33 = 177573, then 177573 ^ 97 = 177604. An
    // empty text keeps 5381.
    uint32_t hash = 5381;
    for (int32_t i = 0; i < text->GetLength(); ++i)
        hash = hash * 33 ^ text->GetChars()[i];
    return static_cast<int32_t>(hash);
}
}

namespace RevazErevavInternal
{
SCRIPT_MEMBERS(TypeInferenceRuleAttribute)
{
    SCRIPT_FIELD(_rule).Private();
    SCRIPT_METHOD(ToString);
}

TypeInferenceRuleAttribute::TypeInferenceRuleAttribute(TypeInferenceRules rule)
{
    // The order must follow the values of TypeInferenceRules, since the value is the index.
    static const char* const kRuleNames[] = {"TypeReferencedByFirstArgument", "TypeReferencedBySecondArgument",
                                             "ArrayOfTypeReferencedByFirstArgument", "TypeOfFirstArgument"};
    // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, fails the
    // test below and is printed as "-1" through the signed cast.
    const auto index = static_cast<uint32_t>(rule);
    // A value outside the enumeration prints as its number, as enumeration names do.
    const std::string name = index < 4 ? kRuleNames[index] : std::to_string(static_cast<int32_t>(rule));
    _rule = ScriptRuntime::StringNewUTF8(name.c_str());
}
}
