/*
 * Turns CSV files into lists of records under a script object's "fields". For each file, ReadTable
 * has SplitRows cut the text into cells, ParseColumn read a kind from each header cell, and Cell
 * convert the later rows by those kinds. ExpandTableSources joins the records of a field's files
 * and adds the object and field to any error. It has to run before ExpandScriptSources, which
 * erases the "script" required here and completes the "fields" filled here.
 */
#include "Tools/DemoDataBuilder/DemoTableSource.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Tools/DemoDataBuilder/DemoSourceFiles.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
// The rows of a CSV text; false with the line of a quote left open.
bool SplitRows(const std::string& text, std::vector<std::vector<std::string>>& rows, std::string& error)
{
    // `any` tells a row with empty cells from an empty line: a line holding only "" is a row of
    // one empty cell, a blank line is no row. `line` counts line ends inside quotes too, so
    // `openedAt` is a line of the text and not a row number.
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    bool any = false;
    int line = 1;
    int openedAt = 1;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (quoted)
        {
            // Looks one character ahead before it takes a quote as the closing one: "a""b" in the
            // file becomes a"b. Commas and line ends inside quotes go into the cell.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
            {
                cell += '"';
                ++i;
            }
            else if (c == '"')
                quoted = false;
            else
            {
                line += c == '\n';
                cell += c;
            }
            continue;
        }
        if (c == '"')
        {
            quoted = true;
            openedAt = line;
            any = true;
        }
        else if (c == ',')
        {
            // Setting `any` keeps the cell after a final comma: "a," ends as two cells, the second
            // empty.
            row.push_back(cell);
            cell.clear();
            any = true;
        }
        else if (c == '\n' || c == '\r')
        {
            // A carriage return and line feed pair is one line end; taken separately, it would
            // count the line twice.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (any || !cell.empty())
            {
                row.push_back(cell);
                rows.push_back(row);
            }
            row.clear();
            cell.clear();
            any = false;
            ++line;
        }
        else
        {
            cell += c;
            any = true;
        }
    }
    if (quoted)
    {
        error = "a quoted cell opened on line " + std::to_string(openedAt) + " is never closed";
        return false;
    }
    // The last row may end with the text instead of a line end.
    if (any || !cell.empty())
    {
        row.push_back(cell);
        rows.push_back(row);
    }
    return true;
}

// A header cell taken apart. `members` is filled only for the "enum" kind, and a member's position
// there is the number stored for it.
struct Column
{
    std::string name;
    std::string kind;
    std::vector<std::string> members;
};

