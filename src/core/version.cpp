/*
 * Defines the version text from the NUMORA_VERSION macro that the build supplies.
 */
#include "core/version.h"

namespace numora {

const char kProgramVersion[] = NUMORA_VERSION;

} // namespace numora
