#include "GoodsMovement.h"
