#include "WriteOutLines.h"
