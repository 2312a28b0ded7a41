/*
 * Marks a path with a one-byte extended attribute, telling a file system without such attributes
 * apart from other failures.
 */
#include "Platform/Host/HostFileAttributes.h"

#include <sys/xattr.h>

#include <cerrno>

HostAttributeResult SetHostNoBackupAttribute(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return HostAttributeResult::kFailed;
    const unsigned char value = 1;
    // lsetxattr marks a symbolic link itself, not its target; flags of 0 let a repeated call
    // overwrite the value.
    if (lsetxattr(path, kHostNoBackupAttributeName, &value, sizeof(value), 0) == 0)
        return HostAttributeResult::kSet;
    return errno == ENOTSUP ? HostAttributeResult::kUnsupported : HostAttributeResult::kFailed;
}
