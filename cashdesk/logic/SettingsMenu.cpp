#include "SettingsMenu.h"
