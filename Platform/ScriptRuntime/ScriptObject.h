// The layout of every script object: a 16-byte header (vtable pointer, class), then the
// fields. Strings hold UTF-16 after a length; rank-1 arrays hold their elements after a
// length. Objects live in the collected heap and are never deleted by C++ code.
#pragma once

#include <cstddef>
#include <cstdint>

struct ScriptClass;

// The class the runtime is constructing on this thread; ScriptObject's constructors take
// it, so a constructor body already sees its object's class.
inline thread_local ScriptClass* g_ScriptConstructingClass = nullptr;

namespace ScriptRuntimeDetail
{
// The argument of the constructor the runtime makes an object with when no script constructor
// runs: each declared class has one (SCRIPT_CLASS) that hands it on to its parent's, so no
// constructor body of a script class runs and the members take only their own initialisers.
struct ZeroedConstruction
{
    explicit ZeroedConstruction() = default;
};
}

// System.Object. A script class is an ordinary C++ class deriving from this one; the
// C++ vtable pointer (offset 0) and the class pointer (offset 8) form the header, so
// field offsets are the C++ offsets.
class ScriptObject
{
public:
    virtual ~ScriptObject() = default;

    ScriptClass* GetScriptClass() const { return m_ScriptClass; }

    // Script objects come only from the collected heap (ScriptNew, the runtime's
    // object creation); a plain `new` would hide them from the collector.
    static void* operator new(std::size_t) = delete;
    static void* operator new[](std::size_t) = delete;
    static void* operator new(std::size_t, void* place) noexcept { return place; }

protected:
    // Both constructors take the class the runtime is constructing (see ScriptNew and the
    // runtime's object creation).
    ScriptObject() : m_ScriptClass(g_ScriptConstructingClass) {}
    explicit ScriptObject(ScriptRuntimeDetail::ZeroedConstruction) : m_ScriptClass(g_ScriptConstructingClass) {}
    ScriptObject(const ScriptObject&) : m_ScriptClass(g_ScriptConstructingClass) {}
    ScriptObject& operator=(const ScriptObject&) { return *this; }

private:
    friend struct ScriptObjectAccess;
    ScriptClass* m_ScriptClass;
};

constexpr std::size_t kScriptObjectHeaderSize = 16;

// System.String: 32-bit length, then the UTF-16 units and a terminating zero unit.
class ScriptString : public ScriptObject
{
public:
    int32_t GetLength() const { return m_Length; }
    const char16_t* GetChars() const { return m_Chars; }
    char16_t* GetChars() { return m_Chars; }

private:
    friend struct ScriptObjectAccess;
    int32_t m_Length;
    char16_t m_Chars[1];
};

constexpr std::size_t kScriptStringCharsOffset = 20;

// System.Array (rank 1): 32-bit length, padding, then the elements back to back.
class ScriptArray : public ScriptObject
{
public:
    int32_t GetLength() const { return m_Length; }
    void* GetData() { return reinterpret_cast<char*>(this) + kDataOffset; }
    const void* GetData() const { return reinterpret_cast<const char*>(this) + kDataOffset; }

    static constexpr std::size_t kDataOffset = 24;

private:
    friend struct ScriptObjectAccess;
    int32_t m_Length;
    [[maybe_unused]] int32_t m_Padding;
};

// A typed view of an array of E (a primitive, a value struct, or a pointer to a script
// class); E also tells the runtime the element class when the array is a field's type.
// Never an object itself: a pointer to it is a pointer to the ScriptArray it views.
template <class E>
class ScriptArrayOf
{
public:
    ScriptArrayOf() = delete;
    ScriptArrayOf(const ScriptArrayOf&) = delete;

    ScriptArray* AsArray() { return reinterpret_cast<ScriptArray*>(this); }
    const ScriptArray* AsArray() const { return reinterpret_cast<const ScriptArray*>(this); }
    int32_t GetLength() const { return AsArray()->GetLength(); }
    E* begin() { return static_cast<E*>(AsArray()->GetData()); }
    E* end() { return begin() + GetLength(); }
    const E* begin() const { return static_cast<const E*>(AsArray()->GetData()); }
    const E* end() const { return begin() + GetLength(); }
    E& operator[](int32_t index) { return begin()[index]; }
    const E& operator[](int32_t index) const { return begin()[index]; }

    static ScriptArrayOf* View(ScriptArray* array) { return reinterpret_cast<ScriptArrayOf*>(array); }
};

// A boxed value: the header, then the value.
template <class T>
class ScriptBox : public ScriptObject
{
public:
    T value;
};
