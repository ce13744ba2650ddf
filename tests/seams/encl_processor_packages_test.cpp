// Temperature sensor presence for each answer the host's processor topology
// can give: one package, two packages, or no topology to read. The library
// counts the packages in the kernel's CPU topology directory, which it
// opens with opendir (and reads the files below it relative to that); this
// program defines its own opendir, which opens a fake topology tree in that
// directory's place, and the dynamic linker binds the library's call to it.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../enclosure_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTopology = "/sys/devices/system/cpu";
// The tree that stands in for kTopology; empty: the real one.
std::string g_fake_topology;

}  // namespace

extern "C" DIR* opendir(const char* name) {
    const char* path = !g_fake_topology.empty() && std::strcmp(name, kTopology) == 0 ? g_fake_topology.c_str() : name;
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        const int e = errno;
        ::close(fd);
        errno = e;
    }
    return dir;
}

namespace {

using vzt::Encl;
using vzt::EnclModel;

enum class Host { kOnePackage, kTwoPackages, kNoTopology };

class ProcessorPackages : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(scratch_.empty()); }
    void TearDown() override { g_fake_topology.clear(); }

    // The fake tree of the host: CPUs 0-3 in one package or in two.
    void host(Host h) {
        const fs::path root = scratch_.path() / std::to_string(static_cast<int>(h));
        g_fake_topology = root.string();
        if (h == Host::kNoTopology) return;  // the directory does not exist
        for (int cpu = 0; cpu < 4; ++cpu) {
            const fs::path d = root / ("cpu" + std::to_string(cpu)) / "topology";
            fs::create_directories(d);
            std::ofstream(d / "physical_package_id") << (h == Host::kTwoPackages ? cpu / 2 : 0) << "\n";
        }
    }
    vzt::ScratchDir scratch_{"vzpackages"};
};

EnclModel model(uint8_t type, uint16_t ctrl) {
    EnclModel m;
    m.type = type;
    m.ctrl = ctrl;
    m.temp_sensors = 3;
    return m;
}

// Sensor 1 of the two models with a second processor is absent exactly on
// a host of one package; a topology that cannot be read counts it.
TEST_F(ProcessorPackages, SecondProcessorSensorByHost) {
    struct Case {
        Host host;
        uint8_t second;
    };
    for (const Case c : {Case{Host::kOnePackage, 0}, Case{Host::kTwoPackages, 1}, Case{Host::kNoTopology, 1}}) {
        host(c.host);
        for (const EnclModel& m : {model('W', 0x0805), model('h', 0x0F0F)}) {
            const Encl e(m);
            EXPECT_EQ(decod_getEnclTemperatueStatus(e.info(), 0, e.status()), 1);
            EXPECT_EQ(decod_getEnclTemperatueStatus(e.info(), 1, e.status()), c.second)
                << static_cast<int>(c.host) << " " << m.type;
            EXPECT_EQ(decod_getEnclTemperatueStatus(e.info(), 2, e.status()), 1);
        }
        // Other models never ask the host.
        EXPECT_EQ(decod_getEnclTemperatueStatus(Encl(model('W', 0x0806)).info(), 1, nullptr), 1);
    }
}

// The summary skips the absent sensor: a hot sensor 1 is critical only
// where it is present.
TEST_F(ProcessorPackages, SummarySkipsTheAbsentSensor) {
    vzt::EnclReadings r;
    r.temperatures = {30, 99, 30};
    const Encl e(model('h', 0x0F0F), r);
    const uint8_t setting[4] = {0, 0, 50, 60};
    for (const Host h : {Host::kOnePackage, Host::kTwoPackages, Host::kNoTopology}) {
        host(h);
        char state[16], detail[256];
        ASSERT_EQ(decod_getEnclosureOpStatus(e.info(), e.status(), setting, state, sizeof state, detail,
                                             sizeof detail, 0, nullptr),
                  DECOD_OK);
        EXPECT_STREQ(detail, h == Host::kOnePackage ? "Everything is OK" : "1 temperature sensor(s) critical")
            << static_cast<int>(h);
    }
}

}  // namespace
