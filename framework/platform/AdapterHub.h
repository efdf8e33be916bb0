#pragma once
#include <memory>

#include "framework/platform/IBaseSdk.h"

namespace Lorq {

class DefaultNativeAdapter;

// Creates, on first access, the native adapters and the optional SDK adapters from the component
// registry (AssemblyHelper) and keeps them for the process. A missing native component gives a
// plain DefaultNativeAdapter (kept); a missing SDK adapter stays absent and is looked up again on
// the next access.
class AdapterHub {
public:
    static constexpr const char* kBuglyClass = "TLBuglyAdapter";
    static constexpr const char* kAppsflyerClass = "TLAppsFlyerAdapter";
    static constexpr const char* kFlurryClass = "TLFlurryAdapter";
    static constexpr const char* kFirebaseClass = "TLFireBaseAdapter";
    static constexpr const char* kOneSignalClass = "TLOneSignalAdapter";
    static constexpr const char* kWeixinClass = "TLWeiXinAdapter";
    static constexpr const char* kIosClass = "IosNativeAdapter";
    static constexpr const char* kAndroidClass = "AndroidNativeAdapter";

    static IBaseSdk* Bugly();
    static IStatisticSdk* Appsflyer();
    static IStatisticSdk* Flurry();
    static IStatisticSdk* Firebase();
    static IBaseSdk* Onesingal();
    static ILoginSdk* Weixin();
    static DefaultNativeAdapter* IosAdapter();
    static DefaultNativeAdapter* AndroidAdapter();

    // Forgets every adapter (a new process).
    static void Reset();
};

} // namespace Lorq
