// The settings directory and its joined paths, opening only regular files,
// reading an XML file without a word to the host, and the processor package
// count over fake sysfs topology trees (Linux) or fake answers of the
// logical-processor query (Windows).
#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>
#include <libxml/globals.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "encl_records.h"
#include "platform/cpu_topology.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/xml_file.h"

namespace {

namespace fs = std::filesystem;
using vz::platform::PathKind;

// The outcome of one path join: the kind returned and the text left in the buffer.
struct Joined {
    PathKind kind;
    std::string path;
};
Joined join(const char* env, const char* built_in, const char* name = "thres.xml") {
    char path[vz::platform::kPathCapacity];
    // With the buffer full of 'x', an expected empty path can only come from the call having
    // written a terminator.
    std::memset(path, 'x', sizeof path);
    const PathKind k = vz::platform::settings_file_path_from(env, built_in, name, path);
    // The string is read up to the first zero byte, so every outcome, a refusal included, has to
    // leave the buffer terminated.
    return {k, path};
}
// dir and name joined with the host's separator.
std::string joined(const std::string& dir, const std::string& name) {
    return dir + vz::platform::kPathSeparator + name;
}

// An empty environment value counts as a missing one, so the built-in directory is taken next.
// With neither, the file name stands alone and the kind is kBare.
TEST(SettingsDirectory, EnvironmentThenBuiltInThenNone) {
    EXPECT_EQ(join("/etc/agent", "/opt/agent").path, joined("/etc/agent", "thres.xml"));
    EXPECT_EQ(join("", "/opt/agent").path, joined("/opt/agent", "thres.xml"));
    EXPECT_EQ(join(nullptr, "/opt/agent").kind, PathKind::kJoined);
    const Joined bare = join(nullptr, "");
    EXPECT_EQ(bare.kind, PathKind::kBare);
    EXPECT_EQ(bare.path, "thres.xml");
    EXPECT_EQ(join("", "").kind, PathKind::kBare);
}

TEST(SettingsDirectory, JoinedPathMustFit260Bytes) {
    const std::string fits(249, 'd');  // 249 + "/" + 9 = 259 characters
    const Joined j = join(fits.c_str(), "");
    EXPECT_EQ(j.kind, PathKind::kJoined);
    EXPECT_EQ(j.path, joined(fits, "thres.xml"));
    // 250 + 1 + 9 = 260 characters leave no byte for the terminator. The built-in directory would
    // fit, but it is no fallback for an environment value that is too long.
    const std::string over(250, 'd');
    const Joined o = join(over.c_str(), "/opt/agent");
    EXPECT_EQ(o.kind, PathKind::kTooLong);
    EXPECT_EQ(o.path, "");
    const std::string huge(100000, 'd');
    EXPECT_EQ(join(huge.c_str(), "").kind, PathKind::kTooLong);
    // The limit holds for a bare name as well: 259 characters and the terminator fill the 260
    // bytes, one character more is refused.
    EXPECT_EQ(join(nullptr, "", std::string(260, 'n').c_str()).kind, PathKind::kTooLong);
    EXPECT_EQ(join(nullptr, "", std::string(259, 'n').c_str()).kind, PathKind::kBare);
    // A null name gives the same kind as a path that is too long, even though the directory is
    // usable.
    EXPECT_EQ(join("/d", "", nullptr).kind, PathKind::kTooLong);
}

// Fixture that gives each test its own scratch directory object. The aliases further down let
// several suites share it under their own names.
class TempDir : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to write below
    // an empty path.
    void SetUp() override { ASSERT_FALSE(scratch_.empty()); }
    static void write(const fs::path& p, const std::string& s) { vzt::ScratchDir::write(p, s); }
    // Must stay declared before dir_, which is initialized from it: members are constructed in the
    // order of their declaration.
    vzt::ScratchDir scratch_{"vzplat"};
    const fs::path dir_ = scratch_.path();
};

using RegularFile = TempDir;

TEST_F(RegularFile, OnlyRegularFilesOpen) {
    write(dir_ / "f", "x");
    const std::string f = (dir_ / "f").string();
    const int fd = vz::platform::open_regular_file(f.c_str());
    EXPECT_GE(fd, 0);
    vz::platform::close_file(fd);
    EXPECT_EQ(vz::platform::open_regular_file((dir_ / "absent").string().c_str()), -1);
    EXPECT_EQ(vz::platform::open_regular_file(dir_.string().c_str()), -1);
#if defined(_WIN32)
    // NUL names a device, which exists in every directory without being a file on disk.
    EXPECT_EQ(vz::platform::open_regular_file("NUL"), -1);
    EXPECT_EQ(vz::platform::open_regular_file("\\\\.\\pipe\\vzdecode-absent"), -1);
#else
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here. A
    // plain blocking open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(vz::platform::open_regular_file((dir_ / "fifo").c_str()), -1);
    EXPECT_EQ(vz::platform::open_regular_file("/dev/null"), -1);
#endif
    EXPECT_EQ(vz::platform::open_regular_file(nullptr), -1);
    EXPECT_EQ(vz::platform::open_regular_file(""), -1);
    // The size limit is inclusive: one byte more is refused, exactly kMaxSettingsFileSize opens.
    // Resizing sets the length without the test having to write that much text.
    fs::resize_file(dir_ / "f", vz::platform::kMaxSettingsFileSize + 1);
    EXPECT_EQ(vz::platform::open_regular_file(f.c_str()), -1);
    fs::resize_file(dir_ / "f", vz::platform::kMaxSettingsFileSize);
    const int at_limit = vz::platform::open_regular_file(f.c_str());
    EXPECT_GE(at_limit, 0);
    vz::platform::close_file(at_limit);
}

