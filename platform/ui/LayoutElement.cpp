/*
 * A negative height is stored without touching the rect; without a RectTransform the value is
 * stored and nothing is resized.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/ui/RectTransform.h"

namespace ui {

void LayoutElement::SetPreferredHeight(float height) {
  preferredHeight_ = height;
  if (height < 0.0f) return;
  if (auto* rt = GetComponent<RectTransform>()) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

}  // namespace ui
