#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/BundleWriter.h"
#include "engine/base/AtomicFile.h"
#include "engine/crypto/Digest.h"
#include "engine/render/Texture2D.h"
#include "tools/lorq-tool/ArtCanvas.h"
#include "tools/lorq-tool/FieldArt.h"
#include "tools/lorq-tool/SoundArt.h"
#include "tools/lorq-tool/ToolCommands.h"
#include "tools/lorq-tool/UiArt.h"

namespace LorqTool {

namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;

// Draws everything in memory first, then writes it. The folder's ".lorq-generated" lists the
// files the generator wrote, each with the digest of what it wrote, so a later run replaces those
// and never a file a person put there or changed since; with --force it replaces those too.
class Generator {
public:
    static constexpr const char* kListName = ".lorq-generated";

    Generator(fs::path pRoot, bool pForce) : mRoot(std::move(pRoot)), mForce(pForce) {
        // With an empty root, the joined paths would be relative to the working directory, and
        // files would land there.
        if (mRoot.empty()) throw ToolError("content generate needs a content folder; an empty path is refused");
    }

    void Run() {
        Fruits();
        Widgets();
        RankIcons();
        Sounds();
        // Each listed file with the digests it may have as the generator's own output.
        std::map<std::string, std::set<std::string>> listed = ReadList();
        std::vector<const std::pair<std::string, std::string>*> toWrite;
        std::vector<std::string> kept;
        int unchanged = 0;
        for (const auto& entry : mOut) {
            const auto& [rel, bytes] = entry;
            std::string current, error;
            if (!Eng::AtomicFile::ReadAll((mRoot / rel).string(), current, error)) {
                std::error_code ec;
                if (fs::exists(mRoot / rel, ec))
                    throw ToolError("content generate: " + (mRoot / rel).string() + " cannot be read: " + error);
                toWrite.push_back(&entry); // a new file
                continue;
            }
            if (current == bytes) {
                ++unchanged;
                continue;
            }
            auto it = listed.find(rel);
            const bool ours = it != listed.end() && (it->second.empty() || it->second.count(Md5(current)));
            if (mForce || ours) {
                toWrite.push_back(&entry);
            } else if (it != listed.end()) {
                kept.push_back(rel); // written by the generator, changed by hand since: it stays listed as it was
            } else {
                throw ToolError("content generate: " + (mRoot / rel).string() +
                                " exists and was not written by the generator; nothing was written (--force replaces it)");
            }
        }
        // The list first, naming both the old and the new digest of what is about to change: files
        // of a run cut short are still known as the generator's, whichever version they hold.
        for (const auto& entry : mOut) {
            if (std::find(kept.begin(), kept.end(), entry.first) != kept.end()) continue;
            auto [it, added] = listed.try_emplace(entry.first);
            if (added || !it->second.empty()) it->second.insert(Md5(entry.second)); // empty: an older list's "any"
        }
        WriteList(listed);
        for (const auto* entry : toWrite) Write(mRoot / entry->first, entry->second);
        // Then only what the files now hold.
        for (const auto& entry : mOut)
            if (std::find(kept.begin(), kept.end(), entry.first) == kept.end()) listed[entry.first] = {Md5(entry.second)};
        WriteList(listed);
        // A file an earlier run wrote and this one no longer makes (a sound that changed its
        // format, say) would be packed beside its successor under the same name: it goes, unless
        // it was changed by hand since.
        std::set<std::string> made;
        for (const auto& entry : mOut) made.insert(entry.first);
        int removed = 0;
        for (auto it = listed.begin(); it != listed.end();) {
            std::string current, error;
            const bool gone = !made.count(it->first) &&
                (!Eng::AtomicFile::ReadAll((mRoot / it->first).string(), current, error) || it->second.empty() ||
                 it->second.count(Md5(current)));
            std::error_code ec;
            if (gone && (!fs::exists(mRoot / it->first, ec) || fs::remove(mRoot / it->first, ec))) {
                removed += current.empty() ? 0 : 1;
                it = listed.erase(it);
            } else {
                ++it;
            }
        }
        if (removed > 0) WriteList(listed);

        for (const std::string& rel : kept)
            Warn(fmt::format("kept {}: it was changed since the generator wrote it (--force replaces it)", (mRoot / rel).string()));
        std::string what = fmt::format("{} sprites and {} sounds for {}: wrote {}, {} unchanged", mSprites, mSounds, mRoot.string(),
                                       toWrite.size(), unchanged);
        if (!kept.empty()) what += fmt::format(", kept {} changed by hand", kept.size());
        if (removed > 0) what += fmt::format(", removed {} it no longer makes", removed);
        if (mWarnings > 0) what += fmt::format("; {} warning{} above", mWarnings, mWarnings == 1 ? "" : "s");
        fmt::print("content generate: {}\n", what);
    }

private:
    static std::string Md5(const std::string& pBytes) {
        return Eng::Digest::ToHex(Eng::Digest::Md5(std::span(reinterpret_cast<const std::uint8_t*>(pBytes.data()), pBytes.size())));
    }