using XmlFile = TempDir;

// Raised by both handlers below; it must still be zero after the reads.
int host_messages = 0;
void host_message(void*, const char*, ...) { ++host_messages; }
// Whether the error argument points to a const object depends on the libxml2 release. As a
// template, the handler gets the matching type when its address is converted to
// xmlStructuredErrorFunc.
template <class Error>
void host_error(void*, Error) {
    ++host_messages;
}

// Reading reports nothing, not even through a handler the host installed,
// and leaves the host's handlers as they were.
TEST_F(XmlFile, ReadsWithoutReportingAndKeepsTheHostsHandlers) {
    const xmlStructuredErrorFunc structured = &host_error;
    // Only its address matters: it is a context pointer that can be recognized when the handlers
    // are compared after the reads.
    int context = 0;
    xmlSetGenericErrorFunc(&context, host_message);
    xmlSetStructuredErrorFunc(&context, structured);
    host_messages = 0;
    // 0xFF is not a valid byte in EUC-JP, so this document is malformed in its declared encoding
    // and gives the parser a reason to report an error.
    write(dir_ / "bad.xml", "<?xml version=\"1.0\" encoding=\"EUC-JP\"?><T>\x8E\xFF\xFF</T>");
    write(dir_ / "good.xml", "<T/>");
    EXPECT_EQ(vz::platform::read_xml_file((dir_ / "bad.xml").string().c_str()), nullptr);
    xmlDoc* doc = vz::platform::read_xml_file((dir_ / "good.xml").string().c_str());
    EXPECT_NE(doc, nullptr);
    xmlFreeDoc(doc);
    EXPECT_EQ(host_messages, 0);
    EXPECT_EQ(xmlGenericError, &host_message);
    EXPECT_EQ(xmlGenericErrorContext, &context);
    EXPECT_EQ(xmlStructuredError, structured);
    EXPECT_EQ(xmlStructuredErrorContext, &context);
    // Null puts libxml2's default handlers back. Left installed, the handlers would keep a pointer
    // to context after this function has returned.
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
}

#if defined(_WIN32)

// A stand-in for GetLogicalProcessorInformation that answers from kEntries
// (kLength bytes of them), or fails as kFailure says.
enum class Failure { kNone, kFirstCallSucceeds, kFirstCallOtherError, kSecondCall };
// The query has no parameter for a context, so answer() leaves the reply in these three variables
// and fake_query() reads it from there.
std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> kEntries;
unsigned long kLength = 0;
Failure kFailure = Failure::kNone;

// Plays both steps of the query: a call with a null buffer fails with ERROR_INSUFFICIENT_BUFFER
// and tells the length, a second call with a buffer of that length gets the entries. The first two
// failures break the first step, kSecondCall the second.
int fake_query(void* buffer, unsigned long* length) {
    if (buffer == nullptr) {
        if (kFailure == Failure::kFirstCallSucceeds) return 1;
        *length = kLength;
        ::SetLastError(kFailure == Failure::kFirstCallOtherError ? ERROR_INVALID_PARAMETER : ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // A buffer shorter than the reply is refused before the copy, so memcpy never writes more than
    // the length the caller stated.
    if (kFailure == Failure::kSecondCall || *length < kLength) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, kEntries.data(), kLength);
    *length = kLength;
    return 1;
}

// Answers of these relationships (a cut entry at the end when cut_tail is
// nonzero: that many bytes of one more package entry).
void answer(std::initializer_list<LOGICAL_PROCESSOR_RELATIONSHIP> relations, unsigned long cut_tail = 0,
            Failure failure = Failure::kNone) {
    // One package entry more than asked for is stored behind the others. kLength leaves it out
    // unless cut_tail lets in its first bytes, so the copy of a cut entry still reads inside the
    // vector.
    kEntries.assign(relations.size() + 1, SYSTEM_LOGICAL_PROCESSOR_INFORMATION{});
    size_t i = 0;
    for (auto r : relations) kEntries[i++].Relationship = r;
    kEntries[i].Relationship = RelationProcessorPackage;
    kLength = static_cast<unsigned long>(relations.size() * sizeof kEntries[0] + cut_tail);
    kFailure = failure;
}

TEST(CpuTopology, PackageEntriesAreCounted) {
    answer({RelationProcessorCore, RelationCache, RelationProcessorPackage, RelationNumaNode});
    EXPECT_EQ(vz::platform::processor_packages_from(fake_query), 1);
    answer({RelationProcessorPackage, RelationProcessorCore, RelationProcessorPackage});
    EXPECT_EQ(vz::platform::processor_packages_from(fake_query), 2);
    answer({RelationProcessorPackage, RelationProcessorPackage, RelationProcessorPackage});  // counting stops at two
    EXPECT_EQ(vz::platform::processor_packages_from(fake_query), 2);
    // Only whole entries count: a package entry cut after its relationship
    // is not one.
    answer({RelationProcessorPackage}, sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION) - 4);
    EXPECT_EQ(vz::platform::processor_packages_from(fake_query), 1);
}

