// The state one parse shares between ParseShader, the grammar's actions and the scanner:
// the tree being built, the error list, the platform, the string arena, the state stack
// and the records under construction. Process-wide and valid during one parse only; the
// parser is not re-entrant. Internal to the parser module.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/shaders/parser/ParserRecords.h"

class ShaderErrors;
class StackAllocator;

namespace ShaderLab
{
struct ParseContext
{
    ParserShader* shader = nullptr;
    ShaderErrors* errors = nullptr;
    int platformCode = 0;
    StackAllocator* strings = nullptr;
    // The top record is the current state; the bottom one holds the defaults.
    std::vector<std::unique_ptr<ParserShaderState>> states;

    // Records under construction. An aborted parse leaves them here, and ParseShader frees
    // them, so no partial record lives only on the grammar's value stack.
    std::vector<std::string> attributes;
    ParserProperty property;
    std::unique_ptr<ParserSubShader> subShader;
    std::vector<ParserTextureStage> stages;
    ParserTextureStage stage;
    ParserProgramSlots programs;
    std::unique_ptr<ParserSubProgramList> programList;
    std::unique_ptr<ParserSubProgram> subProgram;
    // True while the sub-program being read belongs to another platform.
    bool skipSubProgram = false;
    ParserTags tagBlock;
    // Set while a grab pass is open: its "Tags" go to it instead of the state.
    std::unique_ptr<ParserGrabPass> grabPass;
    ParserChannelBindings bindBlock;
    // The last colour read; the command that asked for it copies it at once.
    ParserColorValue color;

    ParserShaderState& Current() { return *states.back(); }
    // Drops everything but the shader, the error list and the platform.
    void ClearPartialRecords();
};

ParseContext& GetParseContext();

void PushParserState();
void PopParserState();

// "Parse error: <message>" as an error at the scanner's current line; returns 0.
int ReportParseError(const char* message);

// Copies scanned text into the parse's string arena, NUL-terminated.
char* CopyScannedString(const char* text, size_t length);
// Gives a scanned string back to the arena; null is ignored.
void FreeScannedString(char* text);

// Numbers where the records hold an int: truncated toward zero, clamped to the int range.
int TruncateToInt(float value);

// The scanner (generated from ShaderScanner.l).
// Makes a copy of the text with two NUL bytes after it current, line 1, general mode;
// false when the scanner could not allocate (a parse error is reported).
bool BeginScanningText(const char* text, size_t length);
// The next token kind; its value in the grammar's value slot. 0 at the end of the input.
int ScanToken();
void EndScanningText();
int GetScannerLine();
// Lets the scanner make that many more allocations, then fail them (-1: no limit), so tests
// can see a shader fail cleanly where flex would end the process.
void SetScannerAllocationLimit(int allocations);

// The grammar (generated from ShaderGrammar.y): 0 for one well-formed "Shader" block,
// 1 after a syntax error, 2 when the parser's stack would pass its limit.
int ParseShaderText();
} // namespace ShaderLab
