// The seeded data-file generator lives with the build tools, which make the demo file with it.
#pragma once

#include "datagen/DataGenerator.h"
