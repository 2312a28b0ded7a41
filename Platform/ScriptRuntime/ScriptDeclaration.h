// Declaring script classes in C++: a script class is written once as an ordinary C++
// class; a macro in its body names it, and a members block in its source file lists its
// fields, methods and attributes. Builds ScriptMetadata records and invokers from them.
//
//   class Player : public RevazErevav::ScriptBehaviour
//   {
//       SCRIPT_CLASS(Player, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "Player")
//   public:
//       float m_Speed;
//       void Update();
//   };
//   SCRIPT_MEMBERS(Player)
//   {
//       SCRIPT_FIELD(m_Speed);
//       SCRIPT_METHOD(Update);
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

inline constexpr const char* kCoreLibraryName = "mscorlib.dll";
inline constexpr const char* kEngineAssemblyName = "RevazErevav.dll";
inline constexpr const char* kGameAssemblyName = "Assembly-CSharp.dll";

// System.IntPtr as a field type (intptr_t is the same C++ type as Int64).
struct ScriptIntPtr
{
    intptr_t value;
};

namespace ScriptRuntimeDetail
{
// Zeroed memory of the class's instance size in the collected heap; never null.
void* AllocateObjectMemory(ScriptClass* klass);
ScriptObject* BoxValue(ScriptClass* klass, const void* value);
ScriptClass* CoreClass(const char* name);
ScriptType* VoidType();
ScriptType* IntPtrType();
ScriptClass* ListDefinitionClass();
ScriptClass* MakeGenericListClass(ScriptClass* elementClass, std::size_t instanceSize, void (*createZeroed)(void*),
                                  void (*runConstructor)(void*), void (*declareMembers)(ScriptClass*));

// Sets the class under construction for the scope (nested constructions restore it).
class ConstructionScope
{
public:
    explicit ConstructionScope(ScriptClass* klass) : m_Previous(g_ScriptConstructingClass)
    {
        g_ScriptConstructingClass = klass;
    }
    ~ConstructionScope() { g_ScriptConstructingClass = m_Previous; }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    ScriptClass* m_Previous;
};

template <class T, class = void>
struct IsDeclaredClass : std::false_type
{
};
template <class T>
struct IsDeclaredClass<T, std::void_t<typename T::ScriptSelf>> : std::is_same<typename T::ScriptSelf, T>
{
};

// A reference wrapper (ObjectRef<T>) is passed and stored exactly as a pointer.
template <class T, class = void>
struct IsReferenceWrapper : std::false_type
{
};
template <class T>
struct IsReferenceWrapper<T, std::void_t<typename T::ScriptReferencedType>> : std::true_type
{
};

// The direct base a class's zeroed construction hands on to: its script parent, or the helper
// (SCRIPT_CLASS_HELPER) it derives from in between. A helper found higher up, above the parent,
// is not the class's own.
template <class T, class Parent, class = void>
struct ZeroedConstructionBaseOf
{
    using Type = Parent;
};
template <class T, class Parent>
struct ZeroedConstructionBaseOf<T, Parent, std::void_t<typename T::ScriptHelperBase>>
{
    using Helper = typename T::ScriptHelperBase;
    using Type = std::conditional_t<std::is_base_of_v<Parent, Helper> && !std::is_same_v<Parent, Helper>, Helper,
                                    Parent>;
};
template <class T, class Parent>
using ZeroedConstructionBase = typename ZeroedConstructionBaseOf<T, Parent>::Type;

// Object creation without the script constructor: declared classes through their zeroed
// construction, the core library's own classes (whose constructors are all implicit) by
// value-initialisation. The storage comes zeroed from the collected heap; the runtime's object
// creation then zeroes every declared field (ObjectNew), so a field's initialiser does not
// show before the script constructor runs.
template <class T>
void CreateZeroed(void* memory)
{
    if constexpr (std::is_constructible_v<T, ZeroedConstruction>)
        ::new (memory) T(ZeroedConstruction{});
    else
        ::new (memory) T();
}

template <class T>
void RunDefaultConstructor(void* object)
{
    ::new (object) T();
}

template <class T>
constexpr auto CreateZeroedFunction()
{
    if constexpr (std::is_abstract_v<T> ||
                  !(std::is_constructible_v<T, ZeroedConstruction> || std::is_default_constructible_v<T>))
        return static_cast<void (*)(void*)>(nullptr);
    else
        return &CreateZeroed<T>;
}

template <class T>
constexpr auto RunConstructorFunction()
{
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
        return static_cast<void (*)(void*)>(nullptr);
    else
        return &RunDefaultConstructor<T>;
}

template <class T>
ScriptClass* MakeDeclaredClass();
}

// The class of a C++ type: declared classes and structs, enums declared with SCRIPT_ENUM,
// the primitives, strings, arrays and lists. Specialised below and in CoreLibrary.h.
template <class T, class Enable = void>
struct ScriptClassTraits;

