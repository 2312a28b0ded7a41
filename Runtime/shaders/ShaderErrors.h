// The error list a shader collects while its programs are created.
#pragma once

#include <string>
#include <vector>

struct ShaderError
{
    std::string message;
    int line;
    int first;
    int second;
};

using ShaderErrors = std::vector<ShaderError>;

// Appends one error, creating the list on first use.
void AddShaderError(ShaderErrors*& errors, const std::string& message, int line, int first, int second);
