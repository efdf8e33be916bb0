#include "framework/scheduling/TaskManager.h"

#include "framework/base/TLogger.h"
#include "framework/scheduling/MonoManager.h"

namespace Lorq {

TaskManager::~TaskManager() {
    mDisposed = true;
    ReleaseAll();
}

void TaskManager::OnEvent(ModuleState pState) {
    if (pState == ModuleState::Init) {
        mSerial = 0;
        MonoManager::Instance()->update().Add(this, &TaskManager::OnUpdate);
    } else if (pState == ModuleState::Dispose) {
        mDisposed = true; // a walk running now stops after its current hook
        MonoManager::Instance()->update().Remove(this, &TaskManager::OnUpdate);
        ReleaseAll();
        mSerial = 0;
    }
}

void TaskManager::ReleaseAll() {
    // Cancel first, then pool: the cancel hook still sees the task's own data.
    for (TaskBase* task : mRunningTasks) {
        task->SwitchStatus(TaskStatus::Free);
        TLogger::Guard([task] { task->TaskOnCancel(); });
    }
    for (TaskBase* task : mRunningTasks) ReferencePool::Release(task);
    mRunningTasks.Clear();
}

void TaskManager::Enqueue(TaskBase* pTask) {
    for (auto* node = mRunningTasks.first(); node; node = node->Next()) {
        if (static_cast<int>(node->Value->priority) < static_cast<int>(pTask->priority)) {
            mRunningTasks.AddBefore(node, pTask);
            return;
        }
    }
    mRunningTasks.AddLast(pTask);
}

// Each hook is guarded on its own: the frame driver does not guard its subscribers one by one, so
// an escaping exception would also cost every later task its frame.
void TaskManager::OnUpdate() {
    auto* node = mRunningTasks.first();
    while (node) {
        TaskBase* task = node->Value;
        if (task->status == TaskStatus::Create || task->status == TaskStatus::Wait) {
            TLogger::Guard([task] { task->StartTask(); });
            if (mDisposed) return; // disposed by a registry reset inside the hook
        }
        if (task->status == TaskStatus::Running) {
            TLogger::Guard([task] { task->RunTask(); });
            if (mDisposed) return;
            node = node->Next();
            continue;
        }
        auto* next = node->Next();
        if (task->status != TaskStatus::Wait) {
            mRunningTasks.Remove(node);
            ReferencePool::Release(task);
        }
        node = next;
    }
}

bool TaskManager::Cancel(int pTaskId) {
    for (TaskBase* task : mRunningTasks) {
        if (task->taskId != pTaskId) continue;
        task->CancelTask();
        return true;
    }
    return false;
}

bool TaskManager::Cancel(TaskBase* pTask) {
    if (!pTask) TLogger::ToEx("Task Is Invalid.");
    return Cancel(pTask->taskId);
}

void TaskManager::CancelAll() {
    for (TaskBase* task : mRunningTasks) task->CancelTask();
}

} // namespace Lorq