    void Warn(const std::string& pText) {
        fmt::print(stderr, "lorq-tool: warning: {}\n", pText);
        ++mWarnings;
    }

    // Lines "path<TAB>digest[<TAB>digest]"; a line of a path alone (an older list) counts any content as ours.
    std::map<std::string, std::set<std::string>> ReadList() const {
        std::map<std::string, std::set<std::string>> out;
        std::ifstream in(mRoot / kListName);
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            std::size_t tab = line.find('\t');
            auto& digests = out[line.substr(0, tab)];
            while (tab != std::string::npos) {
                const std::size_t next = line.find('\t', tab + 1);
                digests.insert(line.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1));
                tab = next;
            }
        }
        return out;
    }

    void WriteList(const std::map<std::string, std::set<std::string>>& pListed) const {
        std::string list;
        for (const auto& [rel, digests] : pListed) {
            list += rel;
            for (const std::string& d : digests) list += "\t" + d;
            list += "\n";
        }
        Write(mRoot / kListName, list);
    }

    static void Write(const fs::path& pPath, const std::string& pBytes) {
        std::error_code ec;
        fs::create_directories(pPath.parent_path(), ec);
        try {
            Eng::BundleWriter::WriteFileAtomic(pPath.string(), pBytes);
        } catch (const Eng::AssetError& e) {
            // Turns the engine's exception into the tool's own type, keeping its message.
            throw ToolError(e.what());
        }
    }

    // The generic form uses forward slashes on every platform, so paths compare equal to the lines
    // read back from the list.
    void Save(const fs::path& pRel, std::string pBytes) { mOut.emplace_back(pRel.generic_string(), std::move(pBytes)); }

    // The fruits, the explosion and the container, sized from the fruit templates.
    void Fruits() {
        mSprites += FieldArt::Draw(
            mRoot, [this](const std::string& pRel, const std::string& pPng) { Save(pRel, pPng); },
            [this](const std::string& pText) { Warn(pText); });
    }

    void Widgets() {
        struct Button {
            const char* name;
            Rgba color;
        };
        for (const Button& b :
             {Button{"button-green", {88, 190, 92}}, Button{"button-blue", {70, 140, 225}}, Button{"button-orange", {245, 160, 50}}}) {
            Canvas c(240, 96);
            c.RoundRect(0, 0, 240, 96, 30, Mix(b.color, {0, 0, 0}, 0.3));
            c.RoundRect(0, 0, 240, 88, 30, b.color);
            c.RoundRect(14, 8, 226, 40, 16, {255, 255, 255, 60});
            Save(fmt::format("ui/sprites/common/{}.png", b.name), c.Png());
            ++mSprites;
        }
        {
            Canvas c(96, 96);
            c.Disc(48, 48, 46, {210, 70, 70});
            for (int i = 0; i < 2; ++i)
                for (double t = -22; t <= 22; t += 0.5) {
                    const double x = 48 + t, y = 48 + (i ? t : -t);
                    c.Disc(x, y, 5, {255, 255, 255});
                }
            Save("ui/sprites/common/button-close.png", c.Png());
            ++mSprites;
        }
        struct Panel {
            const char* name;
            Rgba fill;
            Rgba edge;
        };
        for (const Panel& p : {Panel{"panel", {250, 240, 220}, {170, 120, 70}}, Panel{"panel-dark", {40, 40, 56, 220}, {20, 20, 28, 240}},
                               Panel{"panel-title", {240, 170, 60}, {160, 100, 30}}}) {
            Canvas c(320, 200);
            c.RoundRect(0, 0, 320, 200, 28, p.edge);
            c.RoundRect(8, 8, 312, 192, 22, p.fill);
            Save(fmt::format("ui/sprites/common/{}.png", p.name), c.Png());
            ++mSprites;
        }
        {
            Canvas c(64, 64);
            for (int i = 0; i < 10; ++i) { // a five-pointed star from ten triangles' tips
                const double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? 13 : 30;
                c.Disc(32 + rr * std::cos(a) * 0.6, 32 + rr * std::sin(a) * 0.6, i % 2 ? 10 : 8, {255, 205, 40});
            }
            c.Disc(32, 32, 14, {255, 205, 40});
            Save("ui/sprites/common/star.png", c.Png());
            ++mSprites;
        }
        // The game's own windows: buttons, panels, medals, the hand hint, the field background.
        UiArt::Draw([this](const std::string& pRel, const std::string& pPng) {
            Save(pRel, pPng);
            ++mSprites;
        });
    }

    // Twenty rank icons for the rank window: a coloured badge with a pattern of dots.
    void RankIcons() {
        for (int i = 1; i <= 20; ++i) {
            Canvas c(80, 80);
            // A hue step near the golden angle keeps neighbouring ranks far apart in colour.
            const Rgba base = Hsv(i * 137.5, 0.55, 0.9);
            c.Disc(40, 40, 39, Mix(base, {0, 0, 0}, 0.4));
            c.Disc(40, 40, 35, base);
            // The count cycles through 1 to 5: icon 7 gives 1 + 6 % 5 = 2 dots.
            const int dots = 1 + (i - 1) % 5;
            for (int d = 0; d < dots; ++d) {
                // Adding i, in radians, turns the pattern, so icons with the same number of dots
                // still differ.
                const double a = d * 2 * kPi / dots + i;
                const double rr = dots == 1 ? 0 : 16;
                c.Disc(40 + rr * std::cos(a), 40 + rr * std::sin(a), 7, Mix(base, {255, 255, 255}, 0.7));
            }
            Save(fmt::format("ui/modules/rank/team-icon-{}.png", i), c.Png());
            ++mSprites;
        }
    }

    void Sounds() {
        mSounds = SoundArt::Make([this](const std::string& pRel, std::string pBytes) { Save(pRel, std::move(pBytes)); });
    }

    fs::path mRoot;
    bool mForce = false;
    std::vector<std::pair<std::string, std::string>> mOut; // relative path, bytes
    int mSprites = 0;
    int mSounds = 0;
    int mWarnings = 0;
};

} // namespace

void AddContentCommands(CLI::App& pApp) {
    auto* content = pApp.add_subcommand("content", "game content");
    content->require_subcommand(1);
    auto* generate = content->add_subcommand("generate",
                                             "draw the game's sprites and synthesise its sounds (PNG, WAV) into a content folder");
    auto dir = std::make_shared<std::string>();
    auto force = std::make_shared<bool>(false);
    generate->add_option("dir", *dir, "content folder to write into")->required();
    generate->add_flag("--force", *force, "also replace files the generator did not write");
    generate->callback([dir, force] { Generator(*dir, *force).Run(); });
}

} // namespace LorqTool
