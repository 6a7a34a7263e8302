#include "Enquiries.h"
