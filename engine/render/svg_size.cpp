#include "engine/render/svg_size.h"
#include "engine/core/number_text.h"

#include <libxml/xmlreader.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

namespace eng {
namespace {

struct ReaderDeleter {
    void operator()(xmlTextReader* r) const { xmlFreeTextReader(r); }
};
struct XmlStringDeleter {
    void operator()(xmlChar* s) const { xmlFree(s); }
};

// A length in pixels: a positive number, alone or followed by "px".
std::optional<int> pixelLength(const xmlChar* attribute) {
    if (!attribute) return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(attribute));
    if (text.ends_with("px")) text.remove_suffix(2);
    double value = 0;
    const auto [end, error] = eng::fromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!(value > 0) || value > 1e6) return std::nullopt;
    return static_cast<int>(std::ceil(static_cast<float>(value)));
}

}  // namespace

std::optional<SvgSize> declaredSvgSize(std::string_view svg) {
    // No network and no external entities: only the picture's own bytes are read.
    std::unique_ptr<xmlTextReader, ReaderDeleter> reader(
        xmlReaderForMemory(svg.data(), static_cast<int>(svg.size()), nullptr, nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!reader) return std::nullopt;
    std::optional<SvgSize> size;  // read from the root element, the first one
    int status = 0;
    while ((status = xmlTextReaderRead(reader.get())) == 1) {
        if (size || xmlTextReaderNodeType(reader.get()) != XML_READER_TYPE_ELEMENT) continue;
        const xmlChar* name = xmlTextReaderConstLocalName(reader.get());
        if (!name || std::string_view(reinterpret_cast<const char*>(name)) != "svg") return {};
        std::unique_ptr<xmlChar, XmlStringDeleter> width(
            xmlTextReaderGetAttribute(reader.get(), BAD_CAST "width"));
        std::unique_ptr<xmlChar, XmlStringDeleter> height(
            xmlTextReaderGetAttribute(reader.get(), BAD_CAST "height"));
        const std::optional<int> w = pixelLength(width.get());
        const std::optional<int> h = pixelLength(height.get());
        if (!w || !h) return std::nullopt;
        size = SvgSize{*w, *h};
    }
    // Read to the end, so that a damaged file is measured (and refused) by drawing it.
    if (status != 0) return std::nullopt;
    return size;
}

}  // namespace eng
