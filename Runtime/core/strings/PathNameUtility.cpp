/*
 * Joins and splits path texts and picks out the file names to skip. The functions that build a
 * path return a new string and leave their arguments untouched. The splitting ones look for the
 * last "/" or ".", so earlier components pass through unchanged, doubled slashes included.
 */
#include "Runtime/core/strings/PathNameUtility.h"

namespace
{
// ASCII-only folding, as for StrICmp: file names are bytes, not letters of a language.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowercase)
{
    if (text.size() != lowercase.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // Only text has been folded, so the second argument must already be lowercase to match.
        if (c != lowercase[i])
            return false;
    }
    return true;
}
}

std::string AppendPathName(std::string_view path, std::string_view name)
{
    if (path.empty())
        return std::string(name);
    if (name.empty())
        return std::string(path);

    const bool pathEndsWithSlash = path.back() == '/';
    const bool nameBeginsWithSlash = name.front() == '/';
    std::string result(path);
    // "a/" and "/b" give "a/b". Just one slash is dropped, so "a//" and "/b" give "a//b".
    if (pathEndsWithSlash && nameBeginsWithSlash)
        result.append(name.substr(1));
    else if (pathEndsWithSlash || nameBeginsWithSlash)
        result.append(name);
    else
    {
        result.push_back('/');
        result.append(name);
    }
    return result;
}

std::string AppendPathNameExtension(std::string_view path, std::string_view extension)
{
    std::string result(path);
    if (extension.empty())
        return result;
    // The dot is added here, so the extension is passed without one.
    result.push_back('.');
    result.append(extension);
    return result;
}

std::string GetPathNameExtension(std::string_view path)
{
    for (size_t i = path.size(); i > 0; --i)
    {
        const char c = path[i - 1];
        // A dot in a folder name does not count: "a.b/c" has no extension, while "a/c.tar.gz"
        // gives "gz".
        if (c == '/')
            break;
        if (c == '.')
            return std::string(path.substr(i));
    }
    return std::string();
}

std::string DeletePathNameExtension(std::string_view path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // "a.b/c" comes back whole, as its dot lies before the slash; "a/.x" becomes "a/".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string DeleteLastPathNameComponent(std::string_view path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return std::string();
    // With a trailing slash, "a/b/" gives "a/b" here and an empty text from
    // GetLastPathNameComponent.
    return std::string(path.substr(0, slash));
}

std::string GetLastPathNameComponent(std::string_view path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return std::string(path);
    return std::string(path.substr(slash + 1));
}

bool IsIgnoredFileName(const char* name, size_t length)
{
    // Tested first, because name[0] and text.back() need at least one character.
    if (length == 0 || name[0] == '.')
        return true;
    const std::string_view text(name, length);
    if (EqualsIgnoringCase(text, "cvs") || text.back() == '~')
        return true;
    // The length test keeps the subtraction from wrapping around for short names.
    return length >= 4 && EqualsIgnoringCase(text.substr(length - 4), ".tmp");
}
