#include "TCheckUpWindow.h"
