#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/ExList.h"
#include "framework/base/TvGameModule.h"
#include "framework/events/TvGameAction.h"
#include "framework/resources/AssetHub.h"
#include "framework/resources/AssetSubType.h"
#include "framework/ui/PreloadData.h"
#include "framework/ui/WindowFactoryHelper.h"

namespace Lorq {

class BUController;

// Loads a batch of sounds, window templates, UI sprite and texture bundles, maps and effects ahead
// of use; reports progress as a fraction per arrival and completion once every item has arrived.
// Main thread only. An answer that belongs to a batch replaced by Prepare, or dropped by Dispose,
// is ignored, and each item counts once however often it is answered.
class PreloadManager : public TvGameModule {
public:
    ~PreloadManager() override;
    void OnEvent(ModuleState pState) override;

    // A new, empty batch: counters 0, no callbacks.
    void Prepare();
    void AddObject(AssetSubType pType, const std::string& pName);
    // A window item: the controller of class T from the window factory, named by its uiName.
    template <class T>
    void AddUI() {
        AddUI(WindowFactoryHelper::Get<T>());
    }
    void AddUI(BUController* pController);
    void OnProgress(std::function<void(float)> pPropress);
    void OnComplete(std::function<void()> pComplete);
    // Starts every item; a batch with no items completes at once.
    void Start();

    int totalCount() const { return mTotalCount; }
    int loadedCount() const { return mCurLoadedCount; }
    float progressRate() const { return mProgressRate; }
    const ExList<PreloadData*>& loadingPool() const { return mLoadingPool; }

private:
    // Which batch and item an answer belongs to.
    struct Ticket {
        int batch;
        int index;
    };

    void CheckRun();
    void StartItem(PreloadData* pItem, Ticket pTicket);
    void StartWindowItem(PreloadData* pItem, Ticket pTicket);
    void UpdateProgress();
    void ReleaseItems();
    // Arrival points, one per kind of load; all count through Arrive.
    void CommonLoaded(Ticket pTicket);
    void SoundLoaded(Ticket pTicket, const std::string& pName);
    void UILoaded(Ticket pTicket, BUController* pController);
    void UITextureLoaded(Ticket pTicket, const AssetHub::Image& pTexture);
    void MapLoaded(Ticket pTicket);
    void FxLoaded(Ticket pTicket);
    void Arrive(Ticket pTicket);
    // Wraps an arrival so that it does nothing once this module is gone.
    template <class... A>
    std::function<void(A...)> Answer(Ticket pTicket, void (PreloadManager::*pArrival)(Ticket, A...));

    int mTotalCount = 0;
    int mCurLoadedCount = 0;
    float mProgressRate = 0;
    ExList<PreloadData*> mLoadingPool;
    std::vector<bool> mArrived;
    TvGameAction<float> mProgress;
    TvGameAction<> mComplete;
    int mBatch = 0;
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
};

} // namespace Lorq
