#include "platform/storage/PreferenceStore.h"
