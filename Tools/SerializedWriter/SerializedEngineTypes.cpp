/*
 * Turns an engine class's type tree into the ClassType that the object reader and writer follow.
 * EngineClassType builds the tree from a temporary object and converts its children, with
 * TypeNodeFromTypeTree recursing down each branch. The conversion enforces what the later walk
 * takes for granted: an array has two children and a leaf has a known size.
 */
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"

namespace SerializedTools
{
bool TypeNodeFromTypeTree(const TypeTree& tree, TypeNode& node, std::string& error)
{
    node = TypeNode();
    node.name.assign(tree.m_Name.begin(), tree.m_Name.end());
    node.type.assign(tree.m_Type.begin(), tree.m_Type.end());
    node.isArray = tree.m_IsArray != 0;
    node.alignAfter = (tree.m_MetaFlag & kAlignAfterMetaFlag) != 0;
    for (const TypeTree& child : tree.m_Children)
    {
        TypeNode converted;
        if (!TypeNodeFromTypeTree(child, converted, error))
            return false;
        node.children.push_back(std::move(converted));
    }
    // The object reader and writer use children[1] as the element without checking, so other
    // counts must stop here.
    if (node.isArray && node.children.size() != 2)
    {
        error = "the array '" + node.name + "' has no size and data children";
        return false;
    }
    if (node.children.empty())
    {
        node.leafSize = LeafTypeSize(node.type);
        if (node.leafSize == 0)
        {
            error = "the field '" + node.name + "' has the unknown type '" + node.type + "'";
            return false;
        }
    }
    return true;
}

bool EngineClassType(int32_t classID, ClassType& type)
{
    if (classID < 0 || classID >= kClassIDCount)
        return false;
    const ClassRecord* record = GetRegisteredClass(classID);
    if (record == nullptr || record->factory == nullptr)
        return false;
    Object* object = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return false;
    TypeTree tree;
    BuildTypeTree(*object, tree, kTransferReadWriteFromSerializedFile);
    // Only the tree is needed from here on, and the early return below then has no object to
    // release.
    DestroySingleObject(object);

    // The message is dropped: callers learn only that the class has no usable layout, and type may
    // be partly filled.
    std::string error;
    type = ClassType();
    type.className = record->name;
    type.classID = classID;
    // The root is the class itself: a class without fields of its own is an empty structure.
    type.root.name = "Base";
    type.root.type = type.className;
    for (const TypeTree& child : tree.m_Children)
    {
        TypeNode field;
        if (!TypeNodeFromTypeTree(child, field, error))
            return false;
        type.root.children.push_back(std::move(field));
    }
    return true;
}
}
