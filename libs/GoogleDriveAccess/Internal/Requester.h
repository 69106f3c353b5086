/*
 * Turns a call into a running request component: it checks the connection, makes a numbered child
 * object, adds the component and calls its Get. The caller's two outcome callbacks are wrapped so
 * that cleanup comes first, while the progress callback is passed on as it is.
 */
#pragma once
// Starts requests, each on a scene object of its own under this one, and
// removes that object before the request's callback runs.
#include <cstdint>
#include <string>
#include <utility>

#include "libs/GoogleDriveAccess/Internal/ComponentSingleton.h"
#include "libs/GoogleDriveAccess/Internal/Request.h"
#include "platform/net/Connectivity.h"

namespace ZNT::GoogleDriveAccess::Internal {

class Requester : public ComponentSingleton<Requester> {
 public:
  // Running number of the requests made.
  unsigned int lastId = 0;

  void Init() {}

  void StartRequest(std::string url, Request::CompleteFn onComplete, Request::FailureFn onFailure,
                    Request::ProgressFn onProgressChange) {
    StartRequest<Request>(std::move(url), std::move(onComplete), std::move(onFailure), std::move(onProgressChange));
  }

  // T has to be a component with a FullTypeName and a Get like that of Request; the overload above
  // picks the plain one.
  template <class T>
  void StartRequest(std::string url, Request::CompleteFn onComplete, Request::FailureFn onFailure,
                    Request::ProgressFn onProgressChange) {
    if (!net::Connectivity::IsOnline()) {
      // Offline, the failure callback runs before StartRequest returns, and no object is made or
      // number used.
      if (onFailure) onFailure("No net");
      return;
    }
    engine::SceneObject* object = engine::SceneObject::Create(std::string(T::FullTypeName) + std::to_string(lastId));
    object->SetParent(&gameObject());
    object->hideFlags = engine::HideFlags::DontSave;
    ++lastId;
    T* request = object->AddComponent<T>();
    // Captured by value in both callbacks: it yields null once the object is gone, where a raw
    // pointer would dangle.
    engine::Ref<engine::SceneObject> ref(object);
    request->Get(
        std::move(url),
        [ref, onComplete = std::move(onComplete)](std::string text) {
          if (engine::SceneObject* o = ref.get()) engine::Destroy(o);
          if (onComplete) onComplete(std::move(text));
        },
        [ref, onFailure = std::move(onFailure)](std::string error) {
          if (engine::SceneObject* o = ref.get()) engine::Destroy(o);
          if (onFailure) onFailure(std::move(error));
        },
        std::move(onProgressChange));
  }
};

}  // namespace ZNT::GoogleDriveAccess::Internal