TEST(CpuTopology, FailuresAreReported) {
    EXPECT_EQ(vz::platform::processor_packages_from(nullptr), -1);
    answer({RelationProcessorPackage}, 0, Failure::kFirstCallSucceeds);
    EXPECT_EQ(vz::platform::processor_packages_from(fake_query), -1);
    answer({RelationProcessorPackage}, 0, Failure::kFirstCallOtherError);
    EXPECT_EQ(vz::platform::processor_packages_from(fake_query), -1);
    answer({RelationProcessorPackage}, 0, Failure::kSecondCall);
    EXPECT_EQ(vz::platform::processor_packages_from(fake_query), -1);
    answer({RelationProcessorCore, RelationCache});  // no package at all
    EXPECT_EQ(vz::platform::processor_packages_from(fake_query), -1);
    answer({});  // asks for no work area
    EXPECT_EQ(vz::platform::processor_packages_from(fake_query), -1);
}

#else

using CpuTopology = TempDir;

// Makes one CPU directory of a fake sysfs tree, with the package id in a small text file as the
// kernel presents it.
void cpu(const fs::path& root, const std::string& name, const char* package_id) {
    fs::create_directories(root / name / "topology");
    if (package_id != nullptr) std::ofstream(root / name / "topology" / "physical_package_id") << package_id;
}

TEST_F(CpuTopology, DistinctPackageIds) {
    cpu(dir_, "cpu0", "0\n");
    cpu(dir_, "cpu1", "0\n");
    // These two names begin with "cpu" but are not "cpu" followed by digits alone. They must
    // neither count nor turn the result into a failure; cpu0 and cpu1 share id 0 and make one
    // package.
    fs::create_directories(dir_ / "cpufreq");
    fs::create_directories(dir_ / "cpu7x");
    EXPECT_EQ(vz::platform::processor_packages(dir_.c_str()), 1);
    // An offline CPU without a topology directory is passed over.
    fs::create_directories(dir_ / "cpu2");
    EXPECT_EQ(vz::platform::processor_packages(dir_.c_str()), 1);
    cpu(dir_, "cpu3", "1\n");
    EXPECT_EQ(vz::platform::processor_packages(dir_.c_str()), 2);
    cpu(dir_, "cpu4", "2\n");  // counting stops at two
    EXPECT_EQ(vz::platform::processor_packages(dir_.c_str()), 2);
}

TEST_F(CpuTopology, FailuresAreReported) {
    EXPECT_EQ(vz::platform::processor_packages((dir_ / "absent").c_str()), -1);
    EXPECT_EQ(vz::platform::processor_packages(dir_.c_str()), -1);  // no CPU at all
    EXPECT_EQ(vz::platform::processor_packages(nullptr), -1);
    cpu(dir_, "cpu0", "0");
    cpu(dir_, "cpu1", "zero");
    EXPECT_EQ(vz::platform::processor_packages(dir_.c_str()), -1);
    std::ofstream(dir_ / "cpu1" / "topology" / "physical_package_id", std::ios::trunc);
    EXPECT_EQ(vz::platform::processor_packages(dir_.c_str()), -1);  // empty file
}

// An id file longer than the reader's 32-byte buffer is not cut to a
// number it does not hold: zero-padded, the first 31 bytes would read as
// package 0. (Under AddressSanitizer this also holds the reader to its
// buffer.)
TEST_F(CpuTopology, IdFileLongerThanItsBufferIsUnreadable) {
    cpu(dir_, "cpu0", "0\n");
    cpu(dir_, "cpu1", (std::string(30, '0') + "1").c_str());  // 31 bytes: read whole
    EXPECT_EQ(vz::platform::processor_packages(dir_.c_str()), 2);
    for (size_t size : {size_t{32}, size_t{33}, size_t{4096}}) {
        cpu(dir_, "cpu1", (std::string(size - 1, '0') + "1").c_str());
        EXPECT_EQ(vz::platform::processor_packages(dir_.c_str()), -1) << size;
    }
}

#endif

// The number depends on the machine, so only the possible results are checked: the count stops at
// two, and a host that does not give its topology yields -1.
TEST(CpuTopologyOfTheHost, GivesACountOrAFailure) {
    const int n = vz::platform::processor_packages();
    EXPECT_TRUE(n == 1 || n == 2 || n == -1);
}

}  // namespace