template <class T>
struct ScriptClassTraits<T, std::enable_if_t<ScriptRuntimeDetail::IsDeclaredClass<T>::value>>
{
    static ScriptClass* Get()
    {
        static ScriptClass* const klass = ScriptRuntimeDetail::MakeDeclaredClass<T>();
        return klass;
    }
};

template <class T>
ScriptClass* ScriptClassOf()
{
    return ScriptClassTraits<std::remove_cv_t<T>>::Get();
}

// Enums: SCRIPT_ENUM(Type, image, namespace, name) at namespace scope names an enum.
template <class E>
struct ScriptEnumInfo;

namespace ScriptRuntimeDetail
{
template <class T, class = void>
struct IsDeclaredEnum : std::false_type
{
};
template <class T>
struct IsDeclaredEnum<T, std::void_t<decltype(ScriptEnumInfo<T>::kName)>> : std::true_type
{
};
ScriptClass* MakeEnumClass(const char* image, const char* nameSpace, const char* name, ScriptClass* underlying,
                           std::size_t size);
}

template <class E>
struct ScriptClassTraits<E, std::enable_if_t<ScriptRuntimeDetail::IsDeclaredEnum<E>::value>>
{
    static ScriptClass* Get()
    {
        static ScriptClass* const klass = ScriptRuntimeDetail::MakeEnumClass(
            ScriptEnumInfo<E>::kImage, ScriptEnumInfo<E>::kNamespace, ScriptEnumInfo<E>::kName,
            ScriptClassOf<std::underlying_type_t<E>>(), sizeof(E));
        return klass;
    }
};

#define SCRIPT_ENUM(Type, ImageName, Namespace, Name)                                                            \
    template <>                                                                                                  \
    struct ScriptEnumInfo<Type>                                                                                  \
    {                                                                                                            \
        static constexpr const char* kImage = ImageName;                                                         \
        static constexpr const char* kNamespace = Namespace;                                                     \
        static constexpr const char* kName = Name;                                                               \
    }

// An enum's members, in a source file (one block per enum, members in declaration order):
//
//   SCRIPT_ENUM_MEMBERS(Mood)
//   {
//       SCRIPT_ENUM_MEMBER(Calm);
//       SCRIPT_ENUM_MEMBER(Brave);
//   }
//
// Each member becomes a public static literal field of the enum's class, of the enum's type,
// holding the member's value; ScriptRuntime::ClassGetEnumMembers lists them. An enum without
// such a block has no members by name.
namespace ScriptRuntimeDetail
{
void AddEnumMember(ScriptClass* klass, const char* name, const void* value, std::size_t size);
}

template <class E>
class ScriptEnumBuilder
{
public:
    using Enum = E;
    explicit ScriptEnumBuilder(ScriptClass* klass) : m_Class(klass) {}
    void Member(const char* name, E value) { ScriptRuntimeDetail::AddEnumMember(m_Class, name, &value, sizeof(E)); }

private:
    ScriptClass* m_Class;
};

namespace ScriptRuntimeDetail
{
// Runs at program start, like a class's registration: the class is made and its members added.
template <class E>
bool DeclareEnumMembers(void (*declare)(ScriptEnumBuilder<E>&))
{
    ScriptEnumBuilder<E> builder(ScriptClassOf<E>());
    declare(builder);
    return true;
}
}

#define SCRIPT_ENUM_MEMBERS(Type) SCRIPT_ENUM_MEMBERS_AT(Type, SCRIPT_CONCAT(ScriptEnumMembers, __LINE__))
#define SCRIPT_ENUM_MEMBERS_AT(Type, Function)                                                                   \
    static void Function(ScriptEnumBuilder<Type>& builder);                                                      \
    [[maybe_unused]] static const bool SCRIPT_CONCAT(Function, Registration) =                                   \
        ScriptRuntimeDetail::DeclareEnumMembers<Type>(&Function);                                                \
    static void Function([[maybe_unused]] ScriptEnumBuilder<Type>& builder)
