#include "StaffConsumption.h"
