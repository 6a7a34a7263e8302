#include "TCheckUpMenuWindow.h"
