#include "TestOffice.h"