#define SCRIPT_ENUM_MEMBER(member)                                                                               \
    builder.Member(#member, std::remove_reference_t<decltype(builder)>::Enum::member)

// Built-in classes of the core library, defined there.
#define SCRIPT_BUILTIN_CLASS(Type)                                                                               \
    template <>                                                                                                  \
    struct ScriptClassTraits<Type>                                                                               \
    {                                                                                                            \
        static ScriptClass* Get();                                                                               \
    }
SCRIPT_BUILTIN_CLASS(ScriptObject);
SCRIPT_BUILTIN_CLASS(ScriptString);
SCRIPT_BUILTIN_CLASS(ScriptArray);
SCRIPT_BUILTIN_CLASS(bool);
SCRIPT_BUILTIN_CLASS(char16_t);
SCRIPT_BUILTIN_CLASS(int8_t);
SCRIPT_BUILTIN_CLASS(uint8_t);
SCRIPT_BUILTIN_CLASS(int16_t);
SCRIPT_BUILTIN_CLASS(uint16_t);
SCRIPT_BUILTIN_CLASS(int32_t);
SCRIPT_BUILTIN_CLASS(uint32_t);
SCRIPT_BUILTIN_CLASS(long);
SCRIPT_BUILTIN_CLASS(unsigned long);
SCRIPT_BUILTIN_CLASS(long long);
SCRIPT_BUILTIN_CLASS(unsigned long long);
SCRIPT_BUILTIN_CLASS(float);
SCRIPT_BUILTIN_CLASS(double);
SCRIPT_BUILTIN_CLASS(ScriptIntPtr);

template <class E>
struct ScriptClassTraits<ScriptArrayOf<E>>;

// The type record of a C++ type used as a field, parameter or return value.
template <class F, class = void>
struct ScriptTypeMapping
{
    static ScriptType* Get() { return &ScriptClassOf<F>()->type; }
};
template <>
struct ScriptTypeMapping<void>
{
    static ScriptType* Get() { return ScriptRuntimeDetail::VoidType(); }
};
template <class U>
struct ScriptTypeMapping<U*>
{
    static ScriptType* Get()
    {
        if constexpr (std::is_base_of_v<ScriptObject, U>)
            return &ScriptClassOf<U>()->type;
        else
            return ScriptRuntimeDetail::IntPtrType();
    }
};
template <class E>
struct ScriptTypeMapping<ScriptArrayOf<E>*>
{
    static ScriptType* Get() { return &ScriptClassOf<ScriptArrayOf<E>>()->type; }
};
template <class F>
struct ScriptTypeMapping<F, std::enable_if_t<ScriptRuntimeDetail::IsReferenceWrapper<F>::value>>
{
    static ScriptType* Get() { return &ScriptClassOf<typename F::ScriptReferencedType>()->type; }
};
template <class F>
struct ScriptTypeMapping<F&>
{
    static ScriptType* Get() { return &ScriptTypeMapping<std::remove_cv_t<F>>::Get()->klass->byReferenceType; }
};

template <class F>
ScriptType* ScriptTypeOf()
{
    return ScriptTypeMapping<F>::Get();
}

template <class E>
struct ScriptClassTraits<ScriptArrayOf<E>>
{
    static ScriptClass* Get()
    {
        static ScriptClass* const klass = ScriptMetadata::GetArrayClass(ScriptTypeOf<E>()->klass);
        return klass;
    }
};

// Invocation: arguments come as the runtime's pointer list, results go back boxed.
namespace ScriptRuntimeDetail
{
template <class T>
struct IsArrayView : std::false_type
{
};
template <class E>
struct IsArrayView<ScriptArrayOf<E>> : std::true_type
{
};

template <class A>
decltype(auto) UnpackArgument(void* slot)
{
    using Plain = std::remove_cv_t<std::remove_reference_t<A>>;
    if constexpr (std::is_lvalue_reference_v<A>)
        return *static_cast<Plain*>(slot);
    else if constexpr (std::is_pointer_v<Plain> && IsArrayView<std::remove_cv_t<std::remove_pointer_t<Plain>>>::value)
        return reinterpret_cast<Plain>(slot);
    else if constexpr (std::is_pointer_v<Plain> && std::is_base_of_v<ScriptObject, std::remove_pointer_t<Plain>>)
        return static_cast<Plain>(static_cast<ScriptObject*>(slot));
    else if constexpr (IsReferenceWrapper<Plain>::value)
        return Plain(static_cast<typename Plain::ScriptReferencedType*>(static_cast<ScriptObject*>(slot)));
    else
        return Plain(*static_cast<Plain*>(slot));
}

template <class R>
ScriptObject* BoxResult(R&& result)
{
    using Plain = std::remove_cv_t<std::remove_reference_t<R>>;
    if constexpr (std::is_pointer_v<Plain> && std::is_base_of_v<ScriptObject, std::remove_pointer_t<Plain>>)
        return result;
    else if constexpr (std::is_pointer_v<Plain> && IsArrayView<std::remove_cv_t<std::remove_pointer_t<Plain>>>::value)
        return result != nullptr ? const_cast<ScriptArray*>(result->AsArray()) : nullptr;
    else if constexpr (IsReferenceWrapper<Plain>::value)
        return result.Get();
    else if constexpr (std::is_pointer_v<Plain>)
    {
        ScriptIntPtr value{reinterpret_cast<intptr_t>(result)};
        return BoxValue(ScriptClassOf<ScriptIntPtr>(), &value);
    }
    else
        return BoxValue(ScriptClassOf<Plain>(), &result);
}

// The result as BoxResult would box it, written in place: the value, or the reference.
template <class R>
void StoreResult(R&& result, void* out)
{
    using Plain = std::remove_cv_t<std::remove_reference_t<R>>;
    if constexpr (std::is_pointer_v<Plain> && std::is_base_of_v<ScriptObject, std::remove_pointer_t<Plain>>)
        *static_cast<ScriptObject**>(out) = result;
    else if constexpr (std::is_pointer_v<Plain> && IsArrayView<std::remove_cv_t<std::remove_pointer_t<Plain>>>::value)
        *static_cast<ScriptArray**>(out) = result != nullptr ? const_cast<ScriptArray*>(result->AsArray()) : nullptr;
    else if constexpr (IsReferenceWrapper<Plain>::value)
        *static_cast<ScriptObject**>(out) = result.Get();
    else if constexpr (std::is_pointer_v<Plain>)
        *static_cast<ScriptIntPtr*>(out) = ScriptIntPtr{reinterpret_cast<intptr_t>(result)};
    else
    {
        static_assert(std::is_trivially_copyable_v<Plain>, "a script value is plain bytes");
        // Made in place: a value returned in registers is stored from them, where a copy of its
        // bytes would first spill it to the stack. The caller's buffer holds a value of the type.
        ::new (out) Plain(static_cast<R&&>(result));
    }
}

template <class R, class Call>
ScriptObject* CallAndBox(Call&& call)
{
    if constexpr (std::is_void_v<R>)
    {
        call();
        return nullptr;
    }
    else
        return BoxResult<R>(call());
}

template <auto Function>
struct Invoker;

// The receiver of an instance method: the object itself, or for a value struct the value
// inside its box.
template <class C>
C* Receiver(ScriptObject* target)
{
    if constexpr (std::is_base_of_v<ScriptObject, C>)
        return static_cast<C*>(target);
    else
        return reinterpret_cast<C*>(reinterpret_cast<char*>(target) + kScriptObjectHeaderSize);
}

template <class C, class R, class... A, R (C::*Function)(A...)>
struct Invoker<Function>
{
    template <std::size_t... I>
    static ScriptObject* Call(ScriptObject* target, void** args, std::index_sequence<I...>)
    {
        (void)args;
        return CallAndBox<R>([&]() -> R { return (Receiver<C>(target)->*Function)(UnpackArgument<A>(args[I])...); });
    }
    template <std::size_t... I>
    static void CallInto(ScriptObject* target, void** args, void* result, std::index_sequence<I...>)
    {
        (void)args;
        StoreResult<R>((Receiver<C>(target)->*Function)(UnpackArgument<A>(args[I])...), result);
    }
    static ScriptObject* Invoke(const ScriptMethod*, ScriptObject* target, void** args)
    {
        return Call(target, args, std::index_sequence_for<A...>{});
    }
    static void InvokeInto(const ScriptMethod*, ScriptObject* target, void** args, void* result)
    {
        CallInto(target, args, result, std::index_sequence_for<A...>{});
    }
    static constexpr bool kStatic = false;
    using Return = R;
    static void Parameters(std::vector<ScriptType*>& out) { (out.push_back(ScriptTypeOf<A>()), ...); }
};

template <class C, class R, class... A, R (C::*Function)(A...) const>
struct Invoker<Function>
{
    template <std::size_t... I>
    static ScriptObject* Call(ScriptObject* target, void** args, std::index_sequence<I...>)
    {
        (void)args;
        return CallAndBox<R>(
            [&]() -> R { return (Receiver<const C>(target)->*Function)(UnpackArgument<A>(args[I])...); });
    }
    template <std::size_t... I>
    static void CallInto(ScriptObject* target, void** args, void* result, std::index_sequence<I...>)
    {
        (void)args;
        StoreResult<R>((Receiver<const C>(target)->*Function)(UnpackArgument<A>(args[I])...), result);
    }
    static ScriptObject* Invoke(const ScriptMethod*, ScriptObject* target, void** args)
    {
        return Call(target, args, std::index_sequence_for<A...>{});
    }
    static void InvokeInto(const ScriptMethod*, ScriptObject* target, void** args, void* result)
    {
        CallInto(target, args, result, std::index_sequence_for<A...>{});
    }
    static constexpr bool kStatic = false;
    using Return = R;
    static void Parameters(std::vector<ScriptType*>& out) { (out.push_back(ScriptTypeOf<A>()), ...); }
};

template <class R, class... A, R (*Function)(A...)>
struct Invoker<Function>
{
    template <std::size_t... I>
    static ScriptObject* Call(void** args, std::index_sequence<I...>)
    {
        (void)args;
        return CallAndBox<R>([&]() -> R { return Function(UnpackArgument<A>(args[I])...); });
    }
    template <std::size_t... I>
    static void CallInto(void** args, void* result, std::index_sequence<I...>)
    {
        (void)args;
        StoreResult<R>(Function(UnpackArgument<A>(args[I])...), result);
    }
    static ScriptObject* Invoke(const ScriptMethod*, ScriptObject*, void** args)
    {
        return Call(args, std::index_sequence_for<A...>{});
    }
    static void InvokeInto(const ScriptMethod*, ScriptObject*, void** args, void* result)
    {
        CallInto(args, result, std::index_sequence_for<A...>{});
    }
    static constexpr bool kStatic = true;
    using Return = R;
    static void Parameters(std::vector<ScriptType*>& out) { (out.push_back(ScriptTypeOf<A>()), ...); }
};

template <class Signature>
struct AbstractSignature;
template <class R, class... A>
struct AbstractSignature<R(A...)>
{
    using Return = R;
    static void Parameters(std::vector<ScriptType*>& out) { (out.push_back(ScriptTypeOf<A>()), ...); }
};

template <class T, class F>
std::ptrdiff_t MemberOffset(F T::*member)
{
    // The member's place in uninitialised storage; no object is touched.
    alignas(T) static unsigned char storage[sizeof(T)];
    T* object = reinterpret_cast<T*>(storage);
    return reinterpret_cast<unsigned char*>(&(object->*member)) - storage;
}

// The type of a value struct declared in another library, found by name when members are
// declared; asserts that it exists.
ScriptType* NamedStructType(const char* image, const char* nameSpace, const char* name);
ScriptField* AddField(ScriptClass* klass, const char* name, ScriptType* type, int32_t offset, void* staticAddress,
                      uint16_t flags);
ScriptMethod* AddMethod(ScriptClass* klass, const char* name, ScriptType* returnType,
                        std::vector<ScriptType*> parameters, uint16_t flags, ScriptInvoker invoker);
}

template <class T, class... Args>
T* ScriptNew(Args&&... args);

namespace ScriptRuntimeDetail
{
ScriptObject* AttributeTypeArgument(ScriptType* type);
}

// An attribute argument naming a type (`typeof(T)`): becomes T's System.Type object.
template <class T>
struct ScriptTypeArgument
{
    template <class SystemType>
    operator SystemType*() const
    {
        return static_cast<SystemType*>(ScriptRuntimeDetail::AttributeTypeArgument(ScriptTypeOf<T>()));
    }
};

namespace ScriptRuntimeDetail
{
void AddDeclaredAttribute(const ScriptClass* owner, ScriptClass* attributeClass, std::function<ScriptObject*()> make);
void AddDeclaredFieldAttribute(const ScriptField* owner, ScriptClass* attributeClass,
                               std::function<ScriptObject*()> make);
void AddDeclaredMethodAttribute(const ScriptMethod* owner, ScriptClass* attributeClass,
                                std::function<ScriptObject*()> make);
ScriptString* AttributeArgument(const char* text);
template <class A>
A AttributeArgument(A value)
{
    return value;
}
}

// Chained options of a declared field.
class ScriptFieldBuilder
{
public:
    explicit ScriptFieldBuilder(ScriptField* field) : m_Field(field) {}
    ScriptFieldBuilder& Private()
    {
        m_Field->flags = static_cast<uint16_t>((m_Field->flags & ~kScriptFieldAccessMask) | kScriptFieldPrivate);
        return *this;
    }
    ScriptFieldBuilder& Protected()
    {
        m_Field->flags = static_cast<uint16_t>((m_Field->flags & ~kScriptFieldAccessMask) | kScriptFieldFamily);
        return *this;
    }
    ScriptFieldBuilder& ReadOnly() { return Flag(kScriptFieldReadOnly); }
    ScriptFieldBuilder& NotSerialized() { return Flag(kScriptFieldNotSerialized); }
    template <class A>
    ScriptFieldBuilder& Attribute()
    {
        m_Field->attributes.push_back(ScriptClassOf<A>());
        return *this;
    }
    // An attribute with constructor arguments, given as for a class attribute; FieldGetCustomAttributes
    // makes its instances.
    template <class A, class First, class... Rest>
    ScriptFieldBuilder& Attribute(First first, Rest... rest)
    {
        m_Field->attributes.push_back(ScriptClassOf<A>());
        ScriptRuntimeDetail::AddDeclaredFieldAttribute(m_Field, ScriptClassOf<A>(), [first, rest...]() -> ScriptObject* {
            return ScriptNew<A>(ScriptRuntimeDetail::AttributeArgument(first),
                                ScriptRuntimeDetail::AttributeArgument(rest)...);
        });
        return *this;
    }
    ScriptField* Get() const { return m_Field; }

private:
    ScriptFieldBuilder& Flag(uint16_t flag)
    {
        m_Field->flags = static_cast<uint16_t>(m_Field->flags | flag);
        return *this;
    }
    ScriptField* m_Field;
};

class ScriptMethodBuilder
{
public:
    explicit ScriptMethodBuilder(ScriptMethod* method) : m_Method(method) {}
    ScriptMethodBuilder& Private()
    {
        m_Method->flags = static_cast<uint16_t>((m_Method->flags & ~0x7) | kScriptMethodPrivate);
        return *this;
    }
    ScriptMethodBuilder& Virtual()
    {
        m_Method->flags = static_cast<uint16_t>(m_Method->flags | kScriptMethodVirtual);
        return *this;
    }
    ScriptMethodBuilder& GenericDefinition()
    {
        m_Method->isGenericDefinition = true;
        return *this;
    }
    template <class A>
    ScriptMethodBuilder& Attribute()
    {
        m_Method->attributes.push_back(ScriptClassOf<A>());
        return *this;
    }
    // An attribute with constructor arguments, given as for a class attribute (a property's
    // attributes go on its getter); MethodGetCustomAttributes makes its instances.
    template <class A, class First, class... Rest>
    ScriptMethodBuilder& Attribute(First first, Rest... rest)
    {
        m_Method->attributes.push_back(ScriptClassOf<A>());
        ScriptRuntimeDetail::AddDeclaredMethodAttribute(m_Method, ScriptClassOf<A>(), [first, rest...]() -> ScriptObject* {
            return ScriptNew<A>(ScriptRuntimeDetail::AttributeArgument(first),
                                ScriptRuntimeDetail::AttributeArgument(rest)...);
        });
        return *this;
    }
    ScriptMethod* Get() const { return m_Method; }

private:
    ScriptMethod* m_Method;
};

// What a members block receives: declares the members of T in declaration order.
template <class T>
class ScriptClassBuilder
{
public:
    explicit ScriptClassBuilder(ScriptClass* klass) : m_Class(klass) {}

    template <class F>
    ScriptFieldBuilder Field(const char* name, F T::*member)
    {
        static_assert(std::is_trivially_copyable_v<F>, "a field is plain data: the runtime clears its bytes");
        std::ptrdiff_t offset = ScriptRuntimeDetail::MemberOffset(member);
        // Value types count offsets as if boxed: the header comes first.
        if constexpr (!std::is_base_of_v<ScriptObject, T>)
            offset += kScriptObjectHeaderSize;
        return ScriptFieldBuilder(ScriptRuntimeDetail::AddField(m_Class, name, ScriptTypeOf<F>(),
                                                                static_cast<int32_t>(offset), nullptr,
                                                                kScriptFieldPublic));
    }

    // A field of a value struct that another library declares (the engine's records of the
    // script side's structs): same layout, type found by name.
    template <class F>
    ScriptFieldBuilder NamedStructField(const char* name, F T::*member, const char* image, const char* nameSpace,
                                        const char* typeName)
    {
        std::ptrdiff_t offset = ScriptRuntimeDetail::MemberOffset(member);
        if constexpr (!std::is_base_of_v<ScriptObject, T>)
            offset += kScriptObjectHeaderSize;
        return ScriptFieldBuilder(ScriptRuntimeDetail::AddField(
            m_Class, name, ScriptRuntimeDetail::NamedStructType(image, nameSpace, typeName),
            static_cast<int32_t>(offset), nullptr, kScriptFieldPublic));
    }

    template <class F>
    ScriptFieldBuilder StaticField(const char* name, F* address)
    {
        return ScriptFieldBuilder(ScriptRuntimeDetail::AddField(m_Class, name, ScriptTypeOf<std::remove_cv_t<F>>(), -1,
                                                                const_cast<std::remove_cv_t<F>*>(address),
                                                                kScriptFieldPublic | kScriptFieldStatic));
    }

    template <auto Function>
    ScriptMethodBuilder Method(const char* name)
    {
        using Invoker = ScriptRuntimeDetail::Invoker<Function>;
        std::vector<ScriptType*> parameters;
        Invoker::Parameters(parameters);
        uint16_t flags = Invoker::kStatic ? kScriptMethodPublic | kScriptMethodStatic : kScriptMethodPublic;
        ScriptMethod* method = ScriptRuntimeDetail::AddMethod(m_Class, name, ScriptTypeOf<typename Invoker::Return>(),
                                                              std::move(parameters), flags, &Invoker::Invoke);
        if constexpr (!std::is_void_v<typename Invoker::Return>)
            method->resultInvoker = &Invoker::InvokeInto;
        return ScriptMethodBuilder(method);
    }

    // A method without a body here (interfaces, abstract methods): invoking it calls the
    // target's override.
    template <class Signature>
    ScriptMethodBuilder AbstractMethod(const char* name)
    {
        using Abstract = ScriptRuntimeDetail::AbstractSignature<Signature>;
        std::vector<ScriptType*> parameters;
        Abstract::Parameters(parameters);
        return ScriptMethodBuilder(ScriptRuntimeDetail::AddMethod(
            m_Class, name, ScriptTypeOf<typename Abstract::Return>(), std::move(parameters),
            kScriptMethodPublic | kScriptMethodVirtual | kScriptMethodAbstract, nullptr));
    }

    // A class attribute; its arguments are those of the attribute's constructor, a text as
    // `const char*`, a type as `ScriptTypeArgument<T>`. Each query makes new instances.
    template <class A, class... Args>
    ScriptClassBuilder& Attribute(Args... arguments)
    {
        m_Class->attributes.push_back(ScriptClassOf<A>());
        ScriptRuntimeDetail::AddDeclaredAttribute(m_Class, ScriptClassOf<A>(), [arguments...]() -> ScriptObject* {
            return ScriptNew<A>(ScriptRuntimeDetail::AttributeArgument(arguments)...);
        });
        return *this;
    }
    template <class I>
    ScriptClassBuilder& Interface()
    {
        m_Class->interfaces.push_back(ScriptClassOf<I>());
        return *this;
    }
    ScriptClassBuilder& Serializable() { return Flag(kScriptClassSerializable); }
    ScriptClassBuilder& Abstract() { return Flag(kScriptClassAbstract); }
    ScriptClassBuilder& Sealed() { return Flag(kScriptClassSealed); }
    ScriptClass* Get() const { return m_Class; }

private:
    ScriptClassBuilder& Flag(uint32_t flag)
    {
        m_Class->flags |= flag;
        return *this;
    }
    ScriptClass* m_Class;
};

// In the body of a class deriving from ScriptObject (or of a value struct, with Parent
// void): names the class and declares its members block.
#define SCRIPT_TYPE_NAMES(Self, Parent, ImageName, Namespace, Name)                                              \
public:                                                                                                          \
    using ScriptSelf = Self;                                                                                     \
    using ScriptParent = Parent;                                                                                 \
    static constexpr const char* kScriptImage = ImageName;                                                       \
    static constexpr const char* kScriptNamespace = Namespace;                                                   \
    static constexpr const char* kScriptName = Name;                                                             \
    static constexpr bool kScriptInterface = false;                                                              \
    static void DeclareScriptMembers(ScriptClassBuilder<Self>& builder);

// In the body of a script class that declares no constructor of its own: the default
// constructor (its script constructor) as the compiler would declare it, and the zeroed
// construction the runtime makes objects with when no script constructor runs (CreateZeroed).
#define SCRIPT_CLASS(Self, Parent, ImageName, Namespace, Name)                                                   \
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Self, Parent, ImageName, Namespace, Name)                                     \
    Self() = default;

