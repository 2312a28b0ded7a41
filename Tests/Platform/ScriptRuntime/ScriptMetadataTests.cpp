// Classes, fields, methods, types and attributes as declared from C++ and found by name.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Runtime/player/ScriptingStartup.h"
#include "Tests/Platform/ScriptRuntime/ScriptTestClasses.h"

using namespace ScriptTests;
namespace SR = ScriptRuntime;

namespace
{
// Compares what the runtime reports about classes, fields, methods and types with the C++
// declarations behind them. Most tests start from ScriptClassOf or a lookup by name, then reach
// members by index or name and check their types, offsets and flags. Indices follow declaration
// order, so reordering a test class's members breaks the checks that use fixed positions. Classes,
// array classes and type objects are compared by pointer, which relies on the runtime handing out
// one object for each.
ScriptClass* FindInAssemblies(const char* nameSpace, const char* name)
{
    // The engine's class search: the core library first, then the assemblies in order.
    if (ScriptClass* klass = SR::ClassFromName(SR::GetCoreLibraryImage(), nameSpace, name))
        return klass;
    // An assembly that cannot be opened gives null and is skipped, so the search goes on with the
    // next one.
    for (const char* assembly : {kEngineAssemblyName, kGameAssemblyName})
        if (ScriptAssembly* opened = SR::OpenAssembly(SR::GetDomain(), assembly))
            if (ScriptClass* klass = SR::ClassFromName(SR::GetAssemblyImage(opened), nameSpace, name))
                return klass;
    // Reached only after the core library and both assemblies had no class of that name.
    return nullptr;
}

// Lists the fields the class itself declares, static ones included, in declaration order.
// Inherited fields do not appear.
std::vector<std::string> FieldNames(const ScriptClass* klass)
{
    std::vector<std::string> names;
    for (int i = 0; i < SR::ClassGetFieldCount(klass); ++i)
        names.emplace_back(SR::FieldGetName(SR::ClassGetField(klass, i)));
    return names;
}

class ScriptMetadataTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartRuntime(); }
};
}

TEST_F(ScriptMetadataTest, ClassesAreFoundByNamespaceAndNameInTheirImage)
{
    struct Case
    {
        const char* image;
        const char* nameSpace;
        const char* name;
        // Null means the lookup has to fail.
        ScriptClass* expected;
    };
    const Case cases[] = {
        {kCoreLibraryName, "System", "Object", ScriptClassOf<ScriptObject>()},
        {kCoreLibraryName, "System", "String", ScriptClassOf<ScriptString>()},
        {kCoreLibraryName, "System", "Int32", ScriptClassOf<int32_t>()},
        {kCoreLibraryName, "System", "Single", ScriptClassOf<float>()},
        {kCoreLibraryName, "System", "Enum", ScriptClassOf<System::Enum>()},
        {kCoreLibraryName, "System", "MulticastDelegate", ScriptClassOf<System::MulticastDelegate>()},
        {kCoreLibraryName, "System", "IDisposable", ScriptClassOf<System::IDisposable>()},
        {kCoreLibraryName, "System.Collections", "IEnumerator", ScriptClassOf<System::Collections::IEnumerator>()},
        {kCoreLibraryName, "System", "NullReferenceException", ScriptClassOf<System::NullReferenceException>()},
        {kCoreLibraryName, "System.Security", "SecurityException",
         ScriptClassOf<System::Security::SecurityException>()},
        {kEngineAssemblyName, "RevazErevav", "Object", ScriptClassOf<RevazErevav::Object>()},
        {kEngineAssemblyName, "RevazErevav", "ScriptBehaviour", ScriptClassOf<RevazErevav::ScriptBehaviour>()},
        {kEngineAssemblyName, "RevazErevav", "Vector3", ScriptClassOf<RevazErevav::Vector3>()},
        {kGameAssemblyName, "Tests", "Hero", ScriptClassOf<Hero>()},
        {kGameAssemblyName, "Tests", "Mood", ScriptClassOf<Mood>()},
        // Wrong image, wrong namespace, unknown name.
        {kCoreLibraryName, "Tests", "Hero", nullptr},
        {kGameAssemblyName, "RevazErevav", "Hero", nullptr},
        {kGameAssemblyName, "Tests", "Villain", nullptr},
    };
    for (const Case& test : cases)
    {
        ScriptAssembly* assembly = SR::OpenAssembly(SR::GetDomain(), test.image);
        // Asserted apart from the class lookup: in the rows that expect null, an image that did
        // not open must not pass for a class that was not found.
        ASSERT_NE(assembly, nullptr) << test.image;
        EXPECT_EQ(SR::ClassFromName(SR::GetAssemblyImage(assembly), test.nameSpace, test.name), test.expected)
            << test.nameSpace << "." << test.name;
    }
    // Unknown assembly names give null as well, which FindInAssemblies depends on.
    EXPECT_EQ(SR::OpenAssembly(SR::GetDomain(), "Missing.dll"), nullptr);
    EXPECT_STREQ(SR::ClassGetImageName(ScriptClassOf<Hero>()), kGameAssemblyName);
    EXPECT_STREQ(SR::GetDomainName(SR::GetDomain()), kScriptingRootDomainName);
}

