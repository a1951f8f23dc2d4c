/*
 * Keeps the process's one advertising service in a function-local static, so it exists from its
 * first use whatever the order of static initialisation; Get fills an empty holder and Use swaps
 * its content.
 */
#include "platform/ads/Ads.h"

#include <cassert>
#include <utility>

#include "platform/ads/AdConfig.h"
#include "platform/ads/HeadlessAdService.h"

namespace platform {
namespace {

std::unique_ptr<AdService>& Current() {
    static std::unique_ptr<AdService> service;
    return service;
}

}  // namespace

AdService& Ads::Get() {
    std::unique_ptr<AdService>& service = Current();
    if (!service) {
        service = std::make_unique<HeadlessAdService>(AdConfig::Load(AdConfig::DefaultFile()));
    }
    return *service;
}

// Destroys the service held before, so references from an earlier Get dangle afterwards. Called
// before the first Get, it spares loading the default configuration.
void Ads::Use(std::unique_ptr<AdService> service) {
    assert(service && "Ads::Use needs a service; there is no way back to none");
    Current() = std::move(service);
}

}  // namespace platform
