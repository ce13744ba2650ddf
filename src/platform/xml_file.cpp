#include "platform/xml_file.h"

#include <libxml/globals.h>
#include <libxml/parser.h>

#include <mutex>

#include "platform/files.h"
#include "platform/settings.h"

namespace vz::platform {
namespace {

// No network, no messages; entity substitution and DTD loading are off
// because their options are not given.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void init_parser_once() noexcept {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// A document type that declares entities (general or parameter) or names an
// external subset could make attribute values and contents reach beyond the
// file or grow without bound when read.
bool declares_entities(const xmlDoc* doc) noexcept {
    if (doc->extSubset != nullptr) return true;
    const xmlDtd* dtd = doc->intSubset;
    return dtd != nullptr && (dtd->entities != nullptr || dtd->pentities != nullptr ||
                              dtd->ExternalID != nullptr || dtd->SystemID != nullptr);
}

void drop_message(void*, const char*, ...) {}
// The structured handler takes a const error from libxml2 2.12 on; the
// parameter type follows the installed headers.
template <class Error>
void drop_error(void*, Error) {}

}  // namespace

QuietXml::QuietXml() noexcept {
    // The handlers are libxml2's per-thread state, set up with the parser.
    init_parser_once();
    generic_ = xmlGenericError;
    generic_context_ = xmlGenericErrorContext;
    structured_ = xmlStructuredError;
    structured_context_ = xmlStructuredErrorContext;
    const xmlStructuredErrorFunc silent = &drop_error;
    xmlSetGenericErrorFunc(nullptr, drop_message);
    xmlSetStructuredErrorFunc(nullptr, silent);
}

QuietXml::~QuietXml() {
    xmlSetGenericErrorFunc(generic_context_, generic_);
    xmlSetStructuredErrorFunc(structured_context_, structured_);
}

xmlDoc* read_xml_file(const char* path) noexcept {
    const int fd = open_regular_file(path);
    if (fd < 0) return nullptr;
    const QuietXml quiet;
    xmlDoc* doc = xmlReadFd(fd, nullptr, nullptr, kParseOptions);
    close_file(fd);
    if (doc != nullptr && declares_entities(doc)) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    return doc;
}

xmlDoc* read_settings_xml(const char* name) noexcept {
    char path[kPathCapacity];
    if (settings_file_path(name, path) == PathKind::kTooLong) return nullptr;
    return read_xml_file(path);
}

}  // namespace vz::platform
