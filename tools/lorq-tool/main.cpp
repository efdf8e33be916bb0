#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <fmt/format.h>
#include <string>
#include <string_view>

#include "framework/persistence/MixKeys.h"
#include "tools/lorq-tool/ToolCommands.h"

namespace {

// The first argument that is not an option (or an option's value) names the command.
std::string UnknownCommand(const CLI::App& pApp, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The value of --keys is a separate argument and must be stepped over, or it would be
        // taken for the command. For "--keys k.json foo" the loop reaches foo; "--keys=k.json" is
        // one argument and is skipped as an option below.
        if (arg == "--keys") {
            ++i;
            continue;
        }
        if (arg.starts_with("-")) continue;
        // The empty filter asks for all registered subcommands, not just those already parsed.
        // Scanning stops at a known command, since later words are its own arguments.
        for (const CLI::App* sub : pApp.get_subcommands({}))
            if (sub->get_name() == arg) return "";
        return std::string(arg);
    }
    return "";
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"lorq-tool: content and operations tool of the Lorq framework"};
    app.set_version_flag("--version", "lorq-tool " LORQ_VERSION);
    app.require_subcommand(1);
    app.add_option_function<std::string>(
        "--keys", [](const std::string& pFile) { LorqTool::LoadNamedKeysFile(pFile, "--keys"); },
        "scrambler keys file (default: $LORQ_KEYS_FILE, else lorq-keys.json in the data folder)");

    LorqTool::AddBundleCommands(app);
    LorqTool::AddScrambleCommands(app);
    LorqTool::AddDigestCommands(app);
    LorqTool::AddBundleBuildCommand(app);
    LorqTool::AddContentCommands(app);
    LorqTool::AddVersionCommands(app);
    LorqTool::AddServeCommand(app);
    LorqTool::AddUpdateCommand(app);
    LorqTool::AddCollectCommand(app);

    try {
        if (std::string unknown = UnknownCommand(app, argc, argv); !unknown.empty()) {
            std::string names;
            for (const CLI::App* sub : app.get_subcommands({})) names += (names.empty() ? "" : ", ") + sub->get_name();
            throw LorqTool::ToolError("unknown command \"" + unknown + "\"; the commands are: " + names);
        }
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        fmt::print(stderr, "lorq-tool: error: {}\n", e.what());
        return 1;
    }
    return 0;
}
