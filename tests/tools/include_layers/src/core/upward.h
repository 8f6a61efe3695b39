#pragma once

#include "core/fine.h"
#include "app/up.h"
