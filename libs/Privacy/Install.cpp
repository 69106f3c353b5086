#include "libs/Privacy/Install.h"

#include "libs/Privacy/AgeVerificationView.h"
#include "libs/Privacy/UserPrivacyData.h"

namespace ZNT::Privacy {
void Install() {
  AgeVerificationView::RegisterTemplate();
  // A new game reads the device's record from its own preference store, not
  // the one a previous game in this process left in memory.
  UserPrivacyData::ResetGlobal();
}
}  // namespace ZNT::Privacy
