#pragma once

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

// A text as the name of a parameterised case, which GoogleTest and CTest show: letters and
// digits stay, every run of anything else becomes one '_' ("Linux console beyond F5" gives
// "Linux_console_beyond_F5", "xterm-256color" gives "xterm_256color"); an empty text gives
// "empty".
inline std::string paramName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? "empty" : name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for parameters with a `name` field:
//
//     INSTANTIATE_TEST_SUITE_P(Keys, DecoderKeys, testing::ValuesIn(keyCases()), TNamedParam());
struct TNamedParam {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return paramName(info.param.name);
    }
};

// The same for parameters that are texts themselves ("tmux-256color").
struct TTextParam {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return paramName(info.param);
    }
};
