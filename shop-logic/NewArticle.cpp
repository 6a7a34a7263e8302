#include "NewArticle.h"
