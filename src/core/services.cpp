#include "core/services.h"

namespace pelmora::platform {

Services g_services;

}  // namespace pelmora::platform
