#include "HeaderFooterFile.h"
