#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Lorq {

// The registry through which optional components (ad runtimes, SDK and native adapters) are found
// by name. A component is a named group of classes; a class is registered under its full name
// with the types it may be created as (itself and the bases it is asked for).
//
// Registration is explicit: call Register where the component is linked in (a static registrar
// object in a static library is dropped by the linker when nothing else uses its file).
// Only components whose name contains "Velqor" or is "Assembly-CSharp" are indexed.
class AssemblyHelper {
public:
    static constexpr const char* kCSharp = "Assembly-CSharp";
    static constexpr const char* kBugly = "Velqor.SDK.Bugly";
    static constexpr const char* kAppsflyer = "Velqor.SDK.Appsflyer";
    static constexpr const char* kFlurry = "Velqor.SDK.Flurry";
    static constexpr const char* kNativeBase = "Velqor.Native.Base";
    static constexpr const char* kFireBase = "Velqor.SDK.Firebase";
    static constexpr const char* kOneSignal = "Velqor.SDK.OneSignal";

    // How to create one class, per type it may be handed out as.
    struct ClassInfo {
        std::string fullName;
        std::unordered_map<std::type_index, void* (*)()> makers;
    };
    struct Assembly {
        std::string name;
        std::unordered_map<std::string, ClassInfo> classes;
    };

    // Registers class C (default-constructible) of component pAssembly as the full name pClassName,
    // creatable as C and as each of As (bases of C with virtual destructors).
    template <class C, class... As>
    static void Register(const std::string& pAssembly, const std::string& pClassName) {
        static_assert(std::is_default_constructible_v<C>);
        static_assert((std::is_base_of_v<As, C> && ...), "a class is created only as itself or a base");
        static_assert((std::has_virtual_destructor_v<As> && ...), "a base it is created as needs a virtual destructor");
        ClassInfo& info = AddClass(pAssembly, pClassName);
        info.makers[typeid(C)] = &Make<C, C>;
        (void)std::initializer_list<int>{(info.makers[typeid(As)] = &Make<C, As>, 0)...};
    }
    // Forgets a component and its classes (tests).
    static void Unregister(const std::string& pAssembly);

    static const Assembly* FindAssembly(const std::string& pName);
    // Builds the index of the registered components that qualify.
    static void LoadRequireAssembly();
    // The class whose full name is pName in the component of the same name.
    static const ClassInfo* GetType(const std::string& pName);

    // A new pClassName from component pAssemblyName if it can be a T; nullptr otherwise.
    template <class T>
    static std::unique_ptr<T> CreateInstance(const std::string& pAssemblyName, const std::string& pClassName) {
        void* (*maker)() = FindMaker(pAssemblyName, pClassName, typeid(T));
        return maker ? std::unique_ptr<T>(static_cast<T*>(maker())) : nullptr;
    }
    template <class T>
    static std::unique_ptr<T> CreateCsInstance(const std::string& pClassName) {
        return CreateInstance<T>(kCSharp, pClassName);
    }

private:
    template <class C, class As>
    static void* Make() {
        return static_cast<As*>(new C());
    }
    static ClassInfo& AddClass(const std::string& pAssembly, const std::string& pClassName);
    static void* (*FindMaker(const std::string& pAssembly, const std::string& pClassName, std::type_index pType))();
};

} // namespace Lorq
