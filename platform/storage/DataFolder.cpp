#include "platform/storage/DataFolder.h"
