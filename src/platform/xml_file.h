// Reading an XML file of the settings directory with libxml2, safely: the
// file must be a regular file (opening never blocks), the parser never
// touches the network, loads no DTD, substitutes no entities and reports
// nothing, and a document that declares entities is refused, so no entity
// can expand or reach outside the file. The parser is initialised once, on
// first use, from whichever thread gets there first; it is never cleaned up,
// since the host may use libxml2 itself.
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace vz::platform {

// While it lives, libxml2 reports nothing on the calling thread: its
// generic and structured error handlers (which print to standard error by
// default, for example on a character-encoding error) are replaced by ones
// that drop the message, and the host's own are put back at the end of its
// scope. Hold one around every libxml2 call that reads a file.
class QuietXml {
public:
    QuietXml() noexcept;
    ~QuietXml();
    QuietXml(const QuietXml&) = delete;
    QuietXml& operator=(const QuietXml&) = delete;

private:
    xmlGenericErrorFunc generic_;
    void* generic_context_;
    xmlStructuredErrorFunc structured_;
    void* structured_context_;
};

// The parsed document of the settings file `name`, or null when there is no
// usable file: no path that fits, no regular file, a file that does not
// parse, or one that declares entities. The caller frees the document with
// xmlFreeDoc; the descriptor is closed before the function returns.
xmlDoc* read_settings_xml(const char* name) noexcept;

// The same for a file at an explicit path.
xmlDoc* read_xml_file(const char* path) noexcept;

}  // namespace vz::platform
