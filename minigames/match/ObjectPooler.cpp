/*
 * Keeps ready-made copies of templates and hands them out by name, treating an inactive copy as
 * free. Enabling the pooler gathers entries from the settings asset and from the templates
 * themselves, then fills the pool up to each entry's amount. A request takes the first free copy
 * with that name and builds another only when there is none and an entry allows growth. Giving a
 * copy back merely deactivates it, so it is the same object, not a fresh one, that the next
 * request receives.
 */
#include "minigames/match/ObjectPooler.h"

#include <fmt/format.h>

#include "minigames/match/Item.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/storage/Resources.h"

namespace Minigame_Match::Scripts::Pool {

engine::Ref<ObjectPooler> ObjectPooler::Instance;

namespace {
struct PoolItemRecord {
  std::string objectToPool, poolName;
  int amountToPool = 0;
  bool shouldExpand = true;
  bool inEditor = true;
  PET_JSON(objectToPool, poolName, amountToPool, shouldExpand, inEditor)
};
struct PoolSettingsRecord {
  std::vector<PoolItemRecord> itemsToPool;
  PET_JSON(itemsToPool)
};
}  // namespace

// The result is never null, so LoadPoolList can read it without a check.
std::shared_ptr<const PoolerScriptable> LoadPoolSettings() {
  auto out = std::make_shared<PoolerScriptable>();
  auto record = storage::Resources::Load<PoolSettingsRecord>("Settings/PoolSettings");
  if (!record) return out;
  for (auto& r : record->itemsToPool) {
    // A negative amount is a typing error in the asset: make no copies for it.
    out->itemsToPool.push_back({r.objectToPool, r.poolName, std::max(0, r.amountToPool), r.shouldExpand, r.inEditor});
  }
  return out;
}

// "Blocks/Item" gives "Item", and a name without a slash is returned whole. Templates in different
// folders that share a last part would therefore share one pool name.
std::string PooledName(std::string_view templateName) {
  size_t slash = templateName.rfind('/');
  return std::string(slash == std::string_view::npos ? templateName : templateName.substr(slash + 1));
}

ObjectPoolItem PoolBehaviour::ConvertToObjectPoolItem(const std::string& templateName) const {
  return {templateName, poolName, amountToPool, shouldExpand, true};
}

void ObjectPooler::LoadPoolList() {
  PoolSettings = LoadPoolSettings();
  // Assigning rather than appending keeps a reload from doubling the list. The asset's entries
  // come first, so they are tried before the templates' own when the pool grows.
  itemsToPool = PoolSettings->itemsToPool;
  engine::Engine& e = engine::Engine::Get();
  // The pool settings of a folder's templates sit on the templates
  // themselves: build each once under an inactive holder (nothing wakes) to
  // read them.
  engine::SceneObject* holder = engine::SceneObject::Create("PoolPrototypes");
  holder->SetActive(false);
  for (const char* folder : {"Blocks", "Templates"}) {
    for (const std::string& name : e.TemplateNames(folder)) {
      engine::SceneObject* proto = e.Instantiate(name, holder);
      if (!proto) continue;
      if (auto* pb = proto->GetComponent<PoolBehaviour>()) itemsToPool.push_back(pb->ConvertToObjectPoolItem(name));
    }
  }
  // The entries hold copied strings and numbers, so nothing in the list points into the prototypes
  // destroyed here.
  engine::DestroyImmediate(holder);
  loaded_ = true;
}

void ObjectPooler::OnEnable() {
  LoadPoolList();
  Instance = this;
  DropDestroyed();
  for (const ObjectPoolItem& item : itemsToPool) CreateObject(item);
}

void ObjectPooler::DropDestroyed() {
  // An object already marked for destruction may still be reachable through its reference, so it
  // is tested as well as the empty reference.
  std::erase_if(pooledObjects, [](const engine::Ref<PoolBehaviour>& p) { return !p || p->gameObject().isDestroying(); });
}

void ObjectPooler::CreateObject(const ObjectPoolItem& item) {
  if (item.objectToPool.empty() || !engine::Engine::Get().HasTemplate(item.objectToPool)) return;
  std::string name = PooledName(item.objectToPool);
  int n = 0;
  // Copies that already exist count towards the amount: with 4 present and 6 wanted, two are made;
  // with 8, none. Two entries for one name fill to the larger amount, not to the sum.
  for (auto& p : pooledObjects)
    if (p && p->itemName == name) ++n;
  for (int i = n; i < item.amountToPool; ++i) CreatePooledObject(item);
}

engine::SceneObject* ObjectPooler::CreatePooledObject(const ObjectPoolItem& item) {
  engine::Engine& e = engine::Engine::Get();
  engine::SceneObject* group = e.FindObject(item.poolName);
  if (!group) {
    group = engine::SceneObject::Create(item.poolName);
    // A group that bears the root pool's name stays outside the pooler; other new groups become
    // its children.
    if (item.poolName != rootPoolName) group->SetParent(&gameObject(), false);
  }
  engine::SceneObject* copy = e.Instantiate(item.objectToPool, group);
  if (!copy) return nullptr;
  std::string name = PooledName(item.objectToPool);
  copy->SetName(name);
  auto* pb = copy->GetComponent<PoolBehaviour>();
  // A template named only by the settings asset may lack the component, which the pool needs to
  // track the copy and its name.
  if (!pb) pb = copy->AddComponent<PoolBehaviour>();
  pb->itemName = name;
  if (!pb->parentPath.empty()) {
    if (engine::SceneObject* parent = e.FindObject(pb->parentPath)) {
      copy->SetParent(parent, false);
    } else {
      // The copy stays usable under its group when the parent is missing.
      engine::Log::Error(fmt::format("[Match] pool parent \"{}\" of {} not found", pb->parentPath, name));
    }
  }
  copy->SetActive(false);
  pooledObjects.push_back(pb);
  return copy;
}

engine::SceneObject* ObjectPooler::GetPooledObject(std::string_view name, engine::Object* /*activatedBy*/,
                                                   bool active, bool canBeActive) {
  DropDestroyed();
  engine::SceneObject* taken = nullptr;
  for (auto& p : pooledObjects) {
    engine::SceneObject& o = p->gameObject();
    // With canBeActive set, a copy already in use may be handed out too. A piece whose canBePooled
    // is false is passed over either way.
    if ((!o.activeSelf() || canBeActive) && p->itemName == name) {
      auto* item = o.GetComponent<Items::Item>();
      if (item && !item->canBePooled) continue;
      taken = &o;
      break;
    }
  }
  if (!taken) {
    // Covers a request made before OnEnable has loaded the list.
    if (!loaded_) LoadPoolList();
    for (const ObjectPoolItem& item : itemsToPool) {
      if (PooledName(item.objectToPool) == name && item.shouldExpand) {
        taken = CreatePooledObject(item);
        break;
      }
    }
  }
  // With active false the copy still counts as free, so a second request before it is activated
  // can return the same one.
  if (taken) taken->SetActive(active);
  return taken;
}

void ObjectPooler::PutBack(engine::SceneObject* object) {
  if (object) object->SetActive(false);
}

void ObjectPooler::HideObjects(std::string_view tag) {
  // Searches by component type rather than through pooledObjects, and compares the pool name, not
  // the object's tag.
  for (PoolBehaviour* pb : engine::FindObjectsOfType<PoolBehaviour>())
    if (pb->itemName == tag) pb->gameObject().SetActive(false);
}

void ObjectPooler::DestroyObjects(std::string_view tag) {
  // The list is trimmed only after the loop, since erasing entries inside it would invalidate the
  // iteration.
  for (auto& p : pooledObjects)
    if (p && p->itemName == tag) engine::DestroyImmediate(&p->gameObject());
  DropDestroyed();
}

}  // namespace Minigame_Match::Scripts::Pool
