// Whole-file reads and writes, existence tests, directory listing, creation,
// recursive deletion and the in-use test, over POSIX calls. Every path resolves
// against the current directory except RenameFile's. Directory walks never follow
// symbolic links: a link is handled as the link itself.
#pragma once

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

// The stream, or null without a message.
FILE* OpenFileWithMode(const std::string& path, int mode);

// True when the file holds at least length bytes and its first length bytes were read.
bool ReadFileIntoBuffer(const std::string& path, void* buffer, int length);
// The whole file; files of 2 GiB and more are refused. On failure text is emptied.
bool ReadTextFile(const std::string& path, std::string& text);
// Creates or truncates; true only once the data has reached the file system.
bool WriteBytesToFile(const void* data, int length, const std::string& path);
// The size of a regular file; 0 when there is none to open.
uint64_t GetFileLength(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
// Renames a file or a folder in place (same file system), both paths resolved; an existing
// empty folder at to is replaced, anything else there makes it fail.
bool MoveFileOrDirectory(const std::string& from, const std::string& to);

bool IsFileCreated(const std::string& path);
bool IsDirectoryCreated(const std::string& path);

// Adds AppendPathName(path, name) for every entry but ".", ".." and ignored names; the
// set orders them byte-wise. False when the directory cannot be opened.
bool GetFolderContents(const std::string& path, std::set<std::string>& contents);

// True when the directory exists afterwards; false when a regular file has the name.
bool CreateDirectory(const std::string& path);
bool CreateDirectoryRecursive(const std::string& path);

bool DeleteFileOrDirectory(const std::string& path);
// On an already resolved path: 0, or the first failing call's result.
int DeleteRecursive(const std::string& path);

// True when a file (in the tree) cannot be opened or another holder keeps an exclusive
// advisory lock on it.
bool IsFileOrDirectoryInUse(const std::string& path);
