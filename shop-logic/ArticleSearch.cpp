#include "ArticleSearch.h"
