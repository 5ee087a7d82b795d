#include "engine/sdk/ConsentPlatform.h"

namespace engine::sdk {
namespace {

ConsentPlatform silent;
ConsentPlatform* installed = nullptr;

}  // namespace

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

ConsentPlatform& ConsentPlatform::Current() { return installed ? *installed : silent; }

void ConsentPlatform::Install(ConsentPlatform* platform) { installed = platform; }

}  // namespace engine::sdk