TEST_F(ScriptMetadataTest, CoreLibraryIsSearchedFirst)
{
    // Both images have a class named Object; only the namespace tells this lookup from the next
    // one.
    EXPECT_EQ(FindInAssemblies("System", "Object"), ScriptClassOf<ScriptObject>());
    EXPECT_EQ(FindInAssemblies("RevazErevav", "Object"), ScriptClassOf<RevazErevav::Object>());
    EXPECT_EQ(FindInAssemblies("Tests", "SuperHero"), ScriptClassOf<SuperHero>());
}

TEST_F(ScriptMetadataTest, FieldsAreDeclaredInOrderWithOffsetsFromTheObjectStart)
{
    ScriptClass* hero = ScriptClassOf<Hero>();
    // The static s_Shared is listed with the instance fields, so the count is not the number of
    // fields in an object.
    EXPECT_EQ(FieldNames(hero), (std::vector<std::string>{"m_Lives", "m_Speed", "m_Name", "m_Stats", "m_Friend",
                                                          "m_Scores", "m_Path", "m_Mood", "m_Secret", "s_Shared"}));
    // Offsets are the C++ offsets: the 16-byte header (vtable, class) comes first.
    EXPECT_EQ(sizeof(ScriptObject), kScriptObjectHeaderSize);
    ScriptField* referenceData = SR::ClassGetField(ScriptClassOf<RevazErevav::Object>(), 0);
    // The first field follows the header directly, at 16.
    EXPECT_EQ(SR::FieldGetOffset(referenceData), 16);
    // The second field comes after 8 bytes of the first, so 16 + 8 = 24.
    EXPECT_EQ(SR::FieldGetOffset(SR::ClassGetField(ScriptClassOf<RevazErevav::RuntimeReferenceData>(), 1)), 16 + 8);

    // A live object is needed here to compare the reported offsets with the real member addresses.
    Hero* object = static_cast<Hero*>(SR::ObjectNew(hero));
    auto* base = reinterpret_cast<char*>(object);
    EXPECT_EQ(base + SR::FieldGetOffset(SR::ClassGetFieldFromName(hero, "m_Lives")),
              reinterpret_cast<char*>(&object->m_Lives));
    EXPECT_EQ(base + SR::FieldGetOffset(SR::ClassGetFieldFromName(hero, "m_Path")),
              reinterpret_cast<char*>(&object->m_Path));
    // Inherited fields are found through the parent, not declared again.
    EXPECT_EQ(SR::FieldGetParent(SR::ClassGetFieldFromName(ScriptClassOf<SuperHero>(), "m_Lives")), hero);
    // Only m_Power is listed, although m_Lives was just found by name through the same class:
    // lookup by name climbs to the parent, listing by index does not.
    EXPECT_EQ(FieldNames(ScriptClassOf<SuperHero>()), std::vector<std::string>{"m_Power"});
    // Inside a value struct offsets count the header too.
    EXPECT_EQ(SR::FieldGetOffset(SR::ClassGetField(ScriptClassOf<Stats>(), 1)), 16 + 4);

    ScriptField* secret = SR::ClassGetFieldFromName(hero, "m_Secret");
    // The flags also hold bits that are not about access, so they are masked before the
    // comparison.
    EXPECT_EQ(SR::FieldGetFlags(secret) & kScriptFieldAccessMask, kScriptFieldPrivate);
    EXPECT_TRUE(SR::FieldHasAttribute(secret, ScriptClassOf<RevazErevav::SerializeField>()));
    // m_Lives has no such attribute, which shows that the check above is not simply true for every
    // field.
    EXPECT_FALSE(SR::FieldHasAttribute(SR::ClassGetFieldFromName(hero, "m_Lives"),
                                       ScriptClassOf<RevazErevav::SerializeField>()));
    ScriptField* shared = SR::ClassGetFieldFromName(hero, "s_Shared");
    EXPECT_TRUE(SR::FieldGetFlags(shared) & kScriptFieldStatic);
    // The runtime works on the C++ variable itself, not on a copy, so a write on either side is
    // seen by the other.
    EXPECT_EQ(SR::FieldGetStaticAddress(shared), &Hero::s_Shared);
}

