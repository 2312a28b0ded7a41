// The errors and warnings of one shader: what the text scanner and parser report, what
// building the runtime shader finds and what the device says about its programs. Kept
// as an ordered set: errors before warnings, then by line, then by message bytes, so the
// list reads the same however the reports arrived; a repeated report is kept once.
#pragma once

#include <string>
#include <vector>

struct ShaderError
{
    std::string message;
    // -1 or 0 for messages that belong to no line.
    int line = 0;
    bool isWarning = false;
};

class ShaderErrors
{
public:
    // Inserts the record in order; a record equal in all three fields is not added again.
    void AddShaderError(const std::string& message, int line, bool isWarning);
    bool HasErrors() const;
    void Clear() { m_Records.clear(); }

    bool empty() const { return m_Records.empty(); }
    size_t size() const { return m_Records.size(); }
    const ShaderError& operator[](size_t index) const { return m_Records[index]; }
    std::vector<ShaderError>::const_iterator begin() const { return m_Records.begin(); }
    std::vector<ShaderError>::const_iterator end() const { return m_Records.end(); }

private:
    // Sorted; shader lists hold a handful of records, so a vector beats a tree.
    std::vector<ShaderError> m_Records;
};

// The device's report of a program it cannot make: an error without a line, the list
// created on first use.
void AddShaderError(ShaderErrors*& errors, const std::string& message, int line);
