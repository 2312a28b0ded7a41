// SerializeTraits<T>: how one field type is transferred, the same way for every visitor:
// its type name in type trees, whether it can hold object references, whether arrays of
// it may be copied as raw bytes, and the transfer body. Covers the basic types, strings,
// vectors, maps, sets, pairs and object references; a struct type gets its traits from
// its own GetTypeString() and Transfer(transfer) members (see DECLARE_SERIALIZE).
// ArrayAdapter<C> gives the transfers a uniform view of the supported containers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/TransferFlags.h"

template <class T, class Enable = void>
struct SerializeTraits
{
    static const char* GetTypeString() { return T::GetTypeString(); }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
    // Arrays of it may be read and written as raw bytes: its binary form is its memory.
    static constexpr bool kAllowBulkCopy = false;
    // The least number of bytes one value takes in binary data; bounds counts read from data.
    static constexpr size_t kMinimumBinarySize = 1;

    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

// Placed in a struct body: the type name and the transfer body declaration.
#define DECLARE_SERIALIZE(TypeName)                                                                             \
    static const char* GetTypeString() { return #TypeName; }                                                  \
    template <class TransferFunction>                                                                          \
    void Transfer(TransferFunction& transfer);

// Placed in a struct body whose binary form is exactly its memory (no padding, no
// references): arrays of it are read and written in one run.
#define DECLARE_SERIALIZE_BULK(TypeName)                                                                        \
    DECLARE_SERIALIZE(TypeName)                                                                                \
    static constexpr bool kAllowBulkCopy = true;

#define TRANSFER(field) transfer.Transfer(field, #field)

template <class T>
struct BasicSerializeTraits
{
    static constexpr bool kIsBasicType = true;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = true;
    static constexpr size_t kMinimumBinarySize = sizeof(T);

    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        transfer.TransferBasicData(data);
    }
};

#define DEFINE_BASIC_SERIALIZE_TRAITS(Type, Name)                                                               \
    template <>                                                                                                \
    struct SerializeTraits<Type> : BasicSerializeTraits<Type>                                                  \
    {                                                                                                          \
        static const char* GetTypeString() { return Name; }                                                   \
    };

DEFINE_BASIC_SERIALIZE_TRAITS(char, "char")
DEFINE_BASIC_SERIALIZE_TRAITS(signed char, "SInt8")
DEFINE_BASIC_SERIALIZE_TRAITS(unsigned char, "UInt8")
DEFINE_BASIC_SERIALIZE_TRAITS(short, "SInt16")
DEFINE_BASIC_SERIALIZE_TRAITS(unsigned short, "UInt16")
DEFINE_BASIC_SERIALIZE_TRAITS(int, "int")
DEFINE_BASIC_SERIALIZE_TRAITS(unsigned int, "unsigned int")
DEFINE_BASIC_SERIALIZE_TRAITS(long, "SInt64")
DEFINE_BASIC_SERIALIZE_TRAITS(unsigned long, "UInt64")
DEFINE_BASIC_SERIALIZE_TRAITS(long long, "SInt64")
DEFINE_BASIC_SERIALIZE_TRAITS(unsigned long long, "UInt64")
DEFINE_BASIC_SERIALIZE_TRAITS(float, "float")
DEFINE_BASIC_SERIALIZE_TRAITS(double, "double")

// Enumerations travel as their underlying integer.
template <class T>
struct SerializeTraits<T, std::enable_if_t<std::is_enum_v<T>>> : BasicSerializeTraits<T>
{
    static const char* GetTypeString() { return SerializeTraits<std::underlying_type_t<T>>::GetTypeString(); }
};

// A bool is one byte in data; any nonzero byte reads as true, so arrays of it are never
// copied as raw bytes.
template <>
struct SerializeTraits<bool> : BasicSerializeTraits<bool>
{
    static const char* GetTypeString() { return "bool"; }
    static constexpr bool kAllowBulkCopy = false;
};

// Struct types may opt into raw-byte arrays through a static kAllowBulkCopy member.
template <class T, class = void>
struct HasBulkCopyMember : std::false_type
{
};
template <class T>
struct HasBulkCopyMember<T, std::void_t<decltype(T::kAllowBulkCopy)>> : std::bool_constant<T::kAllowBulkCopy>
{
};

template <class T>
constexpr bool kAllowBulkCopyOf = SerializeTraits<T>::kAllowBulkCopy || HasBulkCopyMember<T>::value;
template <class T>
constexpr size_t kMinimumBinarySizeOf = kAllowBulkCopyOf<T> ? sizeof(T) : SerializeTraits<T>::kMinimumBinarySize;

// A string is an array of "char", aligned after its data.
template <class Allocator>
struct SerializeTraits<std::basic_string<char, std::char_traits<char>, Allocator>>
{
    using String = std::basic_string<char, std::char_traits<char>, Allocator>;
    static const char* GetTypeString() { return "string"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 4;

    template <class TransferFunction>
    static void Transfer(String& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, kHideInEditorMetaFlag);
        transfer.Align();
    }
};

// Arrays of 1- and 2-byte basic elements align after their data.
template <class T>
constexpr bool kArrayNeedsAlign = SerializeTraits<T>::kIsBasicType && sizeof(T) < 4;

template <class T, class Allocator>
struct SerializeTraits<std::vector<T, Allocator>>
{
    static const char* GetTypeString() { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 4;
    static_assert(!std::is_same_v<T, bool>, "vector<bool> has no element storage to transfer");

    template <class TransferFunction>
    static void Transfer(std::vector<T, Allocator>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        if constexpr (kArrayNeedsAlign<T>)
            transfer.Align();
    }
};

template <class T>
struct SerializeTraits<DynamicArray<T>>
{
    static const char* GetTypeString() { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 4;

    template <class TransferFunction>
    static void Transfer(DynamicArray<T>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        if constexpr (kArrayNeedsAlign<T>)
            transfer.Align();
    }
};

template <class First, class Second>
struct SerializeTraits<std::pair<First, Second>>
{
    using Pair = std::pair<First, Second>;
    static const char* GetTypeString() { return "pair"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<std::remove_const_t<First>>::kMightContainPPtr ||
                                              SerializeTraits<Second>::kMightContainPPtr;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = SerializeTraits<std::remove_const_t<First>>::kMinimumBinarySize +
                                                 SerializeTraits<Second>::kMinimumBinarySize;

    // The key of a map element is const; only the remapping transfer of a map could change
    // it, and that one rebuilds the map instead.
    template <class TransferFunction>
    static void Transfer(Pair& data, TransferFunction& transfer)
    {
        transfer.Transfer(const_cast<std::remove_const_t<First>&>(data.first), "first");
        transfer.Transfer(data.second, "second");
    }
};

template <class Key, class Value, class Compare, class Allocator>
struct SerializeTraits<std::map<Key, Value, Compare, Allocator>>
{
    static const char* GetTypeString() { return "map"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<std::pair<Key, Value>>::kMightContainPPtr;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 4;

    template <class TransferFunction>
    static void Transfer(std::map<Key, Value, Compare, Allocator>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};

// Equal keys keep the order they were read in.
template <class Key, class Value, class Compare, class Allocator>
struct SerializeTraits<std::multimap<Key, Value, Compare, Allocator>>
{
    static const char* GetTypeString() { return "map"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<std::pair<Key, Value>>::kMightContainPPtr;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 4;

    template <class TransferFunction>
    static void Transfer(std::multimap<Key, Value, Compare, Allocator>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};

template <class Key, class Compare, class Allocator>
struct SerializeTraits<std::set<Key, Compare, Allocator>>
{
    static const char* GetTypeString() { return "set"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<Key>::kMightContainPPtr;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 4;

    template <class TransferFunction>
    static void Transfer(std::set<Key, Compare, Allocator>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        if constexpr (kArrayNeedsAlign<Key>)
            transfer.Align();
    }
};

// The uniform view of a container that the array transfers use. Contiguous containers are
// resized and filled in place; the others are cleared and refilled element by element.
template <class Container>
struct ArrayAdapter;

template <class T, class Allocator>
struct ArrayAdapter<std::vector<T, Allocator>>
{
    using Container = std::vector<T, Allocator>;
    using Element = T;
    static constexpr bool kContiguous = true;
    static void Resize(Container& data, size_t count) { data.resize(count); }
    static T* Data(Container& data) { return data.data(); }
};

template <class Allocator>
struct ArrayAdapter<std::basic_string<char, std::char_traits<char>, Allocator>>
{
    using Container = std::basic_string<char, std::char_traits<char>, Allocator>;
    using Element = char;
    static constexpr bool kContiguous = true;
    static void Resize(Container& data, size_t count) { data.resize(count); }
    static char* Data(Container& data) { return data.data(); }
};

template <class T>
struct ArrayAdapter<DynamicArray<T>>
{
    using Container = DynamicArray<T>;
    using Element = T;
    static constexpr bool kContiguous = true;
    static void Resize(Container& data, size_t count) { data.resize_initialized(count); }
    static T* Data(Container& data) { return data.data(); }
};

template <class Key, class Value, class Compare, class Allocator>
struct ArrayAdapter<std::map<Key, Value, Compare, Allocator>>
{
    using Container = std::map<Key, Value, Compare, Allocator>;
    using Element = std::pair<Key, Value>;
    static constexpr bool kContiguous = false;
    static void Insert(Container& data, Element&& element) { data.insert(std::move(element)); }
};

template <class Key, class Value, class Compare, class Allocator>
struct ArrayAdapter<std::multimap<Key, Value, Compare, Allocator>>
{
    using Container = std::multimap<Key, Value, Compare, Allocator>;
    using Element = std::pair<Key, Value>;
    static constexpr bool kContiguous = false;
    static void Insert(Container& data, Element&& element) { data.insert(data.end(), std::move(element)); }
};

template <class Key, class Compare, class Allocator>
struct ArrayAdapter<std::set<Key, Compare, Allocator>>
{
    using Container = std::set<Key, Compare, Allocator>;
    using Element = Key;
    static constexpr bool kContiguous = false;
    static void Insert(Container& data, Element&& element) { data.insert(std::move(element)); }
};

// Object references: "PPtr<ClassName>" with the reference's own transfer in each visitor.
template <class T>
class PPtr;
template <class T>
class ImmediatePtr;

template <class Reference>
struct ReferenceSerializeTraits
{
    static const char* GetTypeString() { return Reference::GetTypeString(); }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 8;

    template <class TransferFunction>
    static void Transfer(Reference& data, TransferFunction& transfer)
    {
        transfer.TransferPPtr(data);
    }
};

template <class T>
struct SerializeTraits<PPtr<T>> : ReferenceSerializeTraits<PPtr<T>>
{
};
template <class T>
struct SerializeTraits<ImmediatePtr<T>> : ReferenceSerializeTraits<ImmediatePtr<T>>
{
};