// In the body of a script class that declares constructors of its own: only the zeroed
// construction is added.
#define SCRIPT_CLASS_WITH_CONSTRUCTORS(Self, Parent, ImageName, Namespace, Name)                                 \
    SCRIPT_TYPE_NAMES(Self, Parent, ImageName, Namespace, Name)                                                  \
    explicit Self(::ScriptRuntimeDetail::ZeroedConstruction zeroed)                                              \
        : ::ScriptRuntimeDetail::ZeroedConstructionBase<Self, Parent>(zeroed)                                   \
    {                                                                                                            \
    }

// In the body of a C++ class template between a script class and its script parent (typed
// accessors over the parent, such as the delegates' Invoke): the zeroed construction passes
// through it to Base, its own base.
#define SCRIPT_CLASS_HELPER(Self, Base)                                                                          \
public:                                                                                                          \
    using ScriptHelperBase = Self;                                                                               \
    Self() = default;                                                                                            \
    explicit Self(::ScriptRuntimeDetail::ZeroedConstruction zeroed) : Base(zeroed) {}

// In the body of a value struct: plain data, made and copied as such.
#define SCRIPT_STRUCT(Self, ImageName, Namespace, Name) SCRIPT_TYPE_NAMES(Self, void, ImageName, Namespace, Name)

