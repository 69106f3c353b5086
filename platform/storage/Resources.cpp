#include "platform/storage/Resources.h"
