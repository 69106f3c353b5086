#include "platform/storage/AtomicFile.h"
