#include "common/ApplicationConsts.h"
