// What every engine class declares: its class id, name, base and abstractness, its
// factory, and a register function that registers the base class first.
#pragma once

#include <new>
#include <type_traits>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/objects/ClassRegistry.h"

// Allocates under the given label (16-byte aligned) and constructs; the object has no id yet.
template <class T>
Object* ProduceObject(MemLabel label, ObjectCreationMode mode)
{
    void* memory = AllocateWithLabel(sizeof(T), 16, label, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    return new (memory) T(label, mode);
}

// Registration is idempotent and always puts the base class first.
template <class T>
void RegisterObjectClassOf()
{
    using Base = typename T::Super;
    if (GetRegisteredClass(Base::kClassID) == nullptr)
        Base::RegisterClass();
    ObjectFactory factory = nullptr;
    if constexpr (!T::kIsAbstract)
        factory = &ProduceObject<T>;
    RegisterObjectClass(T::kClassID, Base::kClassID, T::kClassName, static_cast<int32_t>(sizeof(T)), factory,
                        T::kIsAbstract);
}

// Placed at the top of a class body derived from Object.
#define DECLARE_OBJECT_CLASS(ClassName, BaseName, ClassIDValue, IsAbstract)                                      \
public:                                                                                                        \
    using Super = BaseName;                                                                                    \
    static constexpr ClassID kClassID = ClassIDValue;                                                          \
    static constexpr const char* kClassName = #ClassName;                                                      \
    static constexpr bool kIsAbstract = IsAbstract;                                                            \
    static void RegisterClass() { RegisterObjectClassOf<ClassName>(); }                                        \
    ClassID GetClassIDVirtual() const override { return kClassID; }
