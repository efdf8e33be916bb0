/*
 * Collects items into a pool, starts each with the loader that fits its type and counts the
 * answers until the batch is complete. The calls go Prepare, then callbacks and items in either
 * order, then Start: Prepare drops what was set before it, and Start fixes the total. Each load
 * carries a ticket with the batch number and the item's index. Whichever arrival method the answer
 * comes back through, Arrive holds the ticket against mBatch and mArrived before it counts the
 * item and reports progress.
 */
#include "framework/ui/PreloadManager.h"

#include <exception>

#include "framework/app/ModuleHub.h"
#include "framework/base/TLogger.h"
#include "framework/resources/AssetManager.h"
#include "framework/resources/LoadConfigSheet.h"
#include "framework/resources/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BUController.h"
#include "framework/ui/IUIViewData.h"
#include "framework/ui/UIManager.h"

namespace Lorq {

PreloadManager::~PreloadManager() { ReleaseItems(); }

void PreloadManager::OnEvent(ModuleState pState) {
    if (pState != ModuleState::Dispose) return;
    ReleaseItems();
    ++mBatch; // answers still on their way belong to nobody now
}

// Items go back to their pool before the list forgets them. With mArrived empty, every index is
// out of range for Arrive.
void PreloadManager::ReleaseItems() {
    for (PreloadData* item : mLoadingPool) PreloadData::Release(item);
    mLoadingPool.Clear();
    mArrived.clear();
}

void PreloadManager::Prepare() {
    ReleaseItems();
    // The new number turns away answers to the former batch; without it, a late answer for old
    // item 0 would tick off new item 0.
    ++mBatch;
    mTotalCount = mCurLoadedCount = 0;
    mProgressRate = 0;
    mProgress.Clear();
    mComplete.Clear();
}

void PreloadManager::AddObject(AssetSubType pType, const std::string& pName) { mLoadingPool.Add(PreloadData::Get(pType, pName)); }

void PreloadManager::OnProgress(std::function<void(float)> pPropress) {
    mProgress.Clear();
    if (pPropress) mProgress.Add(std::move(pPropress));
}

void PreloadManager::OnComplete(std::function<void()> pComplete) {
    mComplete.Clear();
    if (pComplete) mComplete.Add(std::move(pComplete));
}

void PreloadManager::Start() {
    mTotalCount = mLoadingPool.Count();
    mCurLoadedCount = 0;
    // The flags must be there before CheckRun, as a load that answers at once looks up its index
    // in them.
    mArrived.assign(static_cast<std::size_t>(mTotalCount), false);
    if (mTotalCount == 0) {
        // Nothing to wait for: a caller waiting for the batch goes on at once.
        mProgressRate = 1;
        // Both counts are 0 here, so the equality test in UpdateProgress holds and completion
        // follows the progress report of 1.
        UpdateProgress();
        return;
    }
    CheckRun();
}

template <class... A>
std::function<void(A...)> PreloadManager::Answer(Ticket pTicket, void (PreloadManager::*pArrival)(Ticket, A...)) {
    // The module keeps the shared pointer and the wrapper only a weak one, so the wrapper sees it
    // expire once the module is destroyed and leaves the raw this alone.
    std::weak_ptr<int> life = mLife;
    return [this, life, pTicket, pArrival](A... pArgs) {
        if (!life.expired()) (this->*pArrival)(pTicket, pArgs...);
    };
}

void PreloadManager::CheckRun() {
    // If a callback prepares and starts a new batch, that nested Start runs its own loop. Going on
    // here would start the new pool's items a second time, under the old batch number.
    const int batch = mBatch;
    // Items may arrive synchronously; a callback may even start a new batch, so stop when it does.
    for (int i = 0; i < mLoadingPool.Count() && batch == mBatch; ++i) StartItem(mLoadingPool[i], {batch, i});
}

void PreloadManager::StartItem(PreloadData* pItem, Ticket pTicket) {
    const AssetSubType type = pItem->type;
    if (LoadConfigSheet::IsSound(type)) {
        ModuleHub::Sound()->Preload(type, pItem->name, Answer(pTicket, &PreloadManager::SoundLoaded));
    } else if (type == AssetSubType::UIModule) {
        StartWindowItem(pItem, pTicket);
    } else if (type == AssetSubType::UISprite) {
        AssetHub::LoadCommonAllSpriteAsync(pItem->name, Answer(pTicket, &PreloadManager::CommonLoaded));
    } else if (type == AssetSubType::UITexture) {
        AssetHub::LoadCommonTextureAsync(pItem->name, Answer(pTicket, &PreloadManager::UITextureLoaded));
    } else if (type == AssetSubType::Map) {
        ModuleHub::Scene()->LoadMapAsync(pItem->name, Answer(pTicket, &PreloadManager::MapLoaded));
    } else {
        // Effects and the other kinds: their bundle's assets are loaded and kept by the asset
        // manager, where the thing pools and windows find them.
        auto done = Answer(pTicket, &PreloadManager::FxLoaded);
        ModuleHub::Asset()->LoadAllAssets(type, pItem->name, [done](IAssestResponse*) { done(); });
    }
}

void PreloadManager::AddUI(BUController* pController) {
    if (!pController) {
        TLogger::Error("Preload: no window controller to add");
        return;
    }
    PreloadData* item = PreloadData::Get(AssetSubType::UIModule, pController->uiName());
    item->shareObj = pController;
    mLoadingPool.Add(item);
}

void PreloadManager::StartWindowItem(PreloadData* pItem, Ticket pTicket) {
    // Only AddUI fills shareObj; a UIModule item queued by name through AddObject has no
    // controller and ends in the error branch.
    auto* controller = static_cast<BUController*>(pItem->shareObj);
    IUIViewData* view = controller ? ModuleHub::UI()->QueuePreLoadCmd(controller) : nullptr;
    if (!view) {
        // Counted, so that the batch still completes.
        TLogger::Error("Preload: window " + pItem->name + " cannot be preloaded");
        UILoaded(pTicket, controller);
        return;
    }
    // The preload request is only queued so far, so the callback is in place before the UI
    // manager's FrameUpdate carries the request out.
    view->OnPreloaded(Answer(pTicket, &PreloadManager::UILoaded));
}

void PreloadManager::CommonLoaded(Ticket pTicket) { Arrive(pTicket); }
void PreloadManager::SoundLoaded(Ticket pTicket, const std::string&) { Arrive(pTicket); }
void PreloadManager::UILoaded(Ticket pTicket, BUController*) { Arrive(pTicket); }
void PreloadManager::UITextureLoaded(Ticket pTicket, const AssetHub::Image&) { Arrive(pTicket); }
void PreloadManager::MapLoaded(Ticket pTicket) { Arrive(pTicket); }
void PreloadManager::FxLoaded(Ticket pTicket) { Arrive(pTicket); }

void PreloadManager::Arrive(Ticket pTicket) {
    if (pTicket.batch != mBatch) return; // an old batch's item
    const auto index = static_cast<std::size_t>(pTicket.index);
    if (index >= mArrived.size() || mArrived[index]) return;
    mArrived[index] = true;
    ++mCurLoadedCount;
    // With 4 items the first arrival gives 0.25, the third 0.75 and the last 1. The divisor is at
    // least 1, since an accepted index needs a flag in mArrived.
    mProgressRate = static_cast<float>(mCurLoadedCount) / static_cast<float>(mTotalCount);
    UpdateProgress();
}

void PreloadManager::UpdateProgress() {
    const int batch = mBatch;
    try {
        mProgress.Invoke(mProgressRate);
        // A progress callback may call Prepare, which sets both counts to 0 and so makes them
        // equal; the batch test keeps that from passing for completion.
        if (batch == mBatch && mCurLoadedCount == mTotalCount) mComplete.Invoke();
    } catch (const std::exception& e) {
        TLogger::LogEx(e, "");
    }
}

} // namespace Lorq
