#include "DeliveryLines.h"
