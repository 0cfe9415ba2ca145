#include "platform/Services.h"

#include <atomic>
#include <stdexcept>

namespace kv::platform {
namespace {

std::atomic<Services*> installed{nullptr};

}  // namespace

Services& Platform() {
    Services* services = installed.load();
    if (services == nullptr) throw std::logic_error("No platform services installed");
    return *services;
}

void InstallPlatform(Services* services) { installed.store(services); }

ScopedPlatform::ScopedPlatform(Services& services) : previous_(installed.exchange(&services)) {}

ScopedPlatform::~ScopedPlatform() { installed.store(previous_); }

}  // namespace kv::platform
