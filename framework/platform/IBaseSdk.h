#pragma once
#include <map>
#include <string>

namespace Lorq {

// What the framework asks of optional SDK adapters. An adapter implements IBaseSdk and any of
// the narrower interfaces below that its SDK offers.
class IBaseSdk {
public:
    virtual ~IBaseSdk() = default;
    virtual void Init() = 0;
};

class IStatisticSdk : public virtual IBaseSdk {
public:
    virtual void TrackEvent(const std::string& pName) = 0;
    virtual void TrackEvent(const std::string& pName, const std::string& pJson) = 0;
    virtual void TrackEvent(const std::string& pName, const std::map<std::string, std::string>& pDic) = 0;
    virtual void TrackPurchase(const std::string& pAmount) = 0;
};

class IConversionSdk : public virtual IBaseSdk {
public:
    virtual void DidReceiveConversionData(const std::string& pData) = 0;
    virtual void DidReceiveDeepLinkData(const std::string& pData) = 0;
};

class IIdSdk {
public:
    virtual ~IIdSdk() = default;
    virtual std::string GetId() = 0;
};

class ILoginSdk : public virtual IBaseSdk {
public:
    virtual void Login() = 0;
};

class IShareSdk : public virtual IBaseSdk {
public:
    virtual void Share() = 0;
};

class ITagSdk : public virtual IBaseSdk {
public:
    virtual void SetTag(const std::string& pTag) = 0;
};

} // namespace Lorq
