#pragma once

namespace Lorq {

// An object kept in ReferencePool: reset when taken (Born, also right after creation) and when
// returned (Clear). A pooled type needs a public parameterless constructor.
class IReference {
public:
    virtual ~IReference() = default;
    virtual void Born() = 0;
    virtual void Clear() = 0;
};

} // namespace Lorq
