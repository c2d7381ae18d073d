#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The options of one vorpager-cpg command, taken as Unix tools take them: "--name",
// "--name VALUE" and "--name=VALUE", before, between or after the operands; "--" ends the
// options, so that every word after it is an operand; "-" alone is an operand (standard input
// or output, where the command takes it). Any other word that begins with '-' and names no
// option of the command is a usage error, never a file name. An option given twice keeps the
// last value.
//
//     TCpgOptions options("show");
//     options.flag("--json", json).value("--print", printer).file("--log", log);
//     std::vector<std::string> operands;
//     if (!options.parse(args, 1, operands, exit)) {
//         return exit;                                    // the usage error has been said
//     }
class TCpgOptions {
public:
    // The operand that stands for standard input or output.
    static constexpr std::string_view standardStream = "-";

    // command names the command in the messages: "show", "registry release".
    explicit TCpgOptions(std::string command);

    // A switch: `given` becomes true. "--name=VALUE" is refused.
    TCpgOptions& flag(std::string name, bool& given);
    // An option with a value, which may not be empty.
    TCpgOptions& value(std::string name, std::string& value);
    // An option whose value names a file; "-" is refused (no standard input or output there).
    TCpgOptions& file(std::string name, std::string& value);
    // An option refused with its own reason, with or without a value.
    TCpgOptions& refuse(std::string name, std::string why);

    // The words from args[first] on; false with the exit status of the usage error (said on
    // standard error) in `exit`.
    bool parse(const std::vector<std::string>& args, std::size_t first,
               std::vector<std::string>& operands, int& exit) const;

private:
    enum class Kind { flag, value, file, refused };
    struct TOption {
        std::string name;
        Kind kind;
        bool* given = nullptr;
        std::string* value = nullptr;
        std::string why; // refused
    };

    const TOption* find(std::string_view name) const;
    // One option word (with its value from args[i + 1] when it takes one).
    bool take(const std::vector<std::string>& args, std::size_t& i, int& exit) const;

    std::string command_;
    std::vector<TOption> options_;
};
