/*
 * Keeps one slot per adapter in a single static object and fills a slot when its accessor finds it
 * empty. Each accessor passes its slot, component and class name to Sdk or Native, which differ in
 * what a failed creation leaves behind: a null result or a plain base adapter. The slots own the
 * objects and callers get raw pointers, so SDK results must be checked for null.
 */
#include "framework/platform/AdapterHub.h"

#include "framework/base/AssemblyHelper.h"
#include "framework/platform/DefaultNativeAdapter.h"

namespace Lorq {

namespace {
struct Adapters {
    std::unique_ptr<IBaseSdk> bugly, oneSignal;
    std::unique_ptr<IStatisticSdk> appsflyer, flurry, firebase;
    std::unique_ptr<ILoginSdk> weixin;
    std::unique_ptr<DefaultNativeAdapter> ios, android;
};
Adapters& A() {
    // A function-local static is built on the first call, so the accessors don't depend on the
    // initialization order of other globals.
    static Adapters adapters;
    return adapters;
}

template <class T>
T* Sdk(std::unique_ptr<T>& pSlot, const char* pAssembly, const char* pClass) {
    if (!pSlot) pSlot = AssemblyHelper::CreateInstance<T>(pAssembly, pClass);
    return pSlot.get();
}

DefaultNativeAdapter* Native(std::unique_ptr<DefaultNativeAdapter>& pSlot, const char* pClass) {
    if (!pSlot) pSlot = AssemblyHelper::CreateInstance<DefaultNativeAdapter>(AssemblyHelper::kNativeBase, pClass);
    // Reached with an empty slot only when the registry gave nothing, so the result is never null.
    if (!pSlot) pSlot = std::make_unique<DefaultNativeAdapter>();
    return pSlot.get();
}
} // namespace

IBaseSdk* AdapterHub::Bugly() { return Sdk(A().bugly, AssemblyHelper::kBugly, kBuglyClass); }
IStatisticSdk* AdapterHub::Appsflyer() { return Sdk(A().appsflyer, AssemblyHelper::kAppsflyer, kAppsflyerClass); }
IStatisticSdk* AdapterHub::Flurry() { return Sdk(A().flurry, AssemblyHelper::kFlurry, kFlurryClass); }
IStatisticSdk* AdapterHub::Firebase() { return Sdk(A().firebase, AssemblyHelper::kFireBase, kFirebaseClass); }
IBaseSdk* AdapterHub::Onesingal() { return Sdk(A().oneSignal, AssemblyHelper::kOneSignal, kOneSignalClass); }
ILoginSdk* AdapterHub::Weixin() { return Sdk(A().weixin, AssemblyHelper::kCSharp, kWeixinClass); }
DefaultNativeAdapter* AdapterHub::IosAdapter() { return Native(A().ios, kIosClass); }
DefaultNativeAdapter* AdapterHub::AndroidAdapter() { return Native(A().android, kAndroidClass); }

// Assigning a fresh set destroys the old adapters, so pointers handed out earlier must not be used
// after this.
void AdapterHub::Reset() { A() = Adapters(); }

} // namespace Lorq
