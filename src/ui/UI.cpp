#include "ui/UI.h"
