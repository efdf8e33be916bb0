#pragma once
#include <exception>
#include <stdexcept>
#include <string>

namespace Lorq {

// The framework's exception: raised for misuse, caught per callback by framework loops.
class TvGameException : public std::runtime_error {
public:
    TvGameException() : std::runtime_error("") {}
    explicit TvGameException(const std::string& pMessage) : std::runtime_error(pMessage) {}
    TvGameException(const std::string& pMessage, std::exception_ptr pInner) : std::runtime_error(pMessage), mInner(std::move(pInner)) {}

    std::exception_ptr InnerException() const { return mInner; }

private:
    std::exception_ptr mInner;
};

} // namespace Lorq