TEST_F(ScriptMetadataTest, FieldTypesHaveTheirElementTypeCodes)
{
    ScriptClass* hero = ScriptClassOf<Hero>();
    struct Case
    {
        const char* field;
        ScriptTypeKind kind;
        const char* typeName;
    };
    // A struct and an enum share the value type kind, so the type name or ClassIsEnum has to tell
    // them apart. System.String and System.Object have kinds of their own and are not reported as
    // plain classes.
    const Case cases[] = {
        {"m_Lives", kScriptTypeInt32, "System.Int32"},
        {"m_Speed", kScriptTypeSingle, "System.Single"},
        {"m_Name", kScriptTypeString, "System.String"},
        {"m_Stats", kScriptTypeValueType, "Tests.Stats"},
        {"m_Friend", kScriptTypeClass, "Tests.Hero"},
        {"m_Scores", kScriptTypeArray, "System.Int32[]"},
        {"m_Path", kScriptTypeGenericInstance, "System.Collections.Generic.List`1<RevazErevav.Vector3>"},
        {"m_Mood", kScriptTypeValueType, "Tests.Mood"},
        {"s_Shared", kScriptTypeObject, "System.Object"},
    };
    for (const Case& test : cases)
    {
        ScriptType* type = SR::FieldGetType(SR::ClassGetFieldFromName(hero, test.field));
        // The kind and the name are checked separately, as several types can have the same kind.
        EXPECT_EQ(SR::TypeGetKind(type), test.kind) << test.field;
        EXPECT_EQ(SR::TypeGetName(type), test.typeName) << test.field;
    }

    ScriptClass* mood = ScriptClassOf<Mood>();
    EXPECT_TRUE(SR::ClassIsEnum(mood));
    EXPECT_TRUE(SR::ClassIsValueType(mood));
    // The enum's storage is an Int32; its own kind, checked above, says only that it is a value
    // type.
    EXPECT_EQ(SR::TypeGetKind(SR::ClassGetEnumBaseType(mood)), kScriptTypeInt32);
    EXPECT_TRUE(SR::ClassIsSubclassOf(mood, ScriptClassOf<System::Enum>(), false));

    ScriptClass* scores = SR::TypeGetClass(SR::FieldGetType(SR::ClassGetFieldFromName(hero, "m_Scores")));
    // Asking for the array class of the same element again gives the same pointer as the field's
    // type, so array classes can be compared directly.
    EXPECT_EQ(scores, SR::ArrayClassOf(ScriptClassOf<int32_t>(), 1));
    EXPECT_EQ(SR::ClassGetElementClass(scores), ScriptClassOf<int32_t>());
    // The size of one element as stored in the array, 4 bytes for an Int32, without the 16-byte
    // header.
    EXPECT_EQ(SR::ClassGetArrayElementSize(scores), 4);
    // Arrays of more than one dimension are not supported; rank 2 gives null.
    EXPECT_EQ(SR::ArrayClassOf(ScriptClassOf<int32_t>(), 2), nullptr);
    int32_t alignment = 0;
    // Three floats of 4 bytes make 12. The header is left out, and the alignment is that of a
    // single float.
    EXPECT_EQ(SR::ClassGetValueSize(ScriptClassOf<RevazErevav::Vector3>(), &alignment), 12);
    EXPECT_EQ(alignment, 4);
    // A reference type is stored as a pointer, so its value size is 8 whatever the object's size.
    // The alignment pointer may be null.
    EXPECT_EQ(SR::ClassGetValueSize(ScriptClassOf<Hero>(), nullptr), 8);
}

