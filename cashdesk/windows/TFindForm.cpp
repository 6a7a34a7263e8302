#include "TFindForm.h"
