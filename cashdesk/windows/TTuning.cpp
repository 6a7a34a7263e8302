#include "TTuning.h"