TEST_F(ScriptMetadataTest, GenericListKeepsTheRuntimeFieldOrder)
{
    using IntList = System::Collections::Generic::List<int32_t>;
    ScriptClass* list = ScriptClassOf<IntList>();
    // The number after the backquote is the count of type parameters; the actual argument is not
    // part of the class name.
    EXPECT_STREQ(SR::ClassGetName(list), "List`1");
    EXPECT_EQ(SR::ClassGetImage(list), SR::GetCoreLibraryImage());
    // DefaultCapacity and EmptyArray are listed among the rest, which puts _items at index 1 and
    // _size at index 2.
    EXPECT_EQ(FieldNames(list),
              (std::vector<std::string>{"DefaultCapacity", "_items", "_size", "_version", "EmptyArray"}));
    ScriptField* items = SR::ClassGetField(list, 1);
    ScriptField* size = SR::ClassGetField(list, 2);
    // DefaultCapacity comes first in the list but takes no room in the object, so _items still
    // starts right after the header.
    EXPECT_EQ(SR::FieldGetOffset(items), 16);
    // _items is a reference of 8 bytes, so _size follows at 24.
    EXPECT_EQ(SR::FieldGetOffset(size), 16 + 8);
    EXPECT_EQ(SR::ClassGetElementClass(SR::TypeGetClass(SR::FieldGetType(items))), ScriptClassOf<int32_t>());

    // The lookup by name gives the open definition, a different class from the List of Int32 above
    // although both have the same name.
    ScriptClass* definition = SR::ClassFromName(SR::GetCoreLibraryImage(), "System.Collections.Generic", "List`1");
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(SR::ClassIsGenericDefinition(definition));
    EXPECT_FALSE(SR::ClassIsGenericDefinition(list));
    // In the definition _items is at index 0, not 1 as in the instance, so an index taken from one
    // must not be used on the other.
    EXPECT_EQ(SR::ClassGetField(definition, 0), SR::ClassGetFieldFromName(definition, "_items"));
    // With no real argument to use, the element class of the definition's _items is an interface.
    EXPECT_TRUE(SR::ClassIsInterface(
        SR::ClassGetElementClass(SR::TypeGetClass(SR::FieldGetType(SR::ClassGetField(definition, 0))))));

    IntList* numbers = ScriptNew<IntList>();
    // Adds 0, 10, 20, 30 and 40, so the last element, at index 4, is 40.
    for (int32_t i = 0; i < 5; ++i)
        numbers->Add(i * 10);
    EXPECT_EQ(numbers->_size, 5);
    // The backing array may be longer than the list, since it can keep spare room; _size alone
    // tells how many elements are in use.
    EXPECT_GE(numbers->_items->GetLength(), 5);
    EXPECT_EQ((*numbers)[4], 40);
}

TEST_F(ScriptMetadataTest, MethodsAreDeclaredInOrderWithTheirSignatures)
{
    ScriptClass* hero = ScriptClassOf<Hero>();
    std::vector<std::string> names;
    for (int i = 0; i < SR::ClassGetMethodCount(hero); ++i)
        names.emplace_back(SR::MethodGetName(SR::ClassGetMethod(hero, i)));
    // This order fixes the indices used below: 0 is Update, 1 Add, 4 Fail, 5 TryGet and 7 Twice.
    EXPECT_EQ(names, (std::vector<std::string>{"Update", "Add", "Scale", "Greet", "Fail", "TryGet", "Offset", "Twice", "Sum"}));

    ScriptMethod* add = SR::ClassGetMethod(hero, 1);
    EXPECT_EQ(SR::MethodGetParamCount(add), 2);
    EXPECT_EQ(SR::TypeGetKind(SR::MethodGetParamType(add, 1)), kScriptTypeInt32);
    // Add has two parameters, so index 2 is one past the end and gives null instead of reading
    // beyond the list.
    EXPECT_EQ(SR::MethodGetParamType(add, 2), nullptr);
    EXPECT_EQ(SR::TypeGetKind(SR::MethodGetReturnType(add)), kScriptTypeInt32);
    EXPECT_EQ(SR::MethodGetClass(add), hero);
    EXPECT_FALSE(SR::MethodGetFlags(add) & kScriptMethodStatic);
    EXPECT_TRUE(SR::MethodGetFlags(SR::ClassGetMethod(hero, 7)) & kScriptMethodStatic);
    EXPECT_EQ(SR::TypeGetKind(SR::MethodGetReturnType(SR::ClassGetMethod(hero, 4))), kScriptTypeVoid);
    ScriptType* out = SR::MethodGetParamType(SR::ClassGetMethod(hero, 5), 0);
    // By-reference is a property of the type, not a kind of its own; the name shows it with a
    // trailing ampersand.
    EXPECT_TRUE(SR::TypeIsByReference(out));
    EXPECT_EQ(SR::TypeGetName(out), "System.Int32&");

    // The override of a method for an object of a derived class.
    ScriptObject* super = SR::ObjectNew(ScriptClassOf<SuperHero>());
    // Always Hero's method: the lookup starts from the base declaration and the object decides
    // which override is returned.
    ScriptMethod* update = SR::ClassGetMethod(hero, 0);
    EXPECT_EQ(SR::MethodGetClass(SR::ObjectGetVirtualMethod(super, update)), ScriptClassOf<SuperHero>());
    // When the object's class has no override, the same method comes back, so the caller need not
    // test for null here.
    EXPECT_EQ(SR::ObjectGetVirtualMethod(SR::ObjectNew(hero), update), update);
}

