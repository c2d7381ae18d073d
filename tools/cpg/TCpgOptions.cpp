/*
 * Sorts a command's words into options and operands. The command first registers its options, each
 * with a pointer to the caller's variable; parse then walks the words and take writes through
 * those pointers. The variables must therefore outlive the parse. The first usage error ends the
 * walk, with the options before it already stored.
 */
#include "tools/cpg/TCpgOptions.h"

#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"

#include <utility>

TCpgOptions::TCpgOptions(std::string command) : command_(std::move(command)) {}

TCpgOptions& TCpgOptions::flag(std::string name, bool& given) {
    options_.push_back({std::move(name), Kind::flag, &given, nullptr, {}});
    return *this;
}

TCpgOptions& TCpgOptions::value(std::string name, std::string& value) {
    options_.push_back({std::move(name), Kind::value, nullptr, &value, {}});
    return *this;
}

TCpgOptions& TCpgOptions::file(std::string name, std::string& value) {
    options_.push_back({std::move(name), Kind::file, nullptr, &value, {}});
    return *this;
}

TCpgOptions& TCpgOptions::refuse(std::string name, std::string why) {
    options_.push_back({std::move(name), Kind::refused, nullptr, nullptr, std::move(why)});
    return *this;
}

// The first option registered under a name wins. The pointer leads into options_ and holds only
// until another option is added.
const TCpgOptions::TOption* TCpgOptions::find(std::string_view name) const {
    for (const TOption& option : options_) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// `first` skips the words that name the command. Operands are appended, so what the vector already
// holds stays.
bool TCpgOptions::parse(const std::vector<std::string>& args, std::size_t first,
                        std::vector<std::string>& operands, int& exit) const {
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Tested before the dash below, or take would refuse "--" as an unknown option.
        if (word == "--") {
            operands.insert(operands.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            return true;
        }
        // The length test lets "-" pass as an operand, and keeps front() from being called on an
        // empty word.
        if (word.size() > 1 && word.front() == '-') {
            // take moves i on when it uses the next word as a value, so the loop does not see that
            // word again.
            if (!take(args, i, exit)) {
                return false;
            }
        } else {
            operands.push_back(word);
        }
    }
    return true;
}

bool TCpgOptions::take(const std::vector<std::string>& args, std::size_t& i, int& exit) const {
    const std::string& word = args[i];
    const std::size_t equals = word.find('=');
    // Cut at the first '=': "--log=a=b" gives the name "--log" and the value "a=b". Without one,
    // npos makes substr return the whole word.
    const std::string_view name = std::string_view(word).substr(0, equals);
    const TOption* option = find(name);
    if (option == nullptr) {
        exit = usage("unknown option " + std::string(name) + " for " + command_);
        return false;
    }
    switch (option->kind) {
    case Kind::refused:
        exit = usage(option->why);
        return false;
    case Kind::flag:
        if (equals != std::string::npos) {
            exit = usage(option->name + " takes no value");
            return false;
        }
        *option->given = true;
        return true;
    case Kind::value:
    case Kind::file:
        break;
    }
    std::string value;
    // A value after '=' leaves i where it is. Otherwise the next word is taken whatever it looks
    // like: "--print --json" gives --print the value "--json".
    if (equals != std::string::npos) {
        value = word.substr(equals + 1);
    } else if (i + 1 < args.size()) {
        value = args[++i];
    }
    // Catches "--name=", an empty next word, and an option that ends the line.
    if (value.empty()) {
        exit = usage(option->name + " needs a value");
        return false;
    }
    if (option->kind == Kind::file && value == standardStream) {
        exit = usage(option->name + " takes a file name: standard input and output ('-') are "
                                    "not taken here");
        return false;
    }
    *option->value = std::move(value);
    return true;
}
