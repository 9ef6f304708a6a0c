#pragma once
// The version both binaries print with --version: the project's version as
// the build sets it.
namespace vk::platform {

inline constexpr const char* kProgramVersion = VK_VERSION;

}  // namespace vk::platform
