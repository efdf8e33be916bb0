#pragma once
#include <cstdint>
#include <functional>

#include "framework/base/IReference.h"
#include "framework/events/TvGameAction.h"

namespace Lorq {

enum class TaskPriority : int { DefaultPriority = 0, MiddlePriority = 1, HighPriority = 2 };

enum class TaskStatus : std::uint8_t {
    Free = 0,   // pooled or cancelled
    Create = 1, // created, not started
    Wait = 2,   // waiting for child tasks
    Running = 3,
    Finished = 4,
};

// A multi-frame job run by the task manager: started once its children have finished, updated
// every frame while it runs, pooled when it has finished or was cancelled.
class TaskBase : public IReference {
public:
    static constexpr int kRepeatCount = 3;

    TaskStatus status = TaskStatus::Free;
    int taskId = 0;
    TaskPriority priority = TaskPriority::DefaultPriority;

    void Born() override;
    void Clear() override;

    virtual void TaskOnCreate() {}
    virtual void TaskOnStart() {}
    virtual void TaskOnUpdate() {}
    virtual void TaskOnCancel() {}

    void Initialize(int pTaskId, TaskPriority pPriority);
    void ResetData();

    void StartTask();
    void RunTask() { TaskOnUpdate(); }
    void FinishTask();
    void CancelTask();
    // Runs the task again while runs are left (at most kRepeatCount in all), then finishes it.
    void RepeatTask();
    void SwitchStatus(TaskStatus pStatus) { status = pStatus; }

    // Replaces the start callback.
    TaskBase* OnStart(std::function<void(TaskBase*)> pAction);
    // Adds a finish callback.
    TaskBase* OnFinish(std::function<void(TaskBase*)> pAction);

    // Makes this task a child of pParentTask: the parent waits until this one has finished.
    void SetParent(TaskBase* pParentTask);
    void OnChildComplete(TaskBase* pChildTask);
    void AddChildCount() { ++mChildCount; }

    int leftCount() const { return mLeftCount; }
    int childCount() const { return mChildCount; }

protected:
    int mLeftCount = kRepeatCount;
    int mChildCount = 0;
    TvGameAction<TaskBase*> mOnStartAction;
    TvGameAction<TaskBase*> mOnFinishAction;

private:
    static void CallAction(TvGameAction<TaskBase*>& pAction, TaskBase* pTask);
};

} // namespace Lorq
