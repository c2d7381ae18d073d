/*
 * Gathers what is known of one pager's programming from codeplug images and turns it into one line
 * of JSON. The two take methods build a temporary field list over an image and copy the field
 * texts out, so the record does not depend on the image afterwards. jsonLine() then writes the
 * members in a fixed order, with empty texts and unknown numbers as null.
 */
#include "programmer/pager/service/TProgrammingRecord.h"

#include "programmer/codeplug/model/FieldIds.h"
#include "programmer/codeplug/model/TByteBuffer.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/pager/service/TransferStatusText.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Only the end is stripped; leading blanks stay. A field of nothing but blanks becomes empty and
// so ends up as null in the JSON line.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
        text.pop_back();
    }
    return text;
}

// A JSON string of code page 437 bytes (`bytes`), or of a UTF-8 file name.
std::string jsonText(const std::string& text, bool bytes) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if ((u >= 0x20 && u < 0x7F) || (u >= 0x80 && !bytes)) {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", u);
            out += escaped;
        }
    }
    return out + "\"";
}

std::string jsonOrNull(const std::string& text, bool bytes = true) {
    return text.empty() ? "null" : jsonText(text, bytes);
}

std::string isoTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string out = text;
    // +0100 becomes +01:00, as ISO 8601 and most readers of JSON want it.
    if (out.size() >= 5) {
        out.insert(out.size() - 2, ":");
    }
    return out;
}

// Takes the descriptor non-const because choosing the item mask changes it.
bool flagSet(TFieldDescriptor& field) {
    field.setItemMask(1);
    return field.word() != 0;
}

} // namespace

void TProgrammingRecord::takePager(const TByteBuffer& image) {
    TFieldList fields;
    // When the field list cannot be built, the members keep the values they had.
    if (fields.build(&image) != TFieldList::stOk) {
        return;
    }
    if (const TFieldDescriptor* field = fields.find(fieldId::serialNumber)) {
        serial = trimmed(field->text());
    }
}

void TProgrammingRecord::takeNumbers(const TByteBuffer& image) {
    TFieldList fields;
    if (fields.build(&image) != TFieldList::stOk) {
        return;
    }
    const auto text = [&](uint16_t id) {
        const TFieldDescriptor* field = fields.find(id);
        return field != nullptr ? trimmed(field->text()) : std::string();
    };
    inventory = text(fieldId::inventory);
    codeA = text(fieldId::codeA);
    TFieldDescriptor* second = fields.find(fieldId::secondAddress);
    // Cleared when the flag is off or its field is not found, so a record used twice does not
    // carry an old Code B along.
    codeB = second != nullptr && flagSet(*second) ? text(fieldId::codeB) : std::string();
    // The frequency field's text is its value in Hz.
    frequency = std::strtoll(text(fieldId::frequency).c_str(), nullptr, 10);
}

std::string TProgrammingRecord::result() const {
    return status == 0 ? "programmed" : std::string(transferStatusText(status));
}

std::string TProgrammingRecord::jsonLine() const {
    return "{\"time\":" + jsonText(isoTime(time), false) + ",\"port\":" + jsonOrNull(port, false) +
           ",\"device\":" + jsonOrNull(device, false) + ",\"serial\":" + jsonOrNull(serial) +
           ",\"software\":" +
           (softwareVersion < 0 ? std::string("null") : std::to_string(softwareVersion)) +
           ",\"inventory\":" + jsonOrNull(inventory) + ",\"codeA\":" + jsonOrNull(codeA) +
           ",\"codeB\":" + jsonOrNull(codeB) +
           ",\"frequency\":" + (frequency > 0 ? std::to_string(frequency) : std::string("null")) +
           ",\"archive\":" + jsonOrNull(archive, false) +
           ",\"station\":" + jsonOrNull(station, false) +
           ",\"program\":" + jsonOrNull(program, false) +
           ",\"programVersion\":" + jsonOrNull(programVersion, false) +
           ",\"run\":" + jsonOrNull(runId, false) + ",\"result\":" + jsonText(result(), false) +
           ",\"status\":" + std::to_string(status) + ",\"backup\":" + jsonOrNull(backup, false) +
           (registry.empty() ? std::string() : ",\"registry\":" + jsonText(registry, false)) + "}";
}
