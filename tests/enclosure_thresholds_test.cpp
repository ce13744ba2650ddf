// Temperature sensor locations and thresholds from the threshold file in a
// temporary settings directory, the built-in locations, the sensor count
// and the temperature setting ranges.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "enclosure_fixture.h"
#include "host_env.h"

namespace {

namespace fs = std::filesystem;
using vzt::Encl;
using vzt::EnclModel;

// Maker and variant default to 0, so a test names them only when its outcome depends on them.
// Other fields keep the defaults of EnclModel.
EnclModel model(uint8_t type, uint16_t ctrl, uint8_t maker = 0, uint8_t variant = 0) {
    EnclModel m;
    m.type = type;
    m.ctrl = ctrl;
    m.psu_maker = maker;
    m.variant = variant;
    return m;
}

// The outcome of one call, copied out of the buffers. The thresholds are widened to int so that a
// failed check prints them as numbers and not as characters.
struct Location {
    uint32_t rc;
    std::string text;
    int warning, critical;
};

// The outputs start as "junk" and 0xEE, so a value the call never wrote can be told from one it
// did. The size is passed on unchecked and must not exceed the 64 bytes of the buffer.
Location location2(const EnclModel& m, uint8_t index, uint32_t size = 64) {
    const Encl e(m);
    char text[64] = "junk";
    uint8_t warning = 0xEE, critical = 0xEE;
    const uint32_t rc = decod_getEnclTempSensorLocation2(e.info(), text, size, index, &warning, &critical);
    return {rc, text, warning, critical};
}

// Having no entry for the model is a success, not an error: the text is emptied and both
// thresholds become 99, which differs from the 0xEE that location2 puts in beforehand.
void expect_absent(const Location& l) {
    EXPECT_EQ(l.rc, DECOD_OK);
    EXPECT_EQ(l.text, "");
    EXPECT_EQ(l.warning, 99);
    EXPECT_EQ(l.critical, 99);
}

// A refused call must leave all three outputs alone, so the values that location2 filled in have
// to survive.
void expect_untouched(const Location& l, uint32_t rc) {
    EXPECT_EQ(l.rc, rc);
    EXPECT_EQ(l.text, "junk");
    EXPECT_EQ(l.warning, 0xEE);
    EXPECT_EQ(l.critical, 0xEE);
}

// A settings directory of its own, named by VZ_AGENT_SETTING_PATH while the
// test runs.
class ThresholdFile : public ::testing::Test {
protected:
    // A fatal failure in here makes the test framework skip the test body, so no test runs against
    // a directory that could not be set up.
    void SetUp() override {
        ASSERT_FALSE(scratch_.empty());
        use_dir(dir_);
    }
    // The environment belongs to the whole process, so a path left behind would reach tests that
    // run later in it.
    void TearDown() override { vzt::set_env("VZ_AGENT_SETTING_PATH", nullptr); }
    // ASSERT_TRUE returns from the function it stands in, which therefore has to return void. When
    // a test body calls this, a failure is recorded but the body carries on.
    void use_dir(const fs::path& d) { ASSERT_TRUE(vzt::set_env("VZ_AGENT_SETTING_PATH", d.string().c_str())); }
    static void write(const fs::path& p, const std::string& text) { vzt::ScratchDir::write(p, text); }
    void write(const std::string& text) const { write(dir_ / "thres.xml", text); }
    vzt::ScratchDir scratch_{"vzencl"};
    // Members are initialised in the order of declaration, so scratch_ has to stay above this one.
    const fs::path dir_ = scratch_.path();
};

// A file with one model element for 'W'/0x0805 around `body`.
std::string w0805(const std::string& body, const std::string& attrs = "encType=\"57\" ctrlType=\"0805\"") {
    // encType and ctrlType are hexadecimal: 57 is 0x57, the letter 'W'. The declaration and its
    // newline take 22 characters, a count that EntitiesAreRefused relies on to cut them off.
    return "<?xml version=\"1.0\"?>\n<Thresholds><Model " + attrs + ">" + body + "</Model></Thresholds>\n";
}

// Both arguments go in without escaping, so callers can pass entity references and broken content
// through to the parser.
std::string sensor(const std::string& location, const std::string& children) {
    return "<TemperatureSensor location=\"" + location + "\">" + children + "</TemperatureSensor>";
}

std::string sensors(const std::string& inner) { return "<TemperatureSensors>" + inner + "</TemperatureSensors>"; }

// The second sensor lists its thresholds in reverse and adds an unknown element, so a reader that
// goes by position instead of by name would give wrong values.
const std::string kTwoSensors =
    sensors(sensor("CPU", "<Warning>70</Warning><Critical>80</Critical>") +
            sensor("Backplane", "<Critical>90</Critical><Warning>75</Warning><Other/>"));

TEST_F(ThresholdFile, AbsentFileGivesEmptyTextAnd99) { expect_absent(location2(model('W', 0x0805), 0)); }

TEST_F(ThresholdFile, MatchingEntry) {
    write(w0805(kTwoSensors));
    // One file serves both indexes: sensors are numbered from 0 in the order they stand in the
    // list.
    const Location a = location2(model('W', 0x0805), 0);
    EXPECT_EQ(a.rc, DECOD_OK);
    EXPECT_EQ(a.text, "CPU");
    EXPECT_EQ(a.warning, 70);
    EXPECT_EQ(a.critical, 80);
    const Location b = location2(model('W', 0x0805), 1);
    EXPECT_EQ(b.text, "Backplane");
    EXPECT_EQ(b.warning, 75);
    EXPECT_EQ(b.critical, 90);
    // The model was found but has only sensors 0 and 1, so this is an error with untouched
    // outputs, unlike a model that has no entry at all.
    expect_untouched(location2(model('W', 0x0805), 2), DECOD_ERR_OUT_OF_RANGE);
    // Another model finds no entry.
    expect_absent(location2(model('W', 0x0806), 0));
    expect_absent(location2(model('h', 0x0805), 0));
}

TEST_F(ThresholdFile, OnlyTheLowBitsOfTheTypesCount) {
    // The type keeps 8 bits and the controller 16: 0x157 becomes 0x57 and 0x10805 becomes 0x0805.
    write(w0805(kTwoSensors, "encType=\"157\" ctrlType=\"10805\""));
    EXPECT_EQ(location2(model('W', 0x0805), 0).text, "CPU");
    // Leading white space and a 0x or 0X prefix are accepted, and the number ends at the first
    // character that is no hex digit, here the 'j'.
    write(w0805(kTwoSensors, "encType=\" 0x57\" ctrlType=\"0X805junk\""));
    EXPECT_EQ(location2(model('W', 0x0805), 0).text, "CPU");
}

TEST_F(ThresholdFile, FirstElementWithoutCtrlTypeEndsTheSearch) {
    write("<T><Model encType=\"57\"/><Model encType=\"57\" ctrlType=\"0805\">" + kTwoSensors + "</Model></T>");
    // The second element would match, but the first one has no ctrlType and stops the search
    // before it is reached.
    expect_absent(location2(model('W', 0x0805), 0));
    // A non-matching element before the match is passed over.
    write("<T><Model encType=\"54\" ctrlType=\"0805\"/><Model encType=\"57\" ctrlType=\"805\">" + kTwoSensors +
          "</Model></T>");
    // encType 54 is 'T', so that element is skipped. "805" matches 0x0805 because the values are
    // compared as numbers, not as text. The new contents under the same path also show that the
    // earlier absent result was not kept.
    EXPECT_EQ(location2(model('W', 0x0805), 0).text, "CPU");
}

TEST_F(ThresholdFile, UnusableFilesAreAbsent) {
    // Text that is no XML, a document that breaks off, an empty file, and roots without any child
    // element all count as no file, not as an XML error.
    for (const std::string& text : {std::string("not xml at all"), std::string("<T><Model encType=\"57\""),
                                    std::string(""), std::string("<T/>"), std::string("<T>text only</T>")}) {
        write(text);
        expect_absent(location2(model('W', 0x0805), 0));
    }
}

// Once the matching model element is found, faults inside it are reported as DECOD_ERR_XML instead
// of being treated as a missing entry.
TEST_F(ThresholdFile, MalformedEntryIsAnXmlError) {
    const EnclModel m = model('W', 0x0805);
    const std::string setting_without_max =
        "<CtrlTemperatureSetting><Warning min=\"1\">5</Warning></CtrlTemperatureSetting>";
    // The faulty setting stands once before and once after good sensors, so the whole element has
    // to be checked before a sensor is returned.
    const std::string cases[] = {
        "",                                        // model element without children
        sensors(""),                               // empty sensor list
        "<CtrlTemperatureSetting/>" + kTwoSensors, // empty setting
        setting_without_max + kTwoSensors,
        kTwoSensors + setting_without_max,
        sensors(sensor("CPU", "")),                                      // sensor without children
        sensors("<TemperatureSensor><Warning>1</Warning></TemperatureSensor>"),  // no location
    };
    for (const std::string& body : cases) {
        write(w0805(body));
        expect_untouched(location2(m, 0), DECOD_ERR_XML);
    }
    // A complete setting is checked and the sensors read as usual.
    write(w0805("<CtrlTemperatureSetting><Warning min=\"60\" max=\"70\">65</Warning>"
                "<Critical min=\"70\" max=\"80\">75</Critical></CtrlTemperatureSetting>" +
                kTwoSensors));
    // The 90 is the sensor's own critical threshold; the 75 in the controller setting does not
    // replace it.
    EXPECT_EQ(location2(m, 1).critical, 90);
    // Without sensors every index is out of range.
    write(w0805("<Other/>"));
    // A model element with some child but no sensor list is valid and has zero sensors, whereas an
    // empty list is an XML error.
    expect_untouched(location2(m, 0), DECOD_ERR_OUT_OF_RANGE);
}

TEST_F(ThresholdFile, MakerSelectsAmongThePsuElements) {
    // The mft values are decimal and stand for the high half of the maker byte: 16 is 0x10, 32 is
    // 0x20 and 48 is 0x30.
    write(w0805(sensors(sensor("PSU 1", "<Warning mft=\"16\">61</Warning><Warning mft=\"32\">62</Warning>"
                                         "<Critical>70</Critical>") +
                        sensor("PSU 2", "<Warning mft=\"48\">63</Warning>") +
                        sensor("Board", "<Warning mft=\"48\">64</Warning>"))));
    // The low four bits of the maker are ignored: 0x1F gives 0x10, which is 16 and selects 61.
    EXPECT_EQ(location2(model('W', 0x0805, 0x1F), 0).warning, 61);
    EXPECT_EQ(location2(model('W', 0x0805, 0x25), 0).warning, 62);  // maker 0x20 = 32
    // The critical element carries no mft, so it applies whatever the maker is.
    EXPECT_EQ(location2(model('W', 0x0805, 0x25), 0).critical, 70);
    // Only a differing maker's element: the zeroed record's 0.
    EXPECT_EQ(location2(model('W', 0x0805, 0x25), 1).warning, 0);
    // The maker is honoured for PSU sensors only.
    EXPECT_EQ(location2(model('W', 0x0805, 0x25), 2).warning, 64);
}

TEST_F(ThresholdFile, LocationCutAndThresholdsAsTheirLowByte) {
    const std::string forty(40, 'L');
    // Numbers are read as signed decimals up to the first other character, then cut to a byte: 300
    // - 256 = 44, and -1 becomes 0xFF, which is 255.
    write(w0805(sensors(sensor(forty, "<Warning>300</Warning><Critical> -1x</Critical>") +
                        sensor("Q", "<Warning>abc</Warning><Critical>99999999999</Critical>"))));
    const EnclModel m = model('W', 0x0805);
    const Location l = location2(m, 0);
    // Of the forty letters 31 are kept, although the caller's buffer has room for 63 and the
    // terminator.
    EXPECT_EQ(l.text, std::string(31, 'L'));
    EXPECT_EQ(l.warning, 44);
    EXPECT_EQ(l.critical, 255);
    // A small buffer gets as much as fits before the terminator: nine letters for size 10, none
    // for size 1. The built-in lookup differs, as it leaves the text empty when the whole name
    // does not fit.
    EXPECT_EQ(location2(m, 0, 10).text, std::string(9, 'L'));
    EXPECT_EQ(location2(m, 0, 1).text, "");
    const Location q = location2(m, 1);
    EXPECT_EQ(q.warning, 0);     // no digits
    EXPECT_EQ(q.critical, 255);  // saturated at 2147483647, low byte 0xFF
}

TEST_F(ThresholdFile, ThirtyTwoSensorsAreKeptAndLaterOnesChecked) {
    std::string list;
    // This makes S0 to S32, one sensor more than is kept. Each warning equals its index, so a
    // shifted entry would show.
    for (int i = 0; i < 33; ++i) list += sensor("S" + std::to_string(i), "<Warning>" + std::to_string(i) + "</Warning>");
    write(w0805(sensors(list)));
    const EnclModel m = model('W', 0x0805);
    EXPECT_EQ(location2(m, 31).text, "S31");
    EXPECT_EQ(location2(m, 31).warning, 31);
    // S32 is in the file but past the 32 that are kept, so its index is refused. The surplus
    // sensor does not spoil the others.
    expect_untouched(location2(m, 32), DECOD_ERR_OUT_OF_RANGE);
    // The faulty sensor has index 33 and would not be kept, yet it is still checked and makes even
    // index 0 fail.
    write(w0805(sensors(list + sensor("bad", ""))));
    expect_untouched(location2(m, 0), DECOD_ERR_XML);
    // A second sensor list starts the count anew.
    write(w0805(sensors(list) + sensors(sensor("again", "<Warning>5</Warning>"))));
    // The second list replaces the first instead of adding to it: "again" takes index 0, and index
    // 1 is gone although the first list had 33 sensors.
    EXPECT_EQ(location2(m, 0).text, "again");
    expect_untouched(location2(m, 1), DECOD_ERR_OUT_OF_RANGE);
}

// A directory whose joined path does not fit 260 bytes gives no path at
// all, never a shortened one that would name another file.
TEST_F(ThresholdFile, JoinedPathsOf259And260Bytes) {
    // With its terminator, a path of 259 characters fills 260 bytes exactly; one of 260 characters
    // would need 261.
    for (size_t joined : {size_t{259}, size_t{260}}) {
        // dir + "/" + "thres.xml": the directory takes joined - 10 bytes.
        fs::path d = dir_ / ("j" + std::to_string(joined));
        std::string s = d.string();
        const size_t want = joined - 10;
        // The scratch path must leave room for a separator and a name, or the exact length could
        // not be reached by appending.
        ASSERT_LT(s.size() + 2, want);
        while (s.size() < want) {
            // The loop runs only while s is shorter than want, so this cannot drop below zero.
            // Names stop at 100 characters because file systems limit a single name, commonly to
            // 255 bytes.
            const size_t room = want - s.size() - 1;  // "/" then a name
            s += "/" + std::string(room > 100 ? 100 : room, 'd');
        }
        ASSERT_EQ(s.size(), want);
        fs::create_directories(s);
        write(fs::path(s) / "thres.xml", w0805(kTwoSensors));
        // What a path cut to 259 characters would name.
        write(fs::path(s) / "thres.xm", w0805(sensors(sensor("cut", "<Warning>1</Warning>"))));
        use_dir(s);
        const Location l = location2(model('W', 0x0805), 0);
        // In the 260 case a shortened path would find the other file and return "cut", so the
        // absent result proves that no file was opened under that name.
        if (joined == 259) {
            EXPECT_EQ(l.text, "CPU");
        } else {
            expect_absent(l);
        }
    }
}

TEST_F(ThresholdFile, OnlyARegularFileIsRead) {
#if !defined(_WIN32)
    // A FIFO would block a reader until a writer came; it counts as absent
    // at once. (Windows has no FIFO in a directory.)
    ASSERT_EQ(::mkfifo((dir_ / "thres.xml").c_str(), 0600), 0);
    // The steady clock is used because it does not jump when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    expect_absent(location2(model('W', 0x0805), 0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The name has to be free again before a directory can be created under it.
    fs::remove(dir_ / "thres.xml");
#endif
    fs::create_directory(dir_ / "thres.xml");
    expect_absent(location2(model('W', 0x0805), 0));
    fs::remove(dir_ / "thres.xml");
    // An unreadable file.
    write(w0805(kTwoSensors));
    ::chmod((dir_ / "thres.xml").string().c_str(), 0);
    // A privileged user can read the file in spite of mode 0, so the check runs only where access
    // really is denied.
    if (::access((dir_ / "thres.xml").string().c_str(), R_OK) != 0) expect_absent(location2(model('W', 0x0805), 0));
}

TEST_F(ThresholdFile, EntitiesAreRefused) {
    write(dir_ / "secret", "SECRET");
    // If the external entity were followed, the sensor's location would read "SECRET".
    const std::string external = "<?xml version=\"1.0\"?><!DOCTYPE T [<!ENTITY x SYSTEM \"file://" +
                                 (dir_ / "secret").string() + "\">]>" +
                                 "<T><Model encType=\"57\" ctrlType=\"0805\">" +
                                 sensors(sensor("&x;", "<Warning>1</Warning>")) + "</Model></T>";
    // substr(22) drops the declaration that w0805 puts in front, since XML allows one only at the
    // very start of the document.
    const std::string network = "<?xml version=\"1.0\"?><!DOCTYPE T SYSTEM \"http://127.0.0.1:9/t.dtd\">" +
                                w0805(kTwoSensors).substr(22);
    // Each level repeats the one below ten times, so l9 stands for 10^9 copies of "lol", about 3
    // GB of text. The time limit below would expose an attempt to expand it.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE T [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    // The entity is used in the location and also in an element that holds no sensor data, so
    // expansion must not happen in ignored parts either.
    laughs += "]><T><Model encType=\"57\" ctrlType=\"0805\">" + sensors(sensor("&l9;", "<Warning>1</Warning>")) +
              "<Big>&l9;</Big></Model></T>";
    // Even a small entity declared in the document itself is refused: the result is absent, not
    // "CPU".
    const std::string internal = "<?xml version=\"1.0\"?><!DOCTYPE T [<!ENTITY n \"CPU\">]><T>"
                                 "<Model encType=\"57\" ctrlType=\"0805\">" +
                                 sensors(sensor("&n;", "<Warning>1</Warning>")) + "</Model></T>";
    for (const std::string& doc : {external, network, laughs, internal}) {
        write(doc);
        const auto start = std::chrono::steady_clock::now();
        expect_absent(location2(model('W', 0x0805), 0));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    // Character references and the predefined entities are plain text.
    write(w0805(sensors(sensor("PSU &amp; &#65;", "<Warning>&#52;2</Warning>"))));
    // &#65; is 'A' and &#52; is '4', so the warning reads as "42". Neither needs a declaration in
    // the document.
    const Location l = location2(model('W', 0x0805), 0);
    EXPECT_EQ(l.text, "PSU & A");
    EXPECT_EQ(l.warning, 42);
}

// The documented limit: a file of 1 MiB (1048576 bytes) is read, one byte
// more and it counts as absent.
TEST_F(ThresholdFile, FilesUpToOneMebibyteAreRead) {
    constexpr size_t kLimit = 1048576;
    const std::string doc = w0805(kTwoSensors);
    // XML permits white space after the root element, so the padding changes the size and nothing
    // else.
    write(doc + std::string(kLimit - doc.size(), ' '));  // white space after the root element
    // The limit is tested to the byte, so the size on disk is confirmed first; a newline
    // translated while writing would shift it.
    ASSERT_EQ(fs::file_size(dir_ / "thres.xml"), kLimit);
    EXPECT_EQ(location2(model('W', 0x0805), 0).text, "CPU");
    // The content is as well formed as before, so only the extra byte can make it absent.
    write(doc + std::string(kLimit + 1 - doc.size(), ' '));
    expect_absent(location2(model('W', 0x0805), 0));
}

#if !defined(_WIN32)
// A host that has closed its standard input: the file is opened as
// descriptor 0, which is a descriptor like any other, and closed again.
TEST_F(ThresholdFile, ReadAsDescriptorZero) {
    write(w0805(kTwoSensors));
    // The 3 asks for a copy numbered 3 or higher, so the saved descriptor cannot take one of the
    // three standard numbers.
    const int saved = ::fcntl(0, F_DUPFD_CLOEXEC, 3);  // -1 when it is closed already
    ::close(0);
    // A trial open shows which number the next open will get. It is closed again at once so that
    // the calls below get the same one.
    const int probe = ::open((dir_ / "thres.xml").c_str(), O_RDONLY | O_CLOEXEC);
    ::close(probe);
    const Location first = location2(model('W', 0x0805), 0);
    const Location second = location2(model('W', 0x0805), 1);
    // This has to be taken before standard input is restored, which would fill descriptor 0 again.
    // EBADF means nothing is open there, so the reader closed its file.
    const bool zero_closed = ::fcntl(0, F_GETFD) == -1 && errno == EBADF;
    // Restoring comes before the checks, so a failed one cannot leave the process without its
    // standard input. If it was closed from the start, it stays closed.
    if (saved >= 0) {
        ::dup2(saved, 0);
        ::close(saved);
    }
    EXPECT_EQ(probe, 0);  // the lowest free descriptor is the one a reader gets
    EXPECT_EQ(first.rc, DECOD_OK);
    EXPECT_EQ(first.text, "CPU");
    EXPECT_EQ(second.text, "Backplane");
    EXPECT_TRUE(zero_closed);
}
#endif

TEST_F(ThresholdFile, NothingIsWrittenToStandardError) {
    const fs::path err = dir_ / "stderr";
    // Swapping descriptor 2 itself, and not just a C++ stream, also catches what a library writes
    // through C output functions.
    const int saved = ::dup(2);
    const int fd = ::open(err.string().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_GE(::dup2(fd, 2), 0);
    // Each document is faulty in a different way, to provoke a parser into printing messages. The
    // results of the calls are ignored because only the output counts here.
    for (const std::string& doc : {std::string("<T><unclosed>"), std::string("<?xml version=\"9\"?><T/>"),
                                   std::string("<T>&undeclared;</T>"), std::string("\xFF\xFE<garbage"),
                                   w0805(sensors("")),
                                   // Bytes the declared encoding cannot convert.
                                   std::string("<?xml version=\"1.0\" encoding=\"EUC-JP\"?><T>\x8E\xFF\xFF</T>"),
                                   std::string("<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><T>\x1B$B\xFF\xFE</T>")}) {
        write(doc);
        location2(model('W', 0x0805), 0);
    }
    ::dup2(saved, 2);
    ::close(saved);
    ::close(fd);
    EXPECT_EQ(fs::file_size(err), 0u);
}

TEST_F(ThresholdFile, WithoutSettingsDirectoryTheCurrentDirectoryIsUsed) {
    // This undoes what SetUp did, so that the lookup has no directory to go by.
    vzt::set_env("VZ_AGENT_SETTING_PATH", nullptr);
    // The current directory is shared by the whole process, so it is remembered and put back at
    // the end. The checks between are EXPECTs, which do not leave the test early.
    const fs::path here = fs::current_path();
    fs::current_path(dir_);
    write(w0805(kTwoSensors));
    EXPECT_EQ(location2(model('W', 0x0805), 0).text, "CPU");
    vzt::set_env("VZ_AGENT_SETTING_PATH", "");  // empty is none too
    EXPECT_EQ(location2(model('W', 0x0805), 0).text, "CPU");
    fs::current_path(here);
}

TEST_F(ThresholdFile, EightThreadsAtOnce) {
    // The file and the environment are settled before the first thread starts and stay unchanged
    // until all have ended.
    write(w0805(kTwoSensors));
    std::vector<std::thread> threads;
    // Each thread adds only to its own element and the vector is never resized, so no lock is
    // needed. The totals are read after the joins.
    std::vector<int> good(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&good, t] {
            for (int k = 0; k < 25; ++k) {
                const Location l = location2(model('W', 0x0805), static_cast<uint8_t>(k % 2));
                // A correct answer adds 1, so 25 means that every round was right. Alternating the
                // index would reveal results mixed up between calls.
                good[static_cast<size_t>(t)] += l.rc == DECOD_OK && l.text == (k % 2 ? "Backplane" : "CPU");
            }
        });
    for (std::thread& t : threads) t.join();
    for (int g : good) EXPECT_EQ(g, 25);
}

// Bad arguments give DECOD_ERR_INVALID_PARAM here, while the built-in lookup answers null pointers
// with DECOD_ERR_NULL_POINTER.
TEST(ThresholdFileArguments, RefusedWithInvalidParam) {
    const Encl e(model('W', 0x0805));
    char text[8] = "junk";
    uint8_t w = 0xEE, c = 0xEE;
    EXPECT_EQ(decod_getEnclTempSensorLocation2(nullptr, text, 8, 0, &w, &c), DECOD_ERR_INVALID_PARAM);
    EXPECT_EQ(decod_getEnclTempSensorLocation2(e.info(), nullptr, 8, 0, &w, &c), DECOD_ERR_INVALID_PARAM);
    // A size of zero is refused like a null pointer, since not even the terminator would fit.
    EXPECT_EQ(decod_getEnclTempSensorLocation2(e.info(), text, 0, 0, &w, &c), DECOD_ERR_INVALID_PARAM);
    EXPECT_EQ(decod_getEnclTempSensorLocation2(e.info(), text, 8, 0, nullptr, &c), DECOD_ERR_INVALID_PARAM);
    EXPECT_EQ(decod_getEnclTempSensorLocation2(e.info(), text, 8, 0, &w, nullptr), DECOD_ERR_INVALID_PARAM);
    // The buffers are shared by all five calls, so checking them once at the end covers every
    // refusal.
    EXPECT_STREQ(text, "junk");
    EXPECT_EQ(w, 0xEE);
}

struct Builtin {
    std::string text;
    int threshold;
};
// The text starts as "unwritten" so that cases where the call sets only the threshold can be
// recognised. Success is checked in here, for each row of the table.
Builtin builtin(const EnclModel& m, uint8_t index) {
    const Encl e(m);
    char text[32] = "unwritten";
    uint8_t threshold = 0;
    EXPECT_EQ(decod_getEnclTempSensorLocation(e.info(), text, sizeof text, index, &threshold), DECOD_OK);
    return {text, threshold};
}

TEST(BuiltinTemperatureLocations, ByModelAndIndex) {
    struct Case {
        EnclModel m;
        uint8_t index;
        const char* text;
        int threshold;
    };
    // No index is refused: 200 and 255 still give a text and a threshold. Variant matters too, as
    // index 10 of 'Q'/0x0501 is "N/A" with variant 2 but "Mid-Plane" with 0. Index 4 of 'T' and
    // 'i' sets a threshold and leaves the text as it was.
    const Case cases[] = {
        {model('W', 0x0805), 1, "CPU", 254},         {model('W', 0x0805), 2, "Controller", 254},
        {model('W', 0x0805), 4, "PSU", 53},          {model('W', 0x0805), 200, "Controller", 254},
        {model('h', 0x0F0F), 2, "MB", 80},           {model('h', 0x0F0F), 3, "Card side", 80},
        {model('h', 0x0F0F), 5, "PSU", 55},          {model('h', 0x0F0F), 6, "Controller", 254},
        {model('T', 0x0801), 0, "CPU", 254},         {model('T', 0x0801), 1, "Controller", 254},
        {model('T', 0x0801), 2, "PSU 1", 50},        {model('i', 0x0901), 3, "PSU 2", 50},
        {model('T', 0x0801), 4, "unwritten", 80},    {model('i', 0x0901), 4, "unwritten", 95},
        {model('W', 0x0801, 0, 2), 6, "Controller", 254}, {model('W', 0x0801, 0, 2), 8, "PSU 2", 80},
        {model('Q', 0x0701, 0, 2), 9, "Mid-Plane", 80},   {model('Q', 0x0501, 0, 2), 10, "N/A", 95},
        {model('h', 0x0F01, 0, 0), 9, "PSU 3", 95},       {model('Q', 0x0501, 0, 0), 10, "Mid-Plane", 95},
        {model('Q', 0x0501, 0, 4), 11, "N/A", 95},        {model('Q', 0x0801, 0, 4), 255, "N/A", 80},
    };
    for (const Case& c : cases) {
        const Builtin b = builtin(c.m, c.index);
        // The index is turned into an int because a stream would print a uint8_t as a character.
        EXPECT_EQ(b.text, c.text) << c.m.type << " " << std::hex << c.m.ctrl << " #" << std::dec << int{c.index};
        EXPECT_EQ(b.threshold, c.threshold) << c.m.type << " " << std::hex << c.m.ctrl << " #" << int{c.index};
    }
    const Encl e(model('T', 0x0801));
    // Four bytes are exactly enough for "CPU" and its terminator; passing 3 below is one too few.
    char text[4] = "jk";
    uint8_t threshold = 7;
    EXPECT_EQ(decod_getEnclTempSensorLocation(e.info(), text, sizeof text, 0, &threshold), DECOD_OK);
    EXPECT_STREQ(text, "CPU");
    EXPECT_EQ(decod_getEnclTempSensorLocation(e.info(), text, 3, 0, &threshold), DECOD_OK);
    EXPECT_STREQ(text, "");  // bounded copy: does not fit
    EXPECT_EQ(decod_getEnclTempSensorLocation(nullptr, text, 3, 0, &threshold), DECOD_ERR_NULL_POINTER);
    EXPECT_EQ(decod_getEnclTempSensorLocation(e.info(), text, 3, 0, nullptr), DECOD_ERR_NULL_POINTER);
}

TEST(TemperatureSettingRanges, ByModel) {
    struct Case {
        EnclModel m;
        std::array<int, 4> range;
    };
    // The type can decide, as 'W' and 'T' differ on 0x0F0F, and so can the low byte of the
    // controller: 0x0814 gives 75 to 95 but 0x0815 gives 90 to 105.
    const Case cases[] = {
        {model('W', 0x0F0F), {80, 85, 100, 105}}, {model('T', 0x0901), {80, 95, 100, 105}},
        {model('T', 0x0A01), {68, 83, 88, 93}},   {model('T', 0x0B01), {75, 85, 90, 95}},
        {model('T', 0x0813), {75, 85, 90, 95}},   {model('T', 0x0814), {75, 85, 90, 95}},
        {model('T', 0x0815), {90, 95, 100, 105}}, {model('T', 0x0F0E), {75, 85, 90, 95}},
        {model('T', 0x0F0F), {60, 65, 68, 73}},   {model('T', 0x0501), {90, 95, 100, 105}},
    };
    for (const Case& c : cases) {
        TempSettingRange r;
        // Filling the record with 0xEE first means that a zero in reserved can only come from the
        // call.
        std::memset(&r, 0xEE, sizeof r);
        // The temporary Encl lives until the call has returned, so the pointer from info() stays
        // valid for as long as it is used.
        ASSERT_EQ(decod_getEnclTemperatureSettingRange(Encl(c.m).info(), &r), DECOD_OK);
        EXPECT_EQ(r.reserved, 0u);
        // The four limits are compared as one array, so a failure shows them together. The outer
        // parentheses keep the macro from splitting the braces at their commas.
        EXPECT_EQ((std::array<int, 4>{r.warning_low, r.warning_high, r.critical_low, r.critical_high}), c.range)
            << std::hex << c.m.ctrl;
    }
    static_assert(sizeof(TempSettingRange) == 8);
    EXPECT_EQ(decod_getEnclTemperatureSettingRange(nullptr, nullptr), DECOD_ERR_NULL_POINTER);
    EnclModel m = model('T', 0x0801);
    m.temp_sensors = 6;
    uint8_t n = 0;
    ASSERT_EQ(decod_getEnclNumTempSensor(Encl(m).info(), &n), DECOD_OK);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(decod_getEnclNumTempSensor(Encl(m).info(), nullptr), DECOD_ERR_NULL_POINTER);
}

}  // namespace
