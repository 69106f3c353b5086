#include "libs/Privacy/Install.h"

#include "libs/Privacy/AgeVerificationView.h"

namespace ZNT::Privacy {
void Install() { AgeVerificationView::RegisterTemplate(); }
}  // namespace ZNT::Privacy
