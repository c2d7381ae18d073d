#include "tools/cpg/TCpgCodeplug.h"

#include "programmer/archive/TArchiveFile.h"
#include "programmer/archive/TArchiveImage.h"
#include "programmer/archive/sheet/TControlText.h"
#include "programmer/codeplug/TControlDef.h"
#include "programmer/controls/TFieldControlFactory.h"
#include "programmer/options/OptionWindowTable.h"

namespace {

constexpr const char* archiveName = "MERIDOTEX";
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

bool isOption(const TControlDef& def) {
    return def.kind() != TControlDef::ckAddressView &&
           def.kind() != TControlDef::ckSecondAddressView;
}

} // namespace

std::string TCpgOption::shownValue() const {
    return masked ? std::string(value.size(), '*') : value;
}

TCpgCodeplug::TCpgCodeplug() {
    built_ = groupTable.build(TFieldControlFactory::instance()) == TOptionGroups::stOk &&
             fields.build() == TFieldList::stOk;
}

uint16_t TCpgCodeplug::load(const std::filesystem::path& path) {
    TArchiveFile archive(archiveName);
    const uint16_t status = TArchiveImage::read(archive, path, image);
    if (status == TArchiveFile::ok) {
        fields.loadAll(image);
    }
    return status;
}

uint16_t TCpgCodeplug::save(const std::filesystem::path& path) {
    fields.storeAll(image);
    TArchiveFile archive(archiveName);
    return TArchiveImage::write(archive, path, image, recordLength);
}

std::vector<TCpgOption> TCpgCodeplug::options() const {
    std::vector<TCpgOption> all;
    for (const uint16_t g : groups) {
        const TOptionWindowInfo* window = optionWindowInfo(g);
        for (const TControlDef* def = groupTable.group(g); def != nullptr; def = def->next()) {
            if (!isOption(*def)) {
                continue;
            }
            all.push_back({def, window != nullptr ? window->title : "",
                           withoutTildes(def->labelText()), TControlText::of(*def, fields),
                           def->kind() == TControlDef::ckInputLine && def->masked() == 1});
        }
    }
    return all;
}
