/*
 * Answers which classes a component class requires, which it conflicts with and whether it may
 * occur more than once, from tables indexed by class id. The tables are filled from class names at
 * the first query and only read after that. Requirements and conflicts are spread to derived
 * classes while filling, so a query is a single index. The first query has to come after the
 * classes are registered, because a row whose name is not found is dropped and not tried again.
 */
#include "Runtime/core/gameobjects/ComponentRequirements.h"

#include <algorithm>
#include <array>

namespace
{
struct ComponentRuleTables
{
    // Each list is kept in ascending id order and without duplicates by InsertSorted.
    std::array<std::vector<ClassID>, kClassIDCount> required;
    std::array<std::vector<ClassID>, kClassIDCount> conflicting;
    std::array<bool, kClassIDCount> multipleAllowed{};
    bool built = false;
};

// Hands out the tables without filling them. The Register functions write through this while
// BuiltTables does the filling.
ComponentRuleTables& Tables()
{
    static ComponentRuleTables tables;
    return tables;
}

// Finds the first entry not below the id and inserts there unless it is the id itself: 8 put into
// {4, 20} gives {4, 8, 20}, and a second 8 changes nothing.
void InsertSorted(std::vector<ClassID>& list, ClassID classID)
{
    auto position = std::lower_bound(list.begin(), list.end(), classID);
    if (position == list.end() || *position != classID)
        list.insert(position, classID);
}

// A row naming a class this player does not register does nothing.
void AddRule(std::array<std::vector<ClassID>, kClassIDCount>& table, const char* className,
             const char* otherClassName)
{
    const ClassID classID = ClassNameToID(className);
    const ClassID otherClassID = ClassNameToID(otherClassName);
    if (classID == kNoClassID || otherClassID == kNoClassID)
        return;
    std::vector<ClassID> derived;
    FindDerivedClassIDs(classID, derived, false);
    // Only the first class is spread over its subclasses. The other class is stored once, as the
    // add checks compare with IsDerivedFrom and so match its subclasses by themselves.
    for (ClassID derivedClassID : derived)
        InsertSorted(table[derivedClassID], otherClassID);
}

void RegisterRequiredComponent(const char* className, const char* requiredClassName)
{
    AddRule(Tables().required, className, requiredClassName);
}

void RegisterConflictingComponent(const char* className, const char* conflictingClassName)
{
    AddRule(Tables().conflicting, className, conflictingClassName);
}

// Applies to the named class alone and is not passed on to subclasses, unlike the other two kinds
// of rule; each class that may repeat needs its own entry.
void RegisterAllowsMultipleInstances(const char* className)
{
    const ClassID classID = ClassNameToID(className);
    if (classID != kNoClassID)
        Tables().multipleAllowed[classID] = true;
}

void BuildComponentRuleTables()
{
    // Row order has no effect, as the lists are sorted by id, and a class may have several rows.
    // Indirect requirements can be left out: Joint names only Rigidbody, whose own row brings in
    // Transform when the request is collected.
    static const char* const kRequirementRows[][2] = {
        {"Renderer", "Transform"},
        {"MeshFilter", "Transform"},
        {"ParticleAnimator", "Transform"},
        {"EllipsoidParticleEmitter", "Transform"},
        {"WorldParticleCollider", "Transform"},
        {"ParticleSystem", "Transform"},
        {"ParticleSystemRenderer", "Transform"},
        {"Camera", "Transform"},
        {"Light", "Transform"},
        {"SpriteRenderer", "Transform"},
        {"Rigidbody", "Transform"},
        {"Rigidbody2D", "Transform"},
        {"Collider2D", "Transform"},
        {"Joint2D", "Transform"},
        {"Joint2D", "Rigidbody2D"},
        {"GUIElement", "Transform"},
        {"AudioSource", "Transform"},
        {"AudioListener", "Transform"},
        {"AudioReverbZone", "Transform"},
        {"AudioLowPassFilter", "AudioBehaviour"},
        {"AudioEchoFilter", "AudioBehaviour"},
        {"AudioDistortionFilter", "AudioBehaviour"},
        {"AudioReverbFilter", "AudioBehaviour"},
        {"AudioHighPassFilter", "AudioBehaviour"},
        {"AudioChorusFilter", "AudioBehaviour"},
        {"TextMesh", "Transform"},
        {"TextMesh", "MeshRenderer"},
        {"Collider", "Transform"},
        {"Joint", "Rigidbody"},
        {"ConstantForce", "Rigidbody"},
        {"FlareLayer", "Camera"},
        {"GUILayer", "Camera"},
        {"Halo", "Transform"},
        {"Canvas", "RectTransform"},
        {"Cloth", "Transform"},
        {"ClothRenderer", "InteractiveCloth"},
        {"SkinnedCloth", "SkinnedMeshRenderer"},
    };
    for (const auto& row : kRequirementRows)
        RegisterRequiredComponent(row[0], row[1]);

    // A row fills only the list of its first class, so each pair is entered in both directions.
    // Otherwise the check would depend on which of the two classes is added first.
    RegisterConflictingComponent("MeshFilter", "SpriteRenderer");
    RegisterConflictingComponent("MeshRenderer", "SpriteRenderer");
    RegisterConflictingComponent("SpriteRenderer", "MeshFilter");
    RegisterConflictingComponent("SpriteRenderer", "MeshRenderer");
    // 3D and 2D physics never mix on one game object, in either direction.
    static const char* const kPhysics3D[] = {"Rigidbody", "Collider", "Joint", "ConstantForce"};
    static const char* const kPhysics2D[] = {"Rigidbody2D", "Collider2D", "Joint2D"};
    // Four 3D names and three 2D names make 12 pairs here, and the loop below enters the same 12
    // reversed.
    for (const char* physics3D : kPhysics3D)
    {
        for (const char* physics2D : kPhysics2D)
            RegisterConflictingComponent(physics3D, physics2D);
    }
    for (const char* physics2D : kPhysics2D)
    {
        for (const char* physics3D : kPhysics3D)
            RegisterConflictingComponent(physics2D, physics3D);
    }

    // ScriptBehaviour has to be listed, or the count check in CollectComponentsToAdd would refuse
    // a second script of any kind on a game object.
    static const char* const kMultipleInstanceClasses[] = {
        "SpringJoint2D", "DistanceJoint2D", "HingeJoint2D",    "SliderJoint2D",   "WheelJoint2D",
        "HingeJoint",    "FixedJoint",      "CharacterJoint",  "ConfigurableJoint", "SpringJoint",
        "AudioSource",   "OffMeshLink",     "Skybox",          "ScriptBehaviour", "NetworkView",
        "BoxCollider",   "SphereCollider",  "CapsuleCollider", "MeshCollider",    "CircleCollider2D",
        "BoxCollider2D", "EdgeCollider2D",  "PolygonCollider2D",
    };
    for (const char* className : kMultipleInstanceClasses)
        RegisterAllowsMultipleInstances(className);
}

ComponentRuleTables& BuiltTables()
{
    ComponentRuleTables& tables = Tables();
    if (!tables.built)
    {
        // Set before the filling starts, so that a query made meanwhile would not start it again.
        tables.built = true;
        BuildComponentRuleTables();
    }
    return tables;
}

// Returned by reference for ids out of range, so it has to outlive every caller.
const std::vector<ClassID> kNoClasses;
}

const std::vector<ClassID>& GetRequiredComponentClasses(ClassID classID)
{
    // The returned reference points into static tables that stay unchanged once filled, so a
    // caller can keep iterating over it while it recurses into further queries.
    ComponentRuleTables& tables = BuiltTables();
    if (classID < 0 || classID >= kClassIDCount)
        return kNoClasses;
    return tables.required[classID];
}

const std::vector<ClassID>& GetConflictingComponentClasses(ClassID classID)
{
    ComponentRuleTables& tables = BuiltTables();
    // An id such as -1 has no list of its own and gets the shared empty one instead of indexing
    // outside the array.
    if (classID < 0 || classID >= kClassIDCount)
        return kNoClasses;
    return tables.conflicting[classID];
}

bool AllowsMultipleComponentInstances(ClassID classID)
{
    ComponentRuleTables& tables = BuiltTables();
    // Ids out of range give false, the same answer as for a class without an entry.
    return classID >= 0 && classID < kClassIDCount && tables.multipleAllowed[classID];
}
