#include "TBROKEWin.h"
