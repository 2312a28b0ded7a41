// The flags words of the transfers: transfer flags carried by every visitor, and the
// meta flags of one field (stored on its type-tree node).
#pragma once

#include <cstdint>

enum TransferFlags : uint32_t
{
    kNoTransferFlags = 0,
    // References are (file id, path id) pairs of the file being read or written; without it
    // they are (instance id, 0).
    kTransferReadWriteFromSerializedFile = 0x1,
    // Passed through from the options of a serialized file's open operations.
    kTransferSerializedFileOptions = 0x100,
    // An in-memory copy of one object's own state: the links between game objects,
    // components and transforms are left out.
    kTransferSkipObjectLinks = 0x4000,
    // The object was created away from the main thread and is not yet in the object map.
    kTransferThreadedRead = 0x800000,
};

enum TransferMetaFlags : uint32_t
{
    kNoMetaFlags = 0,
    kHideInEditorMetaFlag = 0x1,
    // The reference is followed when collecting the objects an object depends on.
    kFollowReferenceMetaFlag = 0x40,
    // The stream aligns to 4 bytes after this field.
    kAlignAfterMetaFlag = 0x4000,
    // Some descendant of this node aligns.
    kChildAlignsMetaFlag = 0x8000,
    // Small value types (vectors, quaternions) written on one line by text writers.
    kCompactValueMetaFlag = 0x200000,
};