bool ParseColumn(const std::string& header, Column& column, std::string& error)
{
    // Without a colon, substr gets npos and the whole header is the name.
    const size_t colon = header.find(':');
    column.name = header.substr(0, colon);
    column.kind = colon == std::string::npos ? "text" : header.substr(colon + 1);
    // For "enum(a|b|c)", 11 characters long, substr(5, 5) cuts out "a|b|c". The prefix test comes
    // first, so back() never sees an empty kind.
    if (column.kind.rfind("enum(", 0) == 0 && column.kind.back() == ')')
    {
        std::string list = column.kind.substr(5, column.kind.size() - 6);
        column.kind = "enum";
        size_t start = 0;
        // Each pass takes the text up to the next bar, or the rest when there is none. Empty
        // members count: "a||c" makes 'c' number 2.
        while (start <= list.size())
        {
            const size_t comma = list.find('|', start);
            column.members.push_back(list.substr(start, comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    if (column.name.empty() ||
        (column.kind != "text" && column.kind != "int" && column.kind != "float" && column.kind != "bool" &&
         column.kind != "vector2" && column.kind != "ref" && column.kind != "enum"))
    {
        error = "column \"" + header + "\" is no field name with a known kind";
        return false;
    }
    return true;
}

// The whole cell must be the number. from_chars skips no spaces and takes no leading plus, and the
// end test refuses "12px". It does accept "inf" and "nan", hence the finite test in WholeNumber.
bool Number(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

// A whole number a 64-bit integer holds; checked before the cast, which is undefined outside that range.
bool WholeNumber(const std::string& text, int64_t& value)
{
    // Read as floating point, so "2.0" and "1e3" pass as 2 and 1000, while "2.5" is refused.
    double number = 0.0;
    if (!Number(text, number) || !std::isfinite(number) || number != std::floor(number) || number < -9.2e18 ||
        number > 9.2e18)
        return false;
    value = static_cast<int64_t>(number);
    return true;
}

// Converts one cell by its column's kind and returns false when the text does not fit; the caller
// then drops the whole table. An empty cell passes as text or "ref", and as an enum only if that
// has an empty member.
bool Cell(const Column& column, const std::string& text, Json& value)
{
    double number = 0.0;
    if (column.kind == "text")
        value = text;
    else if (column.kind == "int")
    {
        int64_t whole = 0;
        if (!WholeNumber(text, whole))
            return false;
        value = whole;
    }
    else if (column.kind == "float")
    {
        if (!Number(text, number))
            return false;
        value = number;
    }
    else if (column.kind == "bool")
    {
        if (text != "true" && text != "false")
            return false;
        value = text == "true";
    }
    else if (column.kind == "vector2")
    {
        // Splits at the first space: "1.5 -2" gives x 1.5 and y -2. A second space would start the
        // y text, which Number refuses.
        const size_t space = text.find(' ');
        double x = 0.0;
        double y = 0.0;
        if (space == std::string::npos || !Number(text.substr(0, space), x) || !Number(text.substr(space + 1), y))
            return false;
        value = {{"x", x}, {"y", y}};
    }
    else if (column.kind == "ref")
    {
        // "file:path" ids of an object; an empty cell is no object.
        int64_t file = 0;
        int64_t path = 0;
        const size_t colon = text.find(':');
        if (!text.empty() && (colon == std::string::npos || !WholeNumber(text.substr(0, colon), file) ||
                              !WholeNumber(text.substr(colon + 1), path)))
            return false;
        value = {{"m_FileID", file}, {"m_PathID", path}};
    }
    else
    {
        // The match is exact, case included, and the first of two equal members wins.
        for (size_t i = 0; i < column.members.size(); ++i)
            if (column.members[i] == text)
            {
                value = static_cast<int64_t>(i);
                return true;
            }
        return false;
    }
    return true;
}

bool ReadTable(const std::string& sourceFolder, const std::string& file, Json& records, std::string& error)
{
    std::string contents;
    if (!ReadSourceFile(sourceFolder, file, "tables", contents, error))
        return false;
    std::vector<std::vector<std::string>> rows;
    if (!SplitRows(contents, rows, error))
        return false;
    // The file has bytes by now, but blank lines alone make no row.
    if (rows.empty())
    {
        error = "no header row";
        return false;
    }
    std::vector<Column> columns(rows[0].size());
    for (size_t i = 0; i < columns.size(); ++i)
        if (!ParseColumn(rows[0][i], columns[i], error))
            return false;
    records = Json::array();
    for (size_t r = 1; r < rows.size(); ++r)
    {
        // Rows are numbered from the header as 1 and blank lines are not counted, so the number
        // can differ from the line in the file.
        if (rows[r].size() != columns.size())
        {
            error = "row " + std::to_string(r + 1) + " has " + std::to_string(rows[r].size()) + " cells, not " +
                    std::to_string(columns.size());
            return false;
        }
        Json record = Json::object();
        for (size_t c = 0; c < columns.size(); ++c)
            if (!Cell(columns[c], rows[r][c], record[columns[c].name]))
            {
                error = "row " + std::to_string(r + 1) + ": \"" + rows[r][c] + "\" is no " + columns[c].kind +
                        " for " + columns[c].name;
                return false;
            }
        records.push_back(std::move(record));
    }
    return true;
}
}

bool ExpandTableSources(Json& objects, const std::string& sourceFolder, std::string& error)
{
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("tables"))
            continue;
        const std::string id = object.contains("localID") ? object["localID"].dump() : "?";
        // A copy, since the loop below adds "fields" to the object it was taken from.
        const Json tables = object["tables"];
        if (!tables.is_object() || !object.contains("script"))
        {
            error = "tables of " + id + ": a script source names its fields' files under \"tables\"";
            return false;
        }
        for (const auto& [field, files] : tables.items())
        {
            // One file, or a list whose records follow each other, each file with its own header.
            const Json list = files.is_array() ? files : Json::array({files});
            Json records = Json::array();
            for (const Json& file : list)
            {
                Json part;
                if (!file.is_string() || !ReadTable(sourceFolder, file.get<std::string>(), part, error))
                {
                    error = "tables of " + id + ", " + field + ": " + (file.is_string() ? error : "names no file");
                    return false;
                }
                for (Json& record : part)
                    records.push_back(std::move(record));
            }
            // Creates "fields" if the object has none, and replaces any value given there for the
            // same field.
            object["fields"][field] = std::move(records);
        }
        object.erase("tables");
    }
    return true;
}
}
