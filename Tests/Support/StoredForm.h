// A stored object's bytes read as its class's type tree describes them, its fields found by
// type, and the object written again with one field given a hostile value. The sweep of
// stored objects builds every case from this: a new class or field is found by its type, never
// listed. Uses the data tools' type nodes (Tools/SerializedWriter).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace StoredSweep
{
using SerializedTools::TypeNode;

// One value of a stored object as its type node reads it. An array of leaves keeps its
// elements back to back in `bytes`; any other array keeps them in `children`.
struct StoredValue
{
    const TypeNode* node = nullptr;
    std::vector<uint8_t> bytes;        // a leaf's value, or an array of leaves' elements
    std::vector<StoredValue> children; // a structure's fields, or an array's elements
    uint32_t count = 0;                // an array's element count
};

// Reads `size` bytes as one value of `root`; with `whole` every byte must be read. False with
// the reason when a count or a leaf runs past the bytes or a node cannot be read.
bool ReadStoredValue(const TypeNode& root, const uint8_t* data, size_t size, bool whole, StoredValue& value,
                     size_t* consumed, std::string& error);

// What a field of a stored object is, by its type node.
enum class FieldKind : uint8_t
{
    Float,
    Double,
    Bool,
    Signed,    // a signed integer of 1, 2, 4 or 8 bytes
    Unsigned,  // an unsigned one
    String,
    Array,
    Reference,
};

// One field of one stored object: a value of the tree, or one element of an array of leaves.
struct FieldSite
{
    const StoredValue* value = nullptr;
    int32_t element = -1;          // the element of an array of leaves, else -1
    FieldKind kind = FieldKind::Signed;
    int leafSize = 0;              // for numbers
    std::string path;              // field names joined by '.', array elements as "[]"
    std::string referencedClass;   // for references: the class in "PPtr<...>"
};

// Every field of the value that the sweep gives values: numbers and flags (also the elements of
// arrays of them, but for arrays of bytes and characters, which are data), strings, arrays and
// references as a whole (their inner numbers are not fields of their own). Within arrays only
// the first element's fields are listed: an element stands for the others of its array.
void ListFieldSites(const StoredValue& root, std::vector<FieldSite>& sites);

// The hostile values of each kind of field.
enum class HostileValue : uint8_t
{
    NaN,
    PlusInfinity,
    MinusInfinity,
    PlusLargest,
    MinusLargest,
    MinusZero,
    Smallest,      // the integer's smallest (0 for unsigned ones)
    Largest,       // its largest
    MinusOne,      // -1 (all bits set for unsigned ones, which is their largest: not repeated)
    Zero,
    NotABool,      // a flag byte that is neither 0 nor 1
    Empty,         // no characters, no elements
    Huge,          // a string of 1 MiB; an array far longer than any the engine takes
    BrokenUTF8,
    CountPastData, // an element count one past the elements stored
    CountLargest,  // the largest element count, elements as stored
    CountNegative, // an element count of -1
    Null,
    Dangling,      // a reference to no object of its file
    DanglingFile,  // a reference into a file the file does not name
    OtherClass,    // a reference to an object of another class
    // Shapes a device may not take, from a 32-bit integer's stored value v of 2 or more (a side,
    // a mipmap or element count): one past it (a side no power of two, a mipmap count past the
    // size, a count past the data), twice it (sides no longer square, data too short for the
    // size) and three quarters of it (48 for a side of 64).
    PlusOne,
    Doubled,
    ThreeQuarters,
};

const char* HostileValueName(HostileValue value);
bool HostileValueFromName(const std::string& name, HostileValue& value);

// The values a field takes in the sweep (distinct ones only: an unsigned integer's -1 is its
// largest); empty arrays get only the counts past their data.
std::vector<HostileValue> HostileValuesOf(const FieldSite& site);

// What a reference value points at, decided by the caller. In a file's form a reference is
// (file id, local id): ids of the file and the number of files it names. In memory it is
// (instance id, 0): the ids are instance ids and no other file is named.
struct ReferenceTargets
{
    bool inMemory = false;
    int32_t danglingLocalID = 0;     // an id no object holds
    int32_t externalCount = 0;       // files the file names
    int32_t otherClassLocalID = 0;   // an object whose class is not the referenced one; 0 for none
};

// The object's bytes with the site's field given the value. False when the value does not
// apply to the site (an OtherClass reference without such an object, another file in memory).
bool WriteWithValue(const StoredValue& root, const FieldSite& site, HostileValue value,
                    const ReferenceTargets& targets, std::vector<uint8_t>& output);

// Every empty array of the value (at any depth) given one element of zeros, whose own arrays
// are empty: the fields of elements a default object lacks become fields the sweep reaches.
void GiveEmptyArraysOneElement(StoredValue& value);

// The object's bytes as read (the round trip of ReadStoredValue).
void WriteStoredValue(const StoredValue& root, std::vector<uint8_t>& output);
}
