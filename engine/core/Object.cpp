/*
 * Numbers objects from one atomic counter, so two threads constructing at once get different ids.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace Eng {

namespace {
std::atomic<int> sNextInstanceId{1};
}

Object::Object() : mInstanceId(sNextInstanceId.fetch_add(1)) {}
Object::Object(std::string pName) : name(std::move(pName)), mInstanceId(sNextInstanceId.fetch_add(1)) {}

} // namespace Eng
