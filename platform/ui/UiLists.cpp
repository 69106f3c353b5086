/*
 * Keeps the UI layer's lists of live canvases, scalers and immediate-GUI components as plain
 * pointers that it does not own. Each entry must be unregistered before its object goes away.
 */
#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInternal.h"

namespace ui::internal {
namespace {

struct Lists {
  std::vector<Canvas*> canvases;
  std::vector<CanvasScaler*> scalers;
  std::vector<GuiComponent*> gui;
};

Lists& L() {
  // Built on first use, so registering works however early it happens.
  static Lists l;
  return l;
}

template <class T>
void Erase(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  // An unknown pointer is ignored, and erasing keeps the others in order.
  if (it != v.end()) v.erase(it);
}

}  // namespace

void RegisterCanvas(Canvas* c) { L().canvases.push_back(c); }
void UnregisterCanvas(Canvas* c) { Erase(L().canvases, c); }
const std::vector<Canvas*>& Canvases() { return L().canvases; }
void RegisterScaler(CanvasScaler* s) { L().scalers.push_back(s); }
void UnregisterScaler(CanvasScaler* s) { Erase(L().scalers, s); }
void RegisterGui(GuiComponent* g) { L().gui.push_back(g); }
void UnregisterGui(GuiComponent* g) { Erase(L().gui, g); }
const std::vector<GuiComponent*>& GuiComponents() { return L().gui; }

void OnScreenChanged() {
  Lists& l = L();
  // Indexed, so the loop stays valid if Apply makes the list grow.
  for (size_t i = 0; i < l.scalers.size(); ++i) l.scalers[i]->Apply();
  for (Canvas* c : l.canvases)
    if (RectTransform* rt = c->rectTransform(); rt && c->isRootCanvas()) rt->MarkDirty();
}

}  // namespace ui::internal