// In the body of an empty C++ type standing for a script interface.
#define SCRIPT_INTERFACE(Self, ImageName, Namespace, Name)                                                       \
public:                                                                                                          \
    using ScriptSelf = Self;                                                                                     \
    using ScriptParent = void;                                                                                   \
    static constexpr const char* kScriptImage = ImageName;                                                       \
    static constexpr const char* kScriptNamespace = Namespace;                                                   \
    static constexpr const char* kScriptName = Name;                                                             \
    static constexpr bool kScriptInterface = true;                                                               \
    static void DeclareScriptMembers(ScriptClassBuilder<Self>& builder);

// A script interface that classes inherit as a virtual base: the most derived class constructs
// it, by its default constructor, whichever of its constructors runs.
#define SCRIPT_VIRTUAL_INTERFACE(Self, ImageName, Namespace, Name)                                               \
    SCRIPT_INTERFACE(Self, ImageName, Namespace, Name)                                                           \
    Self() = default;                                                                                            \
    Self(const Self&) = delete;                                                                                  \
    Self& operator=(const Self&) = delete;

// The members block, in a source file; the class enters its image at program start.
#define SCRIPT_MEMBERS(Self)                                                                                     \
    static ScriptClass* const SCRIPT_CONCAT(s_ScriptClassRegistration, __COUNTER__) = ScriptClassOf<Self>();      \
    void Self::DeclareScriptMembers([[maybe_unused]] ScriptClassBuilder<Self>& builder)

