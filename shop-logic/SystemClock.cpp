#include "SystemClock.h"
