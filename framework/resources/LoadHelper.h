#pragma once
#include <string>
#include <string_view>

#include "framework/base/ExDictionary.h"
#include "framework/resources/AssetSubType.h"

namespace Lorq {

// Bundle naming: a request (sub-type and module) becomes the bundle file name that the
// bundle-building tool gave it, and a bundle file name becomes the path to open. Names are
// cached for the life of the process; main thread only.
class LoadHelper {
public:
    static constexpr const char* kAllNumber = "7410258639";
    static constexpr const char* kAllChar = "polikmjuytghbnvcdfrewsxzaq";

    // Bundle name (no extension) of an asset path: extension cut, separators to '_', lower case,
    // then digested.
    static std::string PathToAbName(std::string_view pAssetPath);
    static std::string EnMixAbName(std::string_view pAbName);
    static std::string AbNameWithExtention(std::string_view pAbName);
    // The bundle file name of a request; the asset object key.
    static std::string GetAbFullName(AssetSubType pBundleType, std::string_view pModuleName);
    // The patch copy when the committed patch set holds it, else the built-in file
    // (PatchFolder::GetLoadPath). A name that is not a bundle file name is refused: logged, "".
    static std::string GetLoadPath(std::string_view pAbNameWithExt);
    static std::string GetEditorAssetLoadPath(AssetSubType pType, std::string_view pBundleName);
    // Logs one error per character a bundle name must not contain; never alters the name.
    static void CheckName(std::string_view pAbName);
    static void ClearCache();

    // With digested names: 32 lower-case hex digits + ".mn". Otherwise one plain path part of
    // the characters CheckName allows, ending in ".mn".
    static bool IsBundleFileName(std::string_view pName);

private:
    static ExDictionary<std::string, std::string> sEnxAbDic;
    static ExDictionary<std::string, std::string> sAbPathName;
    static ExDictionary<std::string, std::string> sAbTypeName;
};

} // namespace Lorq