#define SCRIPT_CONCAT_INNER(a, b) a##b
#define SCRIPT_CONCAT(a, b) SCRIPT_CONCAT_INNER(a, b)

// Inside a members block (a member function of the class, so private members are in reach).
#define SCRIPT_FIELD(member) builder.Field(#member, &ScriptSelf::member)
#define SCRIPT_STATIC_FIELD(member) builder.StaticField(#member, &ScriptSelf::member)
#define SCRIPT_METHOD(method) builder.template Method<&ScriptSelf::method>(#method)
#define SCRIPT_METHOD_NAMED(method, name) builder.template Method<&ScriptSelf::method>(name)

namespace ScriptRuntimeDetail
{
ScriptClass* NewDeclaredClass(const char* image, const char* nameSpace, const char* name, ScriptClass* parent,
                              ScriptClassCategory category, std::size_t size, std::size_t alignment,
                              void (*createZeroed)(void*), void (*runConstructor)(void*),
                              void (*declareMembers)(ScriptClass*));

template <class T>
void DeclareMembersOf(ScriptClass* klass)
{
    ScriptClassBuilder<T> builder(klass);
    T::DeclareScriptMembers(builder);
}

// Instances of a C++ template declared with SCRIPT_GENERIC_CLASS (ScriptGenericClasses.h).
template <class T, class = void>
struct IsGenericInstanceDeclaration : std::false_type
{
};
// Declared by T itself: a class deriving from an instance is an ordinary class.
template <class T>
struct IsGenericInstanceDeclaration<T, std::void_t<typename T::ScriptGenericSelf>>
    : std::is_same<typename T::ScriptGenericSelf, T>
{
};
template <class T>
ScriptClass* MakeGenericInstanceClass();

template <class T>
ScriptClass* MakeDeclaredClass()
{
    if constexpr (IsGenericInstanceDeclaration<T>::value)
        return MakeGenericInstanceClass<T>();
    else if constexpr (T::kScriptInterface)
        return NewDeclaredClass(T::kScriptImage, T::kScriptNamespace, T::kScriptName, nullptr,
                                ScriptClassCategory::Interface, 0, alignof(void*), nullptr, nullptr,
                                &DeclareMembersOf<T>);
    else if constexpr (std::is_base_of_v<ScriptObject, T>)
    {
        static_assert(std::is_base_of_v<ScriptObject, typename T::ScriptParent>,
                      "a script class derives from its script parent");
        static_assert(std::is_base_of_v<typename T::ScriptParent, T>, "a script class derives from its parent");
        return NewDeclaredClass(T::kScriptImage, T::kScriptNamespace, T::kScriptName,
                                ScriptClassOf<typename T::ScriptParent>(), ScriptClassCategory::Class, sizeof(T),
                                alignof(T), CreateZeroedFunction<T>(), RunConstructorFunction<T>(),
                                &DeclareMembersOf<T>);
    }
    else
    {
        static_assert(std::is_trivially_copyable_v<T>, "a script value struct is plain data");
        static_assert(alignof(T) <= kScriptObjectHeaderSize, "a boxed value starts after the header");
        return NewDeclaredClass(T::kScriptImage, T::kScriptNamespace, T::kScriptName, nullptr,
                                ScriptClassCategory::ValueType, sizeof(T), alignof(T), nullptr, nullptr,
                                &DeclareMembersOf<T>);
    }
}
}

// Allocates a T in the collected heap and runs its C++ constructor (the script
// constructor). A script exception thrown by the constructor propagates.
template <class T, class... Args>
T* ScriptNew(Args&&... args)
{
    static_assert(std::is_base_of_v<ScriptObject, T>, "ScriptNew makes script objects");
    ScriptClass* klass = ScriptClassOf<T>();
    void* memory = ScriptRuntimeDetail::AllocateObjectMemory(klass);
    ScriptRuntimeDetail::ConstructionScope scope(klass);
    return ::new (memory) T(std::forward<Args>(args)...);
}
