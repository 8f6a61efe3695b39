#pragma once

#include "app/up.h"
#include "core/fine.h"
