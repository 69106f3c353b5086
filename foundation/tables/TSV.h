#pragma once
// The boot-scene component that owns the loaded configuration tables. Readers
// go to the tables in force directly:
//
//   if (const item_tsv* row = TSV::Data().items.Find(itemID)) ...
//   int soft = TSV::Data().constants.start_soft;
#include <memory>
#include <string_view>

#include "foundation/tables/DataTSV.h"
#include "platform/engine/Component.h"
#include "platform/singleton/SharedAssetOwner.h"

class TSV : public engine::Component {
 public:
  // The asset; assigned before the component wakes (the boot scene does it).
  std::shared_ptr<const DataTSV> tsvAsset;

  static TSV* Instance();
  static bool IsInitialized() { return initialized_; }

  // The tables in force: the registered component's asset, else the one given
  // to SetData (tests and tools), else an empty default asset.
  static const DataTSV& Data();
  static void SetData(std::shared_ptr<const DataTSV> data);

  void Awake() override;
  void OnDestroy() override;

 private:
  // A later copy replaces the registered one.
  static singleton::SharedAssetOwner<TSV, DataTSV> tables_;
  static bool initialized_;
};
