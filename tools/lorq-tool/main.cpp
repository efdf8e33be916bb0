#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <fmt/format.h>

#include "framework/persistence/MixKeys.h"
#include "tools/lorq-tool/ToolCommands.h"

int main(int argc, char** argv) {
    CLI::App app{"lorq-tool: content and operations tool of the Lorq framework"};
    app.require_subcommand(1);
    app.add_option_function<std::string>(
        "--keys",
        [](const std::string& pFile) {
            if (!Lorq::MixKeys::Load(pFile)) throw LorqTool::ToolError("the keys file " + pFile + " is malformed (see above)");
        },
        "scrambler keys file (default: $LORQ_KEYS_FILE, else lorq-keys.json in the data folder)");

    LorqTool::AddBundleCommands(app);
    LorqTool::AddScrambleCommands(app);
    LorqTool::AddDigestCommands(app);
    LorqTool::AddBundleBuildCommand(app);
    LorqTool::AddContentCommands(app);
    LorqTool::AddVersionCommands(app);
    LorqTool::AddServeCommand(app);
    LorqTool::AddUpdateCommand(app);

    try {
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
