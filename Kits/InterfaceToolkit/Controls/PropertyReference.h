// PropertyReference: names one public property or field of a component by the component and the
// member's name, and reads or writes it with a few conversions (float to a whole number, text to
// numbers, anything to text). The member is looked up on first use and kept until the target or
// the name changes; while nothing is found each use looks again. Uses ScriptMembers.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/ObjectModel.h"

class PropertyReference : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PropertyReference, ScriptObject, kInterfaceToolkitAssemblyName, "",
                                   "PropertyReference")
public:
    PropertyReference() = default;
    PropertyReference(RevazErevav::Component* target, ScriptString* fieldName);

private:
    RevazErevav::ObjectRef<RevazErevav::Component> mTarget;
    ScriptString* mName = nullptr;
    // The looked-up members; a property is its getter and setter, either may be missing.
    const ScriptField* mField = nullptr;
    const ScriptMethod* mPropertyGetter = nullptr;
    const ScriptMethod* mPropertySetter = nullptr;
    static inline int32_t s_Hash = 0;

public:
    RevazErevav::Component* get_target() const { return mTarget.Get(); }
    // Both setters forget the looked-up members.
    void set_target(RevazErevav::Component* value);
    ScriptString* get_name() const { return mName; }
    void set_name(ScriptString* value);
    bool get_isValid();
    // True for a target that is no script component; else the component's enabled flag.
    bool get_isEnabled();

    // Keeps the looked-up members.
    void Set(RevazErevav::Component* target, ScriptString* methodName);
    void Clear();
    // Forgets the looked-up members; the names stay.
    void Reset();

    // The property's type, else the field's, else System.Void.
    System::Type* GetPropertyType();
    // None when nothing is found or the property cannot be read.
    ScriptObject* Get();
    // False when nothing is found, the member cannot be written or the value does not convert
    // (logged while playing).
    bool Set(ScriptObject* value);

    bool Equals(ScriptObject* obj);
    int32_t GetHashCode();
    ScriptString* ToString();
    // "Class.name" with the class's namespace cut off, ".[property]" for no name; none without
    // a component.
    static ScriptString* ToString(RevazErevav::Component* comp, ScriptString* property);

    // Whether a missing value of one type may be stored as the other (assignable or text only).
    static bool Convert(System::Type* from, System::Type* to);
    // Whether the value converts (a missing value has the destination's type).
    static bool Convert(ScriptObject* value, System::Type* to);

    // The conversion itself: the value (changed or not) in `value`; false when it cannot be made.
    // Halves round away from zero; text is read with invariant digits, an optional sign and for
    // numbers with a fraction a dot.
    static bool Convert(ScriptObject*& value, ScriptClass* from, ScriptClass* to);

private:
    bool Cache();
    bool HasMember() const { return mField != nullptr || mPropertyGetter != nullptr || mPropertySetter != nullptr; }
    ScriptClass* MemberClass();
    bool Convert(ScriptObject*& value);
};
