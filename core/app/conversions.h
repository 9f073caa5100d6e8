#pragma once
// Moved to core/base; kept for nimbrel-tool until its includes follow.
#include "core/base/conversions.h"
