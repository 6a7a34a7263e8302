#include "TRegArt.h"
