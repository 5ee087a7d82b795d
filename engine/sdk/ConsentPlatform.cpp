/*
 * Turns a consent status into its enumerator's name; a value outside the enum reads as "Unknown".
 */
#include "engine/sdk/ConsentPlatform.h"

namespace engine::sdk {
const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

}  // namespace engine::sdk
