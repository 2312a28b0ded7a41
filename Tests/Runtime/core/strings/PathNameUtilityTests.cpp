/*
 * Checks the path helpers, which work on text alone: joining, splitting off extensions and last
 * components, and deciding which file names to skip. The tables concentrate on empty parts, stray
 * slashes and dots in unusual places.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/core/strings/PathNameUtility.h"

TEST(PathNameUtility, AppendPathNameKeepsOneSlashAtTheJunction)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* expected;
    };
    // A slash is added only when both sides have text and neither brings one, and a doubled one is
    // merged. An empty side adds nothing, so "a" with "" stays "a" without a trailing slash.
    const Case cases[] = {
        {"a/", "/b", "a/b"}, {"a", "b", "a/b"}, {"", "b", "b"},   {"a", "", "a"},
        {"a/", "b", "a/b"},  {"a", "/b", "a/b"}, {"/", "/", "/"}, {"/app/Data", "", "/app/Data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendPathName(c.path, c.name), c.expected) << c.path << " + " << c.name;
}

TEST(PathNameUtility, ExtensionsAndComponents)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* withoutExtension;
        const char* parent;
        const char* last;
    };
    // The extension starts at the last dot after the last slash, so the dot in "dir.d/file" does
    // not count. In "a/b." the extension is empty, yet the dot is still removed. A trailing slash
    // leaves an empty last component, and the parent of "/x" is empty, not "/".
    const Case cases[] = {
        {"dir.d/file", "", "dir.d/file", "dir.d", "file"},
        {"file.tar.gz", "gz", "file.tar", "", "file.tar.gz"},
        {"a/b.txt", "txt", "a/b", "a", "b.txt"},
        {"a/b.", "", "a/b", "a", "b."},
        {"/x", "", "/x", "", "x"},
        {"dir/", "", "dir/", "dir", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetPathNameExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(DeletePathNameExtension(c.path), c.withoutExtension) << c.path;
        EXPECT_EQ(DeleteLastPathNameComponent(c.path), c.parent) << c.path;
        EXPECT_EQ(GetLastPathNameComponent(c.path), c.last) << c.path;
    }
    EXPECT_EQ(AppendPathNameExtension("a/b", "txt"), "a/b.txt");
    // An empty extension adds no dot.
    EXPECT_EQ(AppendPathNameExtension("a/b", ""), "a/b");
}

TEST(PathNameUtility, IgnoredFileNames)
{
    struct Case
    {
        const char* name;
        bool ignored;
    };
    // Ignored are empty names, names that start with a dot or end in a tilde, the whole name CVS,
    // and names ending in .tmp, the last two in either case. "tmp" has no dot, and "x.tmpl" goes
    // on past the suffix, so both are kept.
    const Case cases[] = {
        {"", true},        {".DS_Store", true}, {".", true},       {"CVS", true},     {"cvs", true},
        {"a~", true},      {"x.TMP", true},     {".tmp", true},    {"data.tmp", true}, {"cvsroot", false},
        {"tmp", false},    {"x.tmpl", false},   {"level0", false}, {"a.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsIgnoredFileName(c.name, strlen(c.name)), c.ignored) << '"' << c.name << '"';
}
