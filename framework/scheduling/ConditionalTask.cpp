/*
 * Polls the condition with the task itself as argument; with none set, polling never finishes the
 * task.
 */
#include "framework/scheduling/ConditionalTask.h"

namespace Lorq {

void ConditionalTask::Clear() {
    TaskBase::Clear();
    // Frees whatever the callable captured.
    finishCondition = nullptr;
}

void ConditionalTask::TaskOnUpdate() {
    if (finishCondition && finishCondition(this)) FinishTask();
}

} // namespace Lorq
