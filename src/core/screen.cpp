#include "core/screen.h"

namespace pelmora {

IntRect g_screenRect;

}  // namespace pelmora
