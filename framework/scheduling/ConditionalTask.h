#pragma once
#include <functional>

#include "framework/scheduling/TaskBase.h"

namespace Lorq {

// A task that finishes as soon as its condition holds (checked every frame while it runs).
class ConditionalTask : public TaskBase {
public:
    std::function<bool(TaskBase*)> finishCondition;

    void Clear() override;
    void TaskOnUpdate() override;
};

} // namespace Lorq
