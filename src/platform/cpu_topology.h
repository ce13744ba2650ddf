// The number of processor packages (sockets) of the host, from the kernel's
// CPU topology in sysfs: the distinct physical package ids of the CPUs.
#pragma once

namespace vz::platform {

inline constexpr const char* kCpuTopologyRoot = "/sys/devices/system/cpu";

// 1 or 2 (counting stops at the second distinct package id), or -1 when the
// topology cannot be read. root is the directory that holds cpu0, cpu1 ...
// (the test seam points it at a fake tree); a CPU without a topology
// directory (an offline one) is passed over.
int processor_packages(const char* root = kCpuTopologyRoot) noexcept;

}  // namespace vz::platform
