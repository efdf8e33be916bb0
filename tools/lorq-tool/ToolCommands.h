#pragma once
#include <CLI/CLI.hpp>
#include <stdexcept>
#include <string>

namespace LorqTool {

// A command's failure: main prints "lorq-tool: error: <message>" to stderr and exits with 1.
class ToolError : public std::runtime_error {
public:
    explicit ToolError(const std::string& pMessage) : std::runtime_error(pMessage) {}
};

// Each command group adds its sub-commands to the app.
void AddBundleCommands(CLI::App& pApp);
void AddScrambleCommands(CLI::App& pApp);
void AddDigestCommands(CLI::App& pApp);
void AddBundleBuildCommand(CLI::App& pApp);
void AddContentCommands(CLI::App& pApp);
void AddVersionCommands(CLI::App& pApp);
void AddServeCommand(CLI::App& pApp);
void AddUpdateCommand(CLI::App& pApp);
void AddCollectCommand(CLI::App& pApp);

// Scrambler keys. A keys file someone named (--keys, or $LORQ_KEYS_FILE when --keys is not
// given) must exist and read, else the command fails: nothing runs on keys nobody asked for.
void LoadNamedKeysFile(const std::string& pFile, const char* pNamedBy);
// Before a command reads the keys: loads the file $LORQ_KEYS_FILE names, unless --keys did.
void EnsureKeysLoaded();

// Binary stdin and stdout.
std::string ReadStdin();
void WriteStdout(const std::string& pData);
// Removes the line ending a shell adds after a pasted text.
std::string TrimLineEnd(std::string pText);

} // namespace LorqTool
