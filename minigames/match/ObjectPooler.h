#pragma once
// The named object pool of the match board: filled from "Settings/PoolSettings"
// and from the templates in the folders "Blocks" and "Templates", it hands
// out free copies by name, grows where allowed and takes copies back by
// deactivating them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Minigame_Match::Scripts::Pool {

struct ObjectPoolItem {
  std::string objectToPool;  // template name
  std::string poolName;
  int amountToPool = 0;
  bool shouldExpand = true;
  bool inEditor = true;
};

struct PoolerScriptable {
  std::vector<ObjectPoolItem> itemsToPool;
};

// "Settings/PoolSettings"; an empty list (logged) when missing or unreadable.
std::shared_ptr<const PoolerScriptable> LoadPoolSettings();

class PoolBehaviour : public engine::Component {
 public:
  std::string poolName = "Pooled Objects";
  int amountToPool = 0;
  bool shouldExpand = true;
  std::string parentPath;
  std::string itemName;
  // templateName: the template this component's object was built from.
  ObjectPoolItem ConvertToObjectPoolItem(const std::string& templateName) const;
};

// The name a pooled copy takes: the last part of its template's name.
std::string PooledName(std::string_view templateName);

class ObjectPooler : public engine::Component {
 public:
  static engine::Ref<ObjectPooler> Instance;
  static constexpr std::string_view DefaultRootObjectPoolName = "Pooled Objects";
  std::string rootPoolName = "Pooled Objects";
  std::vector<engine::Ref<PoolBehaviour>> pooledObjects;
  std::vector<ObjectPoolItem> itemsToPool;
  std::shared_ptr<const PoolerScriptable> PoolSettings;

  engine::SceneObject* GetPooledObject(std::string_view name, engine::Object* activatedBy = nullptr,
                                       bool active = true, bool canBeActive = false);
  void PutBack(engine::SceneObject* object);
  void HideObjects(std::string_view tag);
  void DestroyObjects(std::string_view tag);
  void LoadPoolList();

  void OnEnable() override;

 private:
  void CreateObject(const ObjectPoolItem& item);
  engine::SceneObject* CreatePooledObject(const ObjectPoolItem& item);
  void DropDestroyed();
  bool loaded_ = false;
};

}  // namespace Minigame_Match::Scripts::Pool
