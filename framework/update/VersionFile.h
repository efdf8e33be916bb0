#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/ExDictionary.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

// The two version lists of the hot update, the server's (new) and the local one (old), and their
// comparison. A version file is scrambled text (MixTool::EncodeBaseStr) of lines
// "<bundle name>|<md5 hex>|<size>".
class VersionFile {
public:
    struct VersionData {
        std::string abName;   // bundle name without extension
        std::string md5Value; // compared as text
        int size = 0;
        bool needUpdate = false;
        bool isNewFile = false;
    };
    using VersionMap = ExDictionary<std::string, VersionData>;

    VersionFile();
    ~VersionFile();

    // "<mixed name of version_fi>.mn".
    static std::string versionNameWithExt();

    // Loads both files and compares them; then raises the completion. While a check runs, a
    // second call joins it; once it has completed, a call starts a fresh one.
    VersionFile* Check();
    VersionFile* OnComplete(std::function<void()> pCallback);
    void HandleData(const std::function<void(const VersionData&)>& pAction) const;
    const VersionData* Find(const std::string& pAbName) const;
    // A bundle stored from the server is up to date: later opens use it instead of fetching again.
    void MarkUpdated(const std::string& pAbName);
    // A bundle whose download failed is not fetched again before the next check.
    void SkipUntilNextCheck(const std::string& pAbName);
    void ParseNewVersion(std::string_view pText);
    void ParseOldVersion(std::string_view pText);
    void CheckFinish();

    // Parses unscrambled version text. A line without exactly three fields, with a size that is
    // not a decimal number, a bundle name of the wrong shape, an MD5 that is not 32 hexadecimal
    // digits, or a name listed before is skipped and logged; returns the number of lines skipped.
    static int ParseLines(std::string_view pPlainText, VersionMap& pOut);
    // Parses a version file as it comes from the server or the disk (scrambled bytes).
    static int ParseBytes(std::string_view pScrambled, VersionMap& pOut);
    // The scrambled version file for these entries (what lorq-tool writes).
    static std::string Format(const VersionMap& pEntries);
    // The local version file once the named bundles have switched to their server versions.
    std::string FormatLocalWith(const std::vector<std::string>& pAbNames) const;

    const VersionMap& serverData() const { return mServerData; }
    // The server's version file as it arrived (scrambled), for the local copy of a switched set.
    const std::string& serverBytes() const { return mServerBytes; }
    // Whether the server list came from a server: false without a download address, or when the
    // server's file could not be fetched or used (serverProblem() then says why).
    bool hasServerList() const { return mServerListed; }
    const std::string& serverProblem() const { return mServerProblem; }
    bool isChecking() const { return mIsLoading && !mChecked; }
    const VersionMap& localData() const { return mLocalData; }
    bool isLoading() const { return mIsLoading; }

private:
    void FileArrived();
    void CompareData();

    VersionMap mServerData;
    VersionMap mLocalData;
    int mFileCount = 2;
    bool mIsLoading = false;
    bool mChecked = false;
    std::string mServerBytes;
    bool mServerListed = false;
    std::string mServerProblem;
    std::string mServerUrl;
    TvGameAction<> mComplete;
    // Answers that arrive after this object is gone find it empty.
    std::shared_ptr<VersionFile*> mSelf;
};

} // namespace Lorq
