#include "TArtOut.h"
