// Opening data files for the persistent manager: the serialized file reader behind the
// manager's file interface, from disk (with its side files) or from memory blocks.
#include "Runtime/serialize/PersistentManager.h"

std::unique_ptr<PersistentFileSource> OpenPersistentFileFromDisk(const std::string&, const std::string[3], int,
                                                                 uint32_t)
{
    return nullptr;
}

std::unique_ptr<PersistentFileSource> OpenPersistentFileFromMemory(const std::string&, const std::vector<uint8_t*>&,
                                                                   uint32_t, uint32_t, uint32_t)
{
    return nullptr;
}
