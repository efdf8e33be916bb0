/*
 * Moves a task through its states: Initialize sets Create, StartTask sets Wait or Running, and
 * finishing or cancelling sets a state that TaskManager's walk reads to unlink and pool the task.
 * Nothing here releases the task itself. Children hold back a parent only through the count that
 * StartTask checks, so they must be attached before the parent starts.
 */
#include "framework/scheduling/TaskBase.h"

#include "framework/base/TLogger.h"

namespace Lorq {

void TaskBase::Born() { ResetData(); }

void TaskBase::Clear() { ResetData(); }

void TaskBase::ResetData() {
    mLeftCount = kRepeatCount;
    mChildCount = 0;
    mOnStartAction.Clear();
    mOnFinishAction.Clear();
    status = TaskStatus::Free;
    taskId = 0;
    priority = TaskPriority::DefaultPriority;
}

void TaskBase::Initialize(int pTaskId, TaskPriority pPriority) {
    taskId = pTaskId;
    priority = pPriority;
    mLeftCount = kRepeatCount;
    status = TaskStatus::Create;
    TaskOnCreate();
}

void TaskBase::CallAction(TvGameAction<TaskBase*>& pAction, TaskBase* pTask) {
    if (!pAction) return;
    // Only TvGameException stops here; other exceptions pass on to the caller.
    try {
        pAction.Invoke(pTask);
    } catch (const TvGameException& e) {
        TLogger::LogEx(e, "");
    }
}

void TaskBase::StartTask() {
    if (mChildCount > 0) {
        status = TaskStatus::Wait;
        return;
    }
    // Set before the hook, so a hook that calls FinishTask keeps its Finished status.
    status = TaskStatus::Running;
    TaskOnStart();
    CallAction(mOnStartAction, this);
}

void TaskBase::FinishTask() {
    status = TaskStatus::Finished;
    CallAction(mOnFinishAction, this);
}

void TaskBase::CancelTask() {
    status = TaskStatus::Free;
    TaskOnCancel();
}

void TaskBase::RepeatTask() {
    // From 3, the first two calls give 2 and 1 and start the task again; the third gives 0 and
    // finishes it, so it runs three times in all.
    mLeftCount -= 1;
    if (mLeftCount > 0) StartTask();
    else FinishTask();
}

TaskBase* TaskBase::OnStart(std::function<void(TaskBase*)> pAction) {
    mOnStartAction.Clear();
    if (pAction) mOnStartAction.Add(DelegateKey::Unique(), std::move(pAction));
    return this;
}

TaskBase* TaskBase::OnFinish(std::function<void(TaskBase*)> pAction) {
    if (pAction) mOnFinishAction.Add(DelegateKey::Unique(), std::move(pAction));
    return this;
}

void TaskBase::SetParent(TaskBase* pParentTask) {
    if (!pParentTask) return;
    pParentTask->AddChildCount();
    // The parent may have been cancelled and recycled into another task by the time this child
    // finishes: only the same task (same id) hears of it.
    const int parentId = pParentTask->taskId;
    // With parent id 7 recorded, a parent object since reused as task 12 fails the test and keeps
    // its own child count.
    mOnFinishAction.Add(DelegateKey::Unique(), [pParentTask, parentId](TaskBase* pChild) {
        if (pParentTask->taskId == parentId && pParentTask->status != TaskStatus::Free) pParentTask->OnChildComplete(pChild);
    });
}

void TaskBase::OnChildComplete(TaskBase* /*pChildTask*/) { --mChildCount; }

} // namespace Lorq
