/*
 * Keeps the registered component and its tables in one static owner, which Awake claims and
 * OnDestroy releases.
 */
#include "foundation/tables/TSV.h"

#include "platform/engine/Log.h"

singleton::SharedAssetOwner<TSV, DataTSV> TSV::tables_{&TSV::tsvAsset};
bool TSV::initialized_ = false;

TSV* TSV::Instance() { return tables_.owner(); }

const DataTSV& TSV::Data() { return tables_.Get(); }

void TSV::SetData(std::shared_ptr<const DataTSV> data) { tables_.SetFallback(std::move(data)); }

void TSV::Awake() {
  tables_.Claim(this, singleton::kLastWins);
  initialized_ = true;
  if (!tsvAsset) engine::Log::Error("TSVData object is missing!");
}

void TSV::OnDestroy() {
  // The flag falls only when Release reports true for this component.
  if (tables_.Release(this)) initialized_ = false;
}
