// Generic script classes written as C++ templates. Each instance the program uses (a
// `Pool<int32_t>` named anywhere) gets its own class record, an instance of one definition
// per name ("Pool`1"), which is the one found by name in its image:
//
//   template <class T>
//   class Pool : public ScriptObject
//   {
//       SCRIPT_GENERIC_CLASS(Pool, ScriptObject, kGameAssemblyName, "", "Pool`1", T)
//   public:
//       ScriptArrayOf<T>* items;
//   };
//   template <class T>
//   void Pool<T>::DeclareScriptMembers(ScriptClassBuilder<Pool>& builder)
//   {
//       SCRIPT_FIELD(items);
//   }
//
// A class deriving from an instance (`class IntPool : public Pool<int32_t>`) is an ordinary
// declared class whose parent is that instance.
#pragma once

#include <vector>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

#define SCRIPT_GENERIC_CLASS(Self, Parent, ImageName, Namespace, Name, ...)                                      \
    SCRIPT_GENERIC_CLASS_WITH_CONSTRUCTORS(Self, Parent, ImageName, Namespace, Name, __VA_ARGS__)                \
    Self() = default;

// For a generic class that declares constructors of its own (as SCRIPT_CLASS_WITH_CONSTRUCTORS).
#define SCRIPT_GENERIC_CLASS_WITH_CONSTRUCTORS(Self, Parent, ImageName, Namespace, Name, ...)                    \
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Self, Parent, ImageName, Namespace, Name)                                     \
    using ScriptGenericSelf = Self;                                                                              \
    static void ScriptGenericArguments(std::vector<ScriptClass*>& out)                                           \
    {                                                                                                            \
        ScriptRuntimeDetail::AppendGenericArguments<__VA_ARGS__>(out);                                           \
    }

namespace ScriptRuntimeDetail
{
template <class... A>
void AppendGenericArguments(std::vector<ScriptClass*>& out)
{
    (out.push_back(ScriptTypeOf<A>()->klass), ...);
}

// The instance's record under the definition of (image, namespace, name), made on first use
// and found by name.
ScriptClass* NewGenericInstanceClass(const char* image, const char* nameSpace, const char* name, ScriptClass* parent,
                                     std::size_t size, void (*createZeroed)(void*), void (*runConstructor)(void*),
                                     void (*declareMembers)(ScriptClass*), std::vector<ScriptClass*> arguments);

template <class T>
ScriptClass* MakeGenericInstanceClass()
{
    static_assert(std::is_base_of_v<ScriptObject, T>, "a generic script class is a reference class");
    std::vector<ScriptClass*> arguments;
    T::ScriptGenericArguments(arguments);
    return NewGenericInstanceClass(T::kScriptImage, T::kScriptNamespace, T::kScriptName,
                                   ScriptClassOf<typename T::ScriptParent>(), sizeof(T), CreateZeroedFunction<T>(),
                                   RunConstructorFunction<T>(), &DeclareMembersOf<T>, std::move(arguments));
}
}

namespace ScriptRuntime
{
// The definition of a generic instance (null for other classes), and its arguments.
ScriptClass* ClassGetGenericDefinition(const ScriptClass* klass);
int ClassGetGenericArgumentCount(const ScriptClass* klass);
ScriptClass* ClassGetGenericArgument(const ScriptClass* klass, int index);
}
