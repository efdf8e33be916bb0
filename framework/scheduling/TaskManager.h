#pragma once
#include <memory>
#include <type_traits>

#include "framework/base/CusLinkedList.h"
#include "framework/base/ReferencePool.h"
#include "framework/base/TvGameModule.h"
#include "framework/scheduling/TaskBase.h"

namespace Lorq {

// Runs multi-frame jobs on the main thread: keeps the live tasks in one list, higher priority
// first and in creation order within a priority; starts each when its children have finished,
// updates it every frame while it runs, and returns finished or cancelled tasks to the pool.
class TaskManager : public TvGameModule {
public:
    ~TaskManager() override;

    void OnEvent(ModuleState pState) override;

    template <class T>
    requires std::is_base_of_v<TaskBase, T> T* Create(TaskPriority pPriority = TaskPriority::DefaultPriority) {
        T* task = ReferencePool::Get<T>();
        ++mSerial;
        task->Initialize(mSerial, pPriority);
        Enqueue(task);
        return task;
    }

    bool Cancel(int pTaskId);
    // A missing task is misuse ("Task Is Invalid.").
    bool Cancel(TaskBase* pTask);
    void CancelAll();

    int taskCount() const { return mRunningTasks.Count(); }
    const CusLinkedList<TaskBase*>& runningTasks() const { return mRunningTasks; }

private:
    void Enqueue(TaskBase* pTask);
    void OnUpdate();
    void ReleaseAll();

    CusLinkedList<TaskBase*> mRunningTasks;
    int mSerial = 0;
    // False once the module is destroyed: a hook that resets the module registry destroys this
    // manager while its walk is still on the stack, and the walk must stop touching it.
    // Set by Dispose: a pass or walk running when a callback resets the registry stops there (the
    // registry keeps the module itself alive until the frame's late pass).
    bool mDisposed = false;
};

} // namespace Lorq
