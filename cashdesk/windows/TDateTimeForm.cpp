#include "TDateTimeForm.h"
