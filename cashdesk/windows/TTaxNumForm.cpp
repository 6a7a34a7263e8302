#include "TTaxNumForm.h"
