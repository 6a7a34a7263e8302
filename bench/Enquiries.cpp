#include "BenchShop.h"
int main() { return 0; }
