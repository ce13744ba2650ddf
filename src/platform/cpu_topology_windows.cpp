// Processor packages from GetLogicalProcessorInformation: asked once without
// a buffer for the length it needs, then again with a work area of that
// length, whose entries are counted by their relationship.
#include <windows.h>

#include "platform/cpu_topology.h"

namespace vz::platform {
namespace {

int system_query(void* buffer, unsigned long* length) {
    return ::GetLogicalProcessorInformation(static_cast<SYSTEM_LOGICAL_PROCESSOR_INFORMATION*>(buffer), length);
}

// The packages among the whole entries of the first `length` bytes.
int count_packages(const void* area, unsigned long length) noexcept {
    const auto* entry = static_cast<const SYSTEM_LOGICAL_PROCESSOR_INFORMATION*>(area);
    const unsigned long entries = length / sizeof *entry;
    int packages = 0;
    for (unsigned long i = 0; i < entries && packages < 2; ++i)
        if (entry[i].Relationship == RelationProcessorPackage) ++packages;
    return packages;
}

}  // namespace

int processor_packages_from(ProcessorInformationQuery query) noexcept {
    if (query == nullptr) return -1;
    unsigned long needed = 0;
    if (query(nullptr, &needed) != 0 || ::GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0) return -1;
    // The process heap: nothing of the C runtime, and no failure that
    // throws.
    const HANDLE heap = ::GetProcessHeap();
    void* area = heap == nullptr ? nullptr : ::HeapAlloc(heap, 0, needed);
    if (area == nullptr) return -1;
    unsigned long length = needed;
    int packages = -1;
    if (query(area, &length) != 0) packages = count_packages(area, length < needed ? length : needed);
    ::HeapFree(heap, 0, area);
    return packages > 0 ? packages : -1;
}

int processor_packages() noexcept { return processor_packages_from(system_query); }

}  // namespace vz::platform
