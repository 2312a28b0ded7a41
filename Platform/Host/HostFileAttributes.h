// Marks a file or folder to be skipped by backups: a user extended attribute holding the one
// byte 1. Some file systems take no user attributes (the kernel's own, some network mounts);
// the answer says so apart from other failures. Includes nothing of the engine.
#pragma once

// The attribute's name; Linux keeps unprivileged attributes in the "user." namespace.
constexpr const char* kHostNoBackupAttributeName = "user.com.apple.MobileBackup";

enum class HostAttributeResult
{
    kSet,
    kUnsupported,  // the file system takes no user extended attributes
    kFailed,       // missing file, no permission, a link or device file
};

// The path is used as given; symbolic links are not followed (the link itself cannot carry a
// user attribute, so a link fails).
HostAttributeResult SetHostNoBackupAttribute(const char* path);
