#include "THeaderFooter.h"
