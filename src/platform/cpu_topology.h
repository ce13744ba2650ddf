// The number of processor packages (sockets) of the host. On Linux from the
// kernel's CPU topology in sysfs: the distinct physical package ids of the
// CPUs. On Windows from the system's logical-processor information: its
// entries that describe a processor package.
#pragma once

namespace vz::platform {

#if defined(_WIN32)

// GetLogicalProcessorInformation's shape (buffer, length in and out;
// nonzero on success, the reason of a failure in GetLastError), so that a
// test can stand in for the system's call.
using ProcessorInformationQuery = int (*)(void* buffer, unsigned long* length);

// 1 or 2 (counting stops at the second package), or -1 when the query
// fails: the first call, without a buffer, does not fail with "insufficient
// buffer", the work area of the length it asks for cannot be allocated, the
// second call fails, or no package is listed. The work area is freed on
// every path.
int processor_packages_from(ProcessorInformationQuery query) noexcept;

// The same with the system's query.
int processor_packages() noexcept;

#else

inline constexpr const char* kCpuTopologyRoot = "/sys/devices/system/cpu";

// 1 or 2 (counting stops at the second distinct package id), or -1 when the
// topology cannot be read (a package id file that does not hold a short
// decimal number included). root is the directory that holds cpu0, cpu1 ...
// (the test seam points it at a fake tree); it is opened once with opendir
// and the files below it are opened relative to it. A CPU without a
// topology directory (an offline one) is passed over.
int processor_packages(const char* root = kCpuTopologyRoot) noexcept;

#endif

}  // namespace vz::platform
