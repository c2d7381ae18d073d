#include "programmer/shell/data/CommandLine.h"

#include "programmer/shell/data/StartDirectory.h"

bool argumentAccepted(std::string_view argument) {
    return argument.size() >= 2 && (argument[0] == '/' || argument[0] == '-') &&
           (argument[1] == 'F' || argument[1] == 'f');
}

bool argumentsValid(int argc, const char* const argv[]) {
    bool valid = true;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr || !argumentAccepted(argv[i])) {
            valid = false;
        }
    }
    return valid;
}

bool versionAsked(int argc, const char* const argv[]) {
    return argc == 2 && argv[1] != nullptr && std::string_view(argv[1]) == "--version";
}

bool checkArguments(int argc, const char* const argv[]) {
    return checkArguments(argc, argv, startDirectory());
}

bool checkArguments(int argc, const char* const argv[], const std::filesystem::path& directory) {
    enterStartDirectory(directory);
    return argumentsValid(argc, argv);
}