TEST_F(ScriptMetadataTest, SubclassesInterfacesAndAttributes)
{
    ScriptClass* hero = ScriptClassOf<Hero>();
    ScriptClass* behaviour = ScriptClassOf<RevazErevav::ScriptBehaviour>();
    ScriptClass* receiver = ScriptClassOf<RevazErevav::ISerializationCallbackReceiver>();
    // A class counts as a subclass of itself.
    EXPECT_TRUE(SR::ClassIsSubclassOf(hero, hero, false));
    EXPECT_TRUE(SR::ClassIsSubclassOf(ScriptClassOf<SuperHero>(), behaviour, false));
    // The relation holds across several levels, not only for the direct parent.
    EXPECT_TRUE(SR::ClassIsSubclassOf(ScriptClassOf<SuperHero>(), ScriptClassOf<RevazErevav::Object>(), false));
    EXPECT_FALSE(SR::ClassIsSubclassOf(behaviour, hero, false));
    // The last argument decides whether interfaces count. The same pair gives true here and false
    // on the next line, so a caller asking about an interface has to pass true.
    EXPECT_TRUE(SR::ClassIsSubclassOf(ScriptClassOf<SuperHero>(), receiver, true));
    EXPECT_FALSE(SR::ClassIsSubclassOf(ScriptClassOf<SuperHero>(), receiver, false));
    EXPECT_TRUE(SR::ClassIsInterface(receiver));
    EXPECT_TRUE(SR::ClassIsAbstract(receiver));
    // System.Object is the root, so a loop that climbs through the parents ends at null.
    EXPECT_EQ(SR::ClassGetParent(ScriptClassOf<ScriptObject>()), nullptr);
    EXPECT_EQ(SR::ClassGetParent(hero), behaviour);

    EXPECT_TRUE(SR::ClassGetFlags(ScriptClassOf<System::Exception>()) & kScriptClassSerializable);
    EXPECT_FALSE(SR::ClassGetFlags(hero) & kScriptClassSerializable);
    // For a reference type the instance size is the full C++ size, header included.
    EXPECT_EQ(SR::ClassGetInstanceSize(hero), static_cast<int32_t>(sizeof(Hero)));
    // For a value type it is the size of the boxed object, 16 + 4 = 20, not the 4 bytes that the
    // value takes in a field or an array.
    EXPECT_EQ(SR::ClassGetInstanceSize(ScriptClassOf<int32_t>()), 16 + 4);
}

TEST_F(ScriptMetadataTest, SystemTypeObjectsStandForTheirClass)
{
    ScriptType* heroType = SR::ClassGetType(ScriptClassOf<Hero>());
    ScriptObject* typeObject = SR::TypeGetSystemType(heroType);
    ASSERT_NE(typeObject, nullptr);
    EXPECT_EQ(SR::ObjectGetClass(typeObject), ScriptClassOf<System::Type>());
    // A second request returns the same object, so type objects can be compared by pointer.
    EXPECT_EQ(SR::TypeGetSystemType(heroType), typeObject);
    EXPECT_EQ(SR::SystemTypeGetClass(typeObject), ScriptClassOf<Hero>());
    EXPECT_EQ(SR::SystemTypeGetClass(nullptr), nullptr);
    // An object of another class is answered with null as well; the function checks what it is
    // given before treating it as a type object.
    EXPECT_EQ(SR::SystemTypeGetClass(SR::ObjectNew(ScriptClassOf<Hero>())), nullptr);
}
