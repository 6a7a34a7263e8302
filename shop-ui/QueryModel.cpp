#include "QueryModel.h"
