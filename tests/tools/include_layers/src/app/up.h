/*
 * Pulls in a core header and its own path, and defines two integers.
 */
#include "core/fine.h"
int a; int b;
#include "app/up.h"
