#include "framework/update/VersionFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "framework/app/TovlinApp.h"
#include "framework/base/GameConst.h"
#include "framework/base/TLogger.h"
#include "framework/persistence/MixTool.h"
#include "framework/resources/GamePath.h"
#include "framework/resources/IoManager.h"
#include "framework/resources/LoadHelper.h"
#include "framework/update/UpdaterManager.h"
#include "framework/update/WebRequestManager.h"
#include "framework/util/FileHelper.h"

namespace Lorq {

namespace {

// Strips blanks and line ends on both sides; a line of blanks comes back empty. The casts keep
// bytes above 0x7f from reaching isspace as negative values, which would be undefined behaviour.
std::string_view TrimLine(std::string_view pLine) {
    while (!pLine.empty() && (pLine.front() == '\r' || pLine.front() == '\n')) pLine.remove_prefix(1);
    while (!pLine.empty() && (pLine.back() == '\r' || pLine.back() == '\n')) pLine.remove_suffix(1);
    while (!pLine.empty() && std::isspace(static_cast<unsigned char>(pLine.front()))) pLine.remove_prefix(1);
    while (!pLine.empty() && std::isspace(static_cast<unsigned char>(pLine.back()))) pLine.remove_suffix(1);
    return pLine;
}

// A digest as lorq-tool writes it: 32 hexadecimal digits. Anything else would not survive being
// written back (Format), and could never match a download.
bool IsMd5Text(std::string_view pField) {
    return pField.size() == 32 &&
        std::all_of(pField.begin(), pField.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string Shown(std::string_view pLine) {
    std::string s(pLine.substr(0, 80));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return s;
}

} // namespace

VersionFile::VersionFile() : mSelf(std::make_shared<VersionFile*>(this)) {}

// Pending callbacks hold only a weak pointer to this cell; once it is emptied or gone they do
// nothing, so an answer that comes after destruction does not touch the dead object.
VersionFile::~VersionFile() { *mSelf = nullptr; }

std::string VersionFile::versionNameWithExt() { return LoadHelper::AbNameWithExtention(LoadHelper::EnMixAbName(GameConst::kVersionName)); }

VersionFile* VersionFile::Check() {
    if (isChecking()) return this;
    mFileCount = 2;
    mIsLoading = true;
    mChecked = false;
    mComplete.Clear();
    mServerBytes.clear();
    mServerListed = false;
    mServerProblem.clear();
    mServerUrl.clear();
    std::weak_ptr<VersionFile*> self = mSelf;

    const std::string address = UpdaterManager::DownloadUrl();
    if (address.empty()) {
        FileArrived();
    } else {
        const std::string url = FileHelper::CombinePath({address, versionNameWithExt()});
        mServerUrl = url;
        TovlinApp::Web()->Request(url)->OnComplete([self](const std::string& pText) {
            if (auto alive = self.lock(); alive && *alive) {
                (*alive)->ParseNewVersion(pText);
                (*alive)->FileArrived();
            }
        });
    }
    TovlinApp::IO()->Read(GamePath::GetLocalPath(versionNameWithExt()), [self](const IoContent& pContent) {
        if (auto alive = self.lock(); alive && *alive) {
            (*alive)->ParseOldVersion(pContent ? std::string_view(*pContent) : std::string_view{});
            (*alive)->FileArrived();
        }
    });
    return this;
}

VersionFile* VersionFile::OnComplete(std::function<void()> pCallback) {
    if (pCallback) mComplete.Add(std::move(pCallback));
    return this;
}

void VersionFile::HandleData(const std::function<void(const VersionData&)>& pAction) const {
    for (const auto& [name, data] : mServerData) pAction(data);
}

const VersionFile::VersionData* VersionFile::Find(const std::string& pAbName) const { return mServerData.Find(pAbName); }

void VersionFile::MarkUpdated(const std::string& pAbName) {
    VersionData* entry = mServerData.Find(pAbName);
    if (!entry) return;
    entry->needUpdate = false;
    // The local list follows what is on disk, so a later group writes it whole.
    mLocalData.Set(pAbName, *entry);
}

void VersionFile::SkipUntilNextCheck(const std::string& pAbName) {
    if (VersionData* entry = mServerData.Find(pAbName)) entry->needUpdate = false;
}

void VersionFile::ParseNewVersion(std::string_view pText) {
    mServerData.Clear();
    mServerBytes = std::string(pText);
    mServerListed = false;
    if (pText.empty()) {
        mServerProblem = "the server version file " + mServerUrl + " could not be fetched";
        return;
    }
    // Garbage (an error page, another file) is told apart before any line is parsed and logged.
    const std::string plain = MixTool::DecodeBaseStr(pText);
    const bool anyEntryShape = std::any_of(plain.begin(), plain.end(), [](char c) { return c == '|'; });
    const int skipped = anyEntryShape ? ParseLines(plain, mServerData) : 0;
    if (mServerData.Count() == 0) {
        mServerProblem = "the server version file " + mServerUrl + " lists no bundle (" + std::to_string(skipped) + " unusable lines)";
        return;
    }
    mServerListed = true;
    if (skipped > 0)
        TLogger::Updater("server version file: " + std::to_string(skipped) + " lines skipped, " + std::to_string(mServerData.Count()) +
                         " entries");
}

void VersionFile::ParseOldVersion(std::string_view pText) {
    mLocalData.Clear();
    if (pText.empty()) return;
    if (int skipped = ParseBytes(pText, mLocalData); skipped > 0)
        TLogger::Updater("local version file: " + std::to_string(skipped) + " lines skipped, " + std::to_string(mLocalData.Count()) +
                         " entries");
}

int VersionFile::ParseBytes(std::string_view pScrambled, VersionMap& pOut) { return ParseLines(MixTool::DecodeBaseStr(pScrambled), pOut); }

int VersionFile::ParseLines(std::string_view pPlainText, VersionMap& pOut) {
    int skipped = 0;
    // A garbage file names its first few bad lines, then only counts them.
    constexpr int kShownLines = 10;
    auto skip = [&](std::string_view pLine, const char* pWhy) {
        if (++skipped <= kShownLines) TLogger::Error(std::string("version file: line skipped (") + pWhy + "): \"" + Shown(pLine) + "\"");
    };
    while (!pPlainText.empty()) {
        const std::size_t end = pPlainText.find('\n');
        const std::string_view line = TrimLine(pPlainText.substr(0, end));
        pPlainText = end == std::string_view::npos ? std::string_view{} : pPlainText.substr(end + 1);
        if (line.empty()) continue;
        std::string_view fields[3];
        int count = 0;
        for (std::string_view rest = line;; ++count) {
            const std::size_t bar = rest.find('|');
            if (count < 3) fields[count] = rest.substr(0, bar);
            if (bar == std::string_view::npos) {
                ++count;
                break;
            }
            rest = rest.substr(bar + 1);
        }
        if (count != 3) {
            skip(line, "not three fields");
            continue;
        }
        int size = 0;
        auto [ptr, ec] = std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), size);
        if (ec != std::errc() || ptr != fields[2].data() + fields[2].size() || size < 0) {
            skip(line, "size is not a decimal number");
            continue;
        }
        const std::string name(fields[0]);
        // The name becomes a file name and a URL part: only the catalogue's own bundle names pass.
        if (!LoadHelper::IsBundleFileName(LoadHelper::AbNameWithExtention(name))) {
            skip(line, "not a bundle name");
            continue;
        }
        if (!IsMd5Text(fields[1])) {
            skip(line, "MD5 is not 32 hexadecimal digits");
            continue;
        }
        if (pOut.ContainsKey(name)) {
            skip(line, "bundle listed twice");
            continue;
        }
        pOut.Add(name, VersionData{name, std::string(fields[1]), size, false, false});
    }
    if (skipped > kShownLines) TLogger::Error("version file: " + std::to_string(skipped - kShownLines) + " more lines skipped");
    return skipped;
}

// Writes the form ParseBytes reads back; needUpdate and isNewFile are not kept.
std::string VersionFile::Format(const VersionMap& pEntries) {
    std::string text;
    for (const auto& [name, data] : pEntries) text += data.abName + "|" + data.md5Value + "|" + std::to_string(data.size) + "\n";
    return MixTool::EncodeBaseStr(text);
}

std::string VersionFile::FormatLocalWith(const std::vector<std::string>& pAbNames) const {
    VersionMap local;
    for (const auto& [name, data] : mLocalData) local.Set(name, data);
    for (const std::string& name : pAbNames)
        if (const VersionData* server = mServerData.Find(name)) local.Set(name, *server);
    return Format(local);
}

void VersionFile::FileArrived() {
    if (--mFileCount == 0) CheckFinish();
}

void VersionFile::CheckFinish() {
    CompareData();
    mChecked = true;
    try {
        mComplete.Invoke();
    } catch (...) {
        TLogger::LogEx(std::current_exception(), "");
    }
}

void VersionFile::CompareData() {
    // With no server entries the local list stands in, its flags still false from parsing, so no
    // bundle asks for an update.
    if (mServerData.Count() == 0) {
        for (const auto& [name, data] : mLocalData) mServerData.Add(name, data);
        return;
    }
    // Walks the server list only, so a bundle known just locally gets no entry.
    for (auto& [name, server] : mServerData) {
        if (const VersionData* local = mLocalData.Find(name)) {
            server.isNewFile = false;
            server.needUpdate = local->md5Value != server.md5Value;
        } else {
            server.needUpdate = true;
            server.isNewFile = true;
        }
    }
}

} // namespace Lorq
