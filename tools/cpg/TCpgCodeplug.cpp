/*
 * Holds an archive in two forms, the byte image and the field list, and lists its options as the
 * windows show them. Loading fills the image and then the fields; saving goes the other way, so
 * edits belong in the fields. Both keep the archive's cause for the caller. options walks the
 * groups' linked definitions and reads the current fields.
 */
#include "tools/cpg/TCpgCodeplug.h"

#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/archive/file/TArchiveImage.h"
#include "programmer/archive/sheet/TControlText.h"
#include "programmer/codeplug/tables/TControlDef.h"
#include "programmer/controls/TFieldControlFactory.h"
#include "programmer/controls/TPictureInputLine.h"
#include "programmer/options/OptionWindowTable.h"
#include "programmer/pager/service/TPagerService.h"

#include <memory>
#include <string_view>
#include <utility>

namespace {

constexpr uint16_t recordLength = 16;

std::string withoutTildes(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != '~') {
            out += c;
        }
    }
    return out;
}

// The text the window's control shows: the display text of its data (TControlText), except
// that the picture line shows its picture's literals ("929.93750", where its record and the
// data sheet have "929937500") and that check boxes have no separator after the last marked
// item ("Time Stamping / Date Enabled").
std::string windowText(const TControlDef& def, const TFieldList& fields) {
    if (def.kind() == TControlDef::ckPictureInputLine) {
        const std::unique_ptr<TView> control = TControlText::loaded(def, fields);
        const auto* line = dynamic_cast<const TPictureInputLine*>(control.get());
        return line != nullptr ? std::string(line->data) : std::string();
    }
    std::string text = TControlText::of(def, fields);
    constexpr std::string_view separator = " / ";
    // "A / B / " becomes "A / B": the three characters of the separator are cut from the end.
    if (def.kind() == TControlDef::ckCheckBoxes && text.ends_with(separator)) {
        text.resize(text.size() - separator.size());
    }
    return text;
}

bool isOption(const TControlDef& def) {
    return def.kind() != TControlDef::ckAddressView &&
           def.kind() != TControlDef::ckSecondAddressView;
}

} // namespace

std::string TCpgOption::shownValue() const {
    // The stars match the value's length in bytes.
    return masked ? std::string(value.size(), '*') : value;
}

TCpgCodeplug::TCpgCodeplug() {
    // The fields are built only after the group table succeeded; built() is true when both did.
    built_ = groupTable.build(TFieldControlFactory::instance()) == TOptionGroups::stOk &&
             fields.build() == TFieldList::stOk;
}

uint16_t TCpgCodeplug::load(const std::filesystem::path& path) {
    TArchiveFile archive(TPagerService::archiveName);
    // The read runs while the arguments are evaluated, so the archive already has its cause when
    // loaded starts.
    return loaded(archive, TArchiveImage::read(archive, path, image));
}

uint16_t TCpgCodeplug::loadBytes(std::string bytes) {
    TArchiveFile archive(TPagerService::archiveName);
    return loaded(archive, TArchiveImage::readBytes(archive, std::move(bytes), image));
}

uint16_t TCpgCodeplug::loaded(const TArchiveFile& archive, uint16_t status) {
    cause_ = archive.cause();
    // After a failed read the fields keep their earlier values; they are not refreshed from the
    // image.
    if (status == TArchiveFile::ok) {
        fields.loadAll(image);
    }
    return status;
}

uint16_t TCpgCodeplug::save(const std::filesystem::path& path) {
    // Without this step the file would get the image as last loaded or stored, missing later
    // changes to the fields.
    fields.storeAll(image);
    TArchiveFile archive(TPagerService::archiveName);
    const uint16_t status = TArchiveImage::write(archive, path, image, recordLength);
    cause_ = archive.cause();
    return status;
}

// The values are copies taken at the time of the call, so a later edit needs a new list. The def
// pointers come from groupTable.
std::vector<TCpgOption> TCpgCodeplug::options() const {
    std::vector<TCpgOption> all;
    for (const uint16_t g : groups) {
        const TOptionWindowInfo* window = optionWindowInfo(g);
        for (const TControlDef* def = groupTable.group(g); def != nullptr; def = def->next()) {
            if (!isOption(*def)) {
                continue;
            }
            // A group without window information gets an empty title. The value is clear text even
            // for a masked line; shownValue does the hiding.
            all.push_back({def, window != nullptr ? window->title : "",
                           withoutTildes(def->labelText()), windowText(*def, fields),
                           def->kind() == TControlDef::ckInputLine && def->masked() == 1});
        }
    }
    return all;
}
